/*
 * Shows transitions as cards and lets the user drag one onto the storyboard. BeginTransitionDrag
 * builds a popup picture and captures the mouse, DragMoveTo moves the popup and tells the editor
 * where the pointer is, and DragDropAt ends the drag and hands the drop to the editor. The
 * storyboard and the editor are looked up by registered name on each step, so no pointer to them
 * is kept between steps. The popup is only hidden when a drag ends, and the next drag or the
 * destructor destroys it.
 */
#include "ui/controls/TransitionListCtrl.h"

#include "app/core/UIDataManager.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/controls/ControlResources.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/popupwin.h>
#include <wx/settings.h>

namespace {

const wxPoint kHotSpot(8, 8);

wxWindow* Registered(const char* name)
{
    // The cast is not checked at run time, so the name must be registered for a wxWindow; callers
    // test the result for null.
    return static_cast<wxWindow*>(GetUIDataManager()->LookupWindow(name));
}

} // namespace

CTransitionListCtrl::CTransitionListCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

CTransitionListCtrl::~CTransitionListCtrl()
{
    if (m_dragImage)
        m_dragImage->Destroy();
}

bool CTransitionListCtrl::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!CCardGridCtrl::Create(parent, id, pos, size, style | wxLC_SINGLE_SEL))
        return false;
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    SetCardSize(wxSize(kCellWidth, 120));
    Bind(wxEVT_LIST_BEGIN_DRAG, &CTransitionListCtrl::OnBeginDrag, this);
    Bind(wxEVT_MOTION, &CTransitionListCtrl::OnDragMotion, this);
    Bind(wxEVT_LEFT_UP, &CTransitionListCtrl::OnDragUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CTransitionListCtrl::OnCaptureLost, this);
    return true;
}

void CTransitionListCtrl::SetTransitionIcon(int index, const wxBitmap& icon)
{
    if (index < 0)
        return;
    if (index >= static_cast<int>(m_icons.size()))
        m_icons.resize(index + 1);
    m_icons[index] = icon;
    RefreshItem(index);
}

// Paints a card off screen in layers: window colour, image 1 of the list as the backdrop, the icon
// scaled to 106 by 80, then the caption. Layers without a usable bitmap are skipped, and an index
// out of range gives an invalid bitmap.
wxBitmap CTransitionListCtrl::CreateDragBitmap(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return wxBitmap();
    const wxSize size = GetCardSize();
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    const std::vector<wxBitmap>& images = GetImages();
    if (images.size() > 1 && images[1].IsOk())
        dc.DrawBitmap(images[1], 0, 0, true);
    wxBitmap icon = index < static_cast<int>(m_icons.size()) ? m_icons[index] : wxBitmap();
    if (!icon.IsOk()) {
        const int image = GetItemImage(index);
        if (image >= 0 && image < static_cast<int>(images.size()))
            icon = images[image];
    }
    if (icon.IsOk()) {
        wxImage scaled = icon.ConvertToImage();
        scaled.Rescale(106, 80, wxIMAGE_QUALITY_HIGH);
        dc.DrawBitmap(wxBitmap(scaled), 2, 2, true);
    }
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    // Corners are inclusive, so the caption runs from just under the cell to row 119, the last of
    // the 120 set in Create.
    const wxRect caption(wxPoint(0, kCellHeight), wxPoint(kCellWidth - 1, 119));
    const wxString text = wxControl::Ellipsize(ToWx(GetItemText(index)), dc, wxELLIPSIZE_END, caption.width);
    dc.DrawLabel(text, caption, wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
    // The bitmap must be released from the DC before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

void CTransitionListCtrl::OnBeginDrag(wxListEvent& event)
{
    BeginTransitionDrag(static_cast<int>(event.GetIndex()), ClientToScreen(event.GetPoint()));
}

// An invalid index still starts a drag, only without a picture. The popup of the previous drag is
// replaced, since its paint handler holds that drag's bitmap.
void CTransitionListCtrl::BeginTransitionDrag(int index, const wxPoint& screenPoint)
{
    if (m_dragImage) {
        m_dragImage->Destroy();
        m_dragImage = nullptr;
    }
    m_dragItem = index;
    const wxBitmap picture = CreateDragBitmap(index);
    if (picture.IsOk()) {
        m_dragImage = new wxPopupWindow(this, wxBORDER_SIMPLE);
        m_dragImage->SetClientSize(picture.GetSize());
        m_dragImage->SetBackgroundStyle(wxBG_STYLE_PAINT);
        // The handler owns its copy of the bitmap and the popup pointer, so it depends neither on
        // this function's locals nor on m_dragImage changing later.
        m_dragImage->Bind(wxEVT_PAINT, [popup = m_dragImage, picture](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(popup);
            dc.DrawBitmap(picture, 0, 0);
        });
        // The hot spot keeps the pointer 8 pixels inside the picture: at (300, 200) the popup goes
        // to (292, 192).
        m_dragImage->Move(screenPoint - kHotSpot);
        m_dragImage->Show();
    }
    m_dragging = true;
    m_overWindow = nullptr;
    // With the capture, motion and release reach this control even while the pointer is over the
    // storyboard.
    if (!HasCapture())
        CaptureMouse();
}

// Climbs from the window under the pointer, so a child of the storyboard counts as well. The climb
// stops at a top-level window, as going on would lead from a dialog to its owner. *editor is
// filled in even when the result is false.
bool CTransitionListCtrl::FindStoryboardAt(const wxPoint& screenPoint, wxWindow** editor) const
{
    wxWindow* storyboard = Registered("CTimelineListCtrl");
    *editor = Registered("CDlgEditor");
    if (!storyboard || !*editor)
        return false;
    for (wxWindow* w = wxFindWindowAtPoint(screenPoint); w; w = w->GetParent()) {
        if (w == storyboard)
            return true;
        if (w->IsTopLevel())
            break;
    }
    return false;
}

void CTransitionListCtrl::DragMoveTo(const wxPoint& screenPoint)
{
    if (m_dragImage) {
        m_dragImage->Move(screenPoint - kHotSpot);
        m_dragImage->Hide(); // so that the window under the pointer is found, not the picture
    }
    wxWindow* editor = nullptr;
    if (FindStoryboardAt(screenPoint, &editor)) {
        // wxQueueEvent takes ownership of the event and delivers it later from the event loop. The
        // screen x travels unsigned, so the receiver has to convert it back to signed for a
        // negative position.
        wxQueueEvent(editor, new ViMessageEvent(WM_TIMELINE_DRAG_OVER, static_cast<std::uintptr_t>(screenPoint.x),
                                                static_cast<std::intptr_t>(screenPoint.y)));
        SetCursor(GetDropCursor());
    } else {
        SetCursor(wxNullCursor);
    }
    m_overWindow = wxFindWindowAtPoint(screenPoint);
    if (m_dragImage)
        m_dragImage->Show();
}

// Capture, flag and picture are cleared before DropTransition runs, so the drag is already over
// whatever the target does. The picture must also be hidden before the lookup, or it would be the
// window found under the pointer.
void CTransitionListCtrl::DragDropAt(const wxPoint& screenPoint)
{
    if (HasCapture())
        ReleaseMouse();
    m_dragging = false;
    if (m_dragImage)
        m_dragImage->Hide();
    SetCursor(wxNullCursor);
    wxWindow* editor = nullptr;
    if (FindStoryboardAt(screenPoint, &editor)) {
        if (auto* target = dynamic_cast<TransitionDropTarget*>(editor))
            target->DropTransition(screenPoint);
    }
    m_overWindow = nullptr;
}

void CTransitionListCtrl::OnDragMotion(wxMouseEvent& event)
{
    if (m_dragging)
        DragMoveTo(ClientToScreen(event.GetPosition()));
    event.Skip();
}

void CTransitionListCtrl::OnDragUp(wxMouseEvent& event)
{
    if (m_dragging)
        DragDropAt(ClientToScreen(event.GetPosition()));
    event.Skip();
}

void CTransitionListCtrl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the mouse: the drag ends without a drop.
    m_dragging = false;
    // No ReleaseMouse here, because the capture is already gone.
    if (m_dragImage)
        m_dragImage->Hide();
    SetCursor(wxNullCursor);
}
