#include "ui/controls/CardGridCtrl.h"

#include "platform/wx/WxIds.h"
#include "ui/controls/ControlResources.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

CCardGridCtrl::CCardGridCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool CCardGridCtrl::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    m_single = (style & wxLC_SINGLE_SEL) != 0;
    if (!wxScrolledCanvas::Create(parent, wxids::ToWx(id), pos, size,
                                  (style & ~wxLC_SINGLE_SEL) | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
    SetScrollRate(0, 10);
    Bind(wxEVT_PAINT, &CCardGridCtrl::OnPaint, this);
    Bind(wxEVT_SIZE, &CCardGridCtrl::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CCardGridCtrl::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CCardGridCtrl::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &CCardGridCtrl::OnLeftDClick, this);
    Bind(wxEVT_RIGHT_DOWN, &CCardGridCtrl::OnRightDown, this);
    Bind(wxEVT_MOTION, &CCardGridCtrl::OnMotion, this);
    Bind(wxEVT_KEY_DOWN, &CCardGridCtrl::OnKeyDown, this);
    Bind(wxEVT_SET_FOCUS, &CCardGridCtrl::OnFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &CCardGridCtrl::OnFocusChange, this);
    return true;
}

void CCardGridCtrl::SetCardSize(const wxSize& size)
{
    m_card = size;
    UpdateVirtualSize();
}

void CCardGridCtrl::SetSpacing(const wxSize& spacing)
{
    m_spacing = spacing;
    UpdateVirtualSize();
}

void CCardGridCtrl::SetMargin(int margin)
{
    m_margin = margin;
    UpdateVirtualSize();
}

void CCardGridCtrl::SetCaptionHeight(int height)
{
    m_captionHeight = height;
    Refresh();
}

void CCardGridCtrl::SetImages(std::vector<wxBitmap> images)
{
    m_images = std::move(images);
    Refresh();
}

void CCardGridCtrl::SetImage(int imageIndex, const wxBitmap& bitmap)
{
    if (imageIndex < 0)
        return;
    if (imageIndex >= static_cast<int>(m_images.size()))
        m_images.resize(imageIndex + 1);
    m_images[imageIndex] = bitmap;
    Refresh();
}

int CCardGridCtrl::InsertItem(int index, const std::string& text, int image, std::uintptr_t data)
{
    index = std::clamp(index, 0, GetItemCount());
    m_items.insert(m_items.begin() + index, Item{text, image, data, false});
    // Indexes after the new item move up by one.
    if (m_focus >= index)
        ++m_focus;
    if (m_anchor >= index)
        ++m_anchor;
    if (m_dropHighlight >= index)
        ++m_dropHighlight;
    UpdateVirtualSize();
    return index;
}

int CCardGridCtrl::AppendItem(const std::string& text, int image, std::uintptr_t data)
{
    return InsertItem(GetItemCount(), text, image, data);
}

bool CCardGridCtrl::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    m_items.erase(m_items.begin() + index);
    auto shift = [index](int& i) {
        if (i == index)
            i = -1;
        else if (i > index)
            --i;
    };
    shift(m_focus);
    shift(m_anchor);
    shift(m_dropHighlight);
    if (m_pressItem == index)
        m_pressPending = false;
    UpdateVirtualSize();
    return true;
}

void CCardGridCtrl::DeleteAllItems()
{
    m_items.clear();
    m_focus = m_anchor = m_dropHighlight = -1;
    m_pressPending = false;
    UpdateVirtualSize();
}

std::string CCardGridCtrl::GetItemText(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index].text : std::string();
}

void CCardGridCtrl::SetItemText(int index, const std::string& text)
{
    if (index >= 0 && index < GetItemCount()) {
        m_items[index].text = text;
        RefreshItem(index);
    }
}

std::uintptr_t CCardGridCtrl::GetItemData(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index].data : 0;
}

void CCardGridCtrl::SetItemData(int index, std::uintptr_t data)
{
    if (index >= 0 && index < GetItemCount())
        m_items[index].data = data;
}

int CCardGridCtrl::GetItemImage(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index].image : -1;
}

void CCardGridCtrl::SetItemImage(int index, int image)
{
    if (index >= 0 && index < GetItemCount()) {
        m_items[index].image = image;
        RefreshItem(index);
    }
}

bool CCardGridCtrl::IsSelected(int index) const
{
    return index >= 0 && index < GetItemCount() && m_items[index].selected;
}

void CCardGridCtrl::ChangeSelection(int index, bool select)
{
    if (index < 0 || index >= GetItemCount() || m_items[index].selected == select)
        return;
    m_items[index].selected = select;
    RefreshItem(index);
    SendListEvent(select ? wxEVT_LIST_ITEM_SELECTED : wxEVT_LIST_ITEM_DESELECTED, index);
}

void CCardGridCtrl::SelectItem(int index, bool select)
{
    if (select && m_single)
        SelectOnly(index);
    else
        ChangeSelection(index, select);
}

void CCardGridCtrl::SelectOnly(int index)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (i != index)
            ChangeSelection(i, false);
    }
    ChangeSelection(index, true);
}

void CCardGridCtrl::SelectRange(int from, int to)
{
    if (from > to)
        std::swap(from, to);
    for (int i = 0; i < GetItemCount(); ++i)
        ChangeSelection(i, i >= from && i <= to);
}

void CCardGridCtrl::SelectAll()
{
    if (m_single)
        return;
    for (int i = 0; i < GetItemCount(); ++i)
        ChangeSelection(i, true);
}

void CCardGridCtrl::ClearSelection()
{
    for (int i = 0; i < GetItemCount(); ++i)
        ChangeSelection(i, false);
}

std::vector<int> CCardGridCtrl::GetSelectedItems() const
{
    std::vector<int> selected;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (m_items[i].selected)
            selected.push_back(i);
    }
    return selected;
}

int CCardGridCtrl::GetSelectedCount() const
{
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.selected; }));
}

void CCardGridCtrl::SetFocusedItem(int index)
{
    if (index < -1 || index >= GetItemCount())
        return;
    const int old = m_focus;
    m_focus = index;
    RefreshItem(old);
    RefreshItem(index);
}

void CCardGridCtrl::SetDropHighlight(int index)
{
    if (index == m_dropHighlight)
        return;
    const int old = m_dropHighlight;
    m_dropHighlight = index >= 0 && index < GetItemCount() ? index : -1;
    RefreshItem(old);
    RefreshItem(m_dropHighlight);
}

int CCardGridCtrl::GetColumnCount() const
{
    const int width = GetClientSize().x - 2 * m_margin + m_spacing.x;
    return std::max(1, width / std::max(1, m_card.x + m_spacing.x));
}

wxRect CCardGridCtrl::GetItemRect(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return wxRect();
    const int columns = GetColumnCount();
    const int x = m_margin + (index % columns) * (m_card.x + m_spacing.x);
    const int y = m_margin + (index / columns) * (m_card.y + m_spacing.y);
    return wxRect(CalcScrolledPosition(wxPoint(x, y)), m_card);
}

int CCardGridCtrl::HitTest(const wxPoint& clientPoint) const
{
    const wxPoint p = CalcUnscrolledPosition(clientPoint) - wxPoint(m_margin, m_margin);
    if (p.x < 0 || p.y < 0)
        return -1;
    const int column = p.x / (m_card.x + m_spacing.x);
    const int row = p.y / (m_card.y + m_spacing.y);
    if (column >= GetColumnCount() || p.x % (m_card.x + m_spacing.x) >= m_card.x ||
        p.y % (m_card.y + m_spacing.y) >= m_card.y)
        return -1;
    const int index = row * GetColumnCount() + column;
    return index < GetItemCount() ? index : -1;
}

void CCardGridCtrl::UpdateVirtualSize()
{
    const int columns = GetColumnCount();
    const int rows = (GetItemCount() + columns - 1) / columns;
    const int height = rows > 0 ? 2 * m_margin + rows * m_card.y + (rows - 1) * m_spacing.y : 0;
    SetVirtualSize(GetClientSize().x, height);
    Refresh();
}

void CCardGridCtrl::EnsureVisible(int index)
{
    const wxRect r = GetItemRect(index);
    if (r.IsEmpty())
        return;
    const int clientHeight = GetClientSize().y;
    int unitX = 0, unitY = 1;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    unitY = std::max(1, unitY);
    const wxPoint top = CalcUnscrolledPosition(wxPoint(0, 0));
    if (r.y < 0)
        Scroll(-1, (top.y + r.y - m_margin) / unitY);
    else if (r.GetBottom() >= clientHeight)
        Scroll(-1, (top.y + r.GetBottom() + m_margin - clientHeight + unitY) / unitY);
}

void CCardGridCtrl::RefreshItem(int index)
{
    wxRect r = GetItemRect(index);
    if (!r.IsEmpty())
        RefreshRect(r.Inflate(2), false);
}

void CCardGridCtrl::SetEmptyText(const std::string& text)
{
    m_emptyText = text;
    Refresh();
}

void CCardGridCtrl::Draw(wxDC& dc)
{
    const wxSize client = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(0, 0, client.x, client.y);
    dc.SetFont(GetFont());
    if (m_items.empty()) {
        if (!m_emptyText.empty()) {
            const wxString hint = ToWx(m_emptyText);
            const wxSize extent = dc.GetTextExtent(hint);
            dc.SetTextForeground(m_hintColour);
            dc.DrawText(hint, (client.x - extent.x) / 2, client.y / 2 - extent.y / 2);
        }
        return;
    }
    const bool hasFocus = HasFocus();
    // Only the rows in view are drawn.
    const int columns = GetColumnCount();
    const int rowHeight = std::max(1, m_card.y + m_spacing.y);
    const int scrolled = CalcUnscrolledPosition(wxPoint(0, 0)).y;
    const int firstRow = std::max(0, (scrolled - m_margin) / rowHeight);
    const int lastRow = (scrolled + client.y - m_margin) / rowHeight;
    const int first = firstRow * columns;
    const int last = std::min(GetItemCount() - 1, (lastRow + 1) * columns - 1);
    for (int i = first; i <= last; ++i) {
        const wxRect r = GetItemRect(i);
        if (r.GetBottom() < 0 || r.y >= client.y)
            continue;
        unsigned state = 0;
        if (m_items[i].selected)
            state |= STATE_SELECTED;
        if (i == m_focus)
            state |= STATE_FOCUSED;
        if (i == m_dropHighlight)
            state |= STATE_DROPHILITED;
        if (hasFocus)
            state |= STATE_HASFOCUS;
        wxDCClipper clip(dc, r);
        if (!m_painter || !m_painter(dc, i, r, state))
            DrawDefaultItem(dc, i, r, state);
    }
}

void CCardGridCtrl::DrawDefaultItem(wxDC& dc, int index, const wxRect& rect, unsigned state)
{
    const Item& item = m_items[index];
    const bool selected = (state & (STATE_SELECTED | STATE_DROPHILITED)) != 0;
    if (selected) {
        const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        dc.SetBrush(wxBrush(highlight.ChangeLightness(170)));
        dc.SetPen(wxPen(highlight));
        dc.DrawRoundedRectangle(rect, 3);
    }
    const wxRect picture(rect.x, rect.y, rect.width, std::max(0, rect.height - m_captionHeight));
    if (item.image >= 0 && item.image < static_cast<int>(m_images.size()) && m_images[item.image].IsOk()) {
        const wxBitmap& bitmap = m_images[item.image];
        dc.DrawBitmap(bitmap, picture.x + (picture.width - bitmap.GetWidth()) / 2,
                      picture.y + (picture.height - bitmap.GetHeight()) / 2, true);
    }
    const wxRect caption(rect.x + 2, picture.GetBottom() + 1, rect.width - 4, m_captionHeight);
    dc.SetTextForeground(*wxBLACK);
    const wxString text = wxControl::Ellipsize(ToWx(item.text), dc, wxELLIPSIZE_END, caption.width);
    dc.DrawLabel(text, caption, wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
    if ((state & STATE_FOCUSED) && (state & STATE_HASFOCUS)) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(wxColour(120, 120, 120), 1, wxPENSTYLE_DOT));
        dc.DrawRectangle(wxRect(rect).Deflate(1));
    }
}

void CCardGridCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void CCardGridCtrl::OnSize(wxSizeEvent& event)
{
    UpdateVirtualSize();
    event.Skip();
}

void CCardGridCtrl::SendListEvent(wxEventType type, int index, const wxPoint& point, int key)
{
    wxListEvent event(type, GetId());
    event.SetEventObject(this);
    event.m_itemIndex = index;
    event.m_pointDrag = point;
    event.m_code = key;
    GetEventHandler()->ProcessEvent(event);
}

void CCardGridCtrl::OnItemLeftDown(int, const wxPoint&) {}

void CCardGridCtrl::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    const int hit = HitTest(event.GetPosition());
    OnItemLeftDown(hit, event.GetPosition());
    m_pressPending = false;
    m_dragSent = false;
    m_pressItem = hit;
    m_pressPoint = event.GetPosition();
    if (hit < 0) {
        if (!event.ControlDown())
            ClearSelection();
        return;
    }
    if (event.ShiftDown() && !m_single && m_anchor >= 0) {
        SelectRange(m_anchor, hit);
    } else if (event.ControlDown() && !m_single) {
        ChangeSelection(hit, !IsSelected(hit));
        m_anchor = hit;
    } else if (IsSelected(hit)) {
        // Keep a multiple selection for a drag; a plain click narrows it on release.
        m_pressPending = true;
        m_anchor = hit;
    } else {
        SelectOnly(hit);
        m_anchor = hit;
    }
    SetFocusedItem(hit);
    if (!HasCapture())
        CaptureMouse();
}

void CCardGridCtrl::OnLeftUp(wxMouseEvent& event)
{
    if (HasCapture())
        ReleaseMouse();
    if (m_pressPending && !m_dragSent)
        SelectOnly(m_pressItem);
    m_pressPending = false;
    m_pressItem = -1;
    event.Skip();
}

void CCardGridCtrl::OnMotion(wxMouseEvent& event)
{
    if (!event.LeftIsDown() || m_pressItem < 0 || m_dragSent) {
        event.Skip();
        return;
    }
    const wxPoint delta = event.GetPosition() - m_pressPoint;
    const int dragX = std::max(3, wxSystemSettings::GetMetric(wxSYS_DRAG_X));
    const int dragY = std::max(3, wxSystemSettings::GetMetric(wxSYS_DRAG_Y));
    if (std::abs(delta.x) < dragX && std::abs(delta.y) < dragY)
        return;
    m_dragSent = true;
    m_pressPending = false;
    if (HasCapture())
        ReleaseMouse();
    SendListEvent(wxEVT_LIST_BEGIN_DRAG, m_pressItem, m_pressPoint);
}

void CCardGridCtrl::OnLeftDClick(wxMouseEvent& event)
{
    const int hit = HitTest(event.GetPosition());
    if (hit >= 0)
        SendListEvent(wxEVT_LIST_ITEM_ACTIVATED, hit, event.GetPosition());
    else
        event.Skip();
}

void CCardGridCtrl::OnRightDown(wxMouseEvent& event)
{
    SetFocus();
    const int hit = HitTest(event.GetPosition());
    if (hit >= 0 && !IsSelected(hit)) {
        SelectOnly(hit);
        m_anchor = hit;
        SetFocusedItem(hit);
    }
    SendListEvent(wxEVT_LIST_ITEM_RIGHT_CLICK, hit, event.GetPosition());
}

void CCardGridCtrl::MoveFocusTo(int index, bool extend)
{
    if (GetItemCount() == 0)
        return;
    index = std::clamp(index, 0, GetItemCount() - 1);
    if (extend && !m_single && m_anchor >= 0) {
        SelectRange(m_anchor, index);
    } else {
        SelectOnly(index);
        m_anchor = index;
    }
    SetFocusedItem(index);
    EnsureVisible(index);
}

void CCardGridCtrl::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int columns = GetColumnCount();
    const int rowsPerPage = std::max(1, GetClientSize().y / std::max(1, m_card.y + m_spacing.y));
    const int focus = m_focus < 0 ? 0 : m_focus;
    const bool shift = event.ShiftDown();
    switch (key) {
    case WXK_LEFT: MoveFocusTo(m_focus < 0 ? 0 : focus - 1, shift); return;
    case WXK_RIGHT: MoveFocusTo(m_focus < 0 ? 0 : focus + 1, shift); return;
    case WXK_UP: MoveFocusTo(focus - columns, shift); return;
    case WXK_DOWN: MoveFocusTo(m_focus < 0 ? 0 : focus + columns, shift); return;
    case WXK_PAGEUP: MoveFocusTo(focus - columns * rowsPerPage, shift); return;
    case WXK_PAGEDOWN: MoveFocusTo(focus + columns * rowsPerPage, shift); return;
    case WXK_HOME: MoveFocusTo(0, shift); return;
    case WXK_END: MoveFocusTo(GetItemCount() - 1, shift); return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (m_focus >= 0) {
            SendListEvent(wxEVT_LIST_ITEM_ACTIVATED, m_focus);
            return;
        }
        break;
    default: break;
    }
    if (event.ControlDown() && (key == 'A' || key == 'a')) {
        SelectAll();
        return;
    }
    SendListEvent(wxEVT_LIST_KEY_DOWN, m_focus, wxPoint(), key);
    event.Skip();
}

void CCardGridCtrl::OnFocusChange(wxFocusEvent& event)
{
    RefreshItem(m_focus);
    event.Skip();
}
