/*
 * Adds an empty-list hint and picture hit tracking to the card grid; the hint is loaded on
 * creation and again whenever the language message arrives.
 */
#include "ui/controls/TimelineListCtrl.h"

#include "platform/core/Messages.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/controls/ControlResources.h"

CTimelineListCtrl::CTimelineListCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool CTimelineListCtrl::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!CCardGridCtrl::Create(parent, id, pos, size, style))
        return false;
    SetBackgroundColour(*wxWHITE);
    SetHintColour(wxColour(153, 153, 153));
    SetEmptyText(LoadControlString(kEmptyHintString));
    Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
        if (event.GetMessage() == WM_LANGUAGE_CHANGED)
            OnLanguageChanged();
        event.Skip();
    });
    return true;
}

wxRect CTimelineListCtrl::PictureBox(const wxRect& bounds)
{
    // Both corners belong to the rectangle, so it is 58 by 43 pixels: for bounds at (100, 0) it
    // spans x 102 to 159 and y 40 to 82.
    return wxRect(wxPoint(bounds.x + 2, bounds.y + 40), wxPoint(bounds.x + 59, bounds.y + 82));
}

void CTimelineListCtrl::OnItemLeftDown(int index, const wxPoint& clientPoint)
{
    // Cleared first, so that a press on no item also forgets an earlier hit.
    m_pictureHit = false;
    if (index < 0)
        return;
    m_pictureHit = PictureBox(GetItemRect(index)).Contains(clientPoint);
    RefreshItem(index);
}

void CTimelineListCtrl::OnLanguageChanged()
{
    SetEmptyText(LoadControlString(kEmptyHintString));
}
