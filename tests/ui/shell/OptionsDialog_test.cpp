/*
 * Drives the options dialog through its controls and checks what reaches the program's data. A
 * test builds a CDlgOptions on the main window, changes child controls found by id, then calls
 * ApplyAndClose() for OK or lets the dialog go out of scope for Cancel. Results are read from the
 * CAppData object that GetAppData() returns; it outlives the dialogs and is shared between tests,
 * so the tests set or remember the values they depend on. FakeUIServices supplies the answers of
 * file dialogs and records message boxes and opened URLs.
 */
#include "ShellTestEnvironment.h"

#include "app/core/AppData.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "platform/imaging/ImageObj.h"
#include "ui/shell/DlgOptBackgroundMusic.h"
#include "ui/shell/DlgOptGeneral.h"
#include "ui/shell/DlgOptImage.h"
#include "ui/shell/DlgOptions.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/controls/OptionCategoryListBox.h"
#include "ui/controls/ColorPickerButton.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

using namespace shelltest;

namespace {

// Finds a control by id and checks its class in one step: a missing id and a control of another
// type both give null, reported with the id.
template <class T>
T* Child(wxWindow* parent, int id)
{
    T* found = dynamic_cast<T*>(parent->FindWindow(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
}

// The settings file the program writes under the configuration folder.
std::string FindSettingsFile()
{
    // Searches at any depth and returns the first match; with no such file the result is an empty
    // string, which callers can test for.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ConfigFolder()))
        if (entry.path().filename() == "VuvedIzarazide.ini")
            return entry.path().string();
    return {};
}

} // namespace

TEST(OptionsDialog, CategoriesShowTheirPageAndCaption)
{
    CDlgOptions dialog(MainWindow());
    EXPECT_EQ(dialog.GetCurrentPage(), 0);
    EXPECT_EQ(dialog.GetCaptionText(), "General Options");
    dialog.GetCategoryList()->SetSelection(1);
    // SetSelection on a wxListBox sends no event, so the one a click would cause is built and sent
    // by hand.
    wxCommandEvent select(wxEVT_LISTBOX, dialog.GetCategoryList()->GetId());
    select.SetInt(1);
    dialog.GetCategoryList()->GetEventHandler()->ProcessEvent(select);
    EXPECT_EQ(dialog.GetCurrentPage(), 1);
    EXPECT_EQ(dialog.GetCaptionText(), "Background Music Options");
    EXPECT_TRUE(dialog.GetMusicPage()->IsShown());
    EXPECT_FALSE(dialog.GetGeneralPage()->IsShown());
    EXPECT_FALSE(dialog.GetImagePage()->IsShown());
}

TEST(OptionsDialog, OkAppliesEveryPageAndTheSettingsPersist)
{
    CAppData* data = GetAppData();
    // Starting values that differ from the ones chosen below, so the later checks cannot pass on
    // what was already stored.
    data->SetBitrate(112);
    data->SetSampleRate(44100);
    CDlgOptions dialog(MainWindow());
    wxWindow* general = dialog.GetGeneralPage();
    wxWindow* music = dialog.GetMusicPage();
    wxWindow* image = dialog.GetImagePage();

    // ChangeValue sets the text without sending a text event, unlike SetValue.
    Child<wxTextCtrl>(general, 1006)->ChangeValue("https://example.org/album");
    Child<wxChoice>(general, 1140)->SetSelection(2);
    Child<wxCheckBox>(general, 1136)->SetValue(false);
    Child<wxCheckBox>(general, 1137)->SetValue(true);
    Child<wxCheckBox>(general, 1141)->SetValue(false);
    Child<wxCheckBox>(general, 1146)->SetValue(false);
    Child<wxSpinCtrl>(general, 1163)->SetValue(70);
    dialog.GetMusicPage()->SetSliderPosition(4);
    Child<wxChoice>(music, 1218)->SetSelection(2);
    Child<wxChoice>(music, 1220)->SetSelection(0);
    Child<wxRadioButton>(image, 1236)->SetValue(true);
    Child<wxRadioButton>(image, 1237)->SetValue(true);
    // Read as 0x00BBGGRR this is red 0x12, green 0x34 and blue 0x56. Three different bytes make a
    // swap of red and blue visible.
    Child<CColorPickerButton>(image, 1239)->SetColor(0x563412);
    Child<wxCheckBox>(image, 1147)->SetValue(true);
    dialog.ApplyAndClose();

    EXPECT_EQ(data->GetDefaultUrl(), "https://example.org/album");
    EXPECT_EQ(data->GetDefaultUrlTarget(), 2);
    EXPECT_EQ(data->GetUseTitle(), 0);
    EXPECT_EQ(data->GetTruncateMusic(), 1);
    EXPECT_EQ(data->GetCheckNewVersion(), 0);
    EXPECT_EQ(data->GetOpenMoravel(), 0);
    EXPECT_EQ(data->GetJpegQuality(), 70);
    // Slider position 4 stands for 160 kbps, and entry 2 of the rate list for 48000 Hz.
    EXPECT_EQ(data->GetBitrate(), 160);
    EXPECT_EQ(data->GetSampleRate(), 48000);
    EXPECT_EQ(data->GetStereo(), 0);
    EXPECT_EQ(data->m_settings.nImageScale, 1);
    EXPECT_EQ(data->m_settings.nThumbScale, 0);
    EXPECT_EQ(data->m_settings.nImageBkColor, 0x563412); // stored as 0x00BBGGRR
    EXPECT_EQ(data->m_settings.bAutoLoadExif, 1);

    ASSERT_TRUE(data->SaveSettings());
    const std::string file = FindSettingsFile();
    ASSERT_FALSE(file.empty());
    // The settings sit at the top of the file, before any section.
    std::ifstream in(file);
    // emplace keeps the first value of a repeated key, so an entry at the top wins over one of the
    // same name in a later section.
    std::map<std::string, std::string> stored;
    // Splits at the first '=': "JPEGQuality=70" becomes the key JPEGQuality and the value 70.
    // Lines without '=' and section headings are passed over.
    for (std::string line; std::getline(in, line);)
        if (const auto eq = line.find('='); eq != std::string::npos && line[0] != '[')
            stored.emplace(line.substr(0, eq), line.substr(eq + 1));
    auto storedValue = [&stored](const char* key) {
        const auto found = stored.find(key);
        // The marker keeps an absent key apart from one stored with an empty value.
        return found == stored.end() ? std::string("<missing>") : found->second;
    };
    EXPECT_EQ(storedValue("DefaultURL"), "https://example.org/album");
    EXPECT_EQ(storedValue("JPEGQuality"), "70");
    EXPECT_EQ(storedValue("Bitrate"), "160");
    EXPECT_EQ(storedValue("SampleRate"), "48000");
    EXPECT_EQ(storedValue("CheckNewVersion"), "0");
    EXPECT_EQ(storedValue("nImageScale"), "1");
}

TEST(OptionsDialog, MusicPageShowsTheStoredValues)
{
    CAppData* data = GetAppData();
    // A rateIndex of -1 means that no entry is selected, as for 32000 Hz, which the list does not
    // offer. A bitrate of 100 shares slider position 2 with 112, yet its label still names the
    // stored 100.
    struct Case {
        int bitrate, sampleRate, stereo;
        int slider, rateIndex;
        const char* label;
    } cases[] = {
        {112, 44100, 1, 2, 1, "Normal quality, Normal Size (112kbps)"},
        {100, 22050, 0, 2, 0, "Normal quality, Normal Size (100kbps)"}, // not in the table
        {64, 32000, 1, 0, -1, "Lowest quality, Smallest Size (64kbps)"},
    };
    for (const Case& c : cases) {
        data->SetBitrate(c.bitrate);
        data->SetSampleRate(c.sampleRate);
        data->SetStereo(c.stereo);
        // Built anew for each case and after the values are set, because the page takes them over
        // while the dialog is constructed.
        CDlgOptions dialog(MainWindow());
        CDlgOptBackgroundMusic* music = dialog.GetMusicPage();
        EXPECT_EQ(music->GetSliderPosition(), c.slider) << c.bitrate;
        EXPECT_EQ(music->GetSampleRateSelection(), c.rateIndex) << c.sampleRate;
        EXPECT_EQ(music->GetQualityLabel(), c.label);
        EXPECT_EQ(Child<wxChoice>(music, 1220)->GetSelection(), c.stereo);
        // With no rate selected the stored rate survives OK.
        dialog.ApplyAndClose();
        EXPECT_EQ(data->GetSampleRate(), c.sampleRate);
    }
}

TEST(OptionsDialog, SliderAndBrowseActAtOnceAndSurviveCancel)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    data->SetBitrate(112);
    // The scratch folder's path ends in a slash. The "chosen" folder inside it is not made here,
    // so finding it later shows that browsing created it.
    const std::string folder = MakeScratchFolder("options_output") + "chosen";
    ui.fileAnswers = {folder};
    {
        // The inner scope destroys the dialog before the checks, so they see what remains after a
        // cancel.
        CDlgOptions dialog(MainWindow());
        dialog.GetGeneralPage()->BrowseFolder(1144);
        dialog.GetMusicPage()->SetSliderPosition(0);
        EXPECT_EQ(dialog.GetMusicPage()->GetQualityLabel(), "Lowest quality, Smallest Size (64kbps)");
        // Cancel: the dialog goes without applying.
    }
    // The picked path had no slash at its end; one is added before it is stored.
    EXPECT_EQ(data->GetOutputFolder(), folder + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Position 0 stands for 64 kbps, written over the 112 set above although OK was not pressed.
    EXPECT_EQ(data->GetBitrate(), 64);
}

TEST(OptionsDialog, TypedFoldersEndInASlashOnceSet)
{
    CAppData* data = GetAppData();
    const std::string base = MakeScratchFolder("options_typed");
    {
        CDlgOptions dialog(MainWindow());
        // Both names contain a space and lack a final slash, and neither folder exists yet.
        Child<wxTextCtrl>(dialog.GetGeneralPage(), 1007)->ChangeValue(wxString::FromUTF8(base + "my temp"));
        Child<wxTextCtrl>(dialog.GetGeneralPage(), 1005)->ChangeValue(wxString::FromUTF8(base + "my output"));
        dialog.ApplyAndClose();
    }
    // Every user appends file names to the folders (the upload thumbnail, the album output).
    EXPECT_EQ(data->GetTempFolder(), base + "my temp/");
    EXPECT_EQ(data->GetOutputFolder(), base + "my output/");
    EXPECT_TRUE(std::filesystem::is_directory(base + "my temp"));
    // The album's folder is derived from the output folder, so it must begin with the newly typed
    // path.
    EXPECT_EQ(data->GetAlbumOutputFolder().rfind(base + "my output/", 0), 0u);
}

// A typed folder names one place wherever the program starts: a relative one is taken from the
// home folder; one that cannot be made is refused with a message and stored nowhere.
TEST(OptionsDialog, TypedFoldersAreTakenFromHomeOrRefused)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    std::string home = std::getenv("HOME");
    // HOME may or may not end in a slash; one is ensured so that the expected paths can be joined
    // directly.
    if (home.back() != '/')
        home += '/';
    const std::string cwd = MakeScratchFolder("options_cwd");
    const std::filesystem::path previous = std::filesystem::current_path();
    // The program now runs in an empty folder, so a relative path wrongly resolved against it
    // would leave a folder behind for the check after the loop.
    std::filesystem::current_path(cwd);
    const std::string keptTemp = data->GetTempFolder();

    // Two paths that must land under the home folder, then two that must be refused: /sys/
    // although it already exists, and a folder that /proc does not let anyone create.
    struct Case {
        const char* typed;
        std::string folder; // empty: refused
    } cases[] = {
        {"relout", home + "relout/"},
        {"~/tilde out", home + "tilde out/"},
        {"/sys/", ""},
        {"/proc/no such folder", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string before = data->GetOutputFolder();
        const std::string storedBefore = data->m_settings.OutputFolder;
        // The fake goes on collecting through all cases, so the count before this one is kept and
        // the difference is compared.
        const size_t messages = ui.CallsOf("MessageBox").size();
        CDlgOptions dialog(MainWindow());
        // Starts from a code other than wxID_OK, so that finding wxID_OK later shows that
        // ApplyAndClose accepted the input.
        dialog.SetReturnCode(0);
        Child<wxTextCtrl>(dialog.GetGeneralPage(), 1005)->ChangeValue(c.typed);
        dialog.ApplyAndClose();
        if (!c.folder.empty()) {
            EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
            EXPECT_EQ(data->GetOutputFolder(), c.folder);
            EXPECT_EQ(data->m_settings.OutputFolder, c.folder);
            EXPECT_TRUE(std::filesystem::is_directory(c.folder));
            EXPECT_EQ(ui.CallsOf("MessageBox").size(), messages);
        } else {
            EXPECT_NE(dialog.GetReturnCode(), wxID_OK) << "the dialog stays open";
            EXPECT_EQ(data->GetOutputFolder(), before);
            EXPECT_EQ(data->m_settings.OutputFolder, storedBefore);
            ASSERT_EQ(ui.CallsOf("MessageBox").size(), messages + 1);
            EXPECT_NE(ui.CallsOf("MessageBox").back().text.find(c.typed), std::string::npos)
                << ui.CallsOf("MessageBox").back().text;
        }
        // The temporary folder was not edited, so it must stay the same whether the output folder
        // is accepted or refused.
        EXPECT_EQ(data->GetTempFolder(), keptTemp);
    }
    EXPECT_TRUE(std::filesystem::is_empty(cwd)) << "nothing was made where the program runs";
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    std::filesystem::current_path(previous);

    // The next start takes the stored folder as it is.
    ASSERT_TRUE(data->SaveSettings());
    std::ifstream in(FindSettingsFile());
    std::string line, stored;
    while (std::getline(in, line))
        if (line.rfind("OutputFolder=", 0) == 0)
            stored = line.substr(13);
    EXPECT_EQ(stored, home + "tilde out/");
}

// OK with nothing changed leaves the project as it was: only a changed project value (the
// folders, the link target, the default link of photos) marks it modified.
TEST(OptionsDialog, OkWithNothingChangedLeavesTheProjectUnmodified)
{
    CAppData* data = GetAppData();
    const std::string previousUrl = data->GetDefaultUrl();
    // A default link is set while the photo's own link is emptied below. An OK that pushed the
    // default to the photos again would fill the empty link and be noticed.
    data->SetDefaultUrl("https://example.org/album");
    data->AddPhoto(data->CreatePhotoNode(MakeScratchFolder("options_photo") + "a.jpg"));
    // The user took the link off this photo.
    data->GetImageObj()->GetProjectPtrList().front()->link.clear();
    // Cleared after the setup, since adding the photo may itself mark the project as modified.
    data->SetModified(0);
    {
        CDlgOptions dialog(MainWindow());
        dialog.ApplyAndClose();
    }
    EXPECT_FALSE(data->IsModified());
    EXPECT_EQ(data->GetImageObj()->GetProjectPtrList().front()->link, "");
    {
        CDlgOptions dialog(MainWindow());
        Child<wxCheckBox>(dialog.GetGeneralPage(), 1141)->SetValue(!data->GetCheckNewVersion());
        // Picks 91 when the quality is already 90, so the value really changes whatever was stored
        // before.
        Child<wxSpinCtrl>(dialog.GetGeneralPage(), 1163)->SetValue(data->GetJpegQuality() == 90 ? 91 : 90);
        dialog.ApplyAndClose(); // settings only
    }
    EXPECT_FALSE(data->IsModified());
    {
        CDlgOptions dialog(MainWindow());
        // Moves on to the next of four targets, wrapping from 3 to 0, so the choice differs from
        // the stored one.
        Child<wxChoice>(dialog.GetGeneralPage(), 1140)->SetSelection((data->GetDefaultUrlTarget() + 1) % 4);
        dialog.ApplyAndClose();
    }
    EXPECT_TRUE(data->IsModified());
    // Puts the link back and starts a new project, so that neither the photo nor the modified mark
    // reaches later tests.
    data->SetDefaultUrl(previousUrl);
    data->NewProject();
}

TEST(OptionsDialog, CheckButtonNeedsAUrl)
{
    FakeUIServices ui;
    CDlgOptions dialog(MainWindow());
    wxWindow* general = dialog.GetGeneralPage();
    auto click = [general] {
        // The event carries the button's id and starts at the button itself; as a command event it
        // then travels up to the page that handles it.
        wxCommandEvent event(wxEVT_BUTTON, 1087);
        general->FindWindow(1087)->GetEventHandler()->ProcessEvent(event);
    };
    Child<wxTextCtrl>(general, 1006)->ChangeValue("");
    click();
    Child<wxTextCtrl>(general, 1006)->ChangeValue("https://example.org/");
    click();
    // Checked after both clicks: one message and one opened URL show that the empty field opened
    // nothing and the filled one raised no message.
    ASSERT_EQ(ui.CallsOf("MessageBox").size(), 1u);
    EXPECT_EQ(ui.CallsOf("MessageBox")[0].text, "Please enter a valid URL.");
    ASSERT_EQ(ui.CallsOf("OpenUrl").size(), 1u);
    EXPECT_EQ(ui.CallsOf("OpenUrl")[0].text, "https://example.org/");
}
