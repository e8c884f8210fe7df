/*
 * Draws a splitter bar and lets the user drag it along one axis. Pressing the button works out how
 * far the bar may go from the size limits of its two neighbours in the layout; moving shifts a
 * thin tracker window while the bar itself stays put. Releasing ends the drag and tells the parent
 * the distance, and it is left to the parent to act on it. Escape or a lost capture ends the drag
 * without a message.
 */
#include "ui/controls/SizerBar.h"

#include "platform/wx/WxIds.h"
#include "ui/controls/ControlResources.h"
#include "ui/controls/WindowLayoutHost.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

#include <algorithm>

CSizerBar::CSizerBar() : m_gripVertical(LoadControlBitmap(352)), m_gripHorizontal(LoadControlBitmap(351)) {}

CSizerBar::~CSizerBar()
{
    if (HasCapture())
        ReleaseMouse();
    // The tracker is a child of the bar's parent, so it would not go away together with the bar.
    if (m_trackerWindow)
        m_trackerWindow->Destroy();
}

bool CSizerBar::Create(wxWindow* parent, CLayoutManager* manager, int id, const wxRect& rect, long style)
{
    m_manager = manager;
    // The gradient and the centred grip depend on the whole size, so a resize has to repaint
    // everything.
    if (!wxWindow::Create(parent, wxids::ToWx(id), rect.GetPosition(), rect.GetSize(),
                          style | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CSizerBar::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CSizerBar::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CSizerBar::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CSizerBar::OnLeftUp, this);
    Bind(wxEVT_CHAR_HOOK, &CSizerBar::OnChar, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CSizerBar::OnCaptureLost, this);
    Bind(wxEVT_SET_CURSOR, &CSizerBar::OnSetCursor, this);
    return true;
}

int CSizerBar::SpecId() const
{
    return wxids::FromWx(GetId());
}

bool CSizerBar::IsHorizontal()
{
    // Decided once, from the first size that is not empty, and then kept: a 400 x 6 bar is
    // horizontal and moves up and down. A square one counts as vertical.
    if (m_orientation < 0) {
        const wxSize size = GetSize();
        if (size.x <= 0 && size.y <= 0)
            return false; // not placed yet: decide later
        m_orientation = size.x > size.y ? 1 : 0;
    }
    return m_orientation == 1;
}

void CSizerBar::OnSetCursor(wxSetCursorEvent& event)
{
    event.SetCursor(wxCursor(IsHorizontal() ? wxCURSOR_SIZENS : wxCURSOR_SIZEWE));
}

void CSizerBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void CSizerBar::Draw(wxDC& dc)
{
    const wxRect client(GetClientSize());
    if (IsHorizontal()) {
        dc.SetBrush(wxBrush(wxColour(224, 234, 243)));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(client);
    } else {
        dc.GradientFillLinear(client, wxColour(247, 250, 251), wxColour(224, 234, 243), wxSOUTH);
    }
    const wxBitmap& grip = IsHorizontal() ? m_gripHorizontal : m_gripVertical;
    if (grip.IsOk())
        dc.DrawBitmap(grip, (client.width - grip.GetWidth()) / 2, (client.height - grip.GetHeight()) / 2, true);
}

// Limits the pointer to m_limit and zeroes the axis the bar does not move on. When the neighbours'
// limits contradict each other, the std::max keeps std::clamp's range valid and the bar is held at
// the left or top limit. It reads m_orientation directly, so IsHorizontal must have run, as
// OnLeftDown sees to.
wxPoint CSizerBar::ClampToAxis(wxPoint point) const
{
    point.x = std::clamp(point.x, m_limit.left, std::max(m_limit.left, m_limit.right));
    point.y = std::clamp(point.y, m_limit.top, std::max(m_limit.top, m_limit.bottom));
    if (m_orientation == 1)
        point.x = 0;
    else
        point.y = 0;
    return point;
}

void CSizerBar::OnLeftDown(wxMouseEvent& event)
{
    const wxPoint p = event.GetPosition();
    m_dragging = true;
    // Zero on the fixed axis, as in ClampToAxis, so that differences between points are zero
    // there.
    m_start = IsHorizontal() ? wxPoint(0, p.y) : wxPoint(p.x, 0);
    m_last = m_start;
    m_tracker = GetScreenRect();
    DrawTracker(m_tracker);
    CaptureMouse();
    // Remembered before the bar takes the focus, which it needs to receive Escape; the end of the
    // drag gives it back.
    m_focusBefore = wxWindow::FindFocus();
    SetFocus();

    // The bar may move as far as the minimum and maximum sizes of its two neighbours allow.
    LayoutBox limit{-0x7FFF, -0x7FFF, 0x7FFF, 0x7FFF};
    // Without a manager, or without a neighbour on both sides, the wide default limits stay in
    // force.
    if (m_manager) {
        LayoutRect* entry = m_manager->FindEntry(static_cast<std::uint32_t>(SpecId()));
        if (entry && entry->prev && entry->next) {
            CWindowLayoutHost host(GetParent());
            LayoutSizeInfo before;
            LayoutSizeInfo after;
            m_manager->GetEntrySizeInfo(before, entry->prev, host);
            m_manager->GetEntrySizeInfo(after, entry->next, host);
            const LayoutBox& P = entry->prev->rect;
            const LayoutBox& N = entry->next->rect;
            // The bar may neither shrink the one neighbour below its minimum nor stretch the other
            // past its maximum. With P.left = 0 and widths of 50 to 300 before, N.right = 500 and
            // 100 to 400 after, left is max(50, 100) = 100 and right is min(300, 400) = 300.
            const int left = std::max(P.left + before.minWidth, N.right - after.maxWidth);
            const int top = std::max(P.top + before.minHeight, N.bottom - after.maxHeight);
            const int right = std::min(P.left + before.maxWidth, N.right - after.minWidth);
            const int bottom = std::min(P.top + before.maxHeight, N.bottom - after.minHeight);
            // Into the bar's client coordinates, then into the range of pointer positions that
            // keeps the whole bar inside.
            const wxPoint origin = GetPosition();
            const int barW = m_tracker.width;
            const int barH = m_tracker.height;
            // For those bounds, a bar 6 wide at x = 200 gripped at p.x = 2 gets pointer limits of
            // -98 and 96. They move it by -100 to x = 100, or by 94 to x = 294, where its right
            // edge meets 300.
            limit = {left - origin.x + p.x, top - origin.y + p.y, right - origin.x - (barW - p.x),
                     bottom - origin.y - (barH - p.y)};
        }
    }
    m_limit = limit;
}

void CSizerBar::OnMotion(wxMouseEvent& event)
{
    if (!m_dragging) {
        event.Skip();
        return;
    }
    const wxPoint point = ClampToAxis(event.GetPosition());
    // Moved by the step between two clamped points, so the tracker stops at the limit even when
    // the pointer runs on.
    m_tracker.Offset(point - m_last);
    DrawTracker(m_tracker);
    m_last = point;
}

void CSizerBar::OnLeftUp(wxMouseEvent& event)
{
    if (!m_dragging) {
        event.Skip();
        return;
    }
    const wxPoint point = ClampToAxis(event.GetPosition());
    const int dx = point.x - m_start.x;
    const int dy = point.y - m_start.y;
    // Ended before the parent is told, so that the tracker is hidden and the focus restored by the
    // time it lays out its windows.
    EndDrag();
    // The parent hears of every finished drag, a move of nothing included.
    if (auto* handler = dynamic_cast<LayoutMessageHandler*>(GetParent())) {
        LayoutNotify notify;
        notify.id = static_cast<std::uint32_t>(SpecId());
        notify.code = LAYOUT_SPLITTER_MOVED;
        notify.move.dx = dx;
        notify.move.dy = dy;
        handler->OnLayoutMessage(notify.id, notify);
    }
}

void CSizerBar::OnChar(wxKeyEvent& event)
{
    if (m_dragging && event.GetKeyCode() == WXK_ESCAPE) {
        // Cancels the drag: the parent hears nothing, so the layout stays as it was.
        EndDrag();
        return;
    }
    event.Skip();
}

void CSizerBar::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    if (m_dragging) {
        // Same steps as EndDrag except for releasing the mouse, which this window no longer holds.
        m_dragging = false;
        EraseTracker();
        if (m_focusBefore && m_focusBefore != this)
            m_focusBefore->SetFocus();
        m_focusBefore = nullptr;
    }
}

void CSizerBar::EndDrag()
{
    m_dragging = false;
    EraseTracker();
    if (HasCapture())
        ReleaseMouse();
    if (m_focusBefore && m_focusBefore != this)
        m_focusBefore->SetFocus();
    m_focusBefore = nullptr;
}

void CSizerBar::DrawTracker(const wxRect& screenRect)
{
    // A thin window over the parent stands in for the inverted tracker line.
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // Made at the first drag and then only hidden and shown again.
    if (!m_trackerWindow) {
        m_trackerWindow = new wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
        m_trackerWindow->SetBackgroundColour(wxColour(120, 148, 186));
        // Disabled, so that it takes no mouse input or focus from the bar.
        m_trackerWindow->Enable(false);
    }
    // The tracker rectangle is kept in screen coordinates, but a child window is placed in its
    // parent's client coordinates.
    const wxPoint topLeft = parent->ScreenToClient(screenRect.GetTopLeft());
    m_trackerWindow->SetSize(wxRect(topLeft, screenRect.GetSize()));
    m_trackerWindow->Show();
    m_trackerWindow->Raise();
}

void CSizerBar::EraseTracker()
{
    if (m_trackerWindow)
        m_trackerWindow->Hide();
}
