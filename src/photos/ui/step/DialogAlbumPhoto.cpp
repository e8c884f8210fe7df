/*
 * Puts a CDlgEditor child on a panel and runs the page's layout map over it, once when built and
 * again on every resize.
 */
#include "photos/ui/step/DialogAlbumPhoto.h"

#include "photos/ui/step/DlgEditor.h"
#include "platform/wx/WxIds.h"
#include "ui/layout/LayoutMaps.h"
#include "ui/shell/UIRegistry.h"
#include "ui/controls/WindowLayoutHost.h"

CDialogAlbumPhoto::CDialogAlbumPhoto(wxWindow* parent, int id) : m_layout(MakePageLayoutMap(kDialogId))
{
    Create(parent, wxids::ToWx(id), wxDefaultPosition, parent ? parent->GetClientSize() : wxDefaultSize,
           wxBORDER_NONE | wxTAB_TRAVERSAL);
    SetBackgroundColour(wxColour(0, 0, 240));
    RegisterUIWindow("CDialogAlbumPhoto", this);
    m_editor = new CDlgEditor(this, CDlgEditor::kDialogId);
    m_editor->Show();
    CWindowLayoutHost::LayoutPage(m_layout, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        CWindowLayoutHost::LayoutPage(m_layout, this);
        // Skipped so that the panel's default size handling still runs after the layout pass.
        event.Skip();
    });
}
