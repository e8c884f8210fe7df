/*
 * Lays theme cards out in a grid on top of a scrolled window that knows only rows. Whatever
 * changes the number of cards, their size or the list's width goes through UpdateRows, which
 * derives the row count again, brings the selection into view and repaints. Painting, hit testing
 * and selection all convert between card index and row and column with the same column count, so
 * they agree after each change. Mouse and keyboard choices go through SelectByUser, which alone
 * sends the event; SetSelection stays silent.
 */
#include "ui/controls/ThemeListBox.h"

#include "platform/wx/WxIds.h"
#include "ui/controls/ControlResources.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdio>

const wxColour CThemeListBox::kSelected(128, 197, 144);
const wxColour CThemeListBox::kBackground(208, 208, 208);

CThemeListBox::CThemeListBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    Create(parent, id, pos, size);
}

bool CThemeListBox::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    if (!wxVScrolledWindow::Create(parent, wxids::ToWx(id), pos, size, wxBORDER_THEME | wxWANTS_CHARS))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(kBackground);
    Bind(wxEVT_PAINT, &CThemeListBox::OnPaint, this);
    Bind(wxEVT_SIZE, &CThemeListBox::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CThemeListBox::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &CThemeListBox::OnKeyDown, this);
    return true;
}

void CThemeListBox::SetItemSize(int height, int width)
{
    // At least 1, because ShowSelection and HitTest divide by the height.
    m_itemHeight = std::max(1, height);
    m_itemWidth = std::max(1, width);
    UpdateRows();
}

void CThemeListBox::SetColumnWidth(int width)
{
    m_columnWidth = std::max(1, width);
    UpdateRows();
}

int CThemeListBox::GetColumnCount() const
{
    // Only whole columns count: a client width of 300 with columns of 90 gives 3. Before layout
    // the width may be 0, and the minimum of 1 keeps the callers' divisions valid.
    return std::max(1, GetClientSize().x / m_columnWidth);
}

// Call it after m_themes or a size has changed, since it reads both. The row count must be set
// before ShowSelection, which may scroll to a row that has only just come into being.
void CThemeListBox::UpdateRows()
{
    const size_t columns = static_cast<size_t>(GetColumnCount());
    // Rounds up so that a partly filled last row counts: 7 themes in 3 columns give (7 + 2) / 3 =
    // 3 rows.
    SetRowCount((m_themes.size() + columns - 1) / columns);
    ShowSelection();
    RefreshAll();
}

int CThemeListBox::AddTheme(const std::string& name, const wxImage& preview, std::uintptr_t data)
{
    m_themes.push_back({name, preview, data, {}, {}});
    UpdateRows();
    return static_cast<int>(m_themes.size()) - 1;
}

int CThemeListBox::AddTheme(const std::string& name, const std::string& previewPath, std::uintptr_t data)
{
    m_themes.push_back({name, wxImage(), data, previewPath, {}});
    UpdateRows();
    return static_cast<int>(m_themes.size()) - 1;
}

// Works in two lazy steps, file to image and image to scaled bitmap, and caches both in the
// mutable m_themes, which is why a const method can do it. The reference points into that vector,
// so it must not be kept across AddTheme or ClearThemes.
const wxBitmap& CThemeListBox::DrawnPreview(size_t n) const
{
    // Pictures are read when first seen, so a long list costs nothing until it is shown.
    Theme& theme = m_themes[n];
    if (!theme.previewPath.empty()) {
        wxLogNull quiet;
        theme.preview.LoadFile(wxString::FromUTF8(theme.previewPath));
        // Cleared even when loading failed, so an unreadable file is tried once and not on every
        // paint.
        theme.previewPath.clear();
    }
    if (!theme.drawn.IsOk() && theme.preview.IsOk())
        theme.drawn = wxBitmap(theme.preview.Scale(160, 120, wxIMAGE_QUALITY_HIGH));
    return theme.drawn;
}

void CThemeListBox::ClearThemes()
{
    m_themes.clear();
    // Reset before UpdateRows, whose ShowSelection would otherwise try to scroll to a card that is
    // gone.
    m_selection = -1;
    UpdateRows();
}

std::uintptr_t CThemeListBox::GetThemeData(int index) const
{
    return index >= 0 && index < static_cast<int>(m_themes.size()) ? m_themes[index].data : 0;
}

std::string CThemeListBox::GetItemCaption(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_themes.size()))
        return std::string();
    char number[16];
    // Two digits are a minimum: index 0 gives "01." and index 99 gives "100.".
    std::snprintf(number, sizeof number, "%02d.", index + 1);
    return number + TranslateControlWord(m_themes[index].name);
}

void CThemeListBox::SetSelection(int index)
{
    if (index < -1 || index >= static_cast<int>(m_themes.size()))
        index = -1;
    m_selection = index;
    ShowSelection();
    Refresh(false);
}

// Scrolls no further than needed: a card above the view becomes the first row, one below it the
// last whole row. With a height of 250 and cards of 120, 2 whole rows fit; from first row 0, a
// selection in row 2 scrolls to row 2 + 1 - 2 = 1.
void CThemeListBox::ShowSelection()
{
    // A list not laid out yet has no rows to show; it scrolls when it gets its size.
    const int height = GetClientSize().y;
    if (m_selection < 0 || height <= 0)
        return;
    const size_t row = static_cast<size_t>(m_selection / GetColumnCount());
    const size_t wholeRows = static_cast<size_t>(std::max(1, height / m_itemHeight));
    const size_t first = GetVisibleRowsBegin();
    if (row < first)
        ScrollToRow(row);
    else if (row >= first + wholeRows)
        ScrollToRow(row + 1 - wholeRows);
}

wxRect CThemeListBox::GetItemRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_themes.size()))
        return wxRect();
    const int columns = GetColumnCount();
    const int row = index / columns;
    const int firstRow = static_cast<int>(GetVisibleRowsBegin());
    return wxRect((index % columns) * m_columnWidth, (row - firstRow) * m_itemHeight, m_itemWidth, m_itemHeight);
}

// The inverse of GetItemRect. With 3 columns of 90, cards of 90 by 120 and first visible row 1,
// the point (110, 130) lies in row 1 + 1 = 2 and column 1, which is index 7. Points in the gap
// beside a card narrower than its column, or past the last card, give -1.
int CThemeListBox::HitTest(const wxPoint& point) const
{
    if (point.x < 0 || point.y < 0 || point.x / m_columnWidth >= GetColumnCount() ||
        point.x % m_columnWidth >= m_itemWidth)
        return -1;
    const int row = static_cast<int>(GetVisibleRowsBegin()) + point.y / m_itemHeight;
    const int index = row * GetColumnCount() + point.x / m_columnWidth;
    return index < static_cast<int>(m_themes.size()) ? index : -1;
}

wxCoord CThemeListBox::OnGetRowHeight(size_t) const
{
    return m_itemHeight;
}

void CThemeListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(IsSelected(n) ? kSelected : kBackground));
    dc.DrawRectangle(rect);
}

void CThemeListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    if (n >= m_themes.size())
        return;
    if (const wxBitmap& preview = DrawnPreview(n); preview.IsOk())
        dc.DrawBitmap(preview, rect.x + 8, rect.y + 8);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(GetFont());
    // GetBottom is the last row inside the rectangle, hence the + 1; the band is the card's bottom
    // 20 pixels.
    const wxRect band(rect.x, rect.GetBottom() + 1 - 20, rect.width, 20);
    // A long name ends in an ellipsis rather than running into the next card.
    const wxString caption = wxControl::Ellipsize(ToWx(GetItemCaption(static_cast<int>(n))), dc, wxELLIPSIZE_END,
                                                  std::max(1, band.width - 8));
    dc.DrawLabel(caption, band, wxALIGN_CENTER);
}

void CThemeListBox::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(kBackground));
    dc.Clear();
    const int columns = GetColumnCount();
    const size_t count = m_themes.size();
    for (size_t row = GetVisibleRowsBegin(); row < GetVisibleRowsEnd(); ++row)
        for (int column = 0; column < columns; ++column) {
            const size_t n = row * static_cast<size_t>(columns) + static_cast<size_t>(column);
            if (n >= count)
                break;
            const wxRect rect = GetItemRect(static_cast<int>(n));
            OnDrawBackground(dc, rect, n);
            OnDrawItem(dc, rect, n);
        }
}

void CThemeListBox::OnSize(wxSizeEvent& event)
{
    // Lets the base class handle the new size as well; the rows are counted again because the
    // width decides the number of columns.
    event.Skip();
    UpdateRows();
}

// Choosing the selected card again sends nothing. The selection is stored before the event goes
// out, so a handler that calls GetSelection already sees the new index.
void CThemeListBox::SelectByUser(int index)
{
    if (index < 0 || index >= static_cast<int>(m_themes.size()) || index == m_selection)
        return;
    SetSelection(index);
    wxCommandEvent selected(wxEVT_LISTBOX, GetId());
    selected.SetEventObject(this);
    selected.SetInt(index);
    ProcessWindowEvent(selected);
}

void CThemeListBox::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    SelectByUser(HitTest(event.GetPosition()));
}

void CThemeListBox::OnKeyDown(wxKeyEvent& event)
{
    const int columns = GetColumnCount();
    const int last = static_cast<int>(m_themes.size()) - 1;
    const int current = m_selection;
    int next = current;
    switch (event.GetKeyCode()) {
    case WXK_LEFT: next = current - 1; break;
    case WXK_RIGHT: next = current + 1; break;
    case WXK_UP: next = current - columns; break;
    // With nothing selected, Down starts at the first card; Right gets there too, as -1 + 1 is 0,
    // while Left and Up fall below 0 and are dropped.
    case WXK_DOWN: next = current < 0 ? 0 : current + columns; break;
    case WXK_HOME: next = 0; break;
    case WXK_END: next = last; break;
    case WXK_TAB:
        // The list takes the arrow keys, not the way to the next control.
        Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return;
    default: event.Skip(); return;
    }
    // Moves off the grid are ignored, not clamped: with 7 cards in 3 columns, Down from index 4
    // gives 7 and the selection stays. In an empty list last is -1, so nothing passes.
    if (next >= 0 && next <= last)
        SelectByUser(next);
}
