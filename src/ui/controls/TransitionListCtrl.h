#pragma once
#include "ui/controls/CardGridCtrl.h"

#include <wx/bitmap.h>

class wxPopupWindow;

// What the storyboard offers a transition dragged onto it.
class TransitionDropTarget {
public:
    virtual ~TransitionDropTarget() = default;
    virtual void DropTransition(const wxPoint& screenPoint) = 0;
};

// The transition effects' icon list, the drag source for putting a transition on a storyboard
// photo. While dragging it tells the storyboard (registered as "CDlgEditor", its list as
// "CTimelineListCtrl") where the pointer is with WM_TIMELINE_DRAG_OVER, and drops there.
class CTransitionListCtrl : public CCardGridCtrl {
public:
    static constexpr int kCellWidth = 110;
    static constexpr int kCellHeight = 84;

    CTransitionListCtrl() = default;
    CTransitionListCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = 0);
    ~CTransitionListCtrl() override;
    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0);

    // The icon of each item's transition, by item (what the transition records hold).
    void SetTransitionIcon(int index, const wxBitmap& icon);

    // The drag picture of an item: the frame picture (image 1), the icon scaled to 106 x 80 at
    // (2, 2) and the caption under it. Invalid for an index outside the list.
    wxBitmap CreateDragBitmap(int index) const;

    bool IsDragging() const { return m_dragging; }
    int GetDragItem() const { return m_dragItem; }

    // The drag's steps, as the mouse drives them (screen coordinates).
    void BeginTransitionDrag(int index, const wxPoint& screenPoint);
    void DragMoveTo(const wxPoint& screenPoint);
    void DragDropAt(const wxPoint& screenPoint);

private:
    // The storyboard list under a screen point and the storyboard, when both are there.
    bool FindStoryboardAt(const wxPoint& screenPoint, wxWindow** editor) const;

    void OnBeginDrag(wxListEvent& event);
    void OnDragMotion(wxMouseEvent& event);
    void OnDragUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    std::vector<wxBitmap> m_icons;
    bool m_dragging = false;
    int m_dragItem = -1;
    wxPopupWindow* m_dragImage = nullptr; // the drag picture following the pointer
    wxWindow* m_overWindow = nullptr;
};
