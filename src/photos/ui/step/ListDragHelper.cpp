/*
 * Runs a drag of selected cards from a card-grid list to one of a set of target windows. BeginDrag
 * puts up a pop-up picture and captures the mouse for the owner; each DragMove then moves the
 * picture, picks the cursor and updates the drop highlight. Drop makes one last move that clears
 * the highlight, releases the mouse and reports the target under the pointer. The window and item
 * last hovered are kept between moves, so a highlight changes only when one of them does.
 */
#include "photos/ui/step/ListDragHelper.h"

#include "ui/controls/CardGridCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/popupwin.h>
#include <wx/region.h>

#include <algorithm>

int CListDragHelper::BeginDrag(const ListDragConfig& config, const wxPoint& actionPoint,
                               const std::vector<wxWindow*>& targets)
{
    // Stored before the check, because IsEnabled reads the stored configuration.
    m_config = config;
    if (!IsEnabled() || !config.source || config.source->GetSelectedCount() == 0)
        return 0;
    DeletePicture();
    m_targets = targets;
    wxPoint topLeft;
    const wxBitmap picture = config.picture ? config.picture(m_config, topLeft) : wxBitmap();
    if (!picture.IsOk())
        return 0;
    m_source = config.source;
    m_hovered = config.source;
    m_highlighted = -1;
    // The pointer's offset inside the picture, kept for the whole drag. With the action at (50,
    // 40) and the picture's corner at (30, 10) it is (20, 30), so a pointer at screen (500, 300)
    // puts the picture at (480, 270).
    m_hotSpot = actionPoint - topLeft;

    // The picture is a borderless pop-up shaped by its green pixels, so only the cards show.
    m_picture = new wxPopupWindow(m_owner ? m_owner : m_source, wxBORDER_NONE | wxFRAME_SHAPED);
    m_picture->SetClientSize(picture.GetSize());
    m_picture->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The handler holds its own wxBitmap, since the local one is gone by the time the pop-up
    // paints.
    m_picture->Bind(wxEVT_PAINT, [popup = m_picture, picture](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(popup);
        dc.DrawBitmap(picture, 0, 0);
    });
    m_picture->SetShape(wxRegion(picture, wxColour(0, 255, 0)));
    m_picture->Move(m_source->ClientToScreen(actionPoint) - m_hotSpot);
    m_picture->Show();
    // With the capture the owner still gets mouse moves and the release when the pointer is
    // outside it.
    if (m_owner && !m_owner->HasCapture())
        m_owner->CaptureMouse();
    return 1;
}

bool CListDragHelper::IsTarget(wxWindow* window) const
{
    return window && std::find(m_targets.begin(), m_targets.end(), window) != m_targets.end();
}

wxWindow* CListDragHelper::WindowAt(const wxPoint& screenPoint) const
{
    wxWindow* found = wxFindWindowAtPoint(screenPoint);
    // A child of a list (or of a target) counts as the list itself.
    for (wxWindow* w = found; w; w = w->GetParent()) {
        if (IsTarget(w) || dynamic_cast<CCardGridCtrl*>(w))
            return w;
        // The climb ends at the top-level window, so a dialog's parent window is not taken for
        // what is under the pointer.
        if (w->IsTopLevel())
            break;
    }
    return found;
}

void CListDragHelper::DragMove(bool ctrlDown, int x, int y)
{
    Move(ctrlDown, wxPoint(x, y), false);
}

// Shared by DragMove and Drop. With final set it clears the highlight and leaves the picture
// hidden.
void CListDragHelper::Move(bool ctrlDown, const wxPoint& ownerPoint, bool final)
{
    if (!IsEnabled() || !IsDragging() || !m_owner)
        return;
    const wxPoint screen = m_owner->ClientToScreen(ownerPoint);
    m_picture->Move(screen - m_hotSpot);
    m_picture->Hide(); // so the window under the pointer is found, not the picture

    wxWindow* under = WindowAt(screen);
    const bool overTarget = IsTarget(under);
    m_owner->SetCursor(overTarget ? (ctrlDown ? m_copy : m_arrow) : m_no);

    if (under != m_hovered) {
        if (auto* old = dynamic_cast<CCardGridCtrl*>(m_hovered)) {
            old->SetDropHighlight(-1);
            old->Update();
        }
        // Forgotten along with the old window: otherwise item 3 of the new list would look
        // unchanged after item 3 of the old one and get no highlight.
        m_highlighted = -1;
    }
    m_hovered = under;
    if (auto* list = dynamic_cast<CCardGridCtrl*>(m_hovered)) {
        const int hit = list->HitTest(list->ScreenToClient(screen));
        if (final) {
            list->SetDropHighlight(-1);
            m_highlighted = -1;
        } else if (hit != m_highlighted) {
            // Records the item hit even where no highlight is allowed, so GetHighlightedItem can
            // name an item that is not drawn as highlighted.
            m_highlighted = hit;
            const bool allowed = overTarget && hit >= 0 && (list != m_source || m_config.sourceHighlights);
            list->SetDropHighlight(allowed ? hit : -1);
        }
        // Repaints now, while the picture is still hidden.
        list->Update();
    }
    if (!final)
        m_picture->Show();
}

// The source and target pointers may be null, and are written only when the drop lands on a
// target. The state is reset either way.
bool CListDragHelper::Drop(bool ctrlDown, int x, int y, wxWindow** source, wxWindow** target)
{
    if (!IsEnabled())
        return false;
    bool dropped = false;
    if (IsDragging()) {
        Move(ctrlDown, wxPoint(x, y), true);
        if (m_owner && m_owner->HasCapture())
            m_owner->ReleaseMouse();
        if (m_owner)
            m_owner->SetCursor(wxNullCursor);
        DeletePicture();
        wxWindow* under = WindowAt(m_owner->ClientToScreen(wxPoint(x, y)));
        if (IsTarget(under)) {
            if (source)
                *source = m_source;
            if (target)
                *target = under;
            dropped = true;
        }
    }
    DeletePicture();
    m_source = nullptr;
    m_hovered = nullptr;
    m_highlighted = -1;
    return dropped;
}
