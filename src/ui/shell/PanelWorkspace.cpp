/*
 * Holds the three step pages on top of each other and shows one at a time. The photo page is made
 * with the panel; the publish and theme pages are made together by MakeLaterPages, on the first
 * request for either or on a missed window lookup. A handler shared by all workspaces runs before
 * the photo or publish step is shown.
 */
#include "ui/shell/PanelWorkspace.h"

#include "ui/shell/PageFactory.h"
#include "ui/shell/UIRegistry.h"

#include "app/core/AppData.h"
#include "platform/core/StartupTrace.h"

#include <wx/dcclient.h>
#include <wx/weakref.h>

namespace {

std::function<void()>& LeaveThemeHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void CPanelWorkspace::SetLeaveThemeStepHandler(std::function<void()> handler)
{
    // An empty function removes the handler; the callers test for that.
    LeaveThemeHandler() = std::move(handler);
}

CPanelWorkspace::CPanelWorkspace(wxWindow* parent, int id)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, parent->GetClientSize(), wxBORDER_NONE | wxTAB_TRAVERSAL);
    RegisterUIWindow("CPanelWorkspace", this);
    m_photo = CreateStepPage("CDialogStepPhoto");
    // The other steps' pages are not needed to show the window: whoever looks for one of their
    // windows first gets them made.
    SetUIWindowMissHandler([workspace = wxWeakRef<CPanelWorkspace>(this)] {
        if (workspace)
            workspace->MakeLaterPages();
    });
    Bind(wxEVT_SIZE, &CPanelWorkspace::OnSize, this);
    Bind(wxEVT_PAINT, &CPanelWorkspace::OnPaint, this);
    ShowPhotoStep();
}

void CPanelWorkspace::MakeLaterPages()
{
    if (m_theme)
        return;
    CAppData* data = GetAppData();
    // Building pages may touch the project, so its modified state is put back afterwards;
    // otherwise the user could be asked to save changes never made.
    const int modified = data->IsModified();
    m_publish = CreateStepPage("CDialogStepPublish");
    m_theme = CreateStepPage("CDialogStepThemeContainer");
    RegisterUIWindow("CDialogStepThemeContainer", m_theme);
    data->SetModified(modified);
    TraceStartup("publish and theme pages made");
}

CPanelWorkspace::~CPanelWorkspace() = default;

wxWindow* CPanelWorkspace::CreateStepPage(const char* className)
{
    wxWindow* page = CreatePage(className, this);
    if (!page) {
        // The step's own subsystem is not part of this build: an empty page stands in.
        page = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, className);
        page->SetBackgroundColour(wxColour(236, 241, 248));
        RegisterUIWindow(className, page);
    }
    // The page gets its size here because OnSize only reaches pages that exist when the panel is
    // resized.
    page->SetSize(GetClientSize());
    page->Hide();
    return page;
}

void CPanelWorkspace::ShowOnly(wxWindow* page)
{
    // The other pages are hidden before the wanted one is shown. Pages not made yet are skipped,
    // but the wanted page itself must not be null.
    for (wxWindow* each : {m_photo, m_publish, m_theme})
        if (each && each != page)
            each->Hide();
    page->Show();
}

void CPanelWorkspace::ShowPhotoStep()
{
    // The handler runs while the old page is still visible. It also runs when the constructor
    // shows the photo step, before a theme page exists, and when the theme step was not the
    // current one.
    if (LeaveThemeHandler())
        LeaveThemeHandler()();
    m_current = kPhotoStep;
    ShowOnly(m_photo);
}

void CPanelWorkspace::ShowThemeStep()
{
    // The pages must exist before ShowOnly, which uses the pointer without a test.
    MakeLaterPages();
    m_current = kThemeStep;
    ShowOnly(m_theme);
}

void CPanelWorkspace::ShowPublishStep()
{
    MakeLaterPages();
    if (LeaveThemeHandler())
        LeaveThemeHandler()();
    m_current = kPublishStep;
    ShowOnly(m_publish);
}

wxWindow* CPanelWorkspace::GetStepPage(Step step)
{
    // Asking for the photo page does not cause the other two to be built.
    if (step != kPhotoStep)
        MakeLaterPages();
    switch (step) {
    case kPhotoStep: return m_photo;
    case kThemeStep: return m_theme;
    case kPublishStep: return m_publish;
    }
    return nullptr;
}

void CPanelWorkspace::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize size = GetClientSize();
    for (wxWindow* page : {m_photo, m_publish, m_theme})
        if (page)
            page->SetSize(0, 0, size.x, size.y);
}

void CPanelWorkspace::OnPaint(wxPaintEvent&)
{
    // The pages cover the whole area; the loud red makes any gap they leave plain to see.
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(wxColour(255, 0, 0)));
    dc.Clear();
}
