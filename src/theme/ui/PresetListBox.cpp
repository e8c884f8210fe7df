/*
 * Paints templates as rows of an owner-drawn list, each with a thumbnail and a numbered caption.
 * SetItems stores the pointers and the row count; the base class then asks the overrides for the
 * height, background and content of the rows it shows, and they find the template by row index.
 * The templates are not owned here, so they must outlive their stay in the list.
 */
#include "theme/ui/PresetListBox.h"

#include "app/core/Localisation.h"
#include "theme/model/ThemeTemplateClassItem.h"

#include <wx/dc.h>
#include <wx/image.h>

#include <cstring>

CPresetListBox::CPresetListBox(wxWindow* parent, int id)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME)
{
    SetBackgroundColour(wxColour(240, 240, 240));
}

void CPresetListBox::SetItemSize(int width, int height)
{
    m_itemWidth = width;
    m_itemHeight = height;
    RefreshAll();
}

void CPresetListBox::SetItems(const std::vector<CThemeTemplateClassItem*>& items)
{
    m_items = items;
    // Dropped before the count changes, since the old index could mean another template or lie
    // past the new end.
    SetSelection(wxNOT_FOUND);
    SetItemCount(m_items.size());
    RefreshAll();
}

CThemeTemplateClassItem* CPresetListBox::GetItem(int index) const
{
    // An index out of range, wxNOT_FOUND included, gives null, so a selection can be passed in
    // without a check.
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[index] : nullptr;
}

int CPresetListBox::FindItem(const CThemeTemplateClassItem* item) const
{
    // Compares addresses, not contents: an equal template held in another object is not found.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == item)
            return static_cast<int>(i);
    return wxNOT_FOUND;
}

wxCoord CPresetListBox::OnMeasureItem(size_t) const
{
    return m_itemHeight;
}

void CPresetListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const
{
    const bool selected = IsSelected(n);
    // The pen has the colour of the list's own background, so the outline reads as a gap between
    // rows.
    dc.SetPen(wxPen(wxColour(240, 240, 240), 2));
    dc.SetBrush(wxBrush(selected ? wxColour(128, 197, 144) : wxColour(208, 208, 208)));
    dc.DrawRectangle(rect);
}

void CPresetListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    CThemeTemplateClassItem* item = GetItem(static_cast<int>(n));
    if (!item)
        return;
    // The thumbnail fits the item less 4 pixels at the sides, 8 at the top and 24 at the bottom.
    const wxRect box(rect.x + 4, rect.y + 8, rect.width - 8, rect.height - 32);
    if (const TemplateThumbnail* thumb = item->GetThumbnail();
        thumb && thumb->width > 0 && thumb->height > 0 && box.width > 0 && box.height > 0) {
        // Fits the height first and falls back to the width. In a 152 by 88 box, a 320 by 180
        // picture would be 156 wide, so it becomes 152 by 85.
        int width = thumb->width * box.height / thumb->height, height = box.height;
        if (width > box.width) {
            width = box.width;
            height = thumb->height * box.width / thumb->width;
        }
        wxImage image(thumb->width, thumb->height);
        // Three bytes a pixel, as wxImage stores them. The smaller size wins, so a short buffer is
        // not read past its end and a long one does not overrun the image.
        std::memcpy(image.GetData(), thumb->rgb.data(),
                    std::min<std::size_t>(thumb->rgb.size(), std::size_t(thumb->width) * thumb->height * 3));
        // Integer division can bring a very narrow or flat picture down to 0, which Scale does not
        // accept.
        if (width > 0 && height > 0) {
            const wxBitmap bitmap(image.Scale(width, height, wxIMAGE_QUALITY_HIGH));
            dc.DrawBitmap(bitmap, box.x + (box.width - width) / 2, box.y + (box.height - height) / 2);
        }
    }
    const wxString caption =
        wxString::Format("%02d.", static_cast<int>(n) + 1) + wxString::FromUTF8(TranslateWord(item->GetDisplayName()));
    // In a row 120 high starting at 0, the picture box ends at 95 and the caption starts at 99, so
    // the two never overlap.
    const wxRect textArea(rect.x + 10, rect.GetBottom() - 20, rect.width - 20, 20);
    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(GetFont());
    const wxString shown = wxControl::Ellipsize(caption, dc, wxELLIPSIZE_END, textArea.width);
    dc.DrawLabel(shown, textArea, wxALIGN_CENTER);
}
