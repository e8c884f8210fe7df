/*
 * Sends one changed value per table row through the whole chain: from the grid into the template
 * item, into a project file, back into a freshly loaded template, and on into the album's
 * parameter XML. The same table is walked twice, once while editing and once after reopening, so
 * each row states what must hold at each stage. The template is loaded again between writing and
 * reading the project; otherwise values still in memory would hide one that the file had lost.
 */
#include "WxTestEnvironment.h"

#include "app/core/AppData.h"
#include "app/core/XmlElement.h"
#include "app/core/XmlWriter.h"
#include "project/ProjectFile.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "theme/model/TemplatePaths.h"
#include "theme/model/ThemeTemplateClass.h"
#include "theme/model/ThemeTemplateClassItem.h"
#include "theme/model/ThemeTemplateManager.h"
#include "theme/ui/ThemeTemplateManagerUIWnd.h"
#include "theme/ui/ThemeTemplatePropWnd.h"
#include "theme/ui/ZortColorProp.h"

#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <variant>

namespace {

// How the user changes a property: a typed text, a choice from the drop-down (its position), a
// colour from the picker, or the property's own typed value (number, flag).
struct Typed {
    const char* text;
};
struct Chosen {
    // Counts from zero, so 2 is the third option.
    long position;
};
struct Picked {
    // Red is in the low byte: 0x000000FF is pure red, stored as 0x000000ff and written to the
    // album red first as 0xff0000.
    std::uint32_t colour;
};
using Edit = std::variant<Typed, Chosen, Picked, long, double, bool>;

// The literal's type selects the kind of edit: 800L is a number, 1.5 a real value, false a flag.
// Stored and written text may differ: "buttons.png" becomes "res/buttons.png" in the album, the
// ampersand of "Sea & sky" is escaped there, and the music file name is kept in the item while its
// album attribute is expected to be empty.
struct Row {
    const char* label;   // the property's name in the editor
    unsigned category;   // the item's category, so the table names what it covers
    Edit edit;           // what the user does
    const char* stored;  // the item's value text after saving and reopening
    const char* written; // the attribute in the album's parameter file
};

// Every item of the shipped harbour template (it holds every category and style the shipped
// templates use); each row changes the value away from the template's own.
const Row kRows[] = {
    {"Movie width", 9000, 800L, "800", "width=\"800\""},
    {"Movie height", 9001, 600L, "600", "height=\"600\""},
    {"Smallest width", 9002, 500L, "500", "minWidth=\"500\""},
    {"Smallest height", 9003, 380L, "380", "minHeight=\"380\""},
    {"Stage colour", 9011, Picked{0x00112233}, "0x00112233", "stageColor=\"0x332211\""},
    {"Photo time", 9013, 7L, "7", "showTime=\"7\""},
    {"Transition time", 9012, 3L, "3", "transitionTime=\"3\""},
    {"Play in a loop", 1, false, "false", "loop=\"false\""},
    {"First photo", 31, 3L, "3", "startIndex=\"3\""},
    {"Zoom", 13, 1.5, "1.500000", "zoom=\"1.500000\""},
    {"Pan speed", 32, 0.25, "0.250000", "panSpeed=\"0.250000\""},
    {"Top margin", 9014, 30L, "30", "marginTop=\"30\""},
    {"Left margin", 9015, 31L, "31", "marginLeft=\"31\""},
    {"Bottom margin", 9016, 90L, "90", "marginBottom=\"90\""},
    {"Right margin", 9017, 32L, "32", "marginRight=\"32\""},
    {"Show thumbnails", 9009, false, "false", "thumbnails=\"false\""},
    {"Thumbnail width", 9006, 80L, "80", "thumbWidth=\"80\""},
    {"Thumbnail height", 9007, 60L, "60", "thumbHeight=\"60\""},
    {"Thumbnail rows", 12, 2L, "2", "thumbRows=\"2\""},
    {"Show captions", 2, false, "false", "visible=\"false\""},
    {"Font", 10, Chosen{2}, "Trebuchet MS", "font=\"Trebuchet MS\""},
    {"Font size", 11, 18L, "18", "fontSize=\"18\""},
    {"Caption colour", 40, Picked{0x000000FF}, "0x000000ff", "color=\"0xff0000\""},
    {"Caption backing", 20, 75L, "75", "backingAlpha=\"75\""},
    {"Caption place", 30, Chosen{0}, "top", "position=\"top\""},
    {"Closing line", 80, Typed{"Good night"}, "Good night", "closingLine=\"Good night\""},
    {"Page background", 70, Typed{"336699"}, "336699", "pageBackground=\"336699\""},
    {"Logo", 52, Typed{"buttons.png"}, "buttons.png", "logo=\"res/buttons.png\""},
    {"Watermark", 50, Typed{"logo.png"}, "logo.png", "watermark=\"res/logo.png\""},
    {"Opening movie", 53, Typed{"slideshow.swf"}, "slideshow.swf", "intro=\"res/slideshow.swf\""},
    {"Extras folder", 51, Typed{"more"}, "more", "extrasFolder=\"more\""},
    {"Album heading", 9010, Typed{"Sea & sky"}, "Sea & sky", "heading=\"Sea &amp; sky\""},
    {"Subheading", 0, Typed{"Sub"}, "Sub", "subheading=\"Sub\""},
    {"Photographer", 1000, Typed{"Ann"}, "Ann", "author=\"Ann\""},
    {"Place", 1001, Typed{"Kiel"}, "Kiel", "place=\"Kiel\""},
    {"Web address", 1002, Typed{"https://example.org"}, "https://example.org", "homepage=\"https://example.org\""},
    {"Viewer pass phrase", 60, Typed{"open sesame"}, "open sesame", "passPhrase=\"open sesame\""},
    {"Play label", 5000, Typed{"Go"}, "Go", "playLabel=\"Go\""},
    {"Pause label", 5001, Typed{"Hold"}, "Hold", "pauseLabel=\"Hold\""},
    {"Previous label", 5003, Typed{"Back"}, "Back", "previousLabel=\"Back\""},
    {"Next label", 5004, Typed{"On"}, "On", "nextLabel=\"On\""},
    {"Full screen label", 5005, Typed{"Big"}, "Big", "fullScreenLabel=\"Big\""},
    {"Music file name", 9008, Typed{"Evening Tune"}, "Evening Tune", "music=\"\""},
};

// A file that cannot be opened gives an empty string, so the failure shows later as attributes
// that are not found.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Goes through the tabs in order and returns the first match or null, so a label used in the table
// has to be unique across the tabs. The page count is the limit, because lists kept from a larger
// template have no page.
wxPGProperty* FindProperty(CThemeTemplateManagerUIWnd* editor, const char* label)
{
    for (size_t tab = 0; tab < editor->GetPageCount(); ++tab)
        if (wxPGProperty* property = editor->GetList(static_cast<int>(tab))->GetGrid()->GetPropertyByLabel(label))
            return property;
    return nullptr;
}

// The change as the editor's grid reports it when the user makes it.
void ApplyEdit(wxPGProperty* property, const Edit& edit)
{
    // Each kind of edit is first turned into the variant that its property expects. A single
    // ChangePropertyValue at the end then sends them all through the same validation and the same
    // change event.
    wxPropertyGrid* grid = property->GetGrid();
    wxVariant value;
    if (const Typed* typed = std::get_if<Typed>(&edit)) {
        // The text passes through the property's own parser. It reports false for text it refuses
        // and also for text that leaves the value as it was, so a typed value in the table has to
        // differ from the template's.
        ASSERT_TRUE(
            property->StringToValue(value, wxString::FromUTF8(typed->text), wxPG_FULL_VALUE | wxPG_EDITABLE_VALUE))
            << property->GetLabel();
    } else if (const Chosen* chosen = std::get_if<Chosen>(&edit)) {
        value = chosen->position;
    } else if (const Picked* picked = std::get_if<Picked>(&edit)) {
        auto* colour = dynamic_cast<CZortColorProp*>(property);
        ASSERT_NE(colour, nullptr) << property->GetLabel();
        // A picked colour has no text to parse. The property converts it, and its resulting value
        // is then handed to the grid as the change, so that the event is sent as well.
        colour->SetColour(picked->colour);
        value = property->GetValue();
    } else if (const long* number = std::get_if<long>(&edit)) {
        value = *number;
    } else if (const double* real = std::get_if<double>(&edit)) {
        value = *real;
    } else {
        // The one alternative left: the branches above have dealt with all the others, so std::get
        // cannot throw here.
        value = std::get<bool>(edit);
    }
    ASSERT_TRUE(grid->ChangePropertyValue(property, value)) << property->GetLabel();
}

std::string ParameterFile(CThemeTemplateManager& manager, const std::string& folder)
{
    CXmlWriter writer;
    writer.BeginDocument();
    {
        // The inner block destroys the element before the writer is flushed, so nothing of it can
        // come too late for the file.
        CXmlElement top(writer, 0, "slideshow", 0);
        top.WriteStartTag();
        const std::string resources = folder + "res";
        EXPECT_TRUE(CreateDirectoryTree(resources));
        manager.WriteFlashParameters(writer, 1, &resources);
    }
    EXPECT_EQ(writer.FlushToFile(folder + "slides.xml"), 1);
    // The exit status is also not 0 when xmllint is missing, so the test fails there instead of
    // passing unchecked. The quotes keep a path with spaces together for the shell.
    EXPECT_EQ(std::system(("xmllint --noout '" + folder + "slides.xml'").c_str()), 0);
    return ReadFile(folder + "slides.xml");
}

} // namespace

TEST(TemplateValueRoundTrip, EveryItemKindKeepsTheTemplatesFormFromEditorToProjectToAlbum)
{
    FakeUIServices ui;
    const std::string folder = MakeScratchFolder("value_round_trip");
    TestFrame frame{700, 700};
    CAppData* app = GetAppData();
    app->NewProject();
    app->SetMusicList({});
    CThemeTemplateManager manager;
    manager.LoadClassList(CThemeTemplateManager::kClassListFile, false);
    CThemeTemplateClassItem* harbour = nullptr;
    for (int c = 0; c < manager.GetClassCount(); ++c)
        for (int i = 0; i < manager.GetClass(c)->GetItemCount(); ++i)
            if (manager.GetClass(c)->GetItem(i)->GetFileName() == "harbour.xml")
                harbour = manager.GetClass(c)->GetItem(i);
    ASSERT_NE(harbour, nullptr);
    ASSERT_EQ(manager.LoadTemplate(harbour), 1);
    // The template was loaded straight through the manager, so the names by which the project
    // remembers it are entered here by hand.
    app->SetThemeXmlFile(harbour->GetFileName());
    app->SetThemeXmlPath(harbour->GetCustomFolderRelPath());
    app->SetPresetXmlFile(harbour->GetBaseTemplateFileName());
    app->SetPresetXmlPath(harbour->GetPresetFolderRelPath());

    auto* editor = new CThemeTemplateManagerUIWnd(frame.get(), 24503, &manager);
    editor->Rebuild();
    // Cleared after the set-up, so that a value of 1 after the loop can come from the edits alone.
    app->SetModified(0);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.label);
        wxPGProperty* property = FindProperty(editor, row.label);
        ASSERT_NE(property, nullptr);
        ApplyEdit(property, row.edit);
        // A property's client data is the item it edits. Comparing the category as well makes sure
        // that the label led to the intended kind of item.
        auto* item = static_cast<CThemeTemplateItem*>(property->GetClientData());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetCategory(), row.category);
        EXPECT_EQ(item->GetValueText(), row.stored) << "as the editor stored it";
    }
    EXPECT_EQ(app->IsModified(), 1) << "theme values are part of the project";
    // An item the template shows but does not let the user change (style 1).
    wxPGProperty* locked = FindProperty(editor, "Transitions");
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->IsEnabled());

    CProjectFile project(*app, manager);
    ASSERT_EQ(project.WriteProjectFile(folder + "values.vqx"), 1);
    // Reopening starts from the template's own values.
    ASSERT_EQ(manager.LoadTemplate(harbour), 1);
    ASSERT_EQ(project.ReadProjectFile(folder + "values.vqx"), 1);
    // Loading replaced the items, so the rows must be made again before the second loop follows
    // their client data.
    editor->Rebuild();
    const std::string parameters = ParameterFile(manager, folder);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.label);
        wxPGProperty* property = FindProperty(editor, row.label);
        ASSERT_NE(property, nullptr);
        auto* item = static_cast<CThemeTemplateItem*>(property->GetClientData());
        EXPECT_EQ(item->GetValueText(), row.stored) << "read back from the project";
        // The item stores an option's text and not its position, so the editor has to find the
        // option again from that text.
        if (std::holds_alternative<Chosen>(row.edit)) {
            EXPECT_EQ(property->GetValueAsString().utf8_string(), row.stored) << "the editor shows the option";
        }
        // The leading space ties the match to the start of an attribute name, so color= is not
        // found at the end of a longer name. The whole file is searched, whichever element holds
        // the attribute.
        EXPECT_NE(parameters.find(std::string(" ") + row.written), std::string::npos) << "in the album";
    }
    // The edits had raised the flag. After saving and reopening it must be 0, and neither
    // rebuilding the editor nor writing the parameters may raise it again.
    EXPECT_EQ(app->IsModified(), 0);
    // Locals are destroyed in reverse order, so the manager would go before the frame and its
    // child windows. The editor still needs the manager when it closes, hence it is destroyed here
    // first.
    editor->Destroy();
}
