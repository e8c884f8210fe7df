/*
 * Runs the main window: it builds the menus, step bar and workspace, and carries out the commands
 * that open, save and publish a project or change the language. Menu commands arrive in OnCommand,
 * and messages from the step bar, the version check and the pages arrive in OnViMessage; much of
 * that work is passed on to pages found by name in the UI registry. After a project is loaded or
 * begun, WM_PROJECT_LOADED is posted and then forwarded to the pages. Initialise has to follow the
 * constructor, which makes only the message target. The later pages are made after the first
 * paint, or sooner if a command needs them.
 */
#include "ui/shell/MarquillDialog.h"

#include "ui/shell/AboutDlg.h"
#include "ui/shell/CaptionLabel.h"
#include "ui/shell/DlgOptions.h"
#include "ui/shell/LangWindow.h"
#include "ui/shell/NewVersionDialog.h"
#include "ui/shell/OpenForUser.h"
#include "ui/shell/PageFactory.h"
#include "ui/shell/PanelWorkspace.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/ShellLinks.h"
#include "ui/shell/ShellProject.h"
#include "ui/shell/ShellRequests.h"
#include "ui/shell/SkinPainter.h"
#include "ui/shell/SlideshowApp.h"
#include "ui/shell/SplashWnd.h"
#include "ui/shell/UIRegistry.h"
#include "ui/shell_core/VersionCheck.h"
#include "ui/shell/ZortVisualManager.h"

#include "app/core/AppData.h"
#include "app/core/DialogFolders.h"
#include "app/core/Localisation.h"
#include "platform/core/StartupTrace.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/UIServices.h"
#include "platform/imaging/VipsStartup.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/controls/FolderBrowser.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/controls/PhotoEditDialog.h"
#include "ui/layout/LayoutManager.h"
#include "ui/layout/LayoutMaps.h"
#include "ui/controls/WindowLayoutHost.h"

#include <wx/display.h>

#include <algorithm>
#include <wx/accel.h>
#include <wx/dcbuffer.h>
#include <wx/filehistory.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/panel.h>

namespace {

using namespace shellid;

constexpr int kGetStartedText = 57584;

std::vector<UIServices::FileFilter> ProjectFilter()
{
    return {{TranslateWord("VuvedIzaraZide Project") + "(*.vqx)", "*.vqx"}};
}

// Adds the extension only when the file name itself has no dot. "/work/a.b/show" becomes
// "/work/a.b/show.vqx" because its last dot lies before the last slash, while "show.txt" stays as
// it is.
std::string WithProjectExtension(std::string path)
{
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        path += ".vqx";
    return path;
}

wxString Text(const std::string& text)
{
    return wxString::FromUTF8(text);
}

} // namespace

CMarquillDialog::CMarquillDialog()
    : wxFrame(nullptr, kMainDialog, "VuvedIzarazide", wxDefaultPosition, wxSize(1024, 768))
{
    m_target = WxMessageTarget::Create(this);
}

CMarquillDialog::~CMarquillDialog()
{
    // The version checker is given this shared target too, so the target can outlive the frame. It
    // is cut loose first, before the window behind it goes.
    m_target->Detach();
    ClearVersionCheckNotify(m_target.get());
    // The registry holds this frame by name, so it is emptied while the frame still exists.
    ClearUIRegistry();
}

std::shared_ptr<MessageTarget> CMarquillDialog::GetMessageTarget() const
{
    return m_target;
}

// The labels given here remain wherever the language has no text for an id. Each submenu belongs
// to the menu it is appended to and the bar to the frame, so the menu pointers kept in members are
// borrowed and must not be deleted.
wxMenuBar* CMarquillDialog::BuildMenuBar()
{
    auto* file = new wxMenu;
    file->Append(wxids::ToWx(kNewProject), "&New Project\tCtrl+N");
    file->Append(wxids::ToWx(kOpenProject), "&Open Project...\tCtrl+O");
    file->Append(wxids::ToWx(kSave), "&Save\tCtrl+S");
    file->Append(wxids::ToWx(kSaveAs), "Save &As...");
    file->AppendSeparator();
    file->Append(wxids::ToWx(kOpenOutputFolder), "Open Output &Folder");
    file->Append(wxids::ToWx(kViewUploadHistory), "View Upload &History");
    file->AppendSeparator();
    m_recentMenu = new wxMenu;
    m_recentItem = file->AppendSubMenu(m_recentMenu, "Recent &Files");
    file->AppendSeparator();
    file->Append(wxids::ToWx(kExit), "E&xit");

    auto* photos = new wxMenu;
    photos->Append(wxids::ToWx(kAddPhotos), "&Add Photos...\tCtrl+P");
    photos->Append(wxids::ToWx(kAddPhotosFromFolder), "Add Photos From &Folder...\tCtrl+F");
    photos->AppendSeparator();
    // Ctrl+A is the storyboard's own key while it has the focus; text fields keep theirs.
    photos->Append(wxids::ToWx(kSelectAll), "Select A&ll");
    photos->Append(wxids::ToWx(kRemoveSelectedPhotos), "&Remove Selected Photos");
    photos->Append(wxids::ToWx(kAddBlankImage), "Add &Blank Image...");
    photos->AppendSeparator();
    photos->Append(wxids::ToWx(kRotateClockwise), "Rotate 90 Degrees &Clockwise");
    photos->Append(wxids::ToWx(kRotateCounterclockwise), "Rotate 90 Degree C&ounterclockwise");
    photos->Append(wxids::ToWx(kEditPhotos), "&Edit Photos...");

    auto* music = new wxMenu;
    music->Append(wxids::ToWx(kAddMusicFile), "Add &Music File...");
    music->Append(wxids::ToWx(kGetMusicFromCD), "Get Music From Audio &CD...");

    auto* publish = new wxMenu;
    publish->Append(wxids::ToWx(kCreateSlideShow), "Create &Slide Show");
    publish->Append(wxids::ToWx(kCreateSlideShowDisc), "Create Slide Show &CD/DVD");
    publish->Append(wxids::ToWx(kCreateSlideShowUpload), "Create Slide Show and &Upload");

    auto* album = new wxMenu;
    album->Append(wxids::ToWx(kCreateAlbumId), "&Create a Tessaly ID");
    album->Append(wxids::ToWx(kSignInAlbum), "&Sign in Tessaly...");

    auto* view = new wxMenu;
    view->Append(wxids::ToWx(kPhotoPage), "&Photo Page");
    view->Append(wxids::ToWx(kThemePage), "&Theme Page");
    view->Append(wxids::ToWx(kPublishPage), "P&ublish Page");
    m_languageMenu = new wxMenu;
    // The tick of this entry follows the languageAuto setting, through OnUpdateUI and
    // ApplyLanguageChange.
    m_languageMenu->AppendCheckItem(wxids::ToWx(kLanguageAuto), "&Auto");
    m_languageMenu->AppendSeparator();
    m_languageItem = view->AppendSubMenu(m_languageMenu, "&Language");
    view->AppendSeparator();
    view->Append(wxids::ToWx(kOptions), "&Options...");

    auto* help = new wxMenu;
    help->Append(wxids::ToWx(kOnlineHelp), "Online &Help\tF1");
    help->Append(wxids::ToWx(kWebsite), "VuvedIzarazide &Website");
    help->Append(wxids::ToWx(kCheckNewVersion), "&Check For New Versions...");
    help->Append(wxids::ToWx(kVisitAlbumService), "&Visit Tessaly");
    help->AppendSeparator();
    help->Append(wxids::ToWx(kAbout), "&About VuvedIzarazide...");

    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(photos, "&Photos");
    bar->Append(music, "&Music");
    bar->Append(publish, "P&ublish");
    bar->Append(album, "&Tessaly");
    bar->Append(view, "&View");
    bar->Append(help, "&Help");
    return bar;
}

void CMarquillDialog::Initialise()
{
    // The project comes before the pages, which store their first choices in it while they appear.
    GetAppData()->NewProject();
    // The window starts within the screen's free area, so a small screen shows all of it.
    const int display = wxDisplay::GetFromWindow(this);
    // A window that lies on no display is treated as being on the first one.
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();

    SetMenuBar(BuildMenuBar());
    if (auto* app = CSlideshowApp::Get())
        app->AttachRecentFileMenu(m_recentMenu);
    BuildLanguageMenu();
    TranslateDialog(this, kMainDialog);
    TranslateMenuBar();

    wxIconBundle icons;
    // A size whose file does not load is left out; if none loads, the frame keeps its default
    // icon.
    for (const char* name : {"128_16", "128_32", "128"}) {
        wxBitmap bitmap(wxString::FromUTF8(GetDataFolder() + "UI/bitmaps/" + name + ".png"), wxBITMAP_TYPE_PNG);
        if (bitmap.IsOk()) {
            wxIcon icon;
            icon.CopyFromBitmap(bitmap);
            icons.AddIcon(icon);
        }
    }
    if (!icons.IsEmpty())
        SetIcons(icons);
    SetWindowTitle();

    // Registered before the workspace is made, so pages can already find the frame by name during
    // their construction.
    RegisterUIWindow("CMarquillDialog", this);
    // The table repeats the shortcuts of the menu labels, so these keys still work when a
    // translated label comes without its shortcut.
    const wxAcceleratorEntry accelerators[] = {
        {wxACCEL_CTRL, 'N', wxids::ToWx(kNewProject)},
        {wxACCEL_CTRL, 'O', wxids::ToWx(kOpenProject)},
        {wxACCEL_CTRL, 'S', wxids::ToWx(kSave)},
        {wxACCEL_CTRL, 'P', wxids::ToWx(kAddPhotos)},
        {wxACCEL_CTRL, 'F', wxids::ToWx(kAddPhotosFromFolder)},
        {wxACCEL_NORMAL, WXK_F1, wxids::ToWx(kOnlineHelp)},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(accelerators)), accelerators));

    m_background = LoadLangSkin(kMainBackgroundBitmap);
    m_root = new wxPanel(this, wxID_ANY, wxDefaultPosition, GetClientSize(), wxBORDER_NONE | wxTAB_TRAVERSAL);
    m_root->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The flag lives inside the handler, so only the first paint schedules FinishStart. CallAfter
    // lets that paint end before the splash and the later pages are made.
    m_root->Bind(wxEVT_PAINT, [this, traced = false](wxPaintEvent&) mutable {
        wxAutoBufferedPaintDC dc(m_root);
        PaintBackground(dc, wxPoint(0, 0));
        if (!traced) {
            traced = true;
            TraceStartup("first window painted");
            CallAfter([this] { FinishStart(); });
        }
    });
    m_root->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        LayoutChildren();
    });

    TraceStartup("menus and bitmaps loaded");
    m_workspace = new CPanelWorkspace(m_root, kWorkspace);
    TraceStartup("workspace and pages made");
    m_caption = new CCaptionLabel(m_root, kCaptionLabel,
                                  [this](wxDC& dc, const wxPoint& origin) { PaintBackground(dc, origin); });
    SetupStepBar();
    // LayoutChildren does nothing until this is set, so no layout runs while only some of the
    // children exist.
    m_layout = std::make_unique<CLayoutManager>(MakePageLayoutMap(kMainDialog));

    // On a free area of 800 by 600 both the minimum and the starting size become 800 by 600; on
    // 1920 by 1080 they are 900 by 700 and 1024 by 768.
    SetMinSize(wxSize(std::min(900, screen.width), std::min(700, screen.height)));
    SetSize(wxRect(screen.GetPosition(), wxSize(std::min(1024, screen.width), std::min(768, screen.height))));
    // Commands and messages reach the frame's handlers only from here on, when the workspace,
    // caption and step bar that they use exist.
    Bind(wxEVT_MENU, &CMarquillDialog::OnCommand, this);
    Bind(wxEVT_UPDATE_UI, &CMarquillDialog::OnUpdateUI, this);
    Bind(wxEVT_VI_MESSAGE, &CMarquillDialog::OnViMessage, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMarquillDialog::OnClose, this);
    Bind(wxEVT_ACTIVATE_APP, &CMarquillDialog::OnActivateApp, this);
    Bind(wxEVT_SIZE, &CMarquillDialog::OnSize, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, [](wxSysColourChangedEvent& event) {
        CZortVisualManager::Get().OnUpdateSystemColors(wxDisplayDepth(), false);
        event.Skip();
    });
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        // Without recent files the entry is off rather than an empty submenu.
        auto* app = CSlideshowApp::Get();
        m_recentItem->Enable(app && app->GetRecentFileCount() > 0);
        event.Skip();
    });

    Maximize();
    Show();
    // Size events that came before the layout manager existed were ignored, so the children are
    // placed once explicitly.
    LayoutChildren();
    TraceStartup("window shown");
    ShowPhotoStep();
    TraceStartup("photo step shown");

    StartStartupVersionCheck();
    SetStatusText(LoadLangString(kGetStartedText));
    // SetStatusText clears this flag, so it can only be set after the call.
    m_statusIsGetStarted = true;
    // The pages store their first choices (template, preset) while they appear, some of them
    // once the first events have run: the program still starts with an unchanged project.
    GetAppData()->SetModified(0);
    CallAfter([] { GetAppData()->SetModified(0); });
}

void CMarquillDialog::FinishStart()
{
    // The splash comes once the window has shown, so that it does not hold up the first paint.
    CSplashWnd::ShowSplash(this);
    // A command that came in before this point has already made the pages through OnCommand, and
    // then nothing is left to do here.
    if (m_workspace && !m_workspace->HasLaterPages()) {
        m_workspace->MakeLaterPages();
        // Some pages store their first choices once the events they queued have run: the
        // project stays as unchanged as it was.
        if (!GetAppData()->IsModified())
            CallAfter([] { GetAppData()->SetModified(0); });
    }
    // The image library loads and starts on a worker, which this thread does not wait for. Only
    // after the pages: loading holds the module loader's lock, which some of their controls take.
    StartVipsInBackground();
}

void CMarquillDialog::SetupStepBar()
{
    // OnViMessage maps the wParam values 0, 1 and 3 of WM_STEP_SELECTED to the photo, theme and
    // publish steps. The second values of these records are the same three numbers, so a change on
    // one side needs the other to follow.
    const ImageButtonRecord buttons[] = {
        {1, 0, 0, 0, 178, 47, 57486},
        {1, 1, 178, 0, 170, 47, 57487},
        {1, 3, 346, 0, 178, 47, 57488},
    };
    const unsigned bitmaps[4] = {325, 327, 322, 326};
    m_stepBar = new CImageButtonStrip(m_root, kStepBar, wxPoint(174, 8), wxSize(529, 47));
    m_stepBar->SetButtons(3, buttons, bitmaps, 0);
    // The strip is a child of m_root, but it reports to the frame, whose OnViMessage handles the
    // step change.
    m_stepBar->SetNotify(static_cast<wxEvtHandler*>(this), WM_STEP_SELECTED);
    m_stepBar->CreateToolTips(57489);
    m_stepBar->SetSize(174, 8, 529, 47);
}

void CMarquillDialog::SetWindowTitle()
{
    SetTitle("VuvedIzarazide Darov Ederizo Duzeduzavaza");
}

void CMarquillDialog::StartStartupVersionCheck()
{
    if (!GetAppData()->GetCheckNewVersion())
        return;
    // Whether the machine is online is learnt from the attempt itself: a failed check at start
    // shows nothing.
    SetVersionCheckNotify(m_target);
    // The answer comes back as a message to m_target. OnViMessage asks the user only on
    // WM_NEW_VERSION_FOUND and takes the other two results without showing anything.
    GetVersionChecker().Start(MakeVersionCheckRequest());
}

void CMarquillDialog::LayoutChildren()
{
    // Size events can arrive while Initialise is still building the window; they are dropped until
    // both parts exist.
    if (!m_root || !m_layout)
        return;
    m_root->SetSize(GetClientSize());
    CWindowLayoutHost::LayoutPage(*m_layout, m_root);
    m_root->Refresh(false);
}

void CMarquillDialog::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // Put off until the frame's own handling of this event is done, so that GetClientSize already
    // gives the new area.
    CallAfter([this] { LayoutChildren(); });
}

// Draws the background of the whole work area as seen from a child at origin. For a child at (174,
// 8) the device origin becomes (-174, -8), so the child shows exactly the part that lies behind
// it. The size used is therefore that of m_root and not that of the child.
void CMarquillDialog::PaintBackground(wxDC& dc, const wxPoint& origin)
{
    const wxSize size = m_root->GetClientSize();
    dc.SetDeviceOrigin(-origin.x, -origin.y);
    dc.SetBackground(wxBrush(wxColour(226, 234, 244)));
    dc.Clear();
    // The work area covers the middle, so only the frame around it is painted.
    DrawSkinNineParts(dc, m_background, size.x, size.y, 400, 300, false);
    // The caller goes on drawing in its own coordinates, so the shift is taken back.
    dc.SetDeviceOrigin(0, 0);
}

void CMarquillDialog::SetStatusText(const std::string& text)
{
    // Whatever is set here counts as a different text. Callers that show the start hint set the
    // flag again afterwards.
    m_statusIsGetStarted = false;
    if (m_caption)
        m_caption->SetText(text);
}

std::string CMarquillDialog::GetStatusText() const
{
    return m_caption ? m_caption->GetText() : std::string();
}

void CMarquillDialog::SelectStep(int stepCommand)
{
    // The order matters: enabling the buttons after the next call would undo the disabling of the
    // current step's button.
    m_stepBar->EnableAllButtons(0);
    m_stepBar->DisableButton(stepCommand, 1);
}

void CMarquillDialog::ShowPhotoStep()
{
    // The menu, the step bar and the start all change steps through these Show functions, which
    // keeps the marked button in line with the page shown.
    SelectStep(CPanelWorkspace::kPhotoStep);
    if (auto* workspace = dynamic_cast<CPanelWorkspace*>(LookupUIWindow("CPanelWorkspace")))
        workspace->ShowPhotoStep();
}

void CMarquillDialog::ShowThemeStep()
{
    SelectStep(CPanelWorkspace::kThemeStep);
    if (auto* workspace = dynamic_cast<CPanelWorkspace*>(LookupUIWindow("CPanelWorkspace")))
        workspace->ShowThemeStep();
}

void CMarquillDialog::ShowPublishStep()
{
    SelectStep(CPanelWorkspace::kPublishStep);
    auto* workspace = dynamic_cast<CPanelWorkspace*>(LookupUIWindow("CPanelWorkspace"));
    if (!workspace)
        return;
    wxWindow* outputOption = LookupUIWindow("CDlgOutputOption");
    // The shell's own tests run without the publish library: its page is then an empty one.
    const bool standIn = !HasPageFactory("CDialogStepPublish");
    // A missing output page is an error only when a factory for the publish page is registered.
    // Without that factory the step is shown as it is.
    if (!outputOption && !standIn) {
        GetUIServices().MessageBox(TranslateWord("Unexpected error with CUIDataManager!"), "VuvedIzarazide",
                                   UIServices::OK);
        return;
    }
    // ForwardToPage returns only when the page has handled the message, so the output mode is
    // dealt with before the publish step appears.
    if (outputOption)
        ForwardToPage("CDlgOutputOption", WM_SHELL_APPLY_OUTPUT_MODE);
    workspace->ShowPublishStep();
}

// Runs the page's handler before returning. CommitThemePages depends on this, because the project
// is tested or saved right after it. A page that is not found is passed over silently.
void CMarquillDialog::ForwardToPage(const char* name, unsigned message, std::uintptr_t wParam)
{
    wxWindow* page = LookupUIWindow(name);
    if (!page)
        return;
    ViMessageEvent event(message, wParam, 0);
    event.SetEventObject(page);
    page->GetEventHandler()->ProcessEvent(event);
}

// Returns whether the page handled the command; a page that is not found also gives false. The
// command for creating an album id uses this to fall back to the web.
bool CMarquillDialog::ForwardCommandToPage(const char* name, int commandId)
{
    wxWindow* page = LookupUIWindow(name);
    if (!page)
        return false;
    wxCommandEvent event(wxEVT_MENU, wxids::ToWx(commandId));
    event.SetEventObject(page);
    return page->GetEventHandler()->ProcessEvent(event);
}

// Has the theme pages hand over edits that are still open. HasLaterPages is tested before any
// lookup, because looking up a missing window may cause it to be made.
void CMarquillDialog::CommitThemePages()
{
    // Theme pages not made yet hold no edit.
    if (!m_workspace || !m_workspace->HasLaterPages())
        return;
    for (const char* name : {"CDialogThemeOption", "CDialogThemeMusic", "CDialogThemeTemplate"})
        ForwardToPage(name, WM_SHELL_COMMIT_PROJECT);
}

// Returns true when the caller may replace or drop the project: it is unchanged, the user declined
// to save, or the save worked. After false the caller must leave the project alone.
bool CMarquillDialog::PromptSaveIfModified()
{
    // An edit still open in a page belongs to the project before the question is decided.
    CommitThemePages();
    CAppData* data = GetAppData();
    if (!data->IsModified())
        return true;
    const int answer =
        GetUIServices().MessageBox(LoadLangString(171), LoadLangString(172),
                                   UIServices::YESNOCANCEL | UIServices::SAVECHOICES | UIServices::ICONQUESTION);
    if (answer == UIServices::IDCANCEL)
        return false;
    // Cancel has been dealt with above, so any answer left besides yes goes on without saving.
    if (answer != UIServices::IDYES)
        return true;
    // Cancelling the file dialog, or a save that fails, keeps the project open with its changes.
    return SaveCurrentProject() == 1 && !data->IsModified();
}

bool CMarquillDialog::SaveOnExit()
{
    // Titled or not, a changed project is saved only when the user says so: a silent save
    // would write an accidental change over the file with no way back.
    if (!PromptSaveIfModified())
        return false;
    // The photos are freed only once leaving is settled, since after a false return the user keeps
    // working on the same project.
    GetAppData()->FreePhotoList();
    return true;
}

void CMarquillDialog::OpenRecentProject(const std::string& path)
{
    // WM_PROJECT_LOADED is forwarded by page name, so the pages have to exist before it is posted.
    MakeLaterPages();
    if (!PromptSaveIfModified())
        return;
    // The message is posted, not handled here, so the photo step is shown before the pages take
    // the project up. A failed read posts nothing, but the step still changes.
    if (ReadProjectFrom(path))
        m_target->PostMessage(WM_PROJECT_LOADED, 0, 0);
    ShowPhotoStep();
}

void CMarquillDialog::OpenProjectFile()
{
    // Asked before the file dialog. If that dialog is then cancelled, the current project simply
    // stays open, because nothing replaces it before ReadProjectFrom.
    if (!PromptSaveIfModified())
        return;
    const std::string path = GetUIServices().ChooseOpenFile(TranslateWord("Open Project"), ProjectFilter(),
                                                            GetDialogStartFolder(DialogFolderKind::Projects));
    if (path.empty())
        return;
    // Remembered before reading, so the folder is kept even when the chosen project does not load.
    RememberDialogFolder(DialogFolderKind::Projects, path);
    if (ReadProjectFrom(path))
        m_target->PostMessage(WM_PROJECT_LOADED, 0, 0);
}

void CMarquillDialog::SaveProjectAs()
{
    const std::string chosen = GetUIServices().ChooseSaveFile(TranslateWord("Save Project As"), ProjectFilter(),
                                                              GetDialogStartFolder(DialogFolderKind::Projects));
    if (chosen.empty())
        return;
    RememberDialogFolder(DialogFolderKind::Projects, chosen);
    // Open edits are taken in only after a name is chosen, so a cancelled dialog leaves them
    // untouched in their pages.
    CommitThemePages();
    // The copy is written where the user asked; the project keeps its own path.
    WriteProjectTo(WithProjectExtension(chosen));
}

// Carries out a command as if it had been picked from the menu. The call returns when OnCommand is
// done, including any modal dialog it opens.
void CMarquillDialog::RunCommand(int commandId)
{
    wxCommandEvent event(wxEVT_MENU, wxids::ToWx(commandId));
    event.SetEventObject(this);
    OnCommand(event);
}

void CMarquillDialog::OnCommand(wxCommandEvent& event)
{
    // A project opened or begun takes up every page, so all of them exist first.
    MakeLaterPages();
    const int id = wxids::FromWx(event.GetId());
    CAppData* data = GetAppData();
    switch (id) {
    case kNewProject:
        // Asked before NewProject, so a refusal leaves the current project and its pages as they
        // were.
        if (!PromptSaveIfModified())
            return;
        data->NewProject();
        m_target->PostMessage(WM_PROJECT_LOADED, 0, 0);
        return;
    case kOpenProject: OpenProjectFile(); return;
    case kSave:
        CommitThemePages();
        SaveCurrentProject();
        return;
    case kSaveAs: SaveProjectAs(); return;
    case kOpenOutputFolder: OpenOutputFolderForUser(data->GetOutputFolder()); return;
    case kViewUploadHistory: OpenUploadHistoryForUser(data->GetUploadLogPath()); return;
    case kExit:
        if (SaveOnExit())
            Destroy();
        return;
    case kPhotoPage: ShowPhotoStep(); return;
    case kThemePage: ShowThemeStep(); return;
    case kPublishPage: ShowPublishStep(); return;
    case kAddPhotos:
    case kRemoveSelectedPhotos:
    case kAddBlankImage:
    case kRotateClockwise:
    case kRotateCounterclockwise:
    case kEditPhotos:
        // These commands act on the storyboard, so its step is brought up first; the editor then
        // tells them apart by the id it is passed.
        ShowPhotoStep();
        ForwardCommandToPage("CDlgEditor", id);
        return;
    case kAddPhotosFromFolder: {
        CFolderBrowser browser(nullptr, 0, this);
        // Any result other than 1 gives an empty folder, and then nothing is added.
        const std::string folder = browser.DoModal() == 1 ? browser.GetFolderPath() : std::string();
        if (!folder.empty())
            if (wxWindow* editor = LookupUIWindow("CDlgEditor")) {
                // The folder travels in the event's string. ForwardCommandToPage passes only an
                // id, so this event is built by hand.
                wxCommandEvent add(wxEVT_MENU, wxids::ToWx(id));
                add.SetString(wxString::FromUTF8(folder));
                add.SetEventObject(editor);
                editor->GetEventHandler()->ProcessEvent(add);
            }
        return;
    }
    // Unlike the photo commands above, this one leaves the current step as it is.
    case kSelectAll: ForwardCommandToPage("CDlgEditor", id); return;
    case kAddMusicFile:
    case kGetMusicFromCD:
        ShowThemeStep();
        ForwardCommandToPage("CDialogThemeMusic", id);
        return;
    case kCreateSlideShow:
    case kCreateSlideShowDisc:
    case kCreateSlideShowUpload:
        // The slide show gives mode 0, the disc 1 and the upload 2. The mode is stored before the
        // publish step is shown, and the output page is notified after that.
        data->SetOutputMode(id == kCreateSlideShow ? 0 : id == kCreateSlideShowDisc ? 1 : 2);
        ShowPublishStep();
        ForwardToPage("CDlgOutputOption", WM_SHELL_SYNC_OUTPUT_MODE);
        return;
    case kCreateAlbumId:
    case kSignInAlbum:
        // The registration page opens in the browser only when no publish page handled the
        // command. Signing in has no such fallback.
        if (!ForwardCommandToPage("CDlgPublish", id) && id == kCreateAlbumId)
            GetUIServices().OpenUrl(GetAlbumServiceRegistrationUrl());
        return;
    case kLanguageAuto: ChooseAutoLanguage(); return;
    case kOptions: {
        CDlgOptions dialog(this);
        dialog.ShowModal();
        return;
    }
    case kOnlineHelp:
    case kHelp:
        if (auto* app = CSlideshowApp::Get())
            app->WinHelp(0, 0);
        return;
    case kWebsite: GetUIServices().OpenUrl(GetProductWebsiteUrl()); return;
    case kCheckNewVersion: {
        CNewVersionDialog dialog(this);
        dialog.SetCheckOnOpen(true);
        dialog.ShowModal();
        return;
    }
    case kVisitAlbumService: GetUIServices().OpenUrl(GetAlbumServiceHomeUrl()); return;
    case kAbout: {
        CAboutDlg dialog(this);
        dialog.ShowModal();
        return;
    }
    default: break;
    }
    // Language and recent-file entries are numbered within fixed ranges, so they are recognised by
    // range after the switch.
    if (id >= kLanguageFirst && id <= kLanguageLast) {
        ChooseLanguage(id);
        return;
    }
    if (id >= kRecentFileFirst && id <= kRecentFileLast) {
        if (auto* app = CSlideshowApp::Get())
            app->OnRecentFile(id);
        return;
    }
    // An id that nobody claimed here is left to other handlers.
    event.Skip();
}

void CMarquillDialog::OnUpdateUI(wxUpdateUIEvent& event)
{
    const int id = wxids::FromWx(event.GetId());
    switch (id) {
    case kSelectAll:
    case kRemoveSelectedPhotos:
    case kRotateClockwise:
    case kRotateCounterclockwise:
    case kEditPhotos: {
        // The storyboard answers for its own commands; without it they are off.
        wxWindow* editor = LookupUIWindow("CDlgEditor");
        if (!editor) {
            event.Enable(false);
            return;
        }
        // A separate event is sent so that silence can be told from a yes. GetSetEnabled stays
        // false unless a handler called Enable, and the command is then turned off.
        wxUpdateUIEvent ask(wxids::ToWx(id));
        ask.SetEventObject(editor);
        editor->GetEventHandler()->ProcessEvent(ask);
        event.Enable(ask.GetSetEnabled() ? ask.GetEnabled() : false);
        return;
    }
    case kLanguageAuto: event.Check(GetAppData()->m_settings.languageAuto != 0); return;
    default: event.Skip(); return;
    }
}

void CMarquillDialog::OnViMessage(ViMessageEvent& event)
{
    switch (event.GetMessage()) {
    case WM_EDIT_PHOTO:
        // Without a photo list the request is dropped.
        if (CImageObj* photos = GetAppData()->GetImageObj())
            ShowProcessDialog(*photos, static_cast<int>(event.GetWParam()), LookupUIWindow("CDlgEditor"),
                              WM_PHOTO_EDITED);
        return;
    case WM_PROJECT_LOADED: {
        // The pages take the project up; what they store back while doing so is no edit.
        const int modified = GetAppData()->IsModified();
        for (const char* name : {"CDlgEditor", "CDialogThemeOption", "CDialogThemeMusic", "CDialogThemeTemplate",
                                 "CDlgPublish", "CDialogStepThemeContainer"})
            ForwardToPage(name, WM_PROJECT_LOADED);
        GetAppData()->SetModified(modified);
        return;
    }
    case WM_NEW_VERSION_FOUND:
        if (GetUIServices().MessageBox(LoadLangString(175), LoadLangString(176),
                                       UIServices::YESNO | UIServices::ICONQUESTION) == UIServices::IDYES)
            GetUIServices().OpenUrl(GetUpgradePageUrl());
        return;
    case WM_NO_NEW_VERSION: return;
    case WM_VERSION_CHECK_FAILED: return;
    case WM_START_BURN: ForwardToPage("CDlgPublish", WM_START_BURN, event.GetWParam()); return;
    case WM_STEP_SELECTED:
        // Other values, 2 among them, change nothing.
        switch (event.GetWParam()) {
        case 0: ShowPhotoStep(); break;
        case 1: ShowThemeStep(); break;
        case 3: ShowPublishStep(); break;
        default: break;
        }
        return;
    case WM_LANGUAGE_CHANGED: RetranslateSelf(); return;
    default: event.Skip(); return;
    }
}

// OnCommand calls this for every command, so the workspace's own MakeLaterPages has to bear
// repeated calls.
void CMarquillDialog::MakeLaterPages()
{
    if (m_workspace)
        m_workspace->MakeLaterPages();
}

void CMarquillDialog::OnClose(wxCloseEvent& event)
{
    // Closing looks for windows that may never have been made; they are not made for it.
    SetUIWindowMissHandler(nullptr);
    // SaveOnExit is evaluated first, so the user is asked about changes even when the close cannot
    // be refused. In that case the window goes whatever the answer.
    if (!SaveOnExit() && event.CanVeto()) {
        event.Veto();
        return;
    }
    // The checker reports to this frame's target, so it is cancelled before the frame goes.
    GetVersionChecker().Cancel();
    // For a top-level window wxWidgets puts the actual deletion off, so this handler can still
    // return normally.
    Destroy();
}

void CMarquillDialog::OnActivateApp(wxActivateEvent& event)
{
    // Acts only when the program loses activation; coming back to it sends nothing.
    if (!event.GetActive())
        ForwardToPage("CThemeTemplateManagerUIWnd", WM_SHELL_END_EDIT);
    event.Skip();
}

void CMarquillDialog::TranslateMenuBar()
{
    // Needs BuildMenuBar and SetMenuBar to have run, since the two entries below are used without
    // a test.
    TranslateMenu(GetMenuBar());
    // The pop-ups inside the menus have no command id to be found by: their texts are words.
    m_recentItem->SetItemLabel(wxString::FromUTF8(TranslateWord("Recent &Files")));
    m_languageItem->SetItemLabel(wxString::FromUTF8(TranslateWord("&Language")));
}

void CMarquillDialog::RetranslateSelf()
{
    TranslateDialog(this, kMainDialog);
    TranslateMenuBar();
    SetWindowTitle();
    // The start hint follows the language until something else is shown there.
    if (m_statusIsGetStarted) {
        SetStatusText(LoadLangString(kGetStartedText));
        // SetStatusText has just cleared the flag. Without this line the hint would follow only
        // one language change.
        m_statusIsGetStarted = true;
    }
}

// Entry i of m_languages gets the command id kLanguageFirst + i, so the third language has
// kLanguageFirst + 2. ChooseLanguage relies on this pairing to get from an id back to a file. The
// entries are appended to the menu without emptying it, so a freshly built menu is expected.
void CMarquillDialog::BuildLanguageMenu()
{
    m_languages.clear();
    CAppData* data = GetAppData();
    for (const LanguageMenuEntry& entry : ListLanguages()) {
        if (static_cast<int>(m_languages.size()) >= kMaxLanguageEntries)
            break; // the command range ends here
        LanguageMenuEntry numbered = entry;
        numbered.commandId = kLanguageFirst + static_cast<int>(m_languages.size());
        wxMenuItem* item = m_languageMenu->AppendCheckItem(wxids::ToWx(numbered.commandId), Text(numbered.displayName));
        // A language is ticked here only when it was chosen by hand; with the automatic choice on,
        // none of them is. File names are compared without regard to case.
        if (data->m_settings.languageAuto == 0 &&
            wxString::FromUTF8(numbered.fileName).IsSameAs(wxString::FromUTF8(data->m_settings.languageIni), false))
            item->Check(true);
        m_languages.push_back(numbered);
    }
}

void CMarquillDialog::ChooseLanguage(int commandId)
{
    const int index = commandId - kLanguageFirst;
    // OnCommand tests only the id range, which can reach beyond the languages actually listed.
    if (index < 0 || index >= static_cast<int>(m_languages.size()))
        return;
    // These are check items, not radio items, so wxWidgets does not clear the others. The loop
    // leaves one tick, and puts it back when the current language is picked again and its tick
    // toggles off.
    for (const LanguageMenuEntry& entry : m_languages)
        m_languageMenu->Check(wxids::ToWx(entry.commandId), entry.commandId == commandId);
    GetAppData()->SelectLanguage(m_languages[static_cast<size_t>(index)].fileName);
    ApplyLanguageChange();
}

void CMarquillDialog::ChooseAutoLanguage()
{
    CAppData* data = GetAppData();
    data->m_settings.languageAuto = 1;
    for (const LanguageMenuEntry& entry : m_languages)
        m_languageMenu->Check(wxids::ToWx(entry.commandId), false);
    // ApplyLanguageChange reads languageIni from the settings, so the automatic choice has to be
    // applied before it.
    data->ApplyAutoLanguage();
    ApplyLanguageChange();
}

// The order counts. The language file is switched first, because the lookups that follow read from
// the current one. The frame then translates itself, since the broadcast reaches only its
// descendants.
void CMarquillDialog::ApplyLanguageChange()
{
    SetLanguageIni(GetAppData()->m_settings.languageIni);
    RetranslateSelf();
    BroadcastLanguageChanged(this);
    // Picking a check item toggles its tick, so choosing Auto while it is already on would clear
    // it; setting it from the settings puts it right.
    m_languageMenu->Check(wxids::ToWx(kLanguageAuto), GetAppData()->m_settings.languageAuto != 0);
}
