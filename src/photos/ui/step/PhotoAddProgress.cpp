#include "photos/ui/step/PhotoAddProgress.h"

#include "app/core/Localisation.h"
#include "platform/core/UIServices.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <gtk/gtk.h>

#include <thread>

namespace {

// Work between two rounds of event handling: short enough that a click is answered well
// within 200 ms, long enough that the handling costs little of the add.
int g_sliceMs = 30;
int g_showDelayMs = 1000;
CPhotoAddProgress* g_running = nullptr;

std::string ProgressText(std::size_t done, std::size_t total)
{
    return FormatTranslatedText("Adding photo %d of %d...", static_cast<int>(std::min(done + 1, total)),
                                static_cast<int>(total));
}

} // namespace

CPhotoAddProgress* CPhotoAddProgress::GetRunning()
{
    return g_running;
}

void CPhotoAddProgress::SetTimings(int showDelayMs, int sliceMs)
{
    g_showDelayMs = showDelayMs;
    g_sliceMs = sliceMs;
}

CPhotoAddProgress::CPhotoAddProgress(wxWindow* parent, std::size_t total)
    : m_parent(parent ? wxGetTopLevelParent(parent) : nullptr), m_total(total), m_outer(g_running == nullptr)
{
    if (!m_outer)
        return;
    g_running = this;
    GetUIServices().BeginBusyCursor();
    // Input to every window goes to this invisible one until the progress window takes the
    // grab over: the windows still repaint, but no click starts a command under the add.
    m_grab = gtk_invisible_new();
    g_object_ref_sink(m_grab);
    gtk_widget_show(m_grab);
    gtk_grab_add(m_grab);
}

CPhotoAddProgress::~CPhotoAddProgress()
{
    if (!m_outer)
        return;
    if (m_grab) {
        gtk_grab_remove(m_grab);
        gtk_widget_destroy(m_grab);
        g_object_unref(m_grab);
    }
    if (m_window) {
        // Hiding ends its modal grab at once; the window itself goes when events are next handled.
        m_window->Hide();
        m_window->Destroy();
    }
    if (!m_shown)
        GetUIServices().EndBusyCursor();
    g_running = nullptr;
}

bool CPhotoAddProgress::Advance(std::size_t done)
{
    m_done = done;
    if (!m_outer || m_cancelled)
        return !m_cancelled;
    const auto now = Clock::now();
    if (now - m_sliceStart < std::chrono::milliseconds(g_sliceMs))
        return true;
    if (!m_shown && now - m_start >= std::chrono::milliseconds(g_showDelayMs) && !NearlyDone(now))
        ShowWindow();
    else if (m_shown)
        UpdateWindow();
    HandlePending();
    return !m_cancelled;
}

bool CPhotoAddProgress::NearlyDone(Clock::time_point now) const
{
    // At the pace so far the rest takes less than half a second: a window that would only
    // flash is left out.
    if (m_done == 0 || g_showDelayMs == 0)
        return false;
    const auto elapsed = now - m_start;
    const auto rest = elapsed * static_cast<long>(m_total - std::min(m_done, m_total)) / static_cast<long>(m_done);
    return rest < std::chrono::milliseconds(500);
}

bool CPhotoAddProgress::Wait()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return Advance(m_done);
}

void CPhotoAddProgress::HandlePending()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop && !loop->IsYielding())
        loop->YieldFor(wxEVT_CATEGORY_ALL);
    m_sliceStart = Clock::now();
}

void CPhotoAddProgress::ShowWindow()
{
    m_window = new wxDialog(m_parent, wxID_ANY, wxString::FromUTF8(TranslateWord("Adding Photos")), wxDefaultPosition,
                            wxDefaultSize, wxCAPTION);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_text = new wxStaticText(m_window, wxID_ANY, wxString::FromUTF8(ProgressText(m_done, m_total)));
    sizer->Add(m_text, 0, wxALL | wxEXPAND, 12);
    m_bar = new wxGauge(m_window, wxID_ANY, static_cast<int>(std::max<std::size_t>(m_total, 1)), wxDefaultPosition,
                        wxSize(360, -1));
    m_bar->SetValue(static_cast<int>(std::min(m_done, m_total)));
    sizer->Add(m_bar, 0, wxLEFT | wxRIGHT | wxEXPAND, 12);
    auto* cancel = new wxButton(m_window, wxID_CANCEL, wxString::FromUTF8(TranslateWord("&Cancel")));
    sizer->Add(cancel, 0, wxALL | wxALIGN_RIGHT, 12);
    m_window->SetSizerAndFit(sizer);
    // The button and Escape (which the dialog turns into the button) stop the add; so does the
    // window's close box.
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_cancelled = true; });
    m_window->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        m_cancelled = true;
        event.Veto();
    });
    m_window->CentreOnParent();
    GtkWidget* widget = m_window->GetHandle();
    gtk_window_set_modal(GTK_WINDOW(widget), TRUE);
    m_window->Show();
    cancel->SetFocus();
    gtk_grab_remove(m_grab);
    gtk_widget_destroy(m_grab);
    g_object_unref(m_grab);
    m_grab = nullptr;
    m_shown = true;
    // The window shows where the time goes; the busy pointer would only hide its button.
    GetUIServices().EndBusyCursor();
}

void CPhotoAddProgress::UpdateWindow()
{
    m_bar->SetValue(static_cast<int>(std::min(m_done, m_total)));
    m_text->SetLabel(wxString::FromUTF8(ProgressText(m_done, m_total)));
}
