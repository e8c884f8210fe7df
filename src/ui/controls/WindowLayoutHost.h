#pragma once
#include "ui/layout/LayoutHost.h"
#include "ui/layout/LayoutManager.h"

class wxWindow;

// A window as the layout manager's page: children are its direct children, found by their
// historic control ids; a window that implements LayoutMessageHandler answers layout messages.
class CWindowLayoutHost : public LayoutHost {
public:
    explicit CWindowLayoutHost(wxWindow* page) : m_page(page) {}

    wxWindow* FindChild(std::uint32_t id) const;

    bool IsShown() const override;
    bool HasChild(std::uint32_t id) const override;
    bool IsChildShown(std::uint32_t id) const override;
    LayoutBox GetChildRect(std::uint32_t id) const override;
    long SendLayoutMessage(std::uintptr_t wParam, LayoutNotify& notify) override;
    long SendLayoutMessageToChild(std::uint32_t id, std::uintptr_t wParam, LayoutNotify& notify) override;
    void BeginMoves(int count) override;
    void MoveChild(std::uint32_t id, const LayoutBox& rect) override;
    void InvalidateBox(const LayoutBox& rect) override;
    int EndMoves() override;

    // What a page does on every size change: lay the map out over the client area and move
    // the windows.
    static int LayoutPage(CLayoutManager& manager, wxWindow* page);

private:
    wxWindow* m_page;
};

// The direct child of a window with a historic control id, or null.
wxWindow* FindChildById(wxWindow* parent, int id);
