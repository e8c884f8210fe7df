#pragma once
#include "photos/ui/step/ListDragHelperBase.h"

// The drag operations over card-grid lists.
class CListDragHelper : public CListDragHelperBase {
public:
    explicit CListDragHelper(wxWindow* owner) : CListDragHelperBase(owner) {}

    int BeginDrag(const ListDragConfig& config, const wxPoint& actionPoint,
                  const std::vector<wxWindow*>& targets) override;
    void DragMove(bool ctrlDown, int x, int y) override;
    bool Drop(bool ctrlDown, int x, int y, wxWindow** source, wxWindow** target) override;
    bool IsEnabled() const override { return m_config.enabled == 1; }

    // The window under a screen point that the drag cares about: a target window or a list
    // containing the point, else whatever window is there.
    wxWindow* WindowAt(const wxPoint& screenPoint) const;

private:
    void Move(bool ctrlDown, const wxPoint& ownerPoint, bool final);
    bool IsTarget(wxWindow* window) const;
};
