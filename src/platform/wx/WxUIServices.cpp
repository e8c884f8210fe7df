/*
 * Shows message boxes, file and folder pickers and the busy cursor through wxWidgets, and opens
 * links and files in the system's programs. A call that needs an answer builds its dialog in a
 * lambda, passes it to RunOnGuiThread and returns the local variable the lambda filled. Capturing
 * locals by reference works there because that function does not return before the lambda has
 * ended. The busy cursor takes the queue-only path instead, so its lambdas capture nothing. Texts
 * are UTF-8 outside and become wxString only at the wx call.
 */
#include "platform/wx/WxUIServices.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <condition_variable>
#include <mutex>

void RunOnGuiThread(const std::function<void()>& work)
{
    // Without an application object there is no event queue to post to, so the work then runs on
    // the calling thread.
    if (wxThread::IsMain() || !wxTheApp) {
        work();
        return;
    }
    // The queued lambda refers to these locals and to work; the wait below keeps this stack frame
    // alive until it has finished with them.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    wxTheApp->CallAfter([&] {
        work();
        // The lock is taken only after the work, and held during the notify, so the waiter cannot
        // see finished and destroy the condition variable while it is still being notified.
        std::lock_guard lock(mutex);
        finished = true;
        done.notify_one();
    });
    std::unique_lock lock(mutex);
    // The predicate covers work that ended before the wait began, as well as spurious wake-ups.
    done.wait(lock, [&] { return finished; });
}

wxWindow* WxUIServices::DialogParent()
{
    // A hidden top window is not used as parent; the dialog then opens without one.
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return top && top->IsShown() ? top : nullptr;
}

// Joins descriptions and patterns in turn: {"A", "*.a"} and {"B", "*.b"} give "A|*.a|B|*.b". An
// empty list gives "*", which matches all files.
std::string WxUIServices::BuildWildcard(const std::vector<FileFilter>& filters)
{
    std::string wildcard;
    for (const FileFilter& filter : filters) {
        if (!wildcard.empty())
            wildcard += '|';
        wildcard += filter.description + '|' + filter.patterns;
    }
    return wildcard.empty() ? std::string("*") : wildcard;
}

int WxUIServices::MessageBox(const std::string& text, const std::string& caption, unsigned style)
{
    int result = IDOK;
    RunOnGuiThread([&] {
        long wxStyle = 0;
        // The low four bits of style hold the button set and the next four the icon, so each is
        // masked out before it is compared. An unlisted button set gets a single OK.
        switch (style & 0xF) {
        case OKCANCEL:
        case RETRYCANCEL: wxStyle = wxOK | wxCANCEL; break;
        case YESNOCANCEL: wxStyle = wxYES_NO | wxCANCEL; break;
        case YESNO: wxStyle = wxYES_NO; break;
        default: wxStyle = wxOK; break;
        }
        switch (style & 0xF0) {
        case ICONERROR: wxStyle |= wxICON_ERROR; break;
        case ICONQUESTION: wxStyle |= wxICON_QUESTION; break;
        case ICONWARNING: wxStyle |= wxICON_WARNING; break;
        case ICONINFORMATION: wxStyle |= wxICON_INFORMATION; break;
        default: break;
        }
        wxMessageDialog dialog(DialogParent(), wxString::FromUTF8(text), wxString::FromUTF8(caption), wxStyle);
        // The retry box is built as OK and Cancel; its OK button gets another label here and its
        // answer becomes IDRETRY below.
        const bool retry = (style & 0xF) == RETRYCANCEL;
        if ((style & SAVECHOICES) && (style & 0xF) == YESNOCANCEL)
            dialog.SetYesNoCancelLabels(ButtonWord("&Save"), ButtonWord("Do&n't Save"), ButtonWord("&Cancel"));
        else if (retry)
            dialog.SetOKCancelLabels(ButtonWord("&Retry"), ButtonWord("&Cancel"));
        else if (m_translate) {
            // Both label sets are given, whichever buttons the box shows.
            dialog.SetYesNoCancelLabels(ButtonWord("&Yes"), ButtonWord("&No"), ButtonWord("&Cancel"));
            dialog.SetOKCancelLabels(ButtonWord("&OK"), ButtonWord("&Cancel"));
        }
        switch (dialog.ShowModal()) {
        case wxID_YES: result = IDYES; break;
        case wxID_NO: result = IDNO; break;
        case wxID_CANCEL: result = IDCANCEL; break;
        default: result = retry ? IDRETRY : IDOK; break;
        }
    });
    return result;
}

// The "&" that marks the access key is passed to the translator as part of the word.
wxString WxUIServices::ButtonWord(const char* english) const
{
    return wxString::FromUTF8(m_translate ? m_translate(english) : std::string(english));
}

std::string WxUIServices::ChooseOpenFile(const std::string& title, const std::vector<FileFilter>& filters,
                                         const std::string& initialPath)
{
    std::string chosen;
    RunOnGuiThread([&] {
        // Splits the start path into folder and file name; "/a/b.jpg" preselects "b.jpg" in "/a",
        // while "/a/" selects no name.
        wxFileName initial(wxString::FromUTF8(initialPath));
        wxFileDialog dialog(DialogParent(), wxString::FromUTF8(title), initial.GetPath(), initial.GetFullName(),
                            wxString::FromUTF8(BuildWildcard(filters)), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() == wxID_OK)
            chosen = dialog.GetPath().utf8_string();
    });
    // Still empty when the user cancelled.
    return chosen;
}

std::string WxUIServices::ChooseSaveFile(const std::string& title, const std::vector<FileFilter>& filters,
                                         const std::string& initialPath)
{
    std::string chosen;
    RunOnGuiThread([&] {
        wxFileName initial(wxString::FromUTF8(initialPath));
        // The overwrite prompt covers only the name the dialog returns; a caller that alters the
        // name afterwards has to ask again.
        wxFileDialog dialog(DialogParent(), wxString::FromUTF8(title), initial.GetPath(), initial.GetFullName(),
                            wxString::FromUTF8(BuildWildcard(filters)), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() == wxID_OK)
            chosen = dialog.GetPath().utf8_string();
    });
    return chosen;
}

std::string WxUIServices::ChooseFolder(const std::string& title, const std::string& initialPath)
{
    std::string chosen;
    RunOnGuiThread([&] {
        wxDirDialog dialog(DialogParent(), wxString::FromUTF8(title), wxString::FromUTF8(initialPath),
                           wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
        if (dialog.ShowModal() == wxID_OK) {
            chosen = dialog.GetPath().utf8_string();
            // A chosen folder ends in exactly one added slash, "/a/b" becoming "/a/b/", while "/"
            // stays as it is; an empty result still means cancelled.
            if (!chosen.empty() && chosen.back() != '/')
                chosen += '/';
        }
    });
    return chosen;
}

namespace {

// The cursor needs no answer, so a worker only queues the change instead of waiting for a GUI
// thread that may itself be waiting for that worker.
void RunSoonOnGuiThread(std::function<void()> work)
{
    if (wxThread::IsMain() || !wxTheApp)
        work();
    else
        wxTheApp->CallAfter(std::move(work));
}

} // namespace

void WxUIServices::BeginBusyCursor()
{
    RunSoonOnGuiThread([] { wxBeginBusyCursor(); });
}

void WxUIServices::EndBusyCursor()
{
    RunSoonOnGuiThread([] {
        // An end without a matching begin is ignored, since wxEndBusyCursor expects a busy cursor
        // to be active.
        if (wxIsBusy())
            wxEndBusyCursor();
    });
}

bool WxUIServices::OpenUrl(const std::string& url)
{
    bool ok = false;
    // The result says whether the launch was accepted, not whether the page was shown.
    RunOnGuiThread([&] { ok = wxLaunchDefaultBrowser(wxString::FromUTF8(url)); });
    return ok;
}

bool WxUIServices::OpenPath(const std::string& path)
{
    bool ok = false;
    RunOnGuiThread([&] { ok = wxLaunchDefaultApplication(wxString::FromUTF8(path)); });
    return ok;
}
