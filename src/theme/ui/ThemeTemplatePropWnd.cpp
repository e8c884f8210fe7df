/*
 * Lays out one tab's property grid above a description area that the panel paints itself, with the
 * selected property's name, help text and preview. m_described remembers which property that is;
 * FollowSelection keeps it equal to the grid's selection and tells a preview when it is no longer
 * shown. Clear and EndEdit reset the pointer, which must not outlive the grid's properties.
 */
#include "theme/ui/ThemeTemplatePropWnd.h"

#include "theme/ui/PropPreview.h"
#include "ui/shell/ZortVisualManager.h"

#include <wx/dcbuffer.h>
#include <wx/propgrid/propgrid.h>
#include <wx/settings.h>

namespace {

const wxColour kBackground(255, 255, 255);
const wxColour kText(0, 0, 0);
const wxColour kGroupBackground(255, 0, 0);
const wxColour kGroupText(46, 70, 165);
const wxColour kDescriptionBackground(228, 237, 245);
const wxColour kDescriptionText(128, 0, 0);
const wxColour kLines(168, 189, 216);
const wxColour kDescriptionFrame(184, 207, 237);

// Words of text wrapped to width; the last line that fits ends in an ellipsis when more follows.
int DrawWrapped(wxDC& dc, const wxString& text, const wxRect& area)
{
    const int lineHeight = dc.GetCharHeight();
    int y = area.y;
    wxString line;
    // The null escape character switches escaping off in wxSplit, so backslashes in the text stay
    // as they are.
    const wxArrayString words = wxSplit(text, ' ', '\0');
    for (size_t i = 0; i < words.size(); ++i) {
        const wxString candidate = line.empty() ? words[i] : line + ' ' + words[i];
        // A first word wider than the area is taken anyway; the caller's clipping cuts it off.
        if (line.empty() || dc.GetTextExtent(candidate).x <= area.width) {
            line = candidate;
            continue;
        }
        // Asks for room for this line and one more. With 16-pixel lines in an area 50 high, the
        // lines at 0 and 16 pass (32 and 48), but at 32 the sum is 64, so the third line ends the
        // text.
        if (y + 2 * lineHeight > area.GetBottom() + 1) {
            // No room for the next line: this one ends the text.
            while (!line.empty() && dc.GetTextExtent(line + "...").x > area.width)
                line.RemoveLast();
            line += "...";
            dc.DrawText(line, area.x, y);
            return y + lineHeight;
        }
        dc.DrawText(line, area.x, y);
        y += lineHeight;
        line = words[i];
    }
    if (!line.empty()) {
        dc.DrawText(line, area.x, y);
        y += lineHeight;
    }
    return y;
}

} // namespace

CThemeTemplatePropWnd::CThemeTemplatePropWnd(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE)
{
    // wxAutoBufferedPaintDC requires this style. Nothing erases the background then, so OnPaint
    // must cover the whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_grid = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxPG_SPLITTER_AUTO_CENTER | wxPG_BOLD_MODIFIED | wxTAB_TRAVERSAL | wxBORDER_NONE);
    m_grid->SetCellBackgroundColour(kBackground);
    m_grid->SetCellTextColour(kText);
    m_grid->SetEmptySpaceColour(kBackground);
    m_grid->SetCaptionBackgroundColour(kGroupBackground);
    m_grid->SetCaptionTextColour(kGroupText);
    m_grid->SetLineColour(kLines);
    m_grid->SetMarginColour(kBackground);
    Bind(wxEVT_PAINT, &CThemeTemplatePropWnd::OnPaint, this);
    Bind(wxEVT_SIZE, &CThemeTemplatePropWnd::OnSize, this);
    m_grid->Bind(wxEVT_PG_SELECTED, &CThemeTemplatePropWnd::OnSelected, this);
    // The event is skipped so that it goes on to the notebook, which stores the edit in the
    // template.
    m_grid->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) {
        RefreshDescription();
        event.Skip();
    });
}

CThemeTemplatePropWnd* CThemeTemplatePropWnd::FromGrid(wxPropertyGrid* grid)
{
    return grid ? dynamic_cast<CThemeTemplatePropWnd*>(grid->GetParent()) : nullptr;
}

wxRect CThemeTemplatePropWnd::GetDescriptionRect() const
{
    // Eight and a half rows high, inside the list's frame.
    const wxSize size = GetClientSize();
    const int rowHeight = m_grid->GetRowHeight();
    // With rows 20 high and a client area of 300 by 500 this gives 160 + 10 = 170, and a rectangle
    // at (1, 329) of 298 by 170. LayoutGrid then makes the grid 328 high, ending right above it.
    // In a low window the description takes all the height and the grid gets none.
    const int height = std::min(rowHeight * 8 + rowHeight / 2, std::max(0, size.y - 2));
    return wxRect(1, size.y - 1 - height, std::max(0, size.x - 2), height);
}

void CThemeTemplatePropWnd::LayoutGrid()
{
    const wxSize size = GetClientSize();
    // A list without room is not laid out.
    if (size.x <= 0 || size.y <= 0)
        return;
    const wxRect description = GetDescriptionRect();
    m_grid->SetSize(1, 1, std::max(0, size.x - 2), std::max(0, description.y - 1));
}

void CThemeTemplatePropWnd::OnSize(wxSizeEvent& event)
{
    LayoutGrid();
    Refresh(false);
    event.Skip();
}

void CThemeTemplatePropWnd::RefreshDescription()
{
    RefreshRect(GetDescriptionRect(), false);
}

void CThemeTemplatePropWnd::FollowSelection()
{
    // OnPaint comes through here too, so a selection changed without an event is also noticed.
    wxPGProperty* selected = m_grid->GetSelection();
    if (m_described == selected)
        return;
    if (auto* preview = dynamic_cast<CPropPreview*>(m_described))
        preview->OnPreviewHidden();
    m_described = selected;
}

void CThemeTemplatePropWnd::OnSelected(wxPropertyGridEvent& event)
{
    FollowSelection();
    RefreshDescription();
    event.Skip();
}

void CThemeTemplatePropWnd::Clear()
{
    // Must happen before the grid is cleared, which deletes the property m_described points to.
    if (auto* preview = dynamic_cast<CPropPreview*>(m_described))
        preview->OnPreviewHidden();
    m_described = nullptr;
    m_grid->Clear();
    RefreshDescription();
}

void CThemeTemplatePropWnd::EndEdit()
{
    // Committing comes first, while the editor is still open; it raises the change event through
    // which the value is stored.
    m_grid->CommitChangesFromEditor();
    m_grid->ClearSelection();
    if (auto* preview = dynamic_cast<CPropPreview*>(m_described))
        preview->OnPreviewHidden();
    m_described = nullptr;
    RefreshDescription();
}

void CThemeTemplatePropWnd::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kBackground));
    dc.DrawRectangle(0, 0, size.x, size.y);

    // The description area, with a flat frame whose top edge sits 3 pixels lower.
    const wxRect area = GetDescriptionRect();
    dc.SetBrush(wxBrush(kDescriptionBackground));
    dc.DrawRectangle(area);
    wxRect frame = area;
    frame.y += 3;
    frame.height -= 3;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(kDescriptionFrame));
    dc.DrawRectangle(frame);

    // The selected property: its name in bold, its description, each followed by 2 pixels, and
    // below them its preview when it has one.
    FollowSelection();
    if (wxPGProperty* property = m_described) {
        const wxRect inside = wxRect(frame).Deflate(3);
        dc.SetTextForeground(kDescriptionText);
        dc.SetClippingRegion(inside);
        wxFont bold = m_grid->GetFont();
        bold.SetWeight(wxFONTWEIGHT_BOLD);
        dc.SetFont(bold);
        dc.DrawText(property->GetLabel(), inside.x, inside.y);
        int y = inside.y + dc.GetCharHeight() + 2;
        dc.SetFont(m_grid->GetFont());
        y = DrawWrapped(dc, property->GetHelpString(), wxRect(inside.x, y, inside.width, inside.GetBottom() - y + 1)) +
            2;
        // Lifted before the outer border is drawn, which lies outside the clipped part.
        dc.DestroyClippingRegion();
        if (auto* preview = dynamic_cast<CPropPreview*>(property)) {
            // The preview is a centred square with at least 2 pixels to spare on each side. With
            // 292 by 100 left, room is 96 and the square sits 98 from the left and 2 from the top.
            const int room = std::min(inside.width, inside.GetBottom() - y + 1) - 4;
            if (room > 0) {
                const wxRect square(inside.x + (inside.width - room) / 2, y + (inside.GetBottom() + 1 - y - room) / 2,
                                    room, room);
                preview->DrawPreview(dc, square);
            }
        }
    }

    // The program's look gives property lists a flat frame along the edge of the whole window.
    CZortVisualManager::Get().DrawFlatBorder(dc, this);
}
