/*
 * Lets the layout manager measure and move a wxWidgets page's child windows through the LayoutHost
 * interface. LayoutPage wraps the page in a short-lived host and passes it to the manager, first
 * with the client size and then to apply positions. Child operations look the window up by id on
 * each call, so no child pointers are kept.
 */
#include "ui/controls/WindowLayoutHost.h"

#include "platform/wx/WxIds.h"

#include <wx/window.h>

#include <algorithm>

wxWindow* FindChildById(wxWindow* parent, int id)
{
    if (!parent)
        return nullptr;
    const int wxId = wxids::ToWx(id);
    for (wxWindow* child : parent->GetChildren()) {
        // GetChildren also lists dialogs and frames owned by the parent; they are not part of its
        // layout.
        if (child->GetId() == wxId && !child->IsTopLevel())
            return child;
    }
    return nullptr;
}

wxWindow* CWindowLayoutHost::FindChild(std::uint32_t id) const
{
    if (id == 0 || id == LAYOUT_NO_WINDOW)
        return nullptr;
    return FindChildById(m_page, static_cast<int>(id));
}

bool CWindowLayoutHost::IsShown() const
{
    // Visible as the user would see it: the page and all its parents shown.
    return m_page && m_page->IsShownOnScreen();
}

bool CWindowLayoutHost::HasChild(std::uint32_t id) const
{
    return FindChild(id) != nullptr;
}

bool CWindowLayoutHost::IsChildShown(std::uint32_t id) const
{
    wxWindow* child = FindChild(id);
    return child && child->IsShown();
}

LayoutBox CWindowLayoutHost::GetChildRect(std::uint32_t id) const
{
    wxWindow* child = FindChild(id);
    if (!child)
        return {};
    const wxRect r = child->GetRect();
    // Right and bottom are exclusive edges: x 10 with width 50 gives right 60.
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

long CWindowLayoutHost::SendLayoutMessage(std::uintptr_t wParam, LayoutNotify& notify)
{
    // The cast also yields null for a null page, so that case answers 0 too.
    if (auto* handler = dynamic_cast<LayoutMessageHandler*>(m_page))
        return handler->OnLayoutMessage(wParam, notify);
    return 0;
}

long CWindowLayoutHost::SendLayoutMessageToChild(std::uint32_t id, std::uintptr_t wParam, LayoutNotify& notify)
{
    if (auto* handler = dynamic_cast<LayoutMessageHandler*>(FindChild(id)))
        return handler->OnLayoutMessage(wParam, notify);
    return 0;
}

void CWindowLayoutHost::BeginMoves(int) {}

void CWindowLayoutHost::MoveChild(std::uint32_t id, const LayoutBox& rect)
{
    if (wxWindow* child = FindChild(id)) {
        // Without this flag wxWidgets reads -1 as "keep the current value", but -1 can be a real
        // coordinate here.
        child->SetSize(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()),
                       wxSIZE_ALLOW_MINUS_ONE);
        child->Refresh();
    }
}

void CWindowLayoutHost::InvalidateBox(const LayoutBox& rect)
{
    if (m_page && rect.Width() > 0 && rect.Height() > 0)
        m_page->RefreshRect(wxRect(rect.left, rect.top, rect.Width(), rect.Height()), true);
}

int CWindowLayoutHost::EndMoves()
{
    // Nothing is left to commit, as MoveChild moves each window at once.
    return 1;
}

int CWindowLayoutHost::LayoutPage(CLayoutManager& manager, wxWindow* page)
{
    // The page must not be null: its size is read unchecked.
    CWindowLayoutHost host(page);
    const wxSize size = page->GetClientSize();
    manager.LayoutInRect(0, 0, size.x, size.y, host);
    return manager.ApplyPositions(host);
}
