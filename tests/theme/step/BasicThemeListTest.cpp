/*
 * Writes small theme lists as XML and checks how LoadBasicThemeList orders, converts and limits
 * what it reads. A missing file gives an empty list, not an error.
 */
#include "support/TestPaths.h"
#include "theme/step/BasicThemeList.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(BasicThemeListTest, ReadsEntriesInIdOrder)
{
    const std::string folder = MakeScratchFolder("basic_theme_list");
    // Longer than a name may be: 99 characters are kept.
    const std::string longName(120, 'n');
    std::ofstream(folder + "/theme.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Zort_Theme Theme_count=\"3\" category_count=\"1\">"
           "<theme_data id=\"1\" name=\"Page\" description=\"Plain page\" preview_image=\"pre\\page.png\" "
           "thumbnail=\"TRUE\" fixedSize=\"true\" width=\"500\" height=\"400\" photo_width=\"300\" "
           "photo_height=\"200\"/>"
           "<theme_data id=\"0\" name=\"Black\" thumbnail=\"yes\" fixedSize=\"false\" width=\"9\"/>"
           "<theme_data id=\"2\" name=\""
        << longName << "\"/></Zort_Theme>";
    // Id 1 comes first in the file, so file order would put "Page" at the front.
    const std::vector<BasicThemeEntry> entries = LoadBasicThemeList(folder + "/theme.xml");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "Black");
    // "yes" does not count as true, while "TRUE" below does: the word has to be "true", in either
    // case.
    EXPECT_FALSE(entries[0].thumbnail);
    EXPECT_FALSE(entries[0].fixedSize);
    EXPECT_EQ(entries[0].width, 0); // sizes count only for a fixed size
    EXPECT_EQ(entries[1].name, "Page");
    EXPECT_EQ(entries[1].description, "Plain page");
    // The preview path is resolved against the list's own folder, with its backslash turned into a
    // slash.
    EXPECT_EQ(entries[1].previewPath, folder + "/pre/page.png");
    EXPECT_TRUE(entries[1].thumbnail);
    EXPECT_TRUE(entries[1].fixedSize);
    EXPECT_EQ(entries[1].photoHeight, 200);
    EXPECT_EQ(entries[2].name, std::string(99, 'n'));

    EXPECT_TRUE(LoadBasicThemeList(folder + "/missing.xml").empty());
    std::ofstream(folder + "/huge.xml")
        << "<Zort_Theme Theme_count=\"2000000000\"><theme_data id=\"0\" name=\"A\"/></Zort_Theme>";
    // The announced count does not set the size; the single element present does.
    EXPECT_EQ(LoadBasicThemeList(folder + "/huge.xml").size(), 1u);
}
