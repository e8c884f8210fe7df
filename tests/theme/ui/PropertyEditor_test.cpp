/*
 * Loads templates written as XML text into a manager, has the property editor build its grid from
 * them, and checks both directions: items become rows with the right look and limits, and changed
 * rows end up as value text in the items. The order is the same throughout: load the text, call
 * Rebuild, then look at the grid, because the rows are made from the items at that point and keep
 * pointing at them. Colours and previews are read off the screen by polling, since painting comes
 * some time after the call that causes it. The later tests add the exchange with the project's own
 * data and with files on disk.
 */
#include "EventWait.h"
#include "WxTestEnvironment.h"

#include "app/core/AppData.h"
#include "app/core/XmlReader.h"
#include "support/TestPaths.h"
#include "theme/ui/BackgroundProp.h"
#include "theme/ui/FileSelectorProp.h"
#include "theme/ui/PasswordProp.h"
#include "theme/ui/SliderProp.h"
#include "theme/model/ThemeTemplateManager.h"
#include "theme/ui/ThemeTemplateManagerUIWnd.h"
#include "theme/ui/ThemeTemplatePropWnd.h"
#include "theme/ui/ZortColorProp.h"
#include "ui/shell/ZortVisualManager.h"
#include "theme/model/ThemeTemplateItem_Group.h"
#include "ui/flash/ShockwaveFlash.h"

#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>

#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

// One item element for MakeTemplate. The strings are pasted into the XML without escaping, so a
// value with a quote, an ampersand or an angle bracket would make the whole template unreadable.
struct ItemSpec {
    const char* name;
    unsigned category;
    unsigned style;
    const char* value;
    const char* extra = ""; // further attributes
    // Ready XML placed between the item's tags, such as the options of a drop-down. Rows that use
    // it also set value_list_count in extra to the same number of options.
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
        // Group 0 alone receives the items. The others announce a count of 0 and stay empty, which
        // lets a test about tabs ask for five groups with an empty item list.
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

// Replaces the tree under the manager's root, leaving an editor that was built before untouched
// until its next Rebuild. ASSERT_TRUE inside a helper leaves just the helper: with malformed text
// the old tree stays and the calling test carries on with it.
void LoadTemplateText(CThemeTemplateManager& manager, const std::string& text)
{
    CXmlReader reader;
    ASSERT_TRUE(reader.LoadFromString(text));
    // Pointers taken from the tree before this line belong to the previous template, so callers
    // fetch items again through ItemOf after each load.
    manager.GetRoot().Reset();
    manager.GetRoot().LoadTemplate(reader, std::string());
}

// Goes through group 0 and its one category to the item at the given position, which is the item's
// place in the ItemSpec list. Nothing on the way is checked for null, so the loaded template must
// have a group and the index must lie within the list.
CThemeTemplateItem* ItemOf(CThemeTemplateManager& manager, int index)
{
    return manager.GetRoot().GetGroup(0)->GetChild(0)->GetChild(index);
}

struct EditorFixture : ::testing::Test {
    // The manager outlives the frame: the editor unregisters from it when it is destroyed.
    CThemeTemplateManager manager;
    TestFrame frame{500, 600};
    // A child window of the frame, so the frame's destruction takes it along and no delete is
    // written here.
    CThemeTemplateManagerUIWnd* editor = new CThemeTemplateManagerUIWnd(frame.get(), 24503, &manager);

    // Tab 0 is the default because it is the one tab that MakeTemplate fills with items.
    wxPropertyGrid* Grid(int tab = 0) const { return editor->GetList(tab)->GetGrid(); }
    // Selects a property by clicking its name, as the user does.
    void Click(const char* label) const
    {
        // The lookup goes by the visible label. A failed assertion leaves this function and not
        // the test, so the lines after a failed Click still run.
        wxPGProperty* property = Grid()->GetPropertyByLabel(label);
        ASSERT_TRUE(property);
        // GetY is the top edge of the property's row; half a row height more hits its middle. No
        // scroll offset is added, so the row has to be in view without scrolling.
        const int y = property->GetY() + Grid()->GetRowHeight() / 2;
        SendMouse(Grid(), wxEVT_LEFT_DOWN, 20, y, true);
        SendMouse(Grid(), wxEVT_LEFT_UP, 20, y);
        // Proves that the click met the intended row. Otherwise a later look at the preview would
        // judge some other property.
        ASSERT_EQ(Grid()->GetSelection(), property);
    }
    // Gives null when tab 0 has no row with this label, which is how the test for a hidden item
    // recognises it.
    wxPGProperty* Find(const char* label) const { return Grid()->GetPropertyByLabel(label); }
};

} // namespace

// Rebuilds the same editor for 5, 3 and 0 groups. Pages follow the template, while lists once made
// are kept for later use: after 5 and then 3 groups there are 3 pages and still 5 lists.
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
    // The tabs not chosen wear the program's bar tone, the chosen one the editor's face.
    const wxColour bar = CZortVisualManager::Get().GetBarLight();
    // Waiting for the list's edge pixel puts the single capture of the tab strip below after the
    // first painting.
    ASSERT_EQ(WaitForScreenPixel(editor->GetList(0), 0, 5, CZortVisualManager::GetTabEdgeColor()),
              CZortVisualManager::GetTabEdgeColor())
        << "the list's flat frame, once the step is drawn";
    // The distance between the two top edges is the height of the strip above the page, so half of
    // it is a row through the tabs. With a page starting 24 pixels down, that is row 12.
    const int stripY = (editor->GetList(0)->GetScreenPosition().y - editor->GetScreenPosition().y) / 2;
    const wxImage strip = CaptureOnScreen(editor);
    // Matching pixels are counted along the whole row instead of testing one spot, since the width
    // of the tabs and the place of their text depend on the font.
    int barInStrip = 0;
    for (int tx = 0; tx < strip.GetWidth(); ++tx)
        barInStrip += wxColour(strip.GetRed(tx, stripY), strip.GetGreen(tx, stripY), strip.GetBlue(tx, stripY)) == bar;
    EXPECT_GT(barInStrip, 40) << "two tabs in the bar tone, row " << stripY;
    LoadTemplateText(manager, MakeTemplate(0, {}));
    editor->Rebuild();
    EXPECT_EQ(editor->GetPageCount(), 0u);
}

// The styles separate three bits: 1 shows the item, 2 enables it and 4 permits typing. Style 7 has
// them all, 5 is 4 + 1 and so is disabled although typing is permitted, 3 is 2 + 1, and 6 is 4 +
// 2, which gets no row because bit 1 is missing.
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
    // Fatal, because the next lines use the pointer without a check.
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
    // A category is a row of the grid as well and is found by its label in the same way as an
    // item.
    EXPECT_TRUE(Find("Cat"));
}

// Each kind of property stores its own text form: digits for a number, 0x and eight digits for a
// colour, the option's text for a choice, true or false for a flag. The last part edits rows whose
// template has meanwhile been replaced.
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

    // ChangePropertyValue validates the value and sends the grid's change event, as an edit by
    // hand does. Setting the value directly would skip the event, and the item would not hear of
    // it.
    ASSERT_TRUE(Grid()->ChangePropertyValue("Width", 800L));
    // Pure green sits in the middle of the three colour bytes, so this text means the same colour
    // in either byte order. The order itself is covered by the test on colours below.
    ASSERT_TRUE(Grid()->ChangePropertyValue("Colour", wxString("0000ff00")));
    ASSERT_TRUE(Grid()->ChangePropertyValue("Secret", wxString("new pass")));
    // A choice takes a number here: 1 is the second option, and its text "y" is what the item must
    // hold afterwards.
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
    // Level is declared with a minimum of 50 and a maximum of 10. The slider puts the limits in
    // order, so its value of 20 lies within 10..50.
    EXPECT_EQ(slider->GetMin(), 10);
    EXPECT_EQ(slider->GetMax(), 50);

    // Until the editor is rebuilt, its properties point at items of the previous template:
    // committing them must leave the new template alone.
    LoadTemplateText(manager, MakeTemplate(1, {{"Wide", 9000, 7, "320"}}));
    // The result is left unchecked, as it does not matter whether the grid takes the value. Width
    // was item 0 of the old template and Wide is item 0 of the new one, so a write by position
    // would turn 320 into 999.
    Grid()->ChangePropertyValue("Width", 999L);
    // The handler is also called directly, so the check does not depend on the grid having sent
    // its event.
    editor->OnPropertyChanged(Find("Width"));
    ASSERT_TRUE(ItemOf(manager, 0)->GetValueLong(number));
    EXPECT_EQ(number, 320);
}

TEST_F(EditorFixture, ColoursAreShownRedFirstAndKeptInTheTemplateForm)
{
    const std::string folder = MakeScratchFolder("theme_ui_colours") + "/";
    LoadTemplateText(manager, MakeTemplate(1, {{"Yellow", 40, 7, "0x0000ffff"},
                                               {"None", 40, 7, "0xffffffff"},
                                               {"Back", 70, 7, "ff0000"},
                                               {"Missing", 70, 7, "abc.png"},
                                               {"Nothing", 70, 7, "zz"},
                                               {"Fixed", 40, 3, "0x00000000"}}));
    editor->Rebuild();
    // The template keeps red in the low byte; people read "#RRGGBB".
    EXPECT_EQ(Find("Yellow")->GetDisplayedString(), "#FFFF00");
    // All bits set mean no colour. Read as an ordinary colour the value would be shown as white,
    // "#FFFFFF".
    EXPECT_EQ(Find("None")->GetDisplayedString(), "Transparent");
    auto* back = dynamic_cast<CBackgroundProp*>(Find("Back"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsColourMode());
    EXPECT_EQ(back->GetColour(), 0xFF0000u);
    // The background item has six digits and no prefix, again with red in the low byte: in ff0000
    // the high byte is blue, hence "#0000FF".
    EXPECT_EQ(back->GetDisplayedString(), "#0000FF");
    // The two buttons show the pictures of the shipped bitmap, magenta left out.
    for (int i = 0; i < 2; ++i) {
        const wxImage picture = back->GetButtonImage(i).ConvertToImage();
        ASSERT_EQ(picture.GetSize(), wxSize(14, 14));
        // The conversion may yield a mask or an alpha channel; IsTransparent, used below,
        // understands both.
        EXPECT_TRUE(picture.HasMask() || picture.HasAlpha());
        // The corner must be see-through and the centre must not. The second check catches a
        // picture that came out transparent altogether.
        EXPECT_TRUE(picture.IsTransparent(0, 0));
        EXPECT_FALSE(picture.IsTransparent(7, 7));
    }
    // A missing picture: the colour of its leading hexadecimal digits, or 0 without any.
    EXPECT_EQ(Find("Missing")->GetValue().GetString(), "000abc");
    EXPECT_EQ(Find("Nothing")->GetValue().GetString(), "000000");

    // The colour editors are masked edits of a colour, read-only without typing.
    struct Mask {
        const char* label;
        bool editable;
    };
    for (const Mask& m : {Mask{"Yellow", true}, Mask{"Back", true}, Mask{"Fixed", false}}) {
        SCOPED_TRACE(m.label);
        // The grid makes the editor control for the selected property, so without a selection
        // there would be no text field to examine.
        Grid()->SelectProperty(m.label, true);
        auto* text = wxDynamicCast(Grid()->GetEditorControl(), wxTextCtrl);
        ASSERT_TRUE(text);
        auto* validator = dynamic_cast<wxTextValidator*>(text->GetValidator());
        ASSERT_TRUE(validator);
        // IsValid returns an error message, and an empty one means that the text is accepted.
        EXPECT_TRUE(validator->IsValid("09afAF").empty());
        EXPECT_TRUE(validator->IsValid("#09afAF").empty());
        // "0x12" is refused for its x, and "1#2" because the # may stand at the start but not
        // later.
        EXPECT_FALSE(validator->IsValid("0x12").empty());
        EXPECT_FALSE(validator->IsValid("1#2").empty());
        EXPECT_EQ(text->IsEditable(), m.editable);
    }
    // Takes the open text field away before the code below changes values.
    Grid()->ClearSelection();

    // Typed digits reach the items in their own forms.
    for (const auto& [label, typed] : {std::pair{"Yellow", "#0000FF"}, std::pair{"Back", "80ff00"}}) {
        // StringToValue returns true when the text changes the variant handed in, so it needs the
        // current value as its starting point. The loop further down relies on the same rule to
        // show that nothing changed.
        wxVariant value = Find(label)->GetValue();
        ASSERT_TRUE(Find(label)->StringToValue(value, typed, 0)) << label;
        ASSERT_TRUE(Grid()->ChangePropertyValue(label, value));
    }
    PumpEvents();
    // A leading # means red first, so "#0000FF" is blue and is stored with blue in the high byte,
    // 0x00ff0000. Digits without # are taken in the stored order, which is why 80ff00 reaches the
    // background item unchanged.
    EXPECT_EQ(ItemOf(manager, 0)->GetValueText(), "0x00ff0000");
    EXPECT_EQ(ItemOf(manager, 2)->GetValueText(), "80ff00");
    EXPECT_EQ(back->GetColour(), 0x80FF00u);
    // Showing the value and reading it back changes nothing.
    for (const char* label : {"Yellow", "None", "Back"}) {
        // Entering a field and leaving it again must not count as an edit. For None this means
        // that "Transparent" has to be understood as the value with all bits set.
        wxVariant same = Find(label)->GetValue();
        EXPECT_FALSE(Find(label)->StringToValue(same, Find(label)->GetDisplayedString(), 0)) << label;
    }

    // A picture puts the background in image mode with a 200-pixel thumbnail.
    wxImage(50, 20).SaveFile(wxString::FromUTF8(folder + "pic.png"), wxBITMAP_TYPE_PNG);
    // Unlike abc.png above, this file exists, so the value stays a path instead of being turned
    // into digits.
    ASSERT_TRUE(Grid()->ChangePropertyValue("Back", wxString::FromUTF8(folder + "pic.png")));
    EXPECT_FALSE(back->IsColourMode());
    EXPECT_TRUE(back->HasThumbnail());
    EXPECT_EQ(back->GetDisplayedString(), wxString::FromUTF8(folder + "pic.png"));
}

TEST_F(EditorFixture, DescriptionAreaShowsTheSelectedPropertysPreview)
{
    const std::string folder = MakeScratchFolder("theme_ui_previews") + "/";
    wxImage green(300, 300);
    // This green comes from the picture alone, so it tells a drawn picture from a square filled
    // with one of the colour values.
    green.SetRGB(wxRect(0, 0, 300, 300), 0, 200, 0);
    ASSERT_TRUE(green.SaveFile(wxString::FromUTF8(folder + "green.png"), wxBITMAP_TYPE_PNG));
    LoadTemplateText(manager, MakeTemplate(1, {{"Blue", 70, 7, "ff0000"},
                                               {"Picture", 70, 7, ""},
                                               {"None", 40, 7, "0xffffffff"},
                                               {"Red", 40, 7, "0x000000ff"},
                                               {"Logo", 52, 7, "", "path_base=\"x\""}}));
    editor->Rebuild();
    ASSERT_TRUE(Grid()->ChangePropertyValue("Picture", wxString::FromUTF8(folder + "green.png")));
    ASSERT_TRUE(Grid()->ChangePropertyValue("Logo", wxString::FromUTF8(folder + "green.png")));
    CThemeTemplatePropWnd* list = editor->GetList(0);
    // The list's colours: its flat frame, the description's background and frame, the group row.
    EXPECT_EQ(WaitForScreenPixel(list, 0, 5, wxColour(184, 207, 237)), wxColour(184, 207, 237));
    // The tab window: a band of two pixels in the face colour round the page, and the active
    // tab in it too.
    const wxColour face(255, 255, 0);
    const wxPoint page = list->GetPosition();
    EXPECT_EQ(WaitForScreenPixel(editor, page.x - 1, page.y + 50, face), face);
    // GetBottom is the last row inside the page. One pixel further is the first row of the band
    // and two pixels further the second, which proves its full thickness.
    EXPECT_EQ(WaitForScreenPixel(editor, page.x + 50, list->GetRect().GetBottom() + 2, face), face);
    const wxImage tabs = CaptureOnScreen(editor);
    int faceInTabs = 0;
    // Searching the left half is enough, as the first tab is the active one.
    for (int tx = 0; tx < tabs.GetWidth() / 2; ++tx)
        faceInTabs +=
            wxColour(tabs.GetRed(tx, page.y / 2), tabs.GetGreen(tx, page.y / 2), tabs.GetBlue(tx, page.y / 2)) == face;
    EXPECT_GT(faceInTabs, 20) << "the active tab's face";
    // Placed where the window ended up once shown.
    const wxRect area = list->GetDescriptionRect();
    // Inside the square below the texts, and inside the description's own frame.
    const int x = area.x + area.width / 2, y = area.GetBottom() - 9;
    EXPECT_EQ(WaitForScreenPixel(list, area.x + 1, area.y + 1, wxColour(228, 237, 245)), wxColour(228, 237, 245));
    // Two samples close together show that the frame is set in: one pixel below the area's top
    // there is still background, and three pixels below it the frame has begun.
    EXPECT_EQ(WaitForScreenPixel(list, area.x + 1, area.y + 3, wxColour(184, 207, 237)), wxColour(184, 207, 237));
    EXPECT_EQ(Grid()->GetCaptionBackgroundColour(), wxColour(255, 0, 0));

    struct Case {
        const char* label;
        wxColour centre;
    };
    for (const Case& c : {Case{"Blue", wxColour(0, 0, 255)}, Case{"Picture", wxColour(0, 200, 0)},
                          Case{"Red", wxColour(255, 0, 0)}, Case{"Logo", wxColour(0, 200, 0)}}) {
        SCOPED_TRACE(c.label);
        Click(c.label);
        EXPECT_EQ(WaitForScreenPixel(list, x, y, c.centre), c.centre);
    }
    // No colour: a checkerboard of two greys.
    Click("None");
    const wxColour light(0xF0, 0xF0, 0xF0), dark(0xB0, 0xB0, 0xB0);
    // The point may fall on a field of either grey. The colour seen is given back even when it is
    // not the one waited for, so the dark grey is accepted too.
    const wxColour seen = WaitForScreenPixel(list, x, y, light);
    EXPECT_TRUE(seen == light || seen == dark) << seen.GetAsString().ToStdString();
    // A file the user has not picked yet shows an empty square: nothing but the background.
    list->EndEdit();
    EXPECT_EQ(WaitForScreenPixel(list, x, y, wxColour(228, 237, 245)), wxColour(228, 237, 245));
}

TEST_F(EditorFixture, MovieFilesPlayOverTheDescriptionUntilDeselected)
{
    const std::string folder = MakeScratchFolder("theme_ui_swf") + "/";
    const std::string movie = folder + "clip.swf";
    // Three letters are no playable movie. The test is about when the preview window appears and
    // goes, not about playback.
    std::ofstream(movie) << "FWS";
    LoadTemplateText(manager, MakeTemplate(1, {{"Clip", 52, 7, "", "path_base=\"x\""}, {"Other", 10, 7, "t"}}));
    editor->Rebuild();
    ASSERT_TRUE(Grid()->ChangePropertyValue("Clip", wxString::FromUTF8(movie)));
    CThemeTemplatePropWnd* list = editor->GetList(0);
    Click("Clip");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEventWaitMs);
    // The preview window is made in the course of drawing, so drawing is pumped until it exists.
    // The deadline turns a preview that never comes into a failed assertion instead of an endless
    // loop.
    while (!editor->GetSwfPreview() && std::chrono::steady_clock::now() < deadline) {
        PumpDrawing();
        wxMilliSleep(10);
    }
    ASSERT_TRUE(editor->GetSwfPreview());
    EXPECT_EQ(editor->GetSwfPreview()->GetMovie(), movie);
    EXPECT_EQ(editor->GetSwfPreview()->GetParent(), list);
    // The list is the preview's parent, so both rectangles count from the list's corner and can be
    // compared directly.
    EXPECT_TRUE(list->GetDescriptionRect().Contains(editor->GetSwfPreview()->GetRect()));
    EXPECT_GT(editor->GetSwfPreview()->GetSize().x, 20);

    // Painting again keeps the same preview; choosing another property closes it.
    CShockwaveFlash* preview = editor->GetSwfPreview();
    // A preview made anew at each painting would start the movie over. The unchanged pointer shows
    // that it is kept.
    list->Refresh();
    PumpDrawing();
    EXPECT_EQ(editor->GetSwfPreview(), preview);
    Click("Other");
    PumpEvents();
    EXPECT_EQ(editor->GetSwfPreview(), nullptr);
}

// Categories 9011, 9012 and 9013 tie an item to the project's background colour, transition time
// and show time. One sync call carries the three values into the project, the other brings them
// back into the rows and the items.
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
    // The template's items take the values at once, so a rebuilt editor (another template
    // chosen and back, a project reopened) and the built album keep them.
    EXPECT_EQ(ItemOf(manager, 0)->GetValueText(), "0x00445566");
    EXPECT_EQ(ItemOf(manager, 1)->GetValueText(), "4");
    EXPECT_EQ(ItemOf(manager, 2)->GetValueText(), "9");
    // Rebuild makes the rows again from the items. Had the grid alone taken 4 and 9, the
    // template's 3 and 6 would return here and the next sync would write them into the project.
    editor->Rebuild();
    EXPECT_EQ(Find("Show")->GetValue().GetLong(), 9);
    editor->SyncToProject();
    data->GetDurations(transition, show);
    EXPECT_EQ(transition, 4);
    EXPECT_EQ(show, 9);
    EXPECT_EQ(data->GetBackgroundColor(), 0x00445566u);
}

TEST_F(EditorFixture, FilesInTheBaseFolderAreStoredByName)
{
    const std::string data = MakeScratchFolder("theme_ui_files") + "/";
    wxFileName::Mkdir(wxString::FromUTF8(data + "tpl/res"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream(data + "tpl/res/pic.png") << "x";
    std::ofstream(data + "elsewhere.png") << "x";
    // The item's base folder is looked up below this data folder, so the object must live until
    // the last path has been resolved.
    ScopedDataFolder scoped(data);
    // The base folder is written with a backslash here and must still lead to tpl/res.
    LoadTemplateText(manager, MakeTemplate(1, {{"Logo", 52, 7, "pic.png", "path_base=\"tpl\\res\""}}));
    editor->Rebuild();
    auto* file = dynamic_cast<CFileSelectorProp*>(Find("Logo"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetAbsolutePath(), data + "tpl/res/pic.png");
    EXPECT_EQ(file->MakeRelative(data + "tpl/res/pic.png"), "pic.png");
    // A file outside the base folder has no short form and keeps its full path.
    EXPECT_EQ(file->MakeRelative(data + "elsewhere.png"), data + "elsewhere.png");

    // A typed path is read back in its stored form.
    file->SetValueFromString(wxString::FromUTF8(data + "tpl/res/pic.png"));
    // SetValueFromString changes the property without the grid's change event, so the editor's
    // handler has to be called by hand to carry the value to the item.
    editor->OnPropertyChanged(file);
    EXPECT_EQ(ItemOf(manager, 0)->GetValueText(), "pic.png");
    file->SetValueFromString(wxString::FromUTF8(data + "elsewhere.png"));
    editor->OnPropertyChanged(file);
    EXPECT_EQ(ItemOf(manager, 0)->GetValueText(), data + "elsewhere.png");
}
