/*
 * Draws a list of option categories, each row an icon above a caption. The texts and icon indexes
 * live in m_items, and the wxVListBox base asks for a row's height, background and content by
 * index. CreateImageList must be called separately; until then rows show captions without icons.
 */
#include "ui/controls/OptionCategoryListBox.h"

#include "platform/wx/WxIds.h"
#include "ui/controls/ControlResources.h"

#include <wx/dc.h>

const wxColour COptionCategoryListBox::kBackground(255, 250, 241);

COptionCategoryListBox::COptionCategoryListBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    Create(parent, id, pos, size);
}

bool COptionCategoryListBox::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    m_selection = LoadControlBitmap(361);
    if (!wxVListBox::Create(parent, wxids::ToWx(id), pos, size, wxBORDER_THEME))
        return false;
    SetBackgroundColour(kBackground);
    return true;
}

bool COptionCategoryListBox::CreateImageList()
{
    m_images = std::make_unique<wxImageList>(32, 32, true, 5);
    const wxBitmap strip = LoadControlBitmap(362);
    if (!strip.IsOk())
        return false;
    // A bitmap with its own transparency keeps it; an opaque one uses magenta as the mask.
    if (strip.HasAlpha())
        return m_images->Add(strip) >= 0;
    return m_images->Add(strip, wxColour(255, 0, 255)) >= 0;
}

int COptionCategoryListBox::AddItem(const std::string& text, int icon)
{
    m_items.push_back({text, icon});
    // The base keeps its own row count, which has to follow m_items.
    SetItemCount(m_items.size());
    Refresh();
    return static_cast<int>(m_items.size()) - 1;
}

void COptionCategoryListBox::SetItemText(int index, const std::string& text)
{
    if (index >= 0 && index < static_cast<int>(m_items.size())) {
        m_items[index].text = text;
        RefreshRow(index);
    }
}

std::string COptionCategoryListBox::GetItemText(int index) const
{
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[index].text : std::string();
}

int COptionCategoryListBox::GetItemIcon(int index) const
{
    // The -1 for a bad index also means no icon when drawing.
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[index].icon : -1;
}

wxCoord COptionCategoryListBox::OnMeasureItem(size_t) const
{
    return kItemHeight;
}

void COptionCategoryListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const
{
    if (IsSelected(n) && m_selection.IsOk()) {
        // Clipping keeps a selection bitmap larger than the row from painting over its neighbours.
        wxDCClipper clip(dc, rect);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(kBackground));
        dc.DrawRectangle(rect);
        dc.DrawBitmap(m_selection, rect.x + 2, rect.y, true);
        return;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kBackground));
    dc.DrawRectangle(rect);
}

void COptionCategoryListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    if (n >= m_items.size())
        return;
    const Item& item = m_items[n];
    wxRect r = rect;
    // Unselected rows are drawn one pixel further in on each side, so the content shifts slightly
    // on selection.
    if (!IsSelected(n))
        r.Deflate(1);
    // Half of the 32 pixel icon is 16, which centres it: a width of 100 puts it at x + 34.
    if (m_images && item.icon >= 0 && item.icon < m_images->GetImageCount())
        m_images->Draw(item.icon, dc, r.x + r.width / 2 - 16, r.y + 4, wxIMAGELIST_DRAW_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // A caption wider than the list gets a smaller font rather than being cut.
    wxFont font = GetFont();
    const wxString text = ToWx(item.text);
    dc.SetFont(font);
    // Shrinks by half a point at a time, so 9 points reach 6.5 after at most five steps. A caption
    // still too wide is drawn at the last size.
    while (dc.GetTextExtent(text).x > r.width - 4 && font.GetFractionalPointSize() > 6.5) {
        font.SetFractionalPointSize(font.GetFractionalPointSize() - 0.5);
        dc.SetFont(font);
    }
    // The band is 12 pixels high and ends 6 above the bottom: in a 60 pixel high rectangle it
    // covers 42 to 53.
    const wxRect band(r.x, r.GetBottom() + 1 - 18, r.width, 12);
    dc.DrawLabel(text, band, wxALIGN_CENTER);
}
