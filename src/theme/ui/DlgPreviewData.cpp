/*
 * Builds the preview through a worker and waits for it, either behind a progress dialog or without
 * a window in BuildSilently. MakeJob fills the job for both, with music off when its list is
 * unchanged and images as the theme step's flag says. In the dialog the worker reports by
 * messages, and its end leads through WaitOnJobsDone to Finish. After a completed build
 * RenderTheRest hands the remaining photos to the background renderer.
 */
#include "theme/ui/DlgPreviewData.h"

#include "app/core/AppData.h"
#include "theme/ui/DialogStepThemeNew.h"
#include "theme/model/TemplatePaths.h"
#include "theme/step/ThemeStepRules.h"
#include "theme/ui/ThemeStepWindows.h"
#include "theme/model/ThemeTemplateManager.h"
#include "theme/output/PreviewImageRender.h"
#include "ui/shell/LangWindow.h"
#include "ui/controls/TextProgressCtrl.h"

#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// A yield must not run inside another one, so a nested call does nothing.
void PumpEvents()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop && !loop->IsYielding())
        loop->YieldFor(wxEVT_CATEGORY_ALL);
}

// The quick build has no window of its own to keep the user out: the worker reads the template
// and the project while this waits, so clicks and keys wait for the build (windows still paint).
void PumpEventsWithoutInput()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop && !loop->IsYielding())
        loop->YieldFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
}

int ImagesFlag()
{
    auto* step = LookupThemeWindow<CDialogStepThemeNew>("CDialogStepThemeNew");
    // Without the theme step window the images are rendered.
    return step ? step->GetImagesFlag() : 1;
}

// Photos rendered before the movie plays: the first slide and the one after it, which the movie
// asks for while the first shows. The rest follow in the background.
constexpr int kPlayFirst = 2;

// The rest of a completed build renders while the movie plays.
void RenderTheRest(CAlbumOutputBuilder& builder)
{
    AlbumImagePlan plan;
    std::vector<_PHOTO_LIST_NODE> photos;
    int first = 0;
    if (builder.TakeRemainingImages(plan, photos, first))
        PreviewImageRender().Start(plan, std::move(photos), first);
}

} // namespace

std::vector<std::string>& CDlgPreviewData::LastMusicList()
{
    // Built on first use and kept for the program's run, so each new dialog compares with the same
    // list.
    static std::vector<std::string> list;
    return list;
}

bool CDlgPreviewData::IsMusicListUnchanged()
{
    return IsSameMusicList(*GetAppData()->GetMusicList(), LastMusicList());
}

// The job keeps the addresses of the two events, so events has to outlive the worker. Both are
// reset so that a stop or end signalled by an earlier run does not count for this one.
CAlbumOutputJob CDlgPreviewData::MakeJob(CJobEventSet& events, MessageTarget* notify, JobReporter* reporter)
{
    CAlbumOutputJob job;
    job.publish = 0;
    job.preview = 1;
    job.music = IsMusicListUnchanged() ? 0 : 1;
    job.images = ImagesFlag();
    job.playFirst = kPlayFirst;
    job.appData = GetAppData();
    job.manager = GetThemeTemplateManager();
    job.outputFolder = GetPreviewFolder();
    job.notify = notify;
    job.stopEvent = &events.GetStopEvent();
    job.doneEvent = &events.GetJobEvent(0);
    job.reporter = reporter;
    events.GetStopEvent().Reset();
    events.GetJobEvent(0).Reset();
    return job;
}

bool CDlgPreviewData::BuildSilently()
{
    CJobEventSet events(1);
    events.SetPump(PumpEventsWithoutInput);
    CAlbumOutputBuilder builder;
    JobLog log;
    const CAlbumOutputJob job = MakeJob(events, nullptr, &log);
    // A build that renders photos again clears the folders the rest would still be written to.
    if (job.images)
        PreviewImageRender().Stop();
    if (!builder.Start(job))
        return false;
    events.WaitOnOK();
    // The worker uses the events and the log, which are locals here, so it must have ended before
    // the function returns.
    builder.Join();
    ShowJobErrors(log, "Preview");
    if (builder.GetOutcome() != JobOutcome::kDone)
        return false;
    RenderTheRest(builder);
    return true;
}

CDlgPreviewData::CDlgPreviewData(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Preview", wxDefaultPosition, wxDefaultSize, wxCAPTION), CJobEventSet(1)
{
    SetPump(PumpEvents);
    m_target = WxMessageTarget::Create(this);
    m_status = new wxStaticText(this, 24529, wxString());
    m_progress = new CTextProgressCtrl(this, 24513, wxDefaultPosition, wxSize(360, 22));
    m_progress->SetRange(0, 100);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_status, 0, wxEXPAND | wxALL, 10);
    column->Add(m_progress, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    column->Add(CreateStdDialogButtonSizer(wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(column);
    TranslateDialog(this, kDialogId);
    CentreOnParent();
    Bind(wxEVT_VI_MESSAGE, &CDlgPreviewData::OnViMessage, this);
    Bind(wxEVT_BUTTON, &CDlgPreviewData::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CDlgPreviewData::OnClose, this);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
        e.Skip();
        StartBuild();
    });
}

// The worker is joined before the message target lets go of the window. Members are destroyed in
// reverse order of declaration, so without the Join here m_log would go while the worker could
// still report to it.
CDlgPreviewData::~CDlgPreviewData()
{
    WaitOnDestroy();
    m_builder.Join();
    m_target->Detach();
}

void CDlgPreviewData::StartBuild()
{
    if (m_started)
        return;
    m_started = true;
    m_log.Clear();
    const CAlbumOutputJob job = MakeJob(*this, m_target.get(), &m_log);
    if (job.images)
        PreviewImageRender().Stop();
    if (!m_builder.Start(job)) {
        m_stopped = true;
        // StartBuild runs inside the init event, while the dialog is still opening, so the end is
        // put off until the event loop runs.
        CallAfter([this] { Finish(wxID_CANCEL); });
    }
}

void CDlgPreviewData::OnViMessage(ViMessageEvent& event)
{
    switch (event.GetMessage()) {
    case WM_PUBLISH_MUSIC_STEP: m_status->SetLabel(LangText(112)); return;
    case WM_PUBLISH_IMAGE_STEP: m_status->SetLabel(LangText(111)); return;
    case WM_PUBLISH_PROGRESS:
    case WM_MP3ENCODE_PROGRESS:
        // Progress comes as done and total: 3 of 8 gives 300 / 8 = 37 percent. A total of 0 is
        // ignored to avoid the division.
        if (event.GetLParam() > 0)
            m_progress->SetPos(static_cast<int>(static_cast<unsigned long long>(event.GetWParam()) * 100 /
                                                static_cast<unsigned long long>(event.GetLParam())));
        return;
    case WM_PUBLISH_DONE:
        // After a build that was not stopped, the next one may reuse its images and music: the
        // flag becomes 0 and the list is remembered.
        if (!IsStopRequested()) {
            if (auto* step = LookupThemeWindow<CDialogStepThemeNew>("CDialogStepThemeNew"))
                step->SetImagesFlag(0);
            LastMusicList() = *GetAppData()->GetMusicList();
        } else {
            m_stopped = true;
        }
        WaitOnJobsDone();
        m_builder.Join();
        if (!m_stopped)
            RenderTheRest(m_builder);
        Finish(m_stopped ? wxID_CANCEL : wxID_OK);
        return;
    case WM_PUBLISH_STOPPED:
        m_stopped = true;
        WaitOnJobsDone();
        ShowJobErrors(m_log, "Preview");
        Finish(wxID_CANCEL);
        return;
    case WM_LANGUAGE_CHANGED: TranslateDialog(this, kDialogId); return;
    default: event.Skip();
    }
}

void CDlgPreviewData::OnCancel(wxCommandEvent&)
{
    // Set before StopOnCancel, so a done message handled during its wait already finds the run
    // stopped and starts no further rendering.
    m_stopped = true;
    StopOnCancel();
    Finish(wxID_CANCEL);
}

void CDlgPreviewData::OnClose(wxCloseEvent&)
{
    m_stopped = true;
    StopOnCancel();
    Finish(wxID_CANCEL);
}

// The first call that gets through decides the result; later ones return without calling EndModal
// a second time.
void CDlgPreviewData::Finish(int code)
{
    // The run's own end may arrive while Cancel is still waiting for it.
    if (m_finished || !IsModal())
        return;
    m_finished = true;
    EndModal(code);
}
