/*
 * Uploads a finished album from a page of the run dialog. Start gathers the files on the GUI
 * thread, checks their total size and hands a filled request to the worker thread, together with
 * this page as its view and m_report for errors. The view methods are called on that thread and
 * queue their changes to the controls with CallAfter. The parent window learns of an aborted or
 * failed start through messages posted by way of m_notify.
 */
#include "publish/ui/DlgAlbumUpload.h"

#include "app/core/Localisation.h"
#include "app/core/AppData.h"
#include "platform/core/Messages.h"
#include "platform/core/UIServices.h"
#include "platform/wx/WxMessageTarget.h"
#include "publish/core/AlbumAccount.h"
#include "publish/ui/PublishUi.h"
#include "theme/model/TemplatePaths.h"
#include "ui/controls/HyperlinkStatic.h"
#include "ui/shell/LangWindow.h"
#include "ui/shell/OpenForUser.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdio>

namespace {

// The bars count in kilobytes so that large totals fit the gauge's int range.
int Kb(long long bytes)
{
    // Rounds down, so 1023 bytes count as 0; a gauge range made from this needs a minimum of 1.
    return int(bytes / 1024);
}

} // namespace

CDlgAlbumUpload::CDlgAlbumUpload(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    m_status = new wxStaticText(this, 1001, "current file to upload", wxDefaultPosition, wxSize(440, -1),
                                wxST_ELLIPSIZE_MIDDLE);
    m_file = new wxGauge(this, 1002, 100, wxDefaultPosition, wxSize(440, 10));
    m_overall = new wxGauge(this, 1003, 100, wxDefaultPosition, wxSize(440, 16));
    m_time = new wxStaticText(this, 1007, wxString());
    m_log = new wxStaticText(this, 1005, "upload errors", wxDefaultPosition, wxSize(440, 70));
    m_link = new CHyperlinkStatic(this, 1008, "Click to visit.");
    m_viewLog = new wxButton(this, kViewLog, "View Upload Log...");
    m_startButton = new wxButton(this, kStart, "Start");
    m_stopButton = new wxButton(this, kStop, "Stop");

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_status, 0, wxEXPAND | wxALL, 8);
    column->Add(m_file, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    column->Add(m_overall, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    column->Add(m_time, 0, wxEXPAND | wxALL, 8);
    column->Add(m_log, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    column->Add(m_link, 0, wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_viewLog, 0, wxRIGHT, 8);
    buttons->AddStretchSpacer();
    buttons->Add(m_startButton, 0, wxRIGHT, 8);
    buttons->Add(m_stopButton);
    column->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(column);

    // As the page starts: nothing shows Stop or the file bar later.
    m_stopButton->Hide();
    m_file->Hide();
    m_link->Hide();
    m_viewLog->Hide();
    m_log->SetLabel(wxString());
    m_status->SetLabel(wxString());
    TranslateDialog(this, kDialogId);
    // Comes after TranslateDialog, so these three texts start empty whatever labels the
    // translation sets.
    ClearTexts();
    // Messages go to the parent's handler, or to this page's own when it has no parent.
    m_notify = WxMessageTarget::Create(GetParent() ? GetParent()->GetEventHandler() : GetEventHandler());

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Start(); }, kStart);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Stop(); }, kStop);
    Bind(
        wxEVT_BUTTON, [](wxCommandEvent&) { OpenUploadHistoryForUser(GetAppData()->GetUploadLogPath()); }, kViewLog);
    Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
        if (event.GetMessage() == WM_LANGUAGE_CHANGED)
            TranslateDialog(this, kDialogId);
        else
            event.Skip();
    });
}

CDlgAlbumUpload::~CDlgAlbumUpload()
{
    // The thread holds pointers to this page, m_notify and m_report. Join must therefore return
    // before the target is detached and the members are destroyed.
    m_thread.Stop();
    m_thread.Join();
    m_notify->Detach();
}

// Returns an empty path when there is no photo, no image object or the save fails; Start then
// uploads without a thumbnail.
std::string CDlgAlbumUpload::MakeUploadThumbnail()
{
    CAppData* data = GetAppData();
    if (data->GetPhotoCount() <= 0 || !data->GetImageObj())
        return std::string();
    const std::string path = GetPreviewFolder() + "Tessaly_thumbnail.jpg";
    const long result = data->GetImageObj()->SaveNodeToFile(
        path, 0, 120, 90, data->GetJpegQuality(), 1, data->m_settings.nThumbScale, data->m_settings.nThumbBkColor);
    return result < 0 ? std::string() : path;
}

void CDlgAlbumUpload::PostToParent(unsigned message)
{
    m_notify->PostMessage(message, 0, 0);
}

void CDlgAlbumUpload::Start()
{
    // A running thread still uses m_report, which is cleared further down, so a second start is
    // ignored.
    if (m_thread.IsRunning())
        return;
    CAppData* data = GetAppData();
    const bool templateTheme = data->GetThemeMode() == 1;
    m_files.clear();
    const std::string thumbnail = MakeUploadThumbnail();
    if (!thumbnail.empty())
        m_files.push_back(thumbnail);
    if (templateTheme) {
        if (wxWindow* parent = GetParent()) {
            // ProcessEvent runs the parent's handler before it returns, so its work is over when
            // upload.zip is listed and measured below. A posted message would be handled too late.
            ViMessageEvent zip(WM_MAKE_UPLOAD_ZIP, 0, 0);
            parent->GetEventHandler()->ProcessEvent(zip);
        }
        m_files.push_back(data->GetTempFolder() + "upload.zip");
    } else {
        m_files.push_back(data->GetOutputFolder() + data->GetSwfName());
    }

    std::vector<std::string> unreadable;
    m_total = SumUploadSizes(m_files, &unreadable);
    // An unreadable file is reported but does not end the run by itself; the total decides that.
    for (const std::string& path : unreadable)
        GetUIServices().MessageBox(FormatTranslatedText("Cannot open file %s.", path.c_str()), TranslateWord("Upload"),
                                   UIServices::OK | UIServices::ICONERROR);
    if (m_total == 0) {
        GetUIServices().MessageBox(TranslateWord("No file contents to be sent"), TranslateWord("Upload"),
                                   UIServices::OK | UIServices::ICONWARNING);
        PostToParent(WM_UPLOAD_ABORTED); // leaves the run dialog closable
        return;
    }
    // A total exactly at the limit still passes.
    if (m_total > kUploadSizeLimit) {
        GetUIServices().MessageBox(FormatLangString(57500, 10.0), "Upload", UIServices::OK | UIServices::ICONWARNING);
        PostToParent(WM_UPLOAD_ABORTED);
        return;
    }

    // An album of 500 bytes gives Kb 0, and the range becomes 1 instead of an empty one.
    m_overall->SetRange(std::max(1, Kb(m_total)));
    m_overall->SetValue(0);
    m_link->SetColors(wxColour(0x00, 0x66, 0xCC), wxColour(0x00, 0x66, 0xCC),
                      wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    m_startButton->Hide();
    Layout();

    AlbumUploadRequest request;
    request.serviceUrl = GetAlbumServiceUrl();
    data->GetAlbumLogin(request.user, request.password);
    // Chosen by the same flag as the file above: the zip goes to one service path, the Flash file
    // to the other. Change both together.
    request.objectPath = templateTheme ? "/services/uploadNew.php" : "/services/upload.php";
    request.files = m_files;
    request.totalBytes = m_total;
    // Fills title, description and tag by reference and returns the privacy setting.
    request.privacy = data->GetAlbumInfo(request.title, request.description, request.tag);
    request.logPath = data->GetUploadLogPath();
    request.openPageLink = data->GetOpenMoravel() != 0;
    m_report.Clear();
    // With no thread running, nothing else would report the end, so the page posts it here.
    if (!m_thread.Start(request, this, m_notify.get(), &m_report))
        PostToParent(WM_UPLOAD_FINISHED);
}

void CDlgAlbumUpload::ShowErrors()
{
    ShowJobErrors(m_report, TranslateWord("Upload Failed"));
    // Emptied so that a second call does not show the same errors again.
    m_report.Clear();
}

void CDlgAlbumUpload::ClearTexts()
{
    m_log->SetLabel(wxString());
    m_status->SetLabel(wxString());
    m_link->SetLabel(wxString());
}

void CDlgAlbumUpload::Stop()
{
    m_thread.Stop();
}

wxString CDlgAlbumUpload::GetStatusText() const
{
    return m_status->GetLabel();
}

wxString CDlgAlbumUpload::GetLogText() const
{
    return m_log->GetLabel();
}

void CDlgAlbumUpload::SetStatus(const std::string& text)
{
    // wx controls may be touched on the GUI thread only, and CallAfter runs the lambda there. The
    // text is captured by value because the caller's string may be gone by then.
    CallAfter([this, text] { m_status->SetLabel(ToWx(text)); });
}

void CDlgAlbumUpload::SetLogText(const std::string& text)
{
    CallAfter([this, text] { m_log->SetLabel(ToWx(text)); });
}

void CDlgAlbumUpload::SetProgress(long long sentBytes, long long fileBytes, long long fileLength,
                                  const std::string& timeText)
{
    CallAfter([this, sentBytes, fileBytes, fileLength, timeText] {
        // Values are capped at the range, since a gauge must not be set beyond it. The file bar's
        // range is set before its value because the cap reads it: 5120 of 10240 bytes gives 5 of
        // 10. An empty timeText leaves the last time on show.
        m_overall->SetValue(std::min(m_overall->GetRange(), Kb(sentBytes)));
        m_file->SetRange(std::max(1, Kb(fileLength)));
        m_file->SetValue(std::min(m_file->GetRange(), Kb(fileBytes)));
        if (!timeText.empty())
            m_time->SetLabel(ToWx(timeText));
    });
}

void CDlgAlbumUpload::HideProgress()
{
    CallAfter([this] {
        m_overall->Hide();
        m_log->Hide();
        Layout();
    });
}

void CDlgAlbumUpload::ShowAlbumLink(const std::string& linkText, const std::string& url)
{
    // The final state of the page: the bar and the log text make way for the link and the log
    // button, both hidden since the constructor. Layout closes the gaps.
    CallAfter([this, linkText, url] {
        m_overall->Hide();
        m_log->Hide();
        m_viewLog->Show();
        m_link->SetLabel(ToWx(linkText));
        m_link->SetURL(url);
        m_link->Show();
        Layout();
    });
}
