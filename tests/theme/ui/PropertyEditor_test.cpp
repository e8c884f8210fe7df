#include "WxTestEnvironment.h"

#include "app/core/AppData.h"
#include "app/core/XmlReader.h"
#include "support/TestPaths.h"
#include "theme/ui/FileSelectorProp.h"
#include "theme/ui/PasswordProp.h"
#include "theme/ui/SliderProp.h"
#include "theme/model/ThemeTemplateManager.h"
#include "theme/ui/ThemeTemplateManagerUIWnd.h"
#include "theme/ui/ThemeTemplatePropWnd.h"
#include "theme/ui/ZortColorProp.h"
#include "theme/model/ThemeTemplateItem_Group.h"

#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>

#include <wx/filename.h>

#include <fstream>
#include <sstream>

namespace {

struct ItemSpec {
    const char* name;
    unsigned category;
    unsigned style;
    const char* value;
    const char* extra = ""; // further attributes
    const char* children = "";
};

// A template of groups, each with one category "Cat" holding the given items.
std::string MakeTemplate(int groups, const std::vector<ItemSpec>& items)
{
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<flash_template_parameters_profile display_name=\"T\" "
           "group_all_count=\""
        << groups << "\"><fixed_parameters fixed_file_count=\"0\"/>";
    for (int g = 0; g < groups; ++g) {
        xml << "<group id=\"" << g << "\" display_name=\"Group" << g << "\" xml_name=\"g" << g
            << "\" category_count=\"1\"><category id=\"0\" display_name=\"Cat\" xml_name=\"c\" item_count=\""
            << (g == 0 ? items.size() : 0) << "\">";
        if (g == 0)
            for (std::size_t i = 0; i < items.size(); ++i)
                xml << "<item id=\"" << i << "\" display_name=\"" << items[i].name << "\" xml_name=\"x" << i
                    << "\" item_category=\"" << items[i].category << "\" item_style=\"" << items[i].style
                    << "\" value=\"" << items[i].value << "\" " << items[i].extra << ">" << items[i].children
                    << "</item>";
        xml << "</category></group>";
    }
    xml << "</flash_template_parameters_profile>";
    return xml.str();
}

void LoadTemplateText(CThemeTemplateManager& manager, const std::string& text)
{
    CXmlReader reader;
    ASSERT_TRUE(reader.LoadFromString(text));
    manager.GetRoot().Reset();
    manager.GetRoot().LoadTemplate(reader, std::string());
}

CThemeTemplateItem* ItemOf(CThemeTemplateManager& manager, int index)
{
    return manager.GetRoot().GetGroup(0)->GetChild(0)->GetChild(index);
}

struct EditorFixture : ::testing::Test {
    // The manager outlives the frame: the editor unregisters from it when it is destroyed.
    CThemeTemplateManager manager;
    TestFrame frame{500, 600};
    CThemeTemplateManagerUIWnd* editor = new CThemeTemplateManagerUIWnd(frame.get(), 24503, &manager);

    wxPropertyGrid* Grid(int tab = 0) const { return editor->GetList(tab)->GetGrid(); }
    wxPGProperty* Find(const char* label) const { return Grid()->GetPropertyByLabel(label); }
};

} // namespace

TEST_F(EditorFixture, TabsFollowGroupsAndListsAreReused)
{
    LoadTemplateText(manager, MakeTemplate(5, {}));
    editor->Rebuild();
    EXPECT_EQ(editor->GetPageCount(), 5u);
    LoadTemplateText(manager, MakeTemplate(3, {}));
    editor->Rebuild();
    EXPECT_EQ(editor->GetPageCount(), 3u);
    EXPECT_EQ(editor->GetListCount(), 5);
    EXPECT_EQ(editor->GetPageText(2), "Group2");
    LoadTemplateText(manager, MakeTemplate(0, {}));
    editor->Rebuild();
    EXPECT_EQ(editor->GetPageCount(), 0u);
}

TEST_F(EditorFixture, StyleBitsDecideVisibilityEnablingAndTyping)
{
    LoadTemplateText(manager, MakeTemplate(1, {{"Shown", 10, 7, "a"},
                                               {"Locked", 10, 1, "b"},
                                               {"Disabled", 10, 5, "c"},
                                               {"Pick", 10, 3, "x", "value_list_count=\"2\"",
                                                "<value_list id=\"0\" value=\"x\"/><value_list id=\"1\" value=\"y\"/>"},
                                               {"Flag", 1, 3, "true"},
                                               {"Hidden", 10, 6, "d"}}));
    editor->Rebuild();
    ASSERT_TRUE(Find("Shown"));
    EXPECT_TRUE(Find("Shown")->IsEnabled());
    EXPECT_FALSE(Find("Shown")->HasFlag(wxPG_PROP_READONLY));
    EXPECT_FALSE(Find("Locked")->IsEnabled());
    EXPECT_TRUE(Find("Locked")->HasFlag(wxPG_PROP_READONLY));
    EXPECT_FALSE(Find("Disabled")->IsEnabled());
    // Style 3: enabled, chosen from the options only.
    EXPECT_TRUE(Find("Pick")->IsEnabled());
    EXPECT_EQ(Find("Pick")->GetChoices().GetCount(), 2u);
    EXPECT_FALSE(Find("Pick")->HasFlag(wxPG_PROP_READONLY));
    // A boolean can still be switched.
    EXPECT_FALSE(Find("Flag")->HasFlag(wxPG_PROP_READONLY));
    EXPECT_EQ(Find("Hidden"), nullptr);
    EXPECT_TRUE(Find("Cat"));
}

TEST_F(EditorFixture, ChangedPropertiesReachTheirItems)
{
    LoadTemplateText(manager, MakeTemplate(1, {{"Width", 9000, 7, "640", "min_value=\"100\" max_value=\"2000\""},
                                               {"Colour", 40, 7, "0x00000000"},
                                               {"Secret", 60, 7, "pw"},
                                               {"Level", 20, 7, "20", "min_value=\"50\" max_value=\"10\""},
                                               {"Pick", 10, 3, "x", "value_list_count=\"2\"",
                                                "<value_list id=\"0\" value=\"x\"/><value_list id=\"1\" value=\"y\"/>"},
                                               {"Flag", 2, 7, "false"}}));
    editor->Rebuild();
    EXPECT_EQ(Find("Width")->GetAttribute(wxPG_ATTR_MIN).GetLong(), 100);
    EXPECT_EQ(Find("Width")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 2000);

    ASSERT_TRUE(Grid()->ChangePropertyValue("Width", 800L));
    ASSERT_TRUE(Grid()->ChangePropertyValue("Colour", wxString("0000ff00")));
    ASSERT_TRUE(Grid()->ChangePropertyValue("Secret", wxString("new pass")));
    ASSERT_TRUE(Grid()->ChangePropertyValue("Pick", 1L));
    ASSERT_TRUE(Grid()->ChangePropertyValue("Flag", true));
    PumpEvents();

    std::int32_t number = 0;
    ASSERT_TRUE(ItemOf(manager, 0)->GetValueLong(number));
    EXPECT_EQ(number, 800);
    // The typed colour sets both the swatch and the item.
    EXPECT_EQ(static_cast<CZortColorProp*>(Find("Colour"))->GetColour(), 0x0000FF00u);
    EXPECT_EQ(ItemOf(manager, 1)->GetValueText(), "0x0000ff00");
    EXPECT_EQ(ItemOf(manager, 2)->GetValueText(), "new pass");
    EXPECT_EQ(ItemOf(manager, 4)->GetValueText(), "y");
    EXPECT_EQ(ItemOf(manager, 5)->GetValueText(), "true");

    // The password is never shown in the clear.
    EXPECT_EQ(Find("Secret")->GetAttribute(wxPG_STRING_PASSWORD).GetBool(), true);
    EXPECT_EQ(Find("Secret")->GetDisplayedString().Find("new pass"), wxNOT_FOUND);

    auto* slider = dynamic_cast<CSliderProp*>(Find("Level"));
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->GetMin(), 10);
    EXPECT_EQ(slider->GetMax(), 50);

    // Until the editor is rebuilt, its properties point at items of the previous template:
    // committing them must leave the new template alone.
    LoadTemplateText(manager, MakeTemplate(1, {{"Wide", 9000, 7, "320"}}));
    Grid()->ChangePropertyValue("Width", 999L);
    editor->OnPropertyChanged(Find("Width"));
    ASSERT_TRUE(ItemOf(manager, 0)->GetValueLong(number));
    EXPECT_EQ(number, 320);
}

TEST_F(EditorFixture, ColoursAreShownRedFirstAndStoredInTheTemplateForm)
{
    LoadTemplateText(
        manager,
        MakeTemplate(1, {{"Yellow", 40, 7, "0x0000ffff"}, {"None", 40, 7, "0xffffffff"}, {"Back", 70, 7, "ff0000"}}));
    editor->Rebuild();
    EXPECT_EQ(Find("Yellow")->GetDisplayedString(), "#FFFF00");
    EXPECT_EQ(Find("None")->GetDisplayedString(), "Transparent");
    EXPECT_EQ(Find("Back")->GetDisplayedString(), "#0000FF") << "ff0000 keeps blue in its high byte";

    // What the user types is read red first; the items keep their own form.
    for (const auto& [label, typed] : {std::pair{"Yellow", "#0000FF"}, std::pair{"Back", "#00FF80"}}) {
        wxVariant value = Find(label)->GetValue();
        ASSERT_TRUE(Find(label)->StringToValue(value, typed, 0)) << label;
        ASSERT_TRUE(Grid()->ChangePropertyValue(label, value));
    }
    PumpEvents();
    EXPECT_EQ(ItemOf(manager, 0)->GetValueText(), "0x00ff0000");
    EXPECT_EQ(Find("Yellow")->GetDisplayedString(), "#0000FF");
    EXPECT_EQ(Find("Back")->GetValue().GetString(), "80ff00");
    EXPECT_EQ(Find("Back")->GetDisplayedString(), "#00FF80");
    // Showing the value and reading it back changes nothing.
    wxVariant same = Find("Yellow")->GetValue();
    EXPECT_FALSE(Find("Yellow")->StringToValue(same, Find("Yellow")->GetDisplayedString(), 0));
}

TEST_F(EditorFixture, ColourAndDurationsTravelBetweenEditorAndProject)
{
    LoadTemplateText(
        manager,
        MakeTemplate(1, {{"Background", 9011, 7, "0x00112233"}, {"Transition", 9012, 7, "3"}, {"Show", 9013, 7, "6"}}));
    editor->Rebuild();
    CAppData* data = GetAppData();
    editor->SyncToProject();
    int transition = 0, show = 0;
    data->GetDurations(transition, show);
    EXPECT_EQ(data->GetBackgroundColor(), 0x00112233u);
    EXPECT_EQ(transition, 3);
    EXPECT_EQ(show, 6);

    data->SetBackgroundColor(0x00445566);
    data->SetDurations(4, 9);
    editor->SyncFromProject();
    EXPECT_EQ(static_cast<CZortColorProp*>(Find("Background"))->GetColour(), 0x00445566u);
    EXPECT_EQ(Find("Show")->GetValue().GetLong(), 9);
    // The items take the values only when the properties are committed.
    EXPECT_EQ(ItemOf(manager, 2)->GetValueText(), "6");
    editor->OnPropertyChanged(Grid()->GetPropertyByLabel("Cat"));
    EXPECT_EQ(ItemOf(manager, 2)->GetValueText(), "9");
    EXPECT_EQ(ItemOf(manager, 0)->GetValueText(), "0x00445566");
}

TEST_F(EditorFixture, FilesInTheBaseFolderAreStoredByName)
{
    const std::string data = MakeScratchFolder("theme_ui_files") + "/";
    wxFileName::Mkdir(wxString::FromUTF8(data + "tpl/res"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream(data + "tpl/res/pic.png") << "x";
    std::ofstream(data + "elsewhere.png") << "x";
    ScopedDataFolder scoped(data);
    LoadTemplateText(manager, MakeTemplate(1, {{"Logo", 52, 7, "pic.png", "path_base=\"tpl\\res\""}}));
    editor->Rebuild();
    auto* file = dynamic_cast<CFileSelectorProp*>(Find("Logo"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetAbsolutePath(), data + "tpl/res/pic.png");
    EXPECT_EQ(file->MakeRelative(data + "tpl/res/pic.png"), "pic.png");
    EXPECT_EQ(file->MakeRelative(data + "elsewhere.png"), data + "elsewhere.png");

    // A typed path is read back in its stored form.
    file->SetValueFromString(wxString::FromUTF8(data + "tpl/res/pic.png"));
    editor->OnPropertyChanged(file);
    EXPECT_EQ(ItemOf(manager, 0)->GetValueText(), "pic.png");
    file->SetValueFromString(wxString::FromUTF8(data + "elsewhere.png"));
    editor->OnPropertyChanged(file);
    EXPECT_EQ(ItemOf(manager, 0)->GetValueText(), data + "elsewhere.png");
}
