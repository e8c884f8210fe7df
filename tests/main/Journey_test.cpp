// A user's journey through the real program's windows, across separate runs of the program:
// photos from a folder, photo texts, transitions, a crop, a template with changed options, music,
// save, quit; a new run reopens the project from the recent list, finds everything again and
// publishes it (a photo left at the album's durations keeps them through previews, publishing
// and saving); and an untitled project is left without saving. A second journey chooses a basic
// theme and a decoration, saves, reopens, publishes and plays the movie, then switches to the
// templates and back. Each run is this binary started again on one phase, with a fresh home.
#include "StepPages.h"

#include "app/core/AppData.h"
#include "photos/ui/explorer/ExplorerFileListCtrl.h"
#include "photos/ui/step/DialogPhotoProperties.h"
#include "photos/ui/step/DialogTransitionEffect.h"
#include "platform/imaging/ImageObj.h"
#include "publish/ui/DlgPublish.h"
#include "publish/ui/DlgPublishRun.h"
#include "publish/ui/DlgPublishRunAdvanced.h"
#include "publish/ui/DlgPublishOK.h"
#include "support/EventWait.h"
#include "support/FakeUIServices.h"
#include "support/ProgramTestRun.h"
#include "support/TestPaths.h"
#include "RuffleHarness.h"
#include "theme/model/ThemeTemplateManager.h"
#include "theme/ui/DialogStepTheme.h"
#include "theme/ui/DialogStepThemeContainer.h"
#include "theme/ui/DialogStepThemeNew.h"
#include "theme/ui/DialogThemeOption.h"
#include "theme/ui/DialogThemeTemplate.h"
#include "theme/ui/DlgSwitchThemeMode.h"
#include "theme/ui/DialogStepThemeNewBkMusic.h"
#include "theme/ui/DialogStepThemeNewPresetPanel.h"
#include "theme/ui/DialogThemeMusic.h"
#include "theme/ui/PresetListBox.h"
#include "theme/ui/ThemeTemplateManagerUIWnd.h"
#include "theme/ui/ThemeTemplatePropWnd.h"
#include "theme/ui/ZortColorProp.h"
#include "ui/controls/ColorPickerButton.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/controls/PhotoEditDialog.h"
#include "ui/controls/ThemeListBox.h"
#include "ui/controls/TimelineListCtrl.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/UIRegistry.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

const char* const kTitle = "Harbour at dusk";
const char* const kDescription = "Boats coming in\nbefore the rain";
const char* const kLink = "https://example.org/harbour";
const PhotoEditData kCrop{0.1, 0.2, 0.9, 0.8, 0.0, 0, 0};
const char* const kHtmlDescription = "A <b>red</b> evening & more";
constexpr int kFrameTheme = 12;        // "Frame"
constexpr int kRedHeartDecoration = 3; // "Red Heart"
constexpr std::uint32_t kAlbumColour = 0x00336699;

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of an XPath expression over a file, as xmllint prints it.
std::string XPath(const std::string& path, const std::string& expression)
{
    std::string output;
    if (FILE* pipe = popen(("xmllint --xpath '" + expression + "' '" + path + "' 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    if (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

bool XmlLintAccepts(const std::string& path)
{
    return std::system(("xmllint --noout '" + path + "' >/dev/null 2>&1").c_str()) == 0;
}

// A JPEG whose EXIF block says the camera was turned (orientation 6: rotate 90 clockwise).
void WriteTurnedJpeg(const std::string& path)
{
    wxImage image(80, 60);
    image.SetRGB(wxRect(0, 0, 80, 60), 200, 120, 40);
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path + ".plain"), wxBITMAP_TYPE_JPEG));
    const std::string jpeg = ReadFile(path + ".plain");
    std::filesystem::remove(path + ".plain");
    static const unsigned char exif[] = {0xFF, 0xE1, 0x00, 0x22, 'E',  'x',  'i',  'f',  0,    0,    'I',  'I',
                                         0x2A, 0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x12, 0x01, 0x03, 0x00,
                                         0x01, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::ofstream out(path, std::ios::binary);
    out << jpeg.substr(0, 2) << std::string(reinterpret_cast<const char*>(exif), sizeof exif) << jpeg.substr(2);
}

// Six seconds of 16-bit stereo sound: long and large enough for the music checks.
void WriteWav(const std::string& path, int pitch)
{
    const int rate = 44100, seconds = 6, frames = rate * seconds;
    const std::uint32_t dataBytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    out << "data";
    u32(dataBytes);
    for (int i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>((i * pitch) % 2000 - 1000);
        u16(static_cast<std::uint16_t>(sample));
        u16(static_cast<std::uint16_t>(sample));
    }
}

// Runs one phase in a new process of this binary, with the journey's home.
int RunPhase(const std::string& phase, const std::string& home, const std::string& work)
{
    const std::string command = "JOURNEY_HOME='" + home + "' JOURNEY_WORK='" + work + "' '" +
                                std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' --gtest_also_run_disabled_tests --gtest_filter=JourneyPhase.DISABLED_" + phase;
    return std::system(command.c_str());
}

// The program started in this process, its home and data set up as a first start would have.
class ProgramRun {
public:
    ProgramRun()
    {
        const std::string home = Env("JOURNEY_HOME");
        for (const char* folder : {"config", "cache", "data", "documents"})
            std::filesystem::create_directories(home + folder);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "data").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (home + "documents").c_str(), 1);
        setenv("VUVEDIZARAZIDE_SERVER", "http://127.0.0.1:9", 1);
        wxImage::AddHandler(new wxJPEGHandler);
        RegisterStepPages();
        started = programtest::StartProgram("journey");
    }
    ~ProgramRun()
    {
        if (started)
            programtest::StopProgram();
    }

    // Closes the main window as the close box does; true when it closed.
    bool Close()
    {
        CMarquillDialog* main = programtest::MainWindow();
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, main->GetId());
        close.SetCanVeto(true);
        close.SetEventObject(main);
        main->GetEventHandler()->ProcessEvent(close);
        programtest::Pump(100);
        return !close.GetVeto();
    }

    bool started = false;
};

CMarquillDialog* Main()
{
    return programtest::MainWindow();
}

template <class T>
T* Window(const char* name)
{
    return dynamic_cast<T*>(LookupUIWindow(name));
}

// Hands each modal dialog of type T, while it is open, to step until step says it is done.
template <class T>
class DialogDriver : public wxTimer {
public:
    explicit DialogDriver(std::function<bool(T*)> step) : m_step(std::move(step)) { Start(20); }
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<T*>(window); dialog && dialog->IsModal() && m_step(dialog)) {
                Stop();
                return;
            }
    }

private:
    std::function<bool(T*)> m_step;
};

// "Publish Now!" with both questions answered Yes, until the run dialog shows its success page,
// which the user closes; false when it did not come.
template <class RunDialog>
bool PublishNowUntilItsSuccessPage(CDlgPublish* publish, FakeUIServices& ui)
{
    bool finished = false;
    DialogDriver<RunDialog> driver([&finished](RunDialog* dialog) {
        if (!dialog->GetOkPage()->IsShown())
            return false;
        finished = true;
        dialog->EndModal(wxID_OK);
        return true;
    });
    ui.messageBoxAnswers = {UIServices::IDYES, UIServices::IDYES};
    publish->OnPublishNow();
    return programtest::PumpUntil([&finished] { return finished; }, 240000);
}

wxPGProperty* FindProperty(const char* label)
{
    auto* editor = Window<CThemeTemplateManagerUIWnd>("CThemeTemplateManagerUIWnd");
    if (!editor)
        return nullptr;
    for (size_t tab = 0; tab < editor->GetPageCount(); ++tab)
        if (wxPGProperty* property = editor->GetList(static_cast<int>(tab))->GetGrid()->GetPropertyByLabel(label))
            return property;
    return nullptr;
}

std::string ItemText(const char* label)
{
    wxPGProperty* property = FindProperty(label);
    auto* item = property ? static_cast<CThemeTemplateItem*>(property->GetClientData()) : nullptr;
    return item ? item->GetValueText() : std::string("<no item>");
}

std::vector<_PHOTO_LIST_NODE*> Photos()
{
    std::vector<_PHOTO_LIST_NODE*> photos;
    if (CImageObj* list = GetAppData()->GetImageObj())
        for (const PhotoNodePtr& node : list->GetProjectPtrList())
            photos.push_back(node.get());
    return photos;
}

// The explorer's picture of a file, and the size of the photo inside it: the photo is the one
// colour that the frame's light card and the list's white do not have.
wxSize ExplorerPhotoSize(const std::string& path, const wxColour& colour)
{
    auto* files = Window<CExplorerFileListCtrl>("ExplorerFileListCtrl");
    if (!files)
        return {};
    for (long i = 0; i < files->GetItemCount(); ++i) {
        const ExplorerItemData* item = files->GetExplorerItemData(i);
        if (!item || item->path != path)
            continue;
        const wxImage picture = files->CreateItemPicture(i, false).ConvertToImage();
        int left = picture.GetWidth(), right = -1, top = picture.GetHeight(), bottom = -1;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
                if (std::abs(picture.GetRed(x, y) - colour.Red()) < 24 &&
                    std::abs(picture.GetGreen(x, y) - colour.Green()) < 24 &&
                    std::abs(picture.GetBlue(x, y) - colour.Blue()) < 24) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return right < 0 ? wxSize() : wxSize(right - left + 1, bottom - top + 1);
    }
    return {};
}

void SelectPhotos(std::initializer_list<int> items)
{
    auto* list = Window<CTimelineListCtrl>("CTimelineListCtrl");
    ASSERT_NE(list, nullptr);
    list->ClearSelection();
    for (int i : items)
        list->SelectItem(i, true);
    programtest::Pump(50);
}

// Presses and releases the left button at a point of a window, as a click there does.
void ClickAt(wxWindow* window, const wxPoint& point)
{
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetId(window->GetId());
        event.m_x = point.x;
        event.m_y = point.y;
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        window->GetEventHandler()->ProcessEvent(event);
    }
    programtest::Pump(50);
}

CDialogStepThemeContainer* ThemeContainer()
{
    return Window<CDialogStepThemeContainer>("CDialogStepThemeContainer");
}

// Clicks a button of the Theme step's strip (0 basic themes, 1 templates) and answers the
// "Switch Theme Mode" tip, when it comes, with OK or Cancel; the number of tips shown.
int ClickThemeModeButton(int button, int answer)
{
    int tips = 0;
    DialogDriver<CDlgSwitchThemeMode> tip([&tips, answer](CDlgSwitchThemeMode* dialog) {
        ++tips;
        if (answer == wxID_OK) {
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(dialog);
            dialog->GetEventHandler()->ProcessEvent(ok);
        } else {
            dialog->EndModal(wxID_CANCEL);
        }
        return true;
    });
    CImageButtonStrip* strip = ThemeContainer()->GetFamilyStrip();
    const ImageButtonRecord& record = strip->GetButton(button);
    ClickAt(strip, wxPoint(record.x + record.width / 2, record.y + record.height / 2));
    programtest::Pump(100);
    return tips;
}

// The step shown and the strip's buttons agree with the theme mode.
void ExpectThemeMode(int mode, const std::string& when)
{
    CDialogStepThemeContainer* container = ThemeContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(GetAppData()->GetThemeMode(), mode) << when;
    EXPECT_EQ(container->GetBasicStep()->IsShown(), mode == 0) << when;
    EXPECT_EQ(container->GetTemplateStep()->IsShown(), mode == 1) << when;
    EXPECT_EQ(container->GetFamilyStrip()->GetButton(0).enabled, mode == 0 ? 0 : 1) << when;
    EXPECT_EQ(container->GetFamilyStrip()->GetButton(1).enabled, mode == 1 ? 0 : 1) << when;
}

// The album's durations, colour and music as the project holds them.
void ExpectAlbumSettings(const std::vector<std::string>& songs, const std::string& when)
{
    int transition = 0, show = 0;
    GetAppData()->GetDurations(transition, show);
    EXPECT_EQ(transition, 2) << when;
    EXPECT_EQ(show, 10) << when;
    EXPECT_EQ(GetAppData()->GetBackgroundColor(), kAlbumColour) << when;
    EXPECT_EQ(*GetAppData()->GetMusicList(), songs) << when;
}

} // namespace

TEST(Journey, EditSaveQuitReopenPublishAndLeaveAnUntitledProject)
{
    const std::string work = MakeScratchFolder("journey");
    std::filesystem::create_directories(work + "photos");
    {
        wxImage::AddHandler(new wxJPEGHandler);
        wxImage image(80, 60);
        image.SetRGB(wxRect(0, 0, 80, 60), 40, 120, 200);
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(work + "photos/a beach.jpg"), wxBITMAP_TYPE_JPEG));
        WriteTurnedJpeg(work + "photos/b turned.jpg");
        // A Latin-1 name: not UTF-8 text.
        std::filesystem::copy_file(work + "photos/a beach.jpg", work + "photos/c caf\xe9.jpg");
    }
    std::filesystem::create_directories(work + "music");
    WriteWav(work + "music/one.wav", 7);
    WriteWav(work + "music/two.wav", 11);

    const std::string home = work + "home/";
    ASSERT_EQ(RunPhase("Edit", home, work), 0);
    ASSERT_TRUE(XmlLintAccepts(work + "trip.vqx"));
    ASSERT_EQ(RunPhase("Reopen", home, work), 0);
    EXPECT_EQ(RunPhase("DontSave", work + "home2/", work), 0);
}

TEST(Journey, BasicThemeChosenSavedReopenedPublishedPlayedAndSwitched)
{
    const std::string work = MakeScratchFolder("journey_basic");
    std::filesystem::create_directories(work + "photos");
    {
        wxImage::AddHandler(new wxJPEGHandler);
        wxImage image(320, 240);
        image.SetRGB(wxRect(0, 0, 320, 240), 40, 120, 200);
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(work + "photos/a sea.jpg"), wxBITMAP_TYPE_JPEG));
        image.SetRGB(wxRect(0, 0, 320, 240), 60, 170, 60);
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(work + "photos/b field.jpg"), wxBITMAP_TYPE_JPEG));
    }
    std::filesystem::create_directories(work + "music");
    WriteWav(work + "music/one.wav", 7);

    const std::string home = work + "home/";
    ASSERT_EQ(RunPhase("BasicEdit", home, work), 0);
    ASSERT_TRUE(XmlLintAccepts(work + "basic.vqx"));
    EXPECT_EQ(XPath(work + "basic.vqx", "string(/*/@theme_style)"), "0");
    EXPECT_EQ(XPath(work + "basic.vqx", "string(/*/@Theme_id)"), std::to_string(kFrameTheme));
    EXPECT_EQ(XPath(work + "basic.vqx", "string(/*/@Decoration_id)"), std::to_string(kRedHeartDecoration));
    ASSERT_EQ(RunPhase("BasicReopen", home, work), 0);
}

TEST(Journey, PublishStepShowsTheXmlNameRowOfTheThemeModeWhenChosenOnTheStepBar)
{
    const std::string work = MakeScratchFolder("journey_step_bar");
    EXPECT_EQ(RunPhase("StepBar", work + "home/", work), 0);
}

TEST(JourneyPhase, DISABLED_StepBar)
{
    ProgramRun run;
    ASSERT_TRUE(run.started);
    FakeUIServices ui;
    CAppData* data = GetAppData();
    data->m_settings.bDonotShowSwitchThemeTip = 1;
    wxWindow* publish = LookupUIWindow("CDlgPublish");
    ASSERT_TRUE(ThemeContainer() && publish);
    wxWindow* xmlLabel = publish->FindWindow(wxids::ToWx(1244));
    wxWindow* xmlName = publish->FindWindow(wxids::ToWx(1039));
    ASSERT_TRUE(xmlLabel && xmlName);
    auto step = [](int command) {
        Main()->GetMessageTarget()->PostMessage(WM_STEP_SELECTED, static_cast<std::uintptr_t>(command), 0);
        programtest::Pump(100);
    };
    for (int round = 0; round < 2; ++round) {
        step(1);
        ClickThemeModeButton(1, wxID_OK);
        ASSERT_EQ(data->GetThemeMode(), 1);
        step(3);
        EXPECT_TRUE(xmlLabel->IsShownOnScreen()) << "template mode, round " << round;
        EXPECT_TRUE(xmlName->IsShownOnScreen()) << "template mode, round " << round;
        step(1);
        ClickThemeModeButton(0, wxID_OK);
        ASSERT_EQ(data->GetThemeMode(), 0);
        step(3);
        EXPECT_TRUE(publish->IsShownOnScreen());
        EXPECT_FALSE(xmlLabel->IsShown()) << "basic mode, round " << round;
        EXPECT_FALSE(xmlName->IsShown()) << "basic mode, round " << round;
    }
    // The menu's way to the step does the same.
    step(1);
    ClickThemeModeButton(1, wxID_OK);
    step(0);
    Main()->RunCommand(shellid::kPublishPage);
    programtest::Pump(100);
    EXPECT_TRUE(xmlName->IsShownOnScreen()) << "template mode through the menu";
    ui.messageBoxAnswers = {UIServices::IDNO}; // "Don't Save" the switched untitled project
    EXPECT_TRUE(run.Close());
}

TEST(JourneyPhase, DISABLED_BasicEdit)
{
    ProgramRun run;
    ASSERT_TRUE(run.started);
    FakeUIServices ui;
    const std::string work = Env("JOURNEY_WORK");
    CAppData* data = GetAppData();
    ASSERT_EQ(data->m_settings.bDonotShowSwitchThemeTip, 0) << "a fresh home";

    ui.fileAnswers = {work + "photos"};
    Main()->RunCommand(shellid::kAddPhotosFromFolder);
    ASSERT_EQ(Photos().size(), 2u);
    SelectPhotos({0});
    auto* properties = Window<CDialogPhotoProperties>("CDialogPhotoProperties");
    ASSERT_NE(properties, nullptr);
    properties->GetDescriptionEdit()->SetValue(wxString::FromUTF8(kHtmlDescription));

    // A new project starts with the templates.
    Main()->ShowThemeStep();
    programtest::Pump(200);
    ExpectThemeMode(1, "a new project");

    // Cancel in the tip changes nothing; OK shows the basic themes.
    EXPECT_EQ(ClickThemeModeButton(0, wxID_CANCEL), 1);
    ExpectThemeMode(1, "after Cancel");
    EXPECT_EQ(ClickThemeModeButton(0, wxID_OK), 1);
    ExpectThemeMode(0, "after the Basic Theme button");
    EXPECT_EQ(data->m_settings.bDonotShowSwitchThemeTip, 0);

    // A theme chosen by a click on its card, and a decoration.
    CDialogStepTheme* basic = ThemeContainer()->GetBasicStep();
    auto* themes = dynamic_cast<CThemeListBox*>(wxWindow::FindWindowById(1098, basic));
    ASSERT_NE(themes, nullptr);
    ASSERT_EQ(themes->GetItemCount(), 57u);
    EXPECT_GT(themes->GetColumnCount(), 1) << "cards side by side";
    EXPECT_EQ(themes->GetItemCaption(kFrameTheme), "13.Frame");
    // Scrolled to the card, then clicked.
    themes->SetSelection(kFrameTheme);
    themes->SetSelection(wxNOT_FOUND);
    const wxRect card = themes->GetItemRect(kFrameTheme);
    ClickAt(themes, wxPoint(card.x + card.width / 2, card.y + card.height / 2));
    EXPECT_EQ(themes->GetSelection(), kFrameTheme);
    EXPECT_EQ(data->GetThemeId(), kFrameTheme);
    auto* decoration = dynamic_cast<wxChoice*>(wxWindow::FindWindowById(1072, basic));
    ASSERT_NE(decoration, nullptr);
    decoration->SetSelection(kRedHeartDecoration);
    wxCommandEvent chosen(wxEVT_CHOICE, decoration->GetId());
    chosen.SetEventObject(decoration);
    chosen.SetInt(kRedHeartDecoration);
    decoration->GetEventHandler()->ProcessEvent(chosen);

    // Durations, colour and music of the album.
    auto* options = Window<CDialogThemeOption>("CDialogThemeOption");
    ASSERT_NE(options, nullptr);
    // A long show, so the first photo is still on when the player's picture is taken.
    for (const auto& [id, index] : {std::pair{1042, 1}, std::pair{1043, 9}}) {
        auto* choice = dynamic_cast<wxChoice*>(wxWindow::FindWindowById(id, options));
        ASSERT_NE(choice, nullptr);
        choice->SetSelection(index);
        wxCommandEvent changed(wxEVT_CHOICE, choice->GetId());
        changed.SetEventObject(choice);
        changed.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(changed);
    }
    auto* colour = dynamic_cast<CColorPickerButton*>(wxWindow::FindWindowById(1033, options));
    ASSERT_NE(colour, nullptr);
    colour->SetColor(kAlbumColour);
    options->SaveOptions();
    auto* music = Window<CDialogThemeMusic>("CDialogThemeMusic");
    ASSERT_NE(music, nullptr);
    CMusicListPane::SetMusicFileChooser([work](wxWindow*) { return std::vector<std::string>{work + "music/one.wav"}; });
    music->AddMusic();
    CMusicListPane::SetMusicFileChooser({});
    ExpectAlbumSettings({work + "music/one.wav"}, "chosen in the basic step");

    data->SetOutputFolder(work + "out/");
    ui.fileAnswers = {work + "basic.vqx"};
    Main()->RunCommand(shellid::kSave);
    EXPECT_EQ(data->GetProjectPath(), work + "basic.vqx");
    EXPECT_EQ(data->GetDecorationId(), kRedHeartDecoration);
    EXPECT_TRUE(run.Close());
}

TEST(JourneyPhase, DISABLED_BasicReopen)
{
    ProgramRun run;
    ASSERT_TRUE(run.started);
    FakeUIServices ui;
    const std::string work = Env("JOURNEY_WORK");
    CAppData* data = GetAppData();
    const std::vector<std::string> songs{work + "music/one.wav"};

    Main()->RunCommand(shellid::kRecentFileFirst);
    ASSERT_TRUE(programtest::PumpUntil([] { return Photos().size() == 2; }, 30000));
    programtest::Pump(300);
    EXPECT_EQ(data->GetThemeId(), kFrameTheme);
    EXPECT_EQ(data->GetDecorationId(), kRedHeartDecoration);
    EXPECT_EQ(Photos()[0]->description, kHtmlDescription);
    Main()->ShowThemeStep();
    programtest::Pump(200);
    ExpectThemeMode(0, "the basic project reopened");
    ExpectAlbumSettings(songs, "reopened");
    auto* themes = dynamic_cast<CThemeListBox*>(wxWindow::FindWindowById(1098, ThemeContainer()->GetBasicStep()));
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->GetSelection(), kFrameTheme);

    // Publish through the step bar: the basic movie has no XML file, its row is hidden.
    Main()->GetMessageTarget()->PostMessage(WM_STEP_SELECTED, 3, 0);
    programtest::Pump(200);
    auto* publish = Window<CDlgPublish>("CDlgPublish");
    ASSERT_NE(publish, nullptr);
    EXPECT_FALSE(publish->FindWindow(wxids::ToWx(1039))->IsShown());
    ASSERT_TRUE(PublishNowUntilItsSuccessPage<CDlgPublishRun>(publish, ui));
    const std::string swf = data->GetOutputFolder() + data->GetSwfName();
    ASSERT_TRUE(std::filesystem::exists(swf)) << swf;

    // The movie plays in the chosen frame with the description formatted, no tags shown.
    RuffleRunOptions options;
    options.timeoutSeconds = 120;
    options.untilTrace = "photo: 1 shown";
    options.screenshotPath = work + "basic_movie.png";
    const RuffleRunResult played = RunInRuffle(swf, options);
    ASSERT_TRUE(played.harnessOk) << played.output;
    EXPECT_EQ(played.status, "ok") << played.output;
    EXPECT_TRUE(played.errors.empty()) << played.output;
    EXPECT_NE(played.output.find("TRACE theme: Frame photos 2 "), std::string::npos) << played.output;
    EXPECT_NE(played.output.find("TRACE description: 1 A red evening & more"), std::string::npos) << played.output;

    // To the templates and back: the album's durations, colour and music stay.
    Main()->GetMessageTarget()->PostMessage(WM_STEP_SELECTED, 1, 0);
    programtest::Pump(200);
    EXPECT_EQ(ClickThemeModeButton(1, wxID_OK), 1);
    ExpectThemeMode(1, "the Advanced Theme button");
    ExpectAlbumSettings(songs, "in the template step");
    EXPECT_EQ(ClickThemeModeButton(0, wxID_CANCEL), 1);
    ExpectThemeMode(1, "Cancel in the tip");
    ExpectAlbumSettings(songs, "after Cancel");
    EXPECT_EQ(ClickThemeModeButton(0, wxID_OK), 1);
    ExpectThemeMode(0, "the Basic Theme button again");
    ExpectAlbumSettings(songs, "back in the basic step");
    auto* transition = dynamic_cast<wxChoice*>(wxWindow::FindWindowById(1042, ThemeContainer()->GetBasicStep()));
    auto* show = dynamic_cast<wxChoice*>(wxWindow::FindWindowById(1043, ThemeContainer()->GetBasicStep()));
    ASSERT_TRUE(transition && show);
    EXPECT_EQ(transition->GetSelection(), 1);
    EXPECT_EQ(show->GetSelection(), 9);
    EXPECT_EQ(data->GetThemeId(), kFrameTheme);
    EXPECT_EQ(data->GetDecorationId(), kRedHeartDecoration);

    // The publish step follows the mode each time it is shown.
    Main()->GetMessageTarget()->PostMessage(WM_STEP_SELECTED, 3, 0);
    programtest::Pump(200);
    EXPECT_FALSE(publish->FindWindow(wxids::ToWx(1039))->IsShown());
    ui.messageBoxAnswers = {UIServices::IDNO};
    EXPECT_TRUE(run.Close());
}

TEST(JourneyPhase, DISABLED_Edit)
{
    ProgramRun run;
    ASSERT_TRUE(run.started);
    FakeUIServices ui;
    const std::string work = Env("JOURNEY_WORK");
    CAppData* data = GetAppData();
    EXPECT_EQ(data->IsModified(), 0) << "a fresh start has nothing to save";

    // Photos from a folder; the one whose name is not UTF-8 is refused with a message.
    ui.fileAnswers = {work + "photos"};
    Main()->RunCommand(shellid::kAddPhotosFromFolder);
    ASSERT_EQ(Photos().size(), 2u);
    ASSERT_EQ(ui.CallsOf("MessageBox").size(), 1u);
    EXPECT_NE(ui.CallsOf("MessageBox")[0].text.find("UTF-8"), std::string::npos);
    EXPECT_NE(ui.CallsOf("MessageBox")[0].text.find("caf\xEF\xBF\xBD.jpg"), std::string::npos)
        << "the name is shown, its odd byte replaced";
    EXPECT_EQ(data->IsModified(), 1);
    EXPECT_EQ(Photos()[0]->rotate_angle, 0);
    EXPECT_EQ(Photos()[1]->rotate_angle, 90) << "the camera was turned: EXIF orientation 6";

    // The explorer shows the turned camera's photo upright: taller than wide, as the 80 x 60
    // picture stands once turned.
    auto* files = Window<CExplorerFileListCtrl>("ExplorerFileListCtrl");
    ASSERT_NE(files, nullptr);
    files->FillFromFolder(work + "photos");
    wxSize upright;
    EXPECT_TRUE(programtest::PumpUntil(
        [&] {
            upright = ExplorerPhotoSize(work + "photos/b turned.jpg", wxColour(200, 120, 40));
            return files->IsLoaderIdle() && upright.x > 0;
        },
        kEventWaitMs));
    EXPECT_GT(upright.y, upright.x) << upright.x << "x" << upright.y;

    // Title, description and link of the first photo, typed into the properties page.
    SelectPhotos({0});
    auto* properties = Window<CDialogPhotoProperties>("CDialogPhotoProperties");
    ASSERT_NE(properties, nullptr);
    data->SetModified(0);
    properties->GetTitleEdit()->SetValue(wxString::FromUTF8(kTitle));
    EXPECT_EQ(data->IsModified(), 1) << "typing a title changes the project";
    properties->GetDescriptionEdit()->SetValue(wxString::FromUTF8(kDescription));
    properties->GetLinkEdit()->SetValue(wxString::FromUTF8(kLink));

    // Transitions: one for all photos at the album's durations ("Default"), then another with
    // durations of its own for the second.
    auto* transitions = Window<CDialogTransitionEffect>("CDialogTransitionEffect");
    ASSERT_NE(transitions, nullptr);
    transitions->SelectEffect(12);
    transitions->SetDurations(0, 0);
    ui.messageBoxAnswers = {UIServices::IDYES};
    transitions->OnApplyToAll();
    SelectPhotos({1});
    transitions->SelectEffect(52);
    transitions->SetDurations(4, 9);
    transitions->OnApplyToSelected();

    // A crop of the second photo in the photo editor.
    DialogDriver<CPhotoEditDialog> editor([](CPhotoEditDialog* dialog) {
        EXPECT_TRUE(dialog->SetCropFractions(kCrop.crop_left, kCrop.crop_top, kCrop.crop_right, kCrop.crop_bottom));
        dialog->EndModal(wxID_OK);
        return true;
    });
    data->SetModified(0);
    Main()->RunCommand(shellid::kEditPhotos);
    ASSERT_TRUE(programtest::PumpUntil([] { return Photos()[1]->edit == kCrop; }, 60000));
    EXPECT_EQ(data->IsModified(), 1) << "a crop changes the project";

    // The theme: another template, then a drop-down, a colour and a number.
    Main()->ShowThemeStep();
    // The preset list fills once the step has loaded its class list.
    programtest::PumpUntil(
        [] {
            auto* panel = Window<CDialogStepThemeNewPresetPanel>("CDialogStepThemeNewPresetPanel");
            return panel && panel->GetList()->GetItemCount() > 0;
        },
        kEventWaitMs);
    auto* presets = Window<CDialogStepThemeNewPresetPanel>("CDialogStepThemeNewPresetPanel");
    ASSERT_NE(presets, nullptr);
    int morning = -1;
    for (size_t i = 0; i < presets->GetList()->GetItemCount(); ++i)
        if (presets->GetList()->GetItem(static_cast<int>(i))->GetFileName() == "morning.xml")
            morning = static_cast<int>(i);
    ASSERT_GE(morning, 0);
    presets->GetList()->SetSelection(morning);
    wxCommandEvent choose(wxEVT_LISTBOX, presets->GetList()->GetId());
    choose.SetInt(morning);
    choose.SetEventObject(presets->GetList());
    presets->GetList()->GetEventHandler()->ProcessEvent(choose);
    programtest::PumpUntil([&] { return data->GetThemeXmlFile() == "morning.xml" && FindProperty("Font"); },
                           kEventWaitMs);
    EXPECT_EQ(data->GetThemeXmlFile(), "morning.xml");

    wxPGProperty* font = FindProperty("Font");
    ASSERT_NE(font, nullptr);
    font->GetGrid()->ChangePropertyValue(font, wxVariant(2L)); // the third entry of the drop-down
    auto* colour = dynamic_cast<CZortColorProp*>(FindProperty("Caption colour"));
    ASSERT_NE(colour, nullptr);
    colour->SetColour(0x000000FF);
    colour->GetGrid()->ChangePropertyValue(colour, colour->GetValue());
    wxPGProperty* size = FindProperty("Font size");
    ASSERT_NE(size, nullptr);
    size->GetGrid()->ChangePropertyValue(size, wxVariant(18L));
    EXPECT_EQ(ItemText("Font"), "Trebuchet MS");
    EXPECT_EQ(Photos()[0]->transition_duration, 0) << "the preview left the first photo at Default";
    EXPECT_EQ(Photos()[0]->show_duration, 0);

    // Two music files through the music panel's Add button.
    auto* music = Window<CDialogStepThemeNewBkMusic>("CDialogStepThemeNewBkMusic");
    ASSERT_NE(music, nullptr);
    CMusicListPane::SetMusicFileChooser([work](wxWindow*) {
        return std::vector<std::string>{work + "music/one.wav", work + "music/two.wav"};
    });
    music->OnAdd();
    CMusicListPane::SetMusicFileChooser({});
    EXPECT_EQ(music->GetList()->GetItemCount(), 2);
    EXPECT_EQ(data->GetMusicList()->size(), 2u);

    // Save under a name, and note what the photos hold for the next run.
    ui.fileAnswers = {work + "trip.vqx"};
    Main()->RunCommand(shellid::kSave);
    EXPECT_EQ(data->GetProjectPath(), work + "trip.vqx");
    EXPECT_EQ(data->IsModified(), 0);

    const size_t questions = ui.CallsOf("MessageBox").size();
    EXPECT_TRUE(run.Close());
    EXPECT_EQ(ui.CallsOf("MessageBox").size(), questions) << "nothing left to ask about";
}

TEST(JourneyPhase, DISABLED_Reopen)
{
    ProgramRun run;
    ASSERT_TRUE(run.started);
    FakeUIServices ui;
    const std::string work = Env("JOURNEY_WORK");
    CAppData* data = GetAppData();

    // The project comes back from the recent list.
    Main()->RunCommand(shellid::kRecentFileFirst);
    ASSERT_TRUE(programtest::PumpUntil([] { return Photos().size() == 2; }, 30000));
    programtest::Pump(300);
    EXPECT_EQ(data->GetProjectPath(), work + "trip.vqx");

    const std::vector<_PHOTO_LIST_NODE*> photos = Photos();
    EXPECT_EQ(photos[0]->title, kTitle);
    EXPECT_EQ(photos[0]->description, kDescription);
    EXPECT_EQ(photos[0]->link, kLink);
    EXPECT_EQ(photos[0]->transition_effect, 12);
    EXPECT_EQ(photos[0]->transition_duration, 0) << "Default";
    EXPECT_EQ(photos[0]->show_duration, 0) << "Default";
    EXPECT_EQ(photos[1]->transition_effect, 52);
    EXPECT_EQ(photos[1]->transition_duration, 4);
    EXPECT_EQ(photos[1]->show_duration, 9);
    EXPECT_TRUE(photos[1]->edit == kCrop) << "the crop";
    EXPECT_EQ(photos[0]->rotate_angle, 0);
    EXPECT_EQ(photos[1]->rotate_angle, 90) << "the turn its EXIF orientation gave";
    auto* properties = Window<CDialogPhotoProperties>("CDialogPhotoProperties");
    ASSERT_NE(properties, nullptr);
    SelectPhotos({0});
    EXPECT_EQ(properties->GetTitleEdit()->GetValue().utf8_string(), kTitle);

    // The theme, as the Theme step shows it.
    Main()->ShowThemeStep();
    programtest::PumpUntil([] { return FindProperty("Font") != nullptr; }, kEventWaitMs);
    EXPECT_EQ(data->GetThemeXmlFile(), "morning.xml");
    EXPECT_EQ(ItemText("Font"), "Trebuchet MS");
    ASSERT_NE(FindProperty("Font"), nullptr);
    EXPECT_EQ(FindProperty("Font")->GetValueAsString().utf8_string(), "Trebuchet MS") << "not the list position";
    EXPECT_EQ(ItemText("Caption colour"), "0x000000ff");
    EXPECT_EQ(ItemText("Font size"), "18");

    // The music, in both music panes.
    const std::vector<std::string> songs{work + "music/one.wav", work + "music/two.wav"};
    EXPECT_EQ(*data->GetMusicList(), songs);
    auto* music = Window<CDialogStepThemeNewBkMusic>("CDialogStepThemeNewBkMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetPaths(), songs);
    auto* basicMusic = Window<CDialogThemeMusic>("CDialogThemeMusic");
    ASSERT_NE(basicMusic, nullptr);
    EXPECT_EQ(basicMusic->GetPaths(), songs);
    EXPECT_EQ(data->IsModified(), 0) << "opening and looking changes nothing";

    // Publish: the album's parameter file holds the chosen values.
    Main()->ShowPublishStep();
    programtest::Pump(200);
    auto* publish = Window<CDlgPublish>("CDlgPublish");
    ASSERT_NE(publish, nullptr);
    ASSERT_TRUE(PublishNowUntilItsSuccessPage<CDlgPublishRunAdvanced>(publish, ui));
    const std::string parameters = data->GetAlbumOutputFolder() + "/" + data->GetXmlName();
    ASSERT_TRUE(XmlLintAccepts(parameters)) << parameters;
    const std::string text = ReadFile(parameters);
    EXPECT_NE(text.find(" font=\"Trebuchet MS\""), std::string::npos);
    EXPECT_NE(text.find(" color=\"0xff0000\""), std::string::npos);
    EXPECT_NE(text.find(" fontSize=\"18\""), std::string::npos);
    // The photo at Default plays the album's seconds; the other its own.
    int albumTransition = 0, albumShow = 0;
    data->GetDurations(albumTransition, albumShow);
    EXPECT_EQ(XPath(parameters, "string(//slide[1]/@phototime)"), std::to_string(albumShow));
    EXPECT_EQ(XPath(parameters, "string(//slide[2]/@phototime)"), "9");

    // Publishing left the photo at Default: saved and opened again, it still is.
    EXPECT_EQ(Photos()[0]->show_duration, 0);
    EXPECT_EQ(Photos()[0]->transition_duration, 0);
    Main()->RunCommand(shellid::kSave);
    const std::string project = work + "trip.vqx";
    EXPECT_EQ(XPath(project, "string(//Photo_Data[@id=0]/@duration_show)"), "0");
    EXPECT_EQ(XPath(project, "string(//Photo_Data[@id=0]/@transition_duration)"), "0");
    EXPECT_EQ(XPath(project, "string(//Photo_Data[@id=1]/@rotate_angle)"), "90");
    Main()->RunCommand(shellid::kRecentFileFirst);
    ASSERT_TRUE(programtest::PumpUntil([] { return Photos().size() == 2; }, 30000));
    programtest::Pump(300);
    EXPECT_EQ(Photos()[0]->show_duration, 0);
    EXPECT_EQ(Photos()[0]->transition_duration, 0);
    EXPECT_EQ(Photos()[1]->show_duration, 9);
    EXPECT_TRUE(run.Close());
}

TEST(JourneyPhase, DISABLED_DontSave)
{
    ProgramRun run;
    ASSERT_TRUE(run.started);
    FakeUIServices ui;
    const std::string work = Env("JOURNEY_WORK");
    ui.fileAnswers = {work + "photos"};
    Main()->RunCommand(shellid::kAddPhotosFromFolder);
    ASSERT_EQ(Photos().size(), 2u);
    ASSERT_TRUE(GetAppData()->IsUntitled());
    const size_t before = ui.CallsOf("MessageBox").size();

    ui.messageBoxAnswers = {UIServices::IDNO}; // "Don't Save"
    EXPECT_TRUE(run.Close()) << "the program closes";
    const auto questions = ui.CallsOf("MessageBox");
    ASSERT_EQ(questions.size(), before + 1);
    EXPECT_TRUE(questions.back().style & UIServices::SAVECHOICES);
    EXPECT_TRUE(ui.CallsOf("ChooseSaveFile").empty());
}
