/*
 * Runs a publish inside a modal dialog and leads the user through what follows it. Opening the
 * dialog starts a worker thread, which reports through m_target; OnViMessage receives those
 * reports on the window's side and moves to the next stage. When the build is done, the output
 * mode picks the success page, a disc burn on a second thread, or the account and information
 * pages that precede an upload. Cancelling sets a shared event, and the dialog stays open until
 * the running work reports its end. Both threads are joined before the message target is detached.
 */
#include "publish/ui/DlgPublishRun.h"

#include "app/core/Localisation.h"
#include "publish/core/BasicMovie.h"
#include "publish/core/BasicPublishThread.h"

#include "app/core/AppData.h"
#include "media/disc/DiscBurn.h"
#include "media/disc/OpticalDriveManager.h"
#include "platform/core/Event.h"
#include "platform/core/Messages.h"
#include "platform/core/UIServices.h"
#include "platform/wx/WxMessageTarget.h"
#include "publish/core/AlbumAccount.h"
#include "publish/ui/DlgAlbumUpload.h"
#include "publish/ui/DlgPublishOK.h"
#include "publish/ui/DlgPublishProgress.h"
#include "publish/ui/MoravelID.h"
#include "publish/ui/MoravelInfo.h"
#include "publish/ui/PublishUi.h"
#include "ui/shell/LangWindow.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include <cstdio>

namespace {

// The constructor reserves this height above the pages and OnPaint fills it, so both must use the
// same value.
constexpr int kHeaderHeight = 54;

// Multiplies in 64 bits before dividing, so 50,000,000 of 80,000,000 gives 62 where a 32-bit
// product would overflow. The result is rounded down: 3 of 8 gives 37. The total must be at least
// 1, which the callers check first.
int Percent(std::uintptr_t done, std::intptr_t total)
{
    return int(std::uint64_t(done) * 100u / std::uint64_t(total));
}

} // namespace

CDlgPublishRun::CDlgPublishRun(wxWindow* parent, Event* cancel, std::uintptr_t recorder,
                               std::unique_ptr<CBasicMovie> movie)
    : wxDialog(parent, kDialogId, "Publish", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX),
      m_cancel(cancel), m_recorder(recorder), m_movie(std::move(movie))
{
    // wxAutoBufferedPaintDC in OnPaint requires this style; OnPaint then has to cover the whole
    // client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_target = WxMessageTarget::Create(this);
    m_progress = new CDlgPublishProgress(this);
    m_ok = new CDlgPublishOK(this);
    m_upload = new CDlgAlbumUpload(this);
    m_account = new CMoravelID(this);
    m_info = new CMoravelInfo(this);

    auto* pages = new wxBoxSizer(wxVERTICAL);
    // All five pages share one sizer at equal proportion. Hidden windows take no space in a sizer,
    // so the single page that ShowPage leaves visible fills the area.
    for (wxWindow* page :
         {static_cast<wxWindow*>(m_progress), static_cast<wxWindow*>(m_ok), static_cast<wxWindow*>(m_upload),
          static_cast<wxWindow*>(m_account), static_cast<wxWindow*>(m_info)})
        pages->Add(page, 1, wxEXPAND);
    pages->SetMinSize(wxSize(480, 260));

    m_cancelButton = new wxButton(this, kCancel, "Cancel");
    m_uploadButton = new wxButton(this, kUpload, "Upload");
    m_nextButton = new wxButton(this, kNext, "Next >>");
    m_closeButton = new wxButton(this, wxID_OK, "&Close");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    for (wxButton* button : {m_cancelButton, m_uploadButton, m_nextButton, m_closeButton})
        buttons->Add(button, 0, wxLEFT, 8);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(kHeaderHeight);
    column->Add(pages, 1, wxEXPAND | wxALL, 10);
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizer(column);

    ShowPage(m_progress);
    m_uploadButton->Hide();
    m_nextButton->Hide();
    m_closeButton->Disable();
    // Escape acts as the Cancel button and so leads to the question in AskCancel instead of
    // closing the dialog.
    SetEscapeId(kCancel);
    SetAffirmativeId(wxID_OK);
    Translate();
    Fit();
    CentreOnParent();

    Bind(wxEVT_VI_MESSAGE, &CDlgPublishRun::OnViMessage, this);
    Bind(wxEVT_PAINT, &CDlgPublishRun::OnPaint, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AskCancel(); }, kCancel);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { StartUpload(); }, kUpload);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // RequestUpload looks the account up again and moves on to the information page only
            // if it finds both an id and a password.
            if (m_account->CheckAndApply())
                RequestUpload();
        },
        kNext);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // An enabled Close button marks the stages in which no work is running, so closing is
        // allowed. A close that cannot be vetoed must be obeyed even during work; the destructor
        // then stops and joins the publish thread.
        if (!event.CanVeto() || m_closeButton->IsEnabled()) {
            OnClose();
            return;
        }
        event.Veto();
        AskCancel();
    });
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        // A second initialisation event must not start a second worker.
        if (m_started)
            return;
        m_started = true;
        // Clears a stop left over from an earlier run. This has to come before StartWork, or the
        // new worker could see the old request.
        if (m_cancel)
            m_cancel->Reset();
        GetAppData()->SetCancelEvent(m_cancel);
        // The dialog is still being initialised at this point, so ending it is put off until its
        // events are being processed.
        if (!StartWork())
            CallAfter([this] { EndModal(wxID_CANCEL); });
    });
}

// Joins the threads first and detaches the target afterwards, because the threads may still be
// sending to it. The pointers held by the application data are cleared only if they still refer to
// this dialog's objects, so that values set by someone else survive.
CDlgPublishRun::~CDlgPublishRun()
{
    if (m_publishThread) {
        // The thread ends by itself after its last message; a dialog torn down earlier stops it.
        if (m_cancel)
            m_cancel->Set();
        m_publishThread->Join();
        if (GetAppData()->GetProgressTarget() == m_target.get())
            GetAppData()->SetProgressTarget(nullptr);
    }
    // Destroying a std::thread that is still joinable would terminate the program.
    if (m_discThread.joinable())
        m_discThread.join();
    m_target->Detach();
    if (GetAppData()->GetCancelEvent() == m_cancel)
        GetAppData()->SetCancelEvent(nullptr);
}

void CDlgPublishRun::Translate()
{
    // The pages share control ids with the dialog's buttons: they take their own texts last.
    TranslateDialog(this, kDialogId);
    TranslateDialog(m_progress, CDlgPublishProgress::kDialogId);
    TranslateDialog(m_ok, CDlgPublishOK::kDialogId);
    // During an upload the page keeps its current texts; ClearTexts would wipe what the user is
    // following.
    if (!m_uploadRunning) {
        TranslateDialog(m_upload, CDlgAlbumUpload::kDialogId);
        m_upload->ClearTexts();
    }
    TranslateDialog(m_account, CMoravelID::kDialogId);
    TranslateDialog(m_info, CMoravelInfo::kDialogId);
}

MessageTarget* CDlgPublishRun::GetMessageTarget() const
{
    return m_target.get();
}

wxButton* CDlgPublishRun::GetButton(int id) const
{
    switch (id) {
    case kCancel: return m_cancelButton;
    case kUpload: return m_uploadButton;
    case kNext: return m_nextButton;
    case wxID_OK: return m_closeButton;
    default: return nullptr;
    }
}

// The progress target and the emptied log must be in place before Start, since the thread may
// report as soon as it runs.
bool CDlgPublishRun::StartWork()
{
    if (!m_movie)
        return false;
    CAppData* data = GetAppData();
    data->SetProgressTarget(m_target.get());
    m_log.Clear();
    m_publishThread = std::make_unique<CBasicPublishThread>();
    m_publishThread->Start(data, std::move(m_movie), &m_log);
    return true;
}

// EndModal is valid only for a dialog shown modally; one shown otherwise is destroyed instead.
void CDlgPublishRun::OnClose()
{
    if (IsModal())
        EndModal(wxID_OK);
    else
        Destroy();
}

void CDlgPublishRun::StartDiscBurn()
{
    // The thread stays joinable until WM_BURN_FINISHED joins it, so this keeps a second burn from
    // being started over the first.
    if (m_discThread.joinable())
        return;
    m_progress->SetBarText(TranslateWord("Building disc image..."));
    // The recorder number is the address of a drive manager. It is only borrowed here, so its
    // owner must keep it alive until the burn thread has been joined.
    auto* manager = reinterpret_cast<COpticalDriveManager*>(m_recorder);
    MessageTarget* target = m_target.get();
    m_burnLog.Clear();
    // This is the same event AskCancel sets, which ties the one Cancel button to the burn as well
    // as to the build.
    m_burnLog.SetStopEvent(m_cancel);
    // The thread talks to nobody but the log and this window's messages; the window shows
    // what it reported when WM_BURN_FINISHED arrives.
    m_discThread = std::thread([this, manager, target] { m_burnResult = RunDiscBurn(target, manager, &m_burnLog); });
}

void CDlgPublishRun::ShowPage(wxWindow* page)
{
    for (wxWindow* each :
         {static_cast<wxWindow*>(m_progress), static_cast<wxWindow*>(m_ok), static_cast<wxWindow*>(m_upload),
          static_cast<wxWindow*>(m_account), static_cast<wxWindow*>(m_info)})
        each->Show(each == page);
    // Sizes the newly shown page, since showing a window does not by itself make the sizer run
    // again.
    Layout();
}

void CDlgPublishRun::AskCancel()
{
    if (GetUIServices().MessageBox(TranslateWord("Do you really want to cancel the operation?"),
                                   TranslateWord("Confirm"),
                                   UIServices::YESNO | UIServices::ICONQUESTION) != UIServices::IDYES)
        return;
    // This only asks for a stop. The dialog remains until the work answers, for example with
    // WM_PUBLISH_STOPPED.
    if (m_cancel)
        m_cancel->Set();
    if (m_uploadRunning)
        m_upload->Stop();
}

// Picks the page that comes before an upload: the information page when a complete account is
// known, the account page otherwise. It is reached from the success page, from the Next button,
// and directly after a build in output mode 2.
void CDlgPublishRun::RequestUpload()
{
    std::string id, password;
    ReadAlbumAccount(id, password);
    if (password.empty()) {
        // Without a keyring the account given in this session still counts.
        std::string sessionId, sessionPassword;
        GetAppData()->GetAlbumLogin(sessionId, sessionPassword);
        // A stored id without a password accepts the session's password only for that same id.
        // With "a1" stored, a session for "a1" fills the gap, but one for "b2" is ignored and the
        // account page appears.
        if (!sessionId.empty() && (id.empty() || id == sessionId)) {
            id = sessionId;
            password = sessionPassword;
        }
    }
    // Nothing is running while the user fills in these pages, so Cancel goes away and Close is
    // allowed.
    m_cancelButton->Hide();
    m_closeButton->Enable();
    if (!id.empty() && !password.empty()) {
        GetAppData()->SetAlbumLogin(id, password);
        m_nextButton->Hide();
        m_uploadButton->Show();
        m_uploadButton->Enable();
        ShowPage(m_info);
    } else {
        m_uploadButton->Hide();
        m_nextButton->Show();
        m_nextButton->Enable();
        ShowPage(m_account);
    }
    Layout();
}

void CDlgPublishRun::StartUpload()
{
    // Both pages must accept their contents before anything changes on screen. The account is
    // checked even when its page was skipped, and if that check fails the information page is not
    // applied.
    if (!m_account->CheckAndApply() || !ApplyPropertyPage(m_info))
        return;
    m_cancelButton->Show();
    m_cancelButton->Enable();
    m_uploadButton->Hide();
    m_closeButton->Disable();
    ShowPage(m_upload);
    // While this is set, AskCancel also stops the upload page and Translate leaves its texts
    // alone. The finished and aborted messages clear it.
    m_uploadRunning = true;
    m_upload->Start();
}

// Receives the workers' reports as window messages, so the controls are changed from the window's
// own event handling and not from the threads. For the progress messages wParam is the amount done
// and lParam the total.
void CDlgPublishRun::OnViMessage(ViMessageEvent& event)
{
    const std::uintptr_t wParam = event.GetWParam();
    const std::intptr_t lParam = event.GetLParam();
    switch (event.GetMessage()) {
    case WM_PUBLISH_PROGRESS:
    case WM_MP3ENCODE_PROGRESS:
        // A total below 1 gives no meaningful percentage and zero would divide by zero, so such a
        // report leaves the bar as it is.
        if (lParam >= 1) {
            const int percent = Percent(wParam, lParam);
            m_progress->SetBarPos(percent);
            m_progress->SetBarText(std::to_string(percent) + "%");
        }
        return;
    case WM_PUBLISH_STOPPED:
        // A failed run says why; a cancelled one closes quietly.
        ShowJobErrors(m_log, "Publish");
        EndModal(wxID_CANCEL);
        return;
    case WM_PUBLISH_SAVING: m_progress->SetBarText(TranslateWord("Creating SWF file in progress...")); return;
    case WM_PUBLISH_DONE:
        // Mode 2 goes on to the upload and mode 1 to the disc. Any other mode, or mode 1 without a
        // recorder, ends on the success page.
        switch (GetAppData()->GetOutputMode()) {
        case 2: RequestUpload(); return;
        case 1:
            if (m_recorder) {
                // Returns with Cancel still enabled and Close still disabled, because the burn
                // goes on until WM_BURN_FINISHED.
                StartDiscBurn();
                return;
            }
            // No recorder was chosen (there is no disc page): the output is kept and offered
            // like a plain publish.
            GetUIServices().MessageBox(TranslateWord("Burning discs is not available in this version. The slideshow "
                                                     "has been created in the output folder."),
                                       TranslateWord("Publish"), UIServices::OK | UIServices::ICONINFORMATION);
            [[fallthrough]];
        default:
            m_cancelButton->Disable();
            m_closeButton->Enable();
            ShowPage(m_ok);
            return;
        }
    case WM_PUBLISH_MUSIC_STEP: m_progress->SetStatus(LangText(112)); return;
    case WM_PUBLISH_IMAGE_STEP: m_progress->SetStatus(LangText(111)); return;
    case WM_PUBLISH_THUMBNAIL_PROGRESS:
        if (lParam >= 1) {
            const int percent = Percent(wParam, lParam);
            m_progress->SetBarText(FormatLangString(57499, percent));
            m_progress->SetBarPos(percent);
        }
        return;
    case WM_BURN_FINISHED: {
        // Only a burn that succeeded counts as a made disc; a stop the user asked for ends quietly.
        if (m_discThread.joinable())
            m_discThread.join();
        // The thread has been joined by now, so the log and m_burnResult are both final.
        JobOutcome outcome = m_burnLog.GetOutcome();
        // Success needs both sources to agree: a log that says done with a result of 5 becomes a
        // failure, gets the general error text if the log has none, and closes with wxID_CANCEL.
        if (outcome == JobOutcome::kDone && m_burnResult != 0)
            outcome = JobOutcome::kFailed;
        std::string text = m_burnLog.GetErrorText();
        if (outcome == JobOutcome::kFailed && text.empty())
            text = TranslateWord("The disc could not be burned: the recorder reported an error.");
        const std::string warnings = m_burnLog.GetWarningText();
        // Warnings go below an error on a new line, or stand alone. After a successful burn they
        // are therefore still shown, with the warning icon.
        if (!warnings.empty())
            text += (text.empty() ? "" : "\n") + warnings;
        if (!text.empty())
            GetUIServices().MessageBox(text, "Publish",
                                       UIServices::OK | (outcome == JobOutcome::kFailed ? UIServices::ICONERROR
                                                                                        : UIServices::ICONWARNING));
        // The dialog's return value tells the caller whether a disc was really made.
        EndModal(outcome == JobOutcome::kDone ? wxID_OK : wxID_CANCEL);
        return;
    }
    case WM_BURN_ERASE_BEGIN: m_progress->SetBarText(TranslateWord("Blank disc in progress...")); return;
    case WM_BURN_ERASE_OK: m_progress->SetBarText(TranslateWord("Disc blanked successfully")); return;
    case WM_BURN_ERASE_FAILED: m_progress->SetBarText(TranslateWord("Blank disc failed.")); return;
    // Finished and aborted uploads end alike: errors are shown, and the page stays open until the
    // user presses Close.
    case WM_UPLOAD_FINISHED:
    case WM_UPLOAD_ABORTED:
        m_upload->ShowErrors();
        m_cancelButton->Disable();
        m_closeButton->Enable();
        m_uploadRunning = false;
        return;
    case WM_UPLOAD_REQUESTED: RequestUpload(); return;
    case WM_LANGUAGE_CHANGED: Translate(); return;
    default:
        // The progress page has its own texts for this range, so the event is handed to its
        // handler directly. Messages outside the range are skipped to other handlers.
        if (event.GetMessage() >= WM_BURN_PROGRESS_FIRST && event.GetMessage() <= WM_BURN_PROGRESS_LAST) {
            m_progress->GetEventHandler()->ProcessEvent(event);
            return;
        }
        event.Skip();
    }
}

void CDlgPublishRun::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(wxColour(kPublishPageColour)));
    dc.Clear();
    const wxRect header(0, 0, size.x, kHeaderHeight);
    dc.GradientFillLinear(header, wxColour(70, 104, 156), wxColour(38, 64, 108), wxSOUTH);
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(GetFont().Bold().Scaled(1.4f));
    // Centres the title vertically in the header: a character height of 24 puts it at (54 - 24) /
    // 2 = 15.
    dc.DrawText(GetTitle(), 18, (kHeaderHeight - dc.GetCharHeight()) / 2);
}
