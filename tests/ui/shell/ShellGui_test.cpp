/*
 * Drives the running main window the way a user or the program itself would, by menu commands,
 * posted messages and update events, and checks the menus, pages and recorded service calls that
 * result. All tests share one window and one set of settings from shelltest, so a test that
 * changes shared state puts it back or ends in a state the others can work with. After posting a
 * message or closing a window a test calls Pump before checking, because queued work runs only
 * while events are dispatched.
 */
#include "LocalHttpServer.h"
#include "ShellTestEnvironment.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "platform/core/IniFile.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxIds.h"
#include "support/FakeUIServices.h"
#include "ui/shell/DlgOptBackgroundMusic.h"
#include "ui/shell/DlgOptGeneral.h"
#include "ui/shell/DlgOptImage.h"
#include "ui/shell/DlgOptions.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/NewVersionDialog.h"
#include "ui/shell/PanelWorkspace.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/UIRegistry.h"
#include "ui/shell_core/VersionCheck.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>

using namespace shelltest;

namespace {

// A missing item gives a marker text instead of a null pointer, so a comparison fails with a
// readable message. The label includes the shortcut after the tab, as in "&New Project\tCtrl+N".
std::string MenuLabel(int id)
{
    wxMenuItem* item = MainWindow()->GetMenuBar()->FindItem(wxids::ToWx(id));
    return item ? item->GetItemLabel().utf8_string() : std::string("<missing>");
}

// Null when no window below the parent has the id or when it is of another class. Dialog control
// ids are passed as they are, while menu ids go through wxids::ToWx first.
template <class T>
T* Child(wxWindow* parent, int id)
{
    return dynamic_cast<T*>(parent->FindWindow(id));
}

// Finds the command by the name shown in the menu, so the tests depend on no fixed command number.
// The -1 for an unknown name is caught by the callers' check that the command is above 0.
int LanguageCommand(const std::string& displayName)
{
    for (const LanguageMenuEntry& entry : MainWindow()->GetLanguageEntries())
        if (entry.displayName == displayName)
            return entry.commandId;
    return -1;
}

} // namespace

TEST(ShellWindow, MenuLabelsComeFromTheEnglishLanguageFile)
{
    ASSERT_NE(MainWindow(), nullptr);
    CIniFile english;
    ASSERT_TRUE(english.Load(DataFolder() + "qxw_lang/lang_eng.ini"));
    int checked = 0;
    for (const std::string& key : english.GetKeys("MENU")) {
        std::string expected = english.GetString("MENU", key);
        // The file spells a tab as a backslash followed by t, while the menu holds a real tab.
        // Each round removes one such pair and adds no backslash, so the loop ends.
        for (size_t at; (at = expected.find("\\t")) != std::string::npos;)
            expected.replace(at, 2, "\t");
        if (key.rfind("item_", 0) == 0) {
            // Top-level menus are counted from 1 in the file and from 0 in the menu bar: "item_1"
            // gives "1" after the five-character prefix, then position 0. A key of "item_0" would
            // wrap round to a huge position and be skipped by the range check.
            const size_t position = std::stoul(key.substr(5)) - 1;
            if (position < MainWindow()->GetMenuBar()->GetMenuCount()) {
                EXPECT_EQ(MainWindow()->GetMenuBar()->GetMenuLabel(position).utf8_string(), expected) << key;
                ++checked;
            }
            continue;
        }
        // Every other key has to start with a number, since stoi throws otherwise and the test
        // fails.
        const int id = std::stoi(key);
        if (!MainWindow()->GetMenuBar()->FindItem(wxids::ToWx(id)))
            continue; // a command of another window's menu
        EXPECT_EQ(MenuLabel(id), expected) << key;
        ++checked;
    }
    // Entries can be skipped above, so without this floor an empty section or a menu bar that
    // matches nothing would pass.
    EXPECT_GE(checked, 35);
}

TEST(ShellWindow, StepBarSwitchesPagesAndDisablesTheCurrentStep)
{
    CMarquillDialog* main = MainWindow();
    CPanelWorkspace* workspace = main->GetWorkspace();
    CImageButtonStrip* bar = main->GetStepBar();
    // The -1 for a command without a button equals neither 0 nor 1, so a missing button fails the
    // comparison below in both states.
    auto enabledOf = [bar](int command) {
        for (int i = 0; i < bar->GetButtonCount(); ++i)
            if (bar->GetButton(i).commandId == command)
                return bar->GetButton(i).enabled;
        return -1;
    };
    // The photo step comes last on purpose: the check after the loop expects it to be current
    // still, and the window is left there for later tests. Command 2 is absent from the table,
    // which is why it can serve as the invalid number.
    struct Step {
        int command;
        CPanelWorkspace::Step step;
    } steps[] = {
        {1, CPanelWorkspace::kThemeStep}, {3, CPanelWorkspace::kPublishStep}, {0, CPanelWorkspace::kPhotoStep}};
    for (const Step& step : steps) {
        main->GetMessageTarget()->PostMessage(WM_STEP_SELECTED, static_cast<std::uintptr_t>(step.command), 0);
        Pump();
        EXPECT_EQ(workspace->GetCurrentStep(), step.step);
        // Looks at all three pages after each switch, not just the new one. After command 3 the
        // publish page must be shown with its button at 0, while the buttons for 1 and 0 are back
        // at 1 and their pages hidden.
        for (const Step& other : steps) {
            EXPECT_EQ(workspace->GetStepPage(other.step)->IsShown(), other.step == step.step);
            EXPECT_EQ(enabledOf(other.command), other.command == step.command ? 0 : 1);
        }
    }
    // A step number that is not a step changes nothing.
    main->GetMessageTarget()->PostMessage(WM_STEP_SELECTED, 2, 0);
    Pump();
    EXPECT_EQ(workspace->GetCurrentStep(), CPanelWorkspace::kPhotoStep);
    EXPECT_EQ(LookupUIWindow("CPanelWorkspace"), workspace);
    EXPECT_NE(LookupUIWindow("CDialogStepThemeContainer"), nullptr);
}

TEST(ShellWindow, ChoosingALanguageRetranslatesOpenWindows)
{
    CMarquillDialog* main = MainWindow();
    // Testish exists only because the test environment writes lang_tst.ini into its copy of the
    // data.
    const int testish = LanguageCommand("Testish");
    const int english = LanguageCommand("English");
    ASSERT_GT(testish, 0);
    ASSERT_GT(english, 0);

    // Opened before the language changes, so the checks below cover controls that already exist
    // and not ones built later from the new file.
    auto* options = new CDlgOptions(main);
    options->Show();
    Pump();
    wxWindow* general = options->GetGeneralPage();
    ASSERT_EQ(Child<wxButton>(general, 1087)->GetLabel(), "Check");

    main->RunCommand(testish);
    Pump();
    EXPECT_EQ(GetAppData()->m_settings.languageIni, "lang_tst.ini");
    EXPECT_EQ(GetAppData()->m_settings.languageAuto, 0);
    EXPECT_EQ(MenuLabel(shellid::kNewProject), "&Neues Projekt\tCtrl+N");
    EXPECT_EQ(main->GetMenuBar()->GetMenuLabel(0), "&Akte");
    EXPECT_EQ(Child<wxButton>(general, 1087)->GetLabel(), "Pruefen");
    EXPECT_EQ(Child<wxWindow>(general, 24212)->GetLabel(), "Ausgabeordner:");
    EXPECT_EQ(options->GetTitle(), "Einstellungen");
    EXPECT_EQ(main->GetStatusText(), "Zum Beginnen auf Hinzufuegen klicken.");
    EXPECT_TRUE(main->GetLanguageMenu()->IsChecked(wxids::ToWx(testish)));
    EXPECT_FALSE(main->GetLanguageMenu()->IsChecked(wxids::ToWx(english)));

    // Choosing the language that is already on still retranslates.
    Child<wxButton>(general, 1087)->SetLabel("stale");
    main->RunCommand(testish);
    Pump();
    EXPECT_EQ(Child<wxButton>(general, 1087)->GetLabel(), "Pruefen");

    main->RunCommand(english);
    Pump();
    EXPECT_EQ(MenuLabel(shellid::kNewProject), "&New Project\tCtrl+N");
    EXPECT_EQ(Child<wxButton>(general, 1087)->GetLabel(), "Check");

    // "Auto" unchecks every language and is checked itself while it is on.
    main->RunCommand(shellid::kLanguageAuto);
    Pump();
    EXPECT_EQ(GetAppData()->m_settings.languageAuto, 1);
    EXPECT_FALSE(main->GetLanguageMenu()->IsChecked(wxids::ToWx(english)));
    EXPECT_FALSE(main->GetLanguageMenu()->IsChecked(wxids::ToWx(testish)));
    // The state of this item is asked for by sending an update event by hand and reading the
    // answer the handler leaves in it.
    wxUpdateUIEvent autoState(wxids::ToWx(shellid::kLanguageAuto));
    main->GetEventHandler()->ProcessEvent(autoState);
    EXPECT_TRUE(autoState.GetChecked());
    EXPECT_EQ(MenuLabel(shellid::kNewProject), "&New Project\tCtrl+N"); // en_US gives English
    // A top-level window is deleted later, during idle processing, so the pump lets it go before
    // the next test starts.
    options->Destroy();
    Pump();
}

TEST(ShellWindow, PhotoCommandsAreOffWithoutAStoryboard)
{
    for (int id :
         {shellid::kRemoveSelectedPhotos, shellid::kRotateClockwise, shellid::kEditPhotos, shellid::kSelectAll}) {
        wxUpdateUIEvent state(wxids::ToWx(id));
        MainWindow()->GetEventHandler()->ProcessEvent(state);
        // A fresh update event already reads as not enabled. This check proves that a handler
        // answered; without it an unhandled command would pass the next line.
        EXPECT_TRUE(state.GetSetEnabled()) << id;
        EXPECT_FALSE(state.GetEnabled()) << id;
    }
}

TEST(ShellWindow, EscapeDoesNotCloseAndTheWindowHasItsMinimumSize)
{
    CMarquillDialog* main = MainWindow();
    EXPECT_EQ(main->GetMinSize(), wxSize(900, 700));
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    main->GetEventHandler()->ProcessEvent(escape);
    // A close could finish only in later event handling, so the window is checked after pumping.
    Pump();
    EXPECT_EQ(MainWindow(), main);
    EXPECT_TRUE(main->IsShown());
}

TEST(ShellWindow, NewVersionMessageOffersTheUpgradePage)
{
    FakeUIServices ui;
    // The answers are used in order, No for the first message and Yes for the second. Two boxes
    // but a single opened page therefore show that only Yes leads there.
    ui.messageBoxAnswers = {UIServices::IDNO, UIServices::IDYES};
    // The first number is the release, 216 for 2.16, and the second is the build.
    MainWindow()->GetMessageTarget()->PostMessage(WM_NEW_VERSION_FOUND, 216, 3);
    MainWindow()->GetMessageTarget()->PostMessage(WM_NEW_VERSION_FOUND, 216, 3);
    Pump();
    ASSERT_EQ(ui.CallsOf("MessageBox").size(), 2u);
    EXPECT_EQ(ui.CallsOf("MessageBox")[0].text, LoadLangString(175));
    ASSERT_EQ(ui.CallsOf("OpenUrl").size(), 1u);
    EXPECT_EQ(ui.CallsOf("OpenUrl")[0].text, GetProductServer() + "/upgrade.html");
}

// "Open Output Folder" and "View Upload History" say what is missing instead of doing nothing,
// and open what is there.
TEST(ShellWindow, OutputFolderAndUploadHistorySayWhatIsMissing)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    // The output folder is a shared setting, so the old value is kept and put back at the end.
    const std::string previousFolder = data->GetOutputFolder();
    const std::string folder = ConfigFolder() + "gone_output/";
    data->SetOutputFolder(folder);
    // Neither call objects when there is nothing to remove, so the first half starts with both
    // missing whatever ran before.
    std::filesystem::remove_all(folder);
    const std::string log = data->GetUploadLogPath();
    std::filesystem::remove(log);

    MainWindow()->RunCommand(shellid::kOpenOutputFolder);
    MainWindow()->RunCommand(shellid::kViewUploadHistory);
    auto boxes = ui.CallsOf("MessageBox");
    ASSERT_EQ(boxes.size(), 2u);
    // Finding the text at position 0 makes this a prefix test, which leaves the rest of the
    // message free.
    EXPECT_EQ(boxes[0].text.rfind("The output folder " + folder + " does not exist.", 0), 0u) << boxes[0].text;
    EXPECT_EQ(boxes[1].text, "No album has been uploaded yet, so there is no upload history to show.");
    EXPECT_TRUE(ui.CallsOf("OpenPath").empty());

    std::filesystem::create_directories(folder);
    std::ofstream(log) << "<p>album</p>\n";
    MainWindow()->RunCommand(shellid::kOpenOutputFolder);
    MainWindow()->RunCommand(shellid::kViewUploadHistory);
    const auto opened = ui.CallsOf("OpenPath");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].text, folder);
    EXPECT_EQ(opened[1].text, log);

    // No program to open them: said as well.
    ui.openSucceeds = false;
    MainWindow()->RunCommand(shellid::kViewUploadHistory);
    // The recorded calls add up over the test, so the list is fetched again and the new box is the
    // third, at index 2.
    boxes = ui.CallsOf("MessageBox");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].text, log + " could not be opened: no program to show it was found.");

    std::filesystem::remove(log);
    data->SetOutputFolder(previousFolder);
}
