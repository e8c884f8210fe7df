/*
 * Exercises the theme template manager end to end against real files in a scratch folder. Template
 * XML is read into a tree of groups, categories, items and sub-items; the tests then edit values,
 * write the tree in its full, values-only and Flash forms, and read those files back. Others
 * follow the class list, custom presets and the lookup of a stored template by its paths, with a
 * recording message target showing when a load was announced. Broken, oversized and deeply nested
 * input is covered with expected results and time limits.
 */
#include "TemplateWorld.h"

#include "app/core/AppData.h"
#include "app/core/XmlElement.h"
#include "app/core/XmlReader.h"
#include "app/core/XmlWriter.h"
#include "platform/core/RecordingMessageTarget.h"
#include "support/FakeUIServices.h"
#include "theme/model/ThemeTemplateItemBackground.h"
#include "theme/model/ThemeTemplateItemFileSelector.h"
#include "theme/model/ThemeTemplateItemLong.h"
#include "theme/model/ThemeTemplateItemMusicPath.h"
#include "theme/model/ThemeTemplateItem_Category.h"
#include "theme/model/ThemeTemplateItem_Group.h"
#include "theme/model/ThemeTemplateManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Gives each test its own folders and a manager that already has the "demo" template loaded and an
// empty message record.
class ThemeTemplate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The class list comes first because loading it forgets the notify target, which is set on
        // the next line. The flag picks the family: false lists "Demo", true lists "Classic".
        manager.LoadClassList(CThemeTemplateManager::kClassListFile, false);
        manager.SetNotifyTarget(&messages);
        ASSERT_EQ(manager.LoadCurrentTemplate(), 1);
        // Drops what the load above sent, so tests count just their own messages.
        messages.Clear();
    }

    // Positions count from zero and nothing is checked for null, so the path must exist. For
    // example, Item(0, 0, 0) is Movie/Width and Item(0, 1, 2) is Motion/Effects.
    CThemeTemplateItem* Item(int group, int category, int item)
    {
        return manager.GetRoot().GetGroup(group)->GetCategory(category)->GetItem(item);
    }

    // Loads a template from text into a fresh root.
    static void LoadRootFromText(CThemeTemplateItem_Root& root, const std::string& text)
    {
        // The parse result is not looked at here; callers notice bad text through the state of the
        // tree.
        CXmlReader reader;
        reader.LoadFromString(text);
        root.LoadTemplate(reader, std::string());
    }

    std::string FlashText()
    {
        CXmlWriter writer;
        writer.ResetBuffer();
        writer.BeginDocument();
        {
            // No end tag is written by hand. The block lets the element go out of scope before the
            // buffer is read below.
            CXmlElement root(writer, 0, "parameters", 0);
            root.WriteStartTag();
            const std::string folder = world.root + "out/res";
            // The folder has to exist before writing the parameters, since that step also copies
            // files into it.
            fs::create_directories(folder);
            manager.WriteFlashParameters(writer, 1, &folder);
        }
        return writer.GetText();
    }

    // Members are built in this order and destroyed in reverse: the world sets the environment
    // before the manager exists, and its folders are removed after the manager is gone.
    TemplateWorld world;
    FakeUIServices ui;
    RecordingMessageTarget messages;
    CThemeTemplateManager manager;
};

TEST_F(ThemeTemplate, LoadsTheTreeAsWritten)
{
    const CThemeTemplateItem_Root& root = manager.GetRoot();
    EXPECT_EQ(root.GetDisplayName(), "Tiny");
    // The base path is relative with forward slashes, while the file paths below are absolute
    // inside the data folder.
    EXPECT_EQ(root.GetSwfPathBase(), "template/preset/demo/tiny");
    ASSERT_EQ(root.GetFixedFileCount(), 1);
    EXPECT_EQ(root.GetFixedFilePath(0), world.PresetFolder("demo") + "tiny/style.css");
    EXPECT_EQ(manager.GetTemplateSwfPath(), world.PresetFolder("demo") + "tiny/tiny.swf");
    EXPECT_EQ(manager.GetHttFilePath(), world.PresetFolder("demo") + "tiny/index.htt");
    EXPECT_EQ(root.GetAuxHttPath(), ""); // the template has no auxiliary page

    std::int32_t low = 0, high = 0;
    ASSERT_TRUE(dynamic_cast<CThemeTemplateItemLong*>(Item(0, 0, 0)));
    EXPECT_EQ(Item(0, 0, 0)->HasRange(), 1);
    Item(0, 0, 0)->GetMinLong(low, 10);
    Item(0, 0, 0)->GetMaxLong(high, 10);
    EXPECT_EQ(low, 100);
    EXPECT_EQ(high, 2000);
    EXPECT_EQ(Item(0, 0, 2)->HasRange(), 0); // colour item without a range
    EXPECT_EQ(Item(0, 0, 4)->GetDesc(), "Shown <top>");
    EXPECT_EQ(Item(0, 1, 0)->GetValue(), TemplateValue(true));
    CThemeTemplateItem* effects = Item(0, 1, 2);
    // A fatal check, because the next line reaches for the second child.
    ASSERT_EQ(effects->GetChildCount(), 2);
    EXPECT_EQ(effects->GetChild(1)->GetValueList(), (std::vector<std::string>{"slide", "zoom"}));
    // An unlisted category keeps an empty text whatever the file said.
    EXPECT_EQ(Item(0, 1, 3)->GetValue(), TemplateValue(std::string()));

    EXPECT_EQ(root.GetMovieWidth(), 400);
    // This template has no margin items, so the slide is as wide as the movie.
    EXPECT_EQ(root.GetSlideWidth(), 400);
    EXPECT_TRUE(root.WantsThumbnails());
    EXPECT_EQ(root.GetMusicFileName(), "background.mp3");
}

TEST_F(ThemeTemplate, FullFormWritesAndLoadsBackToTheSameTree)
{
    const std::string first = world.root + "first.xml";
    const std::string second = world.root + "second.xml";
    ASSERT_EQ(manager.SaveFullTemplate(first), 1);
    EXPECT_TRUE(XmlLintAccepts(first));

    // This manager never loads a class list, so its tree comes from first.xml alone.
    CThemeTemplateManager other;
    CThemeTemplateItem_Root& root = other.GetRoot();
    LoadRootFromText(root, ReadFile(first));
    ASSERT_EQ(other.SaveFullTemplate(second), 1);
    // Anything that loading drops or changes would show up as a difference in the second file.
    EXPECT_EQ(ReadFile(first), ReadFile(second));
    // Catches a value list that is missing from both files, which the comparison above would not
    // notice.
    EXPECT_EQ(root.GetGroup(0)->GetCategory(1)->GetItem(2)->GetChild(1)->GetValueList().size(), 2u);

    // Relative paths are written the way template files store them.
    EXPECT_NE(ReadFile(first).find("file_base=\"template\\preset\\demo\\tiny\\style.css\""), std::string::npos);
}

TEST_F(ThemeTemplate, TextsXmlCannotHoldDoNotUnsettleTheWrittenForm)
{
    // Texts made only of characters XML cannot hold read as empty, so the first write already
    // says what every later one says.
    const std::string text = ReplaceOnce(ReadFile(TemplateWorld::Fixture("tiny.xml")), "value=\"slide\" desc=\"\"",
                                         "value=\"slide\" value_def=\"&#1;\" xml_format=\"&#2;\" desc=\"\"");
    // Neither manager loads a class list: the first tree comes from the edited text, the second
    // just from what the first one wrote.
    CThemeTemplateManager first;
    LoadRootFromText(first.GetRoot(), text);
    ASSERT_EQ(first.SaveFullTemplate(world.root + "a.xml"), 1);
    CThemeTemplateManager second;
    LoadRootFromText(second.GetRoot(), ReadFile(world.root + "a.xml"));
    ASSERT_EQ(second.SaveFullTemplate(world.root + "b.xml"), 1);
    EXPECT_EQ(ReadFile(world.root + "a.xml"), ReadFile(world.root + "b.xml"));
    // An empty default is left out of the file rather than written as an empty attribute.
    EXPECT_EQ(ReadFile(world.root + "a.xml").find("value_def=\"\""), std::string::npos);
}

TEST_F(ThemeTemplate, ValuesOnlyFormMatchesTheHandWrittenFile)
{
    const std::string path = world.root + "values.xml";
    // The second argument selects the form that holds the values only.
    ASSERT_EQ(manager.SaveTemplateFile(path, true), 1);
    // The comparison is byte for byte. The same fixture serves as stored input in later tests, so
    // this also shows that they start from what the manager really writes.
    EXPECT_EQ(ReadFile(path), ReadFile(TemplateWorld::Fixture("tiny_values.xml")));
    EXPECT_TRUE(XmlLintAccepts(path));
}

TEST_F(ThemeTemplate, FlashFormMatchesTheHandWrittenFile)
{
    const std::string text = FlashText();
    // Compared byte for byte, so attribute order and white space are part of the expected form.
    EXPECT_EQ(text, ReadFile(TemplateWorld::Fixture("tiny_flash.xml")));
    // xmllint reads from a path, so the text goes to disk first.
    WriteFile(world.root + "flash.xml", text);
    EXPECT_TRUE(XmlLintAccepts(world.root + "flash.xml"));
}

TEST_F(ThemeTemplate, StoredValuesLandOnlyWhereTheyMatch)
{
    const std::string stored = ReadFile(TemplateWorld::Fixture("tiny_values.xml"));
    // Folder, movie and group count decide whether a stored file belongs to the template: with
    // folder "other" the width stays 400 although the file says 800. Inside a matching file, an
    // item whose category differs is skipped alone, so width stays 400 instead of 900 while the
    // caption still becomes "kept". A different item count, parameter file name or letter case in
    // a name does not stop a match.
    struct Case {
        const char* what;
        std::string text;
        std::int32_t width;  // Movie/Width
        std::string caption; // Movie/Caption
        std::int32_t fade;   // Motion/Effects/Fade
    } cases[] = {
        {"same template", stored, 400, "A & B", 30},
        {"edited values, names in another case",
         ReplaceOnce(ReplaceOnce(ReplaceOnce(stored, "value=\"400\"", "value=\"800\""), "\"Caption\"", "\"CAPTION\""),
                     "value=\"A &amp; B\"", "value=\"Hello\""),
         800, "Hello", 30},
        {"sub-item edited", ReplaceOnce(stored, "value=\"30\"", "value=\"55\""), 400, "A & B", 55},
        {"renamed parameter file after publishing",
         ReplaceOnce(ReplaceOnce(stored, "slides.xml", "myalbum.xml"), "value=\"400\"", "value=\"640\""), 640, "A & B",
         30},
        {"changed category of one item",
         ReplaceOnce(ReplaceOnce(stored, "item_category=\"9000\" value=\"400\"", "item_category=\"12\" value=\"900\""),
                     "value=\"A &amp; B\"", "value=\"kept\""),
         400, "kept", 30},
        {"other item count in a category",
         ReplaceOnce(ReplaceOnce(stored, "item_count=\"5\"", "item_count=\"6\""), "value=\"30\"", "value=\"9\""), 400,
         "A & B", 9},
        {"other template folder",
         ReplaceOnce(ReplaceOnce(stored, "folder=\"tiny\"", "folder=\"other\""), "value=\"400\"", "value=\"800\""), 400,
         "A & B", 30},
        {"other movie", ReplaceOnce(ReplaceOnce(stored, "tiny.swf", "big.swf"), "value=\"400\"", "value=\"800\""), 400,
         "A & B", 30},
        {"other group count",
         ReplaceOnce(ReplaceOnce(stored, "group_all_count=\"1\"", "group_all_count=\"2\""), "value=\"400\"",
                     "value=\"800\""),
         400, "A & B", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading again puts the template's own values back, so edits from the previous case
        // cannot leak into this one.
        ASSERT_EQ(manager.LoadCurrentTemplate(), 1);
        messages.Clear();
        CXmlReader reader;
        ASSERT_EQ(reader.LoadFromString(c.text), 1);
        // The result is 1 even for the cases where no value is taken over.
        EXPECT_EQ(manager.LoadValues(reader, ""), 1);
        std::int32_t width = 0, fade = 0;
        Item(0, 0, 0)->GetValueLong(width);
        Item(0, 1, 2)->GetChild(0)->GetValueLong(fade);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(Item(0, 0, 4)->GetValueText(), c.caption);
        EXPECT_EQ(fade, c.fade);
        // One load sends one message, however many values changed.
        EXPECT_EQ(messages.MessagesOf(WM_THEME_TEMPLATE_LOADED).size(), 1u);
    }
}

TEST_F(ThemeTemplate, BooleanAndTypeRulesOfStoredValues)
{
    const std::string stored = ReadFile(TemplateWorld::Fixture("tiny_values.xml"));
    CXmlReader reader;
    // The template itself says true here, so reading false proves that the stored "yes" was
    // applied and counted as not true.
    reader.LoadFromString(ReplaceOnce(stored, "value=\"true\"", "value=\"yes\""));
    manager.LoadValues(reader, "");
    EXPECT_EQ(Item(0, 1, 0)->GetValue(), TemplateValue(false));
    // A value of another type is refused by SetValue.
    EXPECT_FALSE(Item(0, 1, 0)->SetValue(std::string("true")));
    // The value already held is false, so the type alone decides that this is accepted and the
    // text above is not.
    EXPECT_TRUE(Item(0, 1, 0)->SetValue(true));
}

TEST_F(ThemeTemplate, BadTemplatesGiveClearResults)
{
    const std::string tiny = ReadFile(TemplateWorld::Fixture("tiny.xml"));
    // A count in the file is an upper limit on what is read, never a promise: 2147483647 groups
    // with one element gives 1, and an item count of 2 with five elements gives 2. A negative
    // count reads nothing. An element without a display name is left out on its own, so five items
    // become 4.
    struct Case {
        const char* what;
        std::string text;
        int groups;
        int firstCategoryItems;
    } cases[] = {
        {"absurd group count", ReplaceOnce(tiny, "group_all_count=\"1\"", "group_all_count=\"2147483647\""), 1, 5},
        {"absurd item count", ReplaceOnce(tiny, "item_count=\"5\"", "item_count=\"2000000000\""), 1, 5},
        {"absurd sub-item and list counts",
         ReplaceOnce(ReplaceOnce(tiny, "subitem_count=\"2\"", "subitem_count=\"999999999\""), "value_list_count=\"2\"",
                     "value_list_count=\"999999999\""),
         1, 5},
        {"negative counts", ReplaceOnce(tiny, "item_count=\"5\"", "item_count=\"-5\""), 1, 0},
        {"count below the elements", ReplaceOnce(tiny, "item_count=\"5\"", "item_count=\"2\""), 1, 2},
        {"group without a name", ReplaceOnce(tiny, "display_name=\"Look\" ", ""), 0, 0},
        {"item without a name", ReplaceOnce(tiny, "display_name=\"Width\" ", ""), 1, 4},
        {"no counts at all", ReplaceOnce(tiny, " group_all_count=\"1\"", ""), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CThemeTemplateItem_Root root;
        const auto start = std::chrono::steady_clock::now();
        LoadRootFromText(root, c.text);
        // Fails if loading loops or reserves memory by the stated count instead of by the elements
        // present.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        ASSERT_EQ(root.GetGroupCount(), c.groups);
        // With no groups there is nothing for GetGroup(0) to return.
        if (c.groups > 0) {
            EXPECT_EQ(root.GetGroup(0)->GetCategory(0)->GetChildCount(), c.firstCategoryItems);
        }
    }

    // Missing category: a text item of category 10; unknown category: a plain text item.
    CThemeTemplateItem_Root root;
    LoadRootFromText(root, ReplaceOnce(ReplaceOnce(tiny, "item_category=\"10\" item_style=\"7\" value=\"A &amp; B\"",
                                                   "item_style=\"7\" value=\"A &amp; B\""),
                                       "item_category=\"9001\"", "item_category=\"4242\""));
    CThemeTemplateItem_Category* movie = root.GetGroup(0)->GetCategory(0);
    // The caption item lost its category attribute but keeps its place and its text.
    EXPECT_EQ(movie->GetItem(4)->GetCategory(), 10u);
    EXPECT_EQ(movie->GetItem(4)->GetValueText(), "A & B");
    EXPECT_EQ(movie->GetItem(1)->GetCategory(), 4242u);
    EXPECT_EQ(movie->GetItem(1)->GetValue(), TemplateValue(std::string()));
    // The height is looked up through the item's category, so once that is 4242 the root falls
    // back to 100.
    EXPECT_EQ(root.GetMovieHeight(), 100); // the well-known item is gone

    // A template that names no parameter file leaves the name to publishing.
    CThemeTemplateItem_Root unnamed;
    // A root that has loaded nothing starts with this name; loading a template without the
    // attribute must clear it rather than keep it.
    EXPECT_EQ(unnamed.GetXmlConfigFile(), "slides.xml");
    LoadRootFromText(unnamed, ReplaceOnce(tiny, " xml_config_file=\"slides.xml\"", ""));
    EXPECT_EQ(unnamed.GetXmlConfigFile(), "");
}

// Wide templates read in time that grows with their size, and sub-items nested without end
// stop at a fixed depth instead of exhausting the stack.
TEST_F(ThemeTemplate, WideAndDeepTemplatesLoadQuickly)
{
    // Ends inside the item_count attribute, so each use below adds its own number and the closing
    // quote.
    const std::string head = "<?xml version=\"1.0\"?>\n<flash_template_parameters_profile folder=\"w\" "
                             "group_all_count=\"1\">\n<group id=\"0\" display_name=\"G\" category_count=\"1\">\n"
                             "<category id=\"0\" display_name=\"C\" item_count=\"";
    const std::string tail = "</category>\n</group>\n</flash_template_parameters_profile>\n";

    const int wide = 8000;
    std::string text = head + std::to_string(wide) + "\">\n";
    for (int i = 0; i < wide; ++i)
        text += "<item id=\"" + std::to_string(i) + "\" display_name=\"P" + std::to_string(i) +
                "\" item_category=\"12\" value=\"" + std::to_string(i) + "\"/>\n";
    text += tail;
    CThemeTemplateItem_Root root;
    // Taken after the text is built, so the limit covers loading and not the string work.
    auto start = std::chrono::steady_clock::now();
    LoadRootFromText(root, text);
    ASSERT_EQ(root.GetGroup(0)->GetCategory(0)->GetChildCount(), wide);
    std::int32_t last = 0;
    // The last item holds its own index, 7999, which shows that order survived as well as the
    // count.
    root.GetGroup(0)->GetCategory(0)->GetItem(wide - 1)->GetValueLong(last);
    EXPECT_EQ(last, wide - 1);
    // The same file read as stored values, with one value changed.
    CXmlReader values;
    // Just the last item has this value, so one replacement changes the item that a slow search
    // would reach last.
    ASSERT_EQ(values.LoadFromString(ReplaceOnce(text, "value=\"7999\"", "value=\"42\"")), 1);
    root.LoadValues(values, "");
    root.GetGroup(0)->GetCategory(0)->GetItem(wide - 1)->GetValueLong(last);
    EXPECT_EQ(last, 42);
    // Covers both passes, the template load and the stored values. Work that grows with the square
    // of 8000 items would endanger the limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));

    // Far deeper than the tree may become, so both the parser and the tree builder have to cope
    // with it.
    const int deep = 100000;
    text = head + "1\">\n";
    for (int i = 0; i < deep; ++i)
        text += "<item id=\"0\" display_name=\"D\" subitem_count=\"1\">";
    for (int i = 0; i < deep; ++i)
        text += "</item>";
    text += tail;
    CThemeTemplateItem_Root nested;
    start = std::chrono::steady_clock::now();
    LoadRootFromText(nested, text);
    int levels = 0;
    // Follows the first child down; the walk ends because GetChild(0) gives null on an item
    // without children.
    for (CThemeTemplateItem* item = nested.GetGroup(0)->GetCategory(0)->GetItem(0); item; item = item->GetChild(0))
        ++levels;
    // Deeper items are cut off while the levels above them stay, so the count equals the limit
    // exactly.
    EXPECT_EQ(levels, CThemeTemplateItem::kMaxItemNesting);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(ThemeTemplate, BrokenTemplateFileKeepsTheLoadedOne)
{
    // A value that differs from the file's 400 shows whether the old tree survived or was read
    // again.
    Item(0, 0, 0)->SetValue(std::int32_t(777));
    // The text breaks off inside an attribute, so it cannot be parsed.
    WriteFile(world.PresetFolder("demo") + "tiny.xml", "<flash_template_parameters_profile display_name=");
    EXPECT_EQ(manager.LoadCurrentTemplate(), 0);
    std::int32_t width = 0;
    Item(0, 0, 0)->GetValueLong(width);
    EXPECT_EQ(width, 777);
    // A failed load must stay silent, or listeners would refresh for a template that did not
    // change.
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ThemeTemplate, ClassListKeepsOneFamilyAndSkipsBrokenEntries)
{
    // One class is left of those in the list file; the other family's class appears only after the
    // reload below.
    ASSERT_EQ(manager.GetClassCount(), 1);
    EXPECT_EQ(manager.GetClass(0)->GetDisplayName(), "Demo");
    EXPECT_EQ(manager.GetCurrentClassIndex(), 0);
    // Reloading forgets the window that listened.
    EXPECT_EQ(manager.GetNotifyTarget(), &messages);
    manager.LoadClassList(CThemeTemplateManager::kClassListFile, true);
    EXPECT_EQ(manager.GetNotifyTarget(), nullptr);
    ASSERT_EQ(manager.GetClassCount(), 1);
    EXPECT_EQ(manager.GetClass(0)->GetDisplayName(), "Classic");
    // No class is selected after this reload, yet the next line still gets an item: the current
    // item falls back to one in the listed class.
    EXPECT_EQ(manager.GetCurrentClassIndex(), -1);
    EXPECT_EQ(manager.GetCurrentClassItem()->GetDisplayName(), "Old Tiny");

    // A missing or broken class list gives no classes.
    WriteFile(world.data + "template/template_preset_class.xml", "<falsh_template_class class_count=\"3\">");
    // The broken list replaces the good one, so the classes loaded before are gone too.
    manager.LoadClassList(CThemeTemplateManager::kClassListFile, false);
    EXPECT_EQ(manager.GetClassCount(), 0);
    EXPECT_EQ(manager.GetCurrentClassItem(), nullptr);
    // Without a current item there is no file to load, and the call reports 0.
    EXPECT_EQ(manager.LoadCurrentTemplate(), 0);
}

TEST_F(ThemeTemplate, CustomPresetsAreNamedSavedAndListed)
{
    CThemeTemplateClass* demo = manager.GetCurrentClass();
    // Changed before saving, so the value can be recognised when the preset is loaded at the end.
    Item(0, 0, 0)->SetValue(std::int32_t(512));

    // Characters such as "/" and ":" become "-" in the file name. Different names can therefore
    // collide, and the next free number is added: "My:Theme" is the third to want My-Theme.xml and
    // gets My-Theme-2.xml.
    const std::string first = manager.SaveCustomPreset("My/Theme");
    EXPECT_EQ(first, world.CustomFolder("demo") + "My-Theme.xml");
    EXPECT_EQ(manager.SaveCustomPreset("My/Theme"), world.CustomFolder("demo") + "My-Theme-1.xml");
    EXPECT_EQ(manager.SaveCustomPreset("My:Theme"), world.CustomFolder("demo") + "My-Theme-2.xml");
    EXPECT_TRUE(XmlLintAccepts(first));
    // A name that is empty or only blanks is refused, and an empty path is the sign of failure.
    EXPECT_EQ(manager.SaveCustomPreset(""), "");
    EXPECT_EQ(manager.SaveCustomPreset(" \t "), "");

    ASSERT_EQ(demo->AddTemplateFile(first), 1);
    EXPECT_EQ(demo->AddTemplateFile(first), 1); // already listed: no second entry
    // Three files were saved but just one was added, so the class holds the preset and this one;
    // saving alone does not change the list.
    ASSERT_EQ(demo->GetItemCount(), 2);
    CThemeTemplateClassItem* custom = demo->GetItem(1);
    EXPECT_FALSE(custom->IsPreset());
    // The display name keeps the slash that the file name had to give up.
    EXPECT_EQ(custom->GetDisplayName(), "My/Theme");
    EXPECT_EQ(custom->GetBaseTemplateFileName(), "tiny.xml");
    // A custom preset remembers the preset it was made from, and its template folder is that
    // preset's folder, not the custom one.
    EXPECT_EQ(custom->GetTemplateFolderPath(), world.PresetFolder("demo") + "tiny");
    // The relative paths use backslashes, the form in which stored paths are passed to
    // SelectTemplateByPath.
    EXPECT_EQ(custom->GetCustomFolderRelPath(), "template\\custom\\demo");
    EXPECT_EQ(custom->GetPresetFolderRelPath(), "template\\preset\\demo");
    // Its preview is missing, and a preview that is no picture gives no thumbnail either.
    EXPECT_EQ(custom->GetThumbnail(), nullptr);
    WriteFile(world.PresetFolder("demo") + "tiny/preview.png", "not a picture");
    EXPECT_EQ(demo->GetItem(0)->GetThumbnail(), nullptr);

    // A new manager lists the custom presets after the presets, sorted by name.
    CThemeTemplateManager fresh;
    fresh.LoadClassList(CThemeTemplateManager::kClassListFile, false);
    CThemeTemplateClass* listed = fresh.GetClass(0);
    // One preset and the three saved files, found on disk without AddTemplateFile.
    ASSERT_EQ(listed->GetItemCount(), 4);
    // "-" sorts before ".", so My-Theme-1.xml comes ahead of My-Theme.xml, which ends up last at
    // index 3.
    EXPECT_EQ(listed->GetItem(1)->GetFileName(), "My-Theme-1.xml");
    EXPECT_EQ(listed->GetItem(3)->GetFileName(), "My-Theme.xml");
    // Its values came along.
    ASSERT_EQ(fresh.LoadTemplate(listed->GetItem(3)), 1);
    EXPECT_EQ(fresh.GetRoot().GetMovieWidth(), 512);

    // A custom preset whose base preset was removed has no base.
    fs::remove(world.PresetFolder("demo") + "tiny.xml");
    CThemeTemplateManager orphaned;
    orphaned.LoadClassList(CThemeTemplateManager::kClassListFile, false);
    // With tiny.xml gone no preset is left in the folder, so index 0 is now a custom one.
    EXPECT_EQ(orphaned.GetClass(0)->GetItem(0)->GetBaseTemplateFileName(), "");
}

TEST_F(ThemeTemplate, CustomPresetWriteFailureIsReported)
{
    // A file where the custom folder should be makes the folder impossible.
    WriteFile(world.userData + "template/custom/demo", "not a folder");
    EXPECT_EQ(manager.SaveCustomPreset("Holiday"), "");
    // A failed save must not leave the root named after a preset that was never written.
    EXPECT_EQ(manager.GetRoot().GetCustomDisplayName(), "");
}

TEST_F(ThemeTemplate, StoredTemplateIsFoundByItsPaths)
{
    const std::string custom = manager.SaveCustomPreset("Blue");
    // Saving does not list the new preset, so it is added to the class by hand.
    manager.GetCurrentClass()->AddTemplateFile(custom);
    CThemeTemplateClass* demo = manager.GetCurrentClass();
    messages.Clear();

    // The custom preset when it exists.
    EXPECT_EQ(manager.SelectTemplateByPath("Blue.xml", "template\\custom\\demo", "tiny.xml", "template\\preset\\demo"),
              1);
    EXPECT_EQ(demo->GetSelectedItem()->GetFileName(), "Blue.xml");
    EXPECT_EQ(messages.MessagesOf(WM_THEME_TEMPLATE_LOADED).size(), 1u);

    // Selecting the current template again loads nothing.
    messages.Clear();
    // The custom preset is already selected, so success is reported without reading the file
    // again.
    EXPECT_EQ(manager.SelectTemplateFile(custom), 1);
    EXPECT_TRUE(messages.Messages().empty());

    // Its base preset when the custom file is gone.
    fs::remove(custom);
    EXPECT_EQ(manager.SelectTemplateByPath("Blue.xml", "template\\custom\\demo", "tiny.xml", "template\\preset\\demo"),
              1);
    EXPECT_EQ(demo->GetSelectedItem()->GetFileName(), "tiny.xml");

    // Neither: nothing changes.
    messages.Clear();
    EXPECT_EQ(manager.SelectTemplateByPath("gone.xml", "template\\custom\\demo", "gone.xml", "template\\preset\\demo"),
              0);
    // The failed lookup leaves the selection made by the fallback above in place.
    EXPECT_EQ(demo->GetSelectedItem()->GetFileName(), "tiny.xml");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ThemeTemplate, StoredTemplateOfTheOtherFamilyBringsItsFamilyBack)
{
    EXPECT_FALSE(manager.IsOldStyle());
    // The manager holds the "demo" family, so finding this path means switching to the other class
    // family first.
    EXPECT_EQ(
        manager.SelectTemplateByPath("old.xml", "template\\preset\\classic", "old.xml", "template\\preset\\classic"),
        1);
    EXPECT_TRUE(manager.IsOldStyle());
    EXPECT_EQ(manager.GetCurrentClass()->GetDisplayName(), "Classic");
    EXPECT_EQ(manager.GetRoot().GetFolder(), "old");
    // Loading a class list directly forgets the target, but switching family during a lookup keeps
    // it, so the window goes on receiving messages.
    EXPECT_EQ(manager.GetNotifyTarget(), &messages);

    // Classes outside both families stay unreachable.
    EXPECT_EQ(manager.SelectTemplateByPath("odd.xml", "template\\preset\\odd", "", ""), 0);
    // The search must not leave the manager in a different family when it finds nothing.
    EXPECT_TRUE(manager.IsOldStyle());
}

TEST_F(ThemeTemplate, FlashFilesAreCopiedOnlyWhenTheirKindIsOffered)
{
    // Items of a second category: a file, a background and the music name.
    const std::string picture = world.root + "my pictures/sun.png";
    // An existing file without a picture ending, named by an item that does take files; it must
    // not reach the output.
    const std::string secret = world.root + "home/.ssh/id_rsa";
    const std::string notes = world.root + "home/notes.txt";
    WriteFile(picture, "png");
    WriteFile(secret, "key");
    WriteFile(notes, "text");
    const std::string music = world.root + "song.mp3";
    WriteFile(music, "mp3");

    // The extra block closes the group itself, because it takes the place of the group's end tag
    // below. PICTURE, SECRET and NOTES are placeholders for paths known only at run time.
    const std::string extra =
        R"(        <category id="2" display_name="Files" xml_name="files" item_category="0" item_style="3" item_count="7">
            <item id="0" display_name="Logo" xml_name="logo" item_category="52" item_style="7" value="PICTURE" desc=""/>
            <item id="1" display_name="Key" xml_name="key" item_category="50" item_style="7" value="SECRET" desc=""/>
            <item id="2" display_name="Web" xml_name="web" item_category="50" item_style="7" value="http://example.org/a.png" desc=""/>
            <item id="3" display_name="Back" xml_name="back" item_category="70" item_style="7" value="NOTES" desc=""/>
            <item id="4" display_name="Back2" xml_name="back2" item_category="70" item_style="7" value="ff8800" desc=""/>
            <item id="5" display_name="Song" xml_name="song" item_category="9008" item_style="7" value="My Song.MP3" desc=""/>
            <item id="6" display_name="Transitions" xml_name="transitionArray" item_category="10" item_style="1" value="ignored" desc=""/>
        </category>
    </group>)";
    // The count limits how many categories are read, so it has to grow or the new one would be
    // ignored.
    std::string text =
        ReplaceOnce(ReadFile(TemplateWorld::Fixture("tiny.xml")), "category_count=\"2\"", "category_count=\"3\"");
    text = ReplaceOnce(text, "    </group>", extra);
    const std::string replacements[][2] = {{"PICTURE", picture}, {"SECRET", secret}, {"NOTES", notes}};
    for (const auto& r : replacements)
        text = ReplaceOnce(text, r[0], r[1]);
    WriteFile(world.PresetFolder("demo") + "tiny.xml", text);
    // The template was loaded in SetUp already, so the changed file has to be read again.
    ASSERT_EQ(manager.LoadCurrentTemplate(), 1);
    // The name is turned to lower case: the item says "My Song.MP3".
    EXPECT_EQ(manager.GetRoot().GetMusicFileName(), "my song.mp3");

    // The music list and the transition setting belong to the application data, not to the
    // template, and the writer takes them from there.
    GetAppData()->SetMusicList({music});
    GetAppData()->m_settings.transitionArray = "3,5,7";
    const std::string flash = FlashText();
    // The refused items key, web and back are missing altogether, not written empty. The
    // background given as a colour passes as text, the picture path becomes relative to the output
    // folder, and transitionArray shows the setting instead of the item's own "ignored".
    EXPECT_NE(
        flash.find("<files logo=\"res/sun.png\" back2=\"ff8800\" song=\"res/my song.mp3\" transitionArray=\"3,5,7\"/>"),
        std::string::npos)
        << flash;
    EXPECT_TRUE(fs::exists(world.root + "out/res/sun.png"));
    // Leaving the attribute out is not enough; the file must not have been copied either.
    EXPECT_FALSE(fs::exists(world.root + "out/res/id_rsa"));
    EXPECT_FALSE(fs::exists(world.root + "out/res/notes.txt"));

    // Without music the music item writes an empty attribute.
    GetAppData()->SetMusicList({});
    // Unlike the refused files above, the music item keeps its attribute and just loses the value.
    EXPECT_NE(FlashText().find("song=\"\""), std::string::npos);
}

// Slide width is the movie width less both margins: 400 - 20 - 30 = 350. Margins of 200 and 250
// add up to more than 400, so they are ignored and the full 400 is used. An item that states the
// slide width wins over a margin, giving 123 in the last case.
TEST(ThemeTemplateRoot, SlideSizeFromMarginsAndMovie)
{
    TemplateWorld world;
    const std::string tiny = ReadFile(TemplateWorld::Fixture("tiny.xml"));
    struct Case {
        const char* margins; // items appended to the first category
        int slideWidth;
    } cases[] = {
        {"", 400},
        {R"(<item id="5" display_name="L" xml_name="l" item_category="9015" value="20"/><item id="6" display_name="R" xml_name="r" item_category="9017" value="30"/>)",
         350},
        {R"(<item id="5" display_name="L" xml_name="l" item_category="9015" value="200"/><item id="6" display_name="R" xml_name="r" item_category="9017" value="250"/>)",
         400},
        {R"(<item id="5" display_name="S" xml_name="s" item_category="9004" value="123"/><item id="6" display_name="R" xml_name="r" item_category="9017" value="30"/>)",
         123},
    };
    for (const Case& c : cases) {
        // Each non-empty margin text holds two items, so the count goes from 5 to 7; with 5 they
        // would not be read.
        std::string text =
            ReplaceOnce(tiny, "item_count=\"5\"", std::string("item_count=\"") + (*c.margins ? "7" : "5") + "\"");
        // The first closing tag belongs to the first category, so the new items follow its five
        // own ones.
        text = ReplaceOnce(text, "</category>", std::string(c.margins) + "</category>");
        CXmlReader reader;
        reader.LoadFromString(text);
        CThemeTemplateItem_Root root;
        root.LoadTemplate(reader, "");
        EXPECT_EQ(root.GetSlideWidth(), c.slideWidth) << c.margins;
    }
}

} // namespace
