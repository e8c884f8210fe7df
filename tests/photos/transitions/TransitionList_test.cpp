/*
 * Checks the table of transition names and the loading of the XML list that pairs each effect with
 * a description and a picture. Entries are placed by their id, which is the index the name table
 * uses; picture files and the numbers in the list text count from 1. The shipped list is compared
 * with the table and examined with vipsheader and xmllint, while small lists in scratch folders
 * show how duplicates, gaps, long texts and broken files are handled.
 */
#include "photos/transitions/TransitionList.h"
#include "photos/transitions/TransitionNameTable.h"

#include "platform/core/Utf8.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Each call overwrites the same transition.xml, so a list must be loaded before the next is
// written to that folder. The temporary stream closes before the path is returned.
std::string WriteList(const std::string& folder, const std::string& text)
{
    const std::string path = folder + "transition.xml";
    std::ofstream(path) << text;
    return path;
}

// Returns what the command prints to standard output; its exit status is dropped. Callers add 2>&1
// so that error messages also end up in the compared text. The unique_ptr closes the pipe with
// pclose, which waits for the command.
std::string RunTool(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return output;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        output.append(buffer.data(), n);
    return output;
}

TEST(TransitionNameTable, TwoRunsOfStringIdsAndTheListText)
{
    // Indexes 0 to 51 map to 57527 + index, and 52 to 67 to 57595 + (index - 52), so 67 gives
    // 57610. Indexes outside the table give 0.
    const struct {
        int index;
        unsigned id;
    } ids[] = {{0, 57527}, {1, 57528}, {51, 57578}, {52, 57595}, {53, 57596}, {67, 57610}, {-1, 0}, {68, 0}};
    for (const auto& c : ids)
        EXPECT_EQ(TransitionNameTable::StringId(c.index), c.id) << c.index;
    EXPECT_EQ(TransitionNameTable::ListText(0), "[01] Random");
    EXPECT_EQ(TransitionNameTable::ListText(52), "[53] No Transition");
    EXPECT_EQ(TransitionNameTable::ListText(67), "[68] 5 blocks expansion");
    EXPECT_EQ(TransitionNameTable::Name(68), "");
}

TEST(TransitionList, TheShippedListNamesEveryEffectAndItsPicture)
{
    const std::string folder = SourcePath("res/transition_effect/");
    const std::vector<TransitionListEntry> entries = TransitionList::Load(folder + "transition.xml");
    ASSERT_EQ(entries.size(), size_t(TransitionNameTable::kCount));
    std::string pictures;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, TransitionNameTable::Name(int(i))) << i;
        EXPECT_FALSE(entries[i].description.empty()) << i;
        EXPECT_EQ(entries[i].thumbnailPath, folder + std::to_string(i + 1) + ".png");
        pictures += " '" + entries[i].thumbnailPath + "'";
    }
    // Every picture is a PNG of 120 x 90, as an outside tool reads it.
    const std::string sizes =
        RunTool("vipsheader -f width" + pictures + " 2>&1; vipsheader -f height" + pictures + " 2>&1");
    // One line per picture: first the widths, then the heights, in the order of the two commands.
    std::string expected;
    for (size_t i = 0; i < entries.size(); ++i)
        expected += "120\n";
    for (size_t i = 0; i < entries.size(); ++i)
        expected += "90\n";
    EXPECT_EQ(sizes, expected);
    // xmllint prints nothing for well-formed XML.
    EXPECT_EQ(RunTool("xmllint --noout '" + folder + "transition.xml' 2>&1"), "");
}

TEST(TransitionList, EntriesAreMatchedByIdAndCountBoundsTheList)
{
    const std::string folder = MakeScratchFolder("transition_list");
    const std::string longName(300, 'x');
    std::string longUnicode;
    for (int i = 0; i < 1300; ++i)
        longUnicode += "\xC3\xA9"; // é
    const std::string path = WriteList(folder, "<Zort_Transition Transition_count=\"3\">"
                                               "<transition_data id=\"2\" name=\"third\" description=\"" +
                                                   longUnicode +
                                                   "\" thumbnail_image=\"c.png\"/>"
                                                   "<transition_data id=\"0\" name=\"" +
                                                   longName +
                                                   "\" description=\"d\" thumbnail_image=\"../a.png\"/>"
                                                   "<transition_data id=\"5\" name=\"beyond the count\"/>"
                                                   "<transition_data id=\"2\" name=\"second third\"/>"
                                                   "</Zort_Transition>");
    const std::vector<TransitionListEntry> entries = TransitionList::Load(path);
    // Transition_count fixes the size at 3: id 5 falls outside, id 1 is missing and stays an empty
    // entry, and of the two entries with id 2 the first is kept.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, std::string(TransitionList::kNameLimit, 'x'));
    EXPECT_EQ(entries[0].thumbnailPath, "") << "a picture outside the list's folder";
    EXPECT_EQ(entries[1].name, "");
    EXPECT_EQ(entries[1].thumbnailPath, "");
    EXPECT_EQ(entries[2].name, "third");
    // The limit counts characters, not bytes: the 1300 characters written take 2600 bytes, and the
    // cut must not split one.
    EXPECT_EQ(Utf8Length(entries[2].description), TransitionList::kDescriptionLimit);
    EXPECT_TRUE(IsValidUtf8(entries[2].description));
    EXPECT_EQ(entries[2].thumbnailPath, folder + "c.png");
}

TEST(TransitionList, UnusableFilesGiveAnEmptyList)
{
    const std::string folder = MakeScratchFolder("transition_list_bad");
    // In turn: no count, a count of zero, a negative count, XML that breaks off, and a different
    // root element.
    const std::string files[] = {
        "<Zort_Transition><transition_data id=\"0\" name=\"a\"/></Zort_Transition>",
        "<Zort_Transition Transition_count=\"0\"><transition_data id=\"0\" name=\"a\"/></Zort_Transition>",
        "<Zort_Transition Transition_count=\"-4\"/>",
        "<Zort_Transition Transition_count=\"2\"><transition_data id=\"0\"",
        "<Other Transition_count=\"2\"><transition_data id=\"0\" name=\"a\"/></Other>",
    };
    for (const std::string& text : files)
        EXPECT_TRUE(TransitionList::Load(WriteList(folder, text)).empty()) << text;
    EXPECT_TRUE(TransitionList::Load(folder + "missing.xml").empty());
    EXPECT_TRUE(TransitionList::Load(folder).empty()) << "a folder is no list";
}

} // namespace
