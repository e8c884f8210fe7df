#include "ui/controls/ThemeListBox.h"

#include "platform/wx/WxIds.h"
#include "ui/controls/ControlResources.h"

#include <wx/dc.h>
#include <wx/log.h>

#include <cstdio>

const wxColour CThemeListBox::kSelected(128, 197, 144);
const wxColour CThemeListBox::kBackground(208, 208, 208);

CThemeListBox::CThemeListBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    Create(parent, id, pos, size);
}

bool CThemeListBox::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    if (!wxVListBox::Create(parent, wxids::ToWx(id), pos, size, wxBORDER_THEME))
        return false;
    SetBackgroundColour(kBackground);
    return true;
}

void CThemeListBox::SetItemSize(int height, int width)
{
    m_itemHeight = height;
    m_itemWidth = width;
    RefreshAll();
}

int CThemeListBox::AddTheme(const std::string& name, const wxImage& preview, std::uintptr_t data)
{
    m_themes.push_back({name, preview, data, {}, {}});
    SetItemCount(m_themes.size());
    RefreshAll();
    return static_cast<int>(m_themes.size()) - 1;
}

int CThemeListBox::AddTheme(const std::string& name, const std::string& previewPath, std::uintptr_t data)
{
    m_themes.push_back({name, wxImage(), data, previewPath, {}});
    SetItemCount(m_themes.size());
    RefreshAll();
    return static_cast<int>(m_themes.size()) - 1;
}

const wxBitmap& CThemeListBox::DrawnPreview(size_t n) const
{
    // Pictures are read when first seen, so a long list costs nothing until it is shown.
    Theme& theme = m_themes[n];
    if (!theme.previewPath.empty()) {
        wxLogNull quiet;
        theme.preview.LoadFile(wxString::FromUTF8(theme.previewPath));
        theme.previewPath.clear();
    }
    if (!theme.drawn.IsOk() && theme.preview.IsOk())
        theme.drawn = wxBitmap(theme.preview.Scale(160, 120, wxIMAGE_QUALITY_HIGH));
    return theme.drawn;
}

void CThemeListBox::ClearThemes()
{
    m_themes.clear();
    SetItemCount(0);
    RefreshAll();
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
    std::snprintf(number, sizeof number, "%02d.", index + 1);
    return number + TranslateControlWord(m_themes[index].name);
}

wxCoord CThemeListBox::OnMeasureItem(size_t) const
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
    const wxRect band(rect.x, rect.GetBottom() + 1 - 20, rect.width, 20);
    dc.DrawLabel(ToWx(GetItemCaption(static_cast<int>(n))), band, wxALIGN_CENTER);
}
