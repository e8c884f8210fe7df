// Every text the program shows fits its control: the static texts, check boxes, radio buttons and
// buttons of the three steps (each pane of the Photos step, both theme steps), the Options dialog
// (each page) and the transition pane, in English and in German, with the main window at 1024x768 and at 1600x1000.
// The German run also finds texts that stayed English. With LAYOUT_SHOTS set to a folder, a
// screenshot of each state goes there.
#include "StepPages.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "photos/ui/step/DialogStepPhoto.h"
#include "support/ProgramTestRun.h"
#include "support/TestPaths.h"
#include "theme/ui/DialogStepThemeContainer.h"
#include "ui/controls/CardGridCtrl.h"
#include "ui/controls/HyperlinkStatic.h"
#include "ui/shell/DlgOptions.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/UIRegistry.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/arrstr.h>
#include <wx/utils.h>
#include <wx/tglbtn.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

bool IsTextControl(wxWindow* window)
{
    return dynamic_cast<wxStaticText*>(window) || dynamic_cast<CHyperlinkStatic*>(window) ||
           dynamic_cast<wxCheckBox*>(window) || dynamic_cast<wxRadioButton*>(window) ||
           dynamic_cast<wxButton*>(window) || dynamic_cast<wxToggleButton*>(window);
}

// The width a control needs to show its whole text: the text in the control's font, and for
// buttons, check boxes and radio buttons the same control made to fit that text exactly (its
// frame, padding or indicator included).
int NeededWidth(wxWindow* control, const wxString& text)
{
    wxClientDC dc(control);
    dc.SetFont(control->GetFont());
    wxCoord width = 0, height = 0;
    dc.GetMultiLineTextExtent(text, &width, &height);
    int needed = width;
    wxWindow* parent = control->GetParent();
    wxWindow* probe = nullptr;
    const wxString label = control->GetLabel();
    if (dynamic_cast<wxButton*>(control))
        probe = new wxButton(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    else if (dynamic_cast<wxCheckBox*>(control))
        probe = new wxCheckBox(parent, wxID_ANY, label);
    else if (dynamic_cast<wxRadioButton*>(control))
        probe = new wxRadioButton(parent, wxID_ANY, label);
    if (probe) {
        probe->Hide();
        probe->SetFont(control->GetFont());
        probe->InvalidateBestSize();
        needed = std::max(needed, probe->GetBestSize().x);
        probe->Destroy();
    }
    return needed;
}

struct Shown {
    wxWindow* control;
    std::string text;
};

// The text controls of a window that are on screen, with their texts (mnemonics removed).
void CollectShown(wxWindow* window, std::vector<Shown>& out)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShownOnScreen())
            continue;
        if (IsTextControl(child)) {
            // Texts that ellipsize on purpose (a status line) are made to be cut.
            const bool ellipsizes = dynamic_cast<wxStaticText*>(child) &&
                                    child->HasFlag(wxST_ELLIPSIZE_END | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_START);
            const wxString text = wxControl::RemoveMnemonics(child->GetLabel());
            if (!text.empty() && !ellipsizes)
                out.push_back({child, Utf8(text)});
        }
        CollectShown(child, out);
    }
}

// Where a control is, for messages: its class and the ids of its parents.
std::string Where(wxWindow* control)
{
    std::string path;
    for (wxWindow* window = control; window && !window->IsTopLevel(); window = window->GetParent())
        path = std::to_string(window->GetId()) + (path.empty() ? "" : "/") + path;
    return Utf8(control->GetClassInfo()->GetClassName()) + " " + path;
}

class LayoutCheck {
public:
    // Checks every text control shown in window; state names the screen for messages. Returns
    // how many there were.
    size_t Check(wxWindow* window, const std::string& state)
    {
        std::vector<Shown> shown;
        CollectShown(window, shown);
        for (const Shown& each : shown) {
            const int width = each.control->GetClientSize().x;
            const int needed = NeededWidth(each.control, wxString::FromUTF8(each.text));
            EXPECT_GE(width, needed) << state << ": \"" << each.text << "\" is cut (" << Where(each.control) << ")";
            // Nor may its parent cut it: it ends inside the parent's client area (a group box's
            // frame excluded).
            wxWindow* parent = each.control->GetParent();
            int limit = parent->GetClientSize().x;
            if (auto* box = dynamic_cast<wxStaticBox*>(parent)) {
                int top = 0, other = 0;
                box->GetBordersForSizer(&top, &other);
                limit -= other;
            }
            const wxRect rect = each.control->GetRect();
            EXPECT_TRUE(rect.x >= 0 && rect.GetRight() < limit)
                << state << ": \"" << each.text << "\" runs out of its parent (" << Where(each.control) << ": "
                << rect.x << ".." << rect.GetRight() << " in " << limit << ")";
            if (m_recordEnglish)
                m_english[each.control] = each.text;
            else if (m_english.count(each.control) && m_english[each.control] == each.text &&
                     !IsSameInGerman(each.text))
                m_untranslated.insert(each.text + " (" + state + ", " + Where(each.control) + ")");
        }
        Screenshot(state);
        return shown.size();
    }

    void SetRecordEnglish(bool record) { m_recordEnglish = record; }
    const std::set<std::string>& Untranslated() const { return m_untranslated; }

private:
    // Words that German writes as English does.
    static bool IsSameInGerman(const std::string& text)
    {
        static const std::set<std::string> same = {"OK",    "Name", "Album", "Computer", "Tessaly", "Transparent",
                                                   "Flash", "HTML", "MP3",   "Stop",     "Start"};
        if (same.count(text))
            return true;
        // Numbers, sizes and file names are no words.
        return text.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos ||
               text.find(".swf") != std::string::npos || text.find(".html") != std::string::npos ||
               text.find(".xml") != std::string::npos || text.find('/') != std::string::npos;
    }

    void Screenshot(const std::string& state)
    {
        const std::string folder = Env("LAYOUT_SHOTS");
        if (folder.empty())
            return;
        std::string name = state;
        for (char& c : name)
            if (c == ' ' || c == '/')
                c = '_';
        std::system(("import -window root '" + folder + "/" + name + ".png' 2>/dev/null").c_str());
    }

    bool m_recordEnglish = true;
    std::map<wxWindow*, std::string> m_english;
    std::set<std::string> m_untranslated;
};

// Every caption of the transition grid shows whole: its words, wrapped to the card's width, take
// no more lines than the caption band holds.
void CheckTransitionCaptions(const std::string& state)
{
    auto* grid = dynamic_cast<CCardGridCtrl*>(LookupUIWindow("CTransitionListCtrl"));
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->GetItemCount(), 60) << state;
    wxClientDC dc(grid);
    dc.SetFont(grid->GetFont());
    const int width = grid->GetCardSize().x;
    const int room = grid->GetCaptionHeight() / dc.GetCharHeight();
    for (int i = 0; i < grid->GetItemCount(); ++i) {
        const wxString text = wxString::FromUTF8(grid->GetItemText(i));
        int lines = 0;
        wxString line;
        for (const wxString& word : wxSplit(text, ' ')) {
            const wxString longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && dc.GetTextExtent(longer).x > width) {
                ++lines;
                line = word;
            } else {
                line = longer;
            }
            EXPECT_LE(dc.GetTextExtent(line).x, width) << state << ": a word of \"" << text << "\" is cut";
        }
        lines += line.empty() ? 0 : 1;
        EXPECT_LE(lines, room) << state << ": \"" << text << "\" needs " << lines << " lines, the caption holds "
                               << room;
    }
}

CMarquillDialog* Main()
{
    return programtest::MainWindow();
}

void Settle()
{
    programtest::Pump(400);
}

// Pumping inside a modal dialog's own loop.
void PumpModal(int milliseconds)
{
    const wxLongLong until = wxGetLocalTimeMillis() + milliseconds;
    while (wxGetLocalTimeMillis() < until) {
        wxYield();
        wxMilliSleep(5);
    }
}

// Hands the Options dialog, once it runs modally, to check and closes it.
class OptionsDriver : public wxTimer {
public:
    explicit OptionsDriver(std::function<void(CDlgOptions*)> check) : m_check(std::move(check)) { Start(20); }
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDlgOptions*>(window); dialog && dialog->IsModal() && dialog->IsShown()) {
                Stop();
                m_check(dialog);
                dialog->EndModal(wxID_CANCEL);
                return;
            }
    }

private:
    std::function<void(CDlgOptions*)> m_check;
};

void CheckOptionsDialog(LayoutCheck& check, const std::string& state)
{
    bool checked = false;
    OptionsDriver driver([&](CDlgOptions* dialog) {
        PumpModal(300);
        // It opens over the main window, centred on it.
        const wxRect main = Main()->GetScreenRect();
        const wxRect options = dialog->GetScreenRect();
        const wxPoint mainCentre(main.x + main.width / 2, main.y + main.height / 2);
        const wxPoint optionsCentre(options.x + options.width / 2, options.y + options.height / 2);
        EXPECT_LE(std::abs(mainCentre.x - optionsCentre.x), 8) << state;
        EXPECT_LE(std::abs(mainCentre.y - optionsCentre.y), 8) << state;
        for (int page = 0; page < 3; ++page) {
            dialog->ShowPage(page);
            PumpModal(200);
            EXPECT_GT(check.Check(dialog, state + " options page " + std::to_string(page)), 3u);
        }
        checked = true;
    });
    Main()->RunCommand(shellid::kOptions);
    EXPECT_TRUE(checked) << state;
}

void CheckEveryScreen(LayoutCheck& check, const std::string& language, const wxSize& size)
{
    Main()->SetSize(size);
    Main()->Move(0, 0);
    Settle();
    const std::string state = language + " " + std::to_string(size.x) + "x" + std::to_string(size.y);

    Main()->ShowPhotoStep();
    auto* photos = dynamic_cast<CDialogStepPhoto*>(LookupUIWindow("CDialogStepPhoto"));
    ASSERT_NE(photos, nullptr);
    const char* panes[] = {"explorer", "transitions", "properties"};
    for (int pane = 0; pane < 3; ++pane) {
        photos->SelectPane(pane);
        Settle();
        const size_t texts = check.Check(Main(), state + " photos " + panes[pane]);
        if (pane == 1)
            CheckTransitionCaptions(state);
        if (pane > 0) {
            EXPECT_GT(texts, 3u) << state << " " << panes[pane];
        }
    }
    photos->SelectPane(0);

    Main()->ShowThemeStep();
    Settle();
    EXPECT_GT(check.Check(Main(), state + " theme"), 0u);
    // The basic theme step, as a project of theme mode 0 shows it.
    auto* themes = dynamic_cast<CDialogStepThemeContainer*>(LookupUIWindow("CDialogStepThemeContainer"));
    ASSERT_NE(themes, nullptr);
    GetAppData()->SetThemeMode(0);
    themes->ShowStepForThemeStyle();
    Settle();
    EXPECT_GT(check.Check(Main(), state + " theme basic"), 3u);
    GetAppData()->SetThemeMode(1);
    themes->ShowStepForThemeStyle();

    Main()->ShowPublishStep();
    Settle();
    EXPECT_GT(check.Check(Main(), state + " publish"), 3u);

    Main()->ShowPhotoStep();
    CheckOptionsDialog(check, state);
}

void ChooseLanguage(const std::string& fileName)
{
    for (const LanguageMenuEntry& entry : Main()->GetLanguageEntries())
        if (entry.fileName == fileName) {
            Main()->RunCommand(entry.commandId);
            Settle();
            return;
        }
    FAIL() << fileName << " is not in the language menu";
}

} // namespace

TEST(Layout, EveryTextFitsItsControlInEnglishAndGerman)
{
    const std::string home = MakeScratchFolder("layout") + "home/";
    for (const char* folder : {"config", "cache", "data", "documents", "pictures"})
        std::filesystem::create_directories(home + folder);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "data").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home + "documents").c_str(), 1);
    setenv("XDG_PICTURES_DIR", (home + "pictures").c_str(), 1);
    setenv("VUVEDIZARAZIDE_SERVER", "http://127.0.0.1:9", 1);
    wxImage::AddHandler(new wxJPEGHandler);
    RegisterStepPages();
    ASSERT_TRUE(programtest::StartProgram("layout"));

    const wxRect screen = wxDisplay(0u).GetGeometry();
    ASSERT_GE(screen.width, 1600);
    ASSERT_GE(screen.height, 1000);

    LayoutCheck check;
    ChooseLanguage("lang_eng.ini");
    for (const wxSize& size : {wxSize(1024, 768), wxSize(1600, 1000)})
        CheckEveryScreen(check, "English", size);

    check.SetRecordEnglish(false);
    ChooseLanguage("lang_deu.ini");
    for (const wxSize& size : {wxSize(1024, 768), wxSize(1600, 1000)})
        CheckEveryScreen(check, "German", size);

    std::ostringstream left;
    for (const std::string& text : check.Untranslated())
        left << "\n  " << text;
    EXPECT_TRUE(check.Untranslated().empty()) << "texts that stayed English:" << left.str();

    programtest::StopProgram();
}
