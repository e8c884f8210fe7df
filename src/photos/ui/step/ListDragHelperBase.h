#pragma once
#include "photos/ui/step/ListDragConfig.h"

#include <wx/cursor.h>
#include <wx/window.h>

#include <vector>

class wxPopupWindow;

// State of a drag of selected list items between list controls: the drag picture following the
// pointer, the cursors, the item drop-highlighted under the pointer, and the windows on which a
// drop is accepted. The owner forwards its list's begin-drag and its own mouse moves and button
// release (pointer in the owner's client coordinates); the helper holds the owner's mouse capture
// during the drag and knows nothing about what the items are.
class CListDragHelperBase {
public:
    explicit CListDragHelperBase(wxWindow* owner);
    virtual ~CListDragHelperBase();
    CListDragHelperBase(const CListDragHelperBase&) = delete;
    CListDragHelperBase& operator=(const CListDragHelperBase&) = delete;

    // Starts a drag from the source list's selection; actionPoint in source-list coordinates.
    // Returns 0 when no drag starts (not enabled, nothing selected, no picture).
    virtual int BeginDrag(const ListDragConfig& config, const wxPoint& actionPoint,
                          const std::vector<wxWindow*>& targets) = 0;
    virtual void DragMove(bool ctrlDown, int x, int y) = 0;
    // Ends the drag. True when dropped on a target; source and target then name the two lists.
    virtual bool Drop(bool ctrlDown, int x, int y, wxWindow** source, wxWindow** target) = 0;
    virtual bool IsEnabled() const = 0;

    // True while a drag picture exists and a source list is set.
    bool IsDragging() const;
    // Hides or shows the drag picture (the owner scrolls under it).
    void ShowPicture(bool show);
    int GetHighlightedItem() const { return m_highlighted; }
    wxWindow* GetHoveredWindow() const { return m_hovered; }

protected:
    void DeletePicture();

    ListDragConfig m_config;
    CCardGridCtrl* m_source = nullptr;
    wxWindow* m_hovered = nullptr;
    wxWindow* m_owner = nullptr;
    int m_highlighted = -1;
    wxPopupWindow* m_picture = nullptr;
    wxPoint m_hotSpot;
    wxCursor m_arrow;
    wxCursor m_no;
    wxCursor m_copy; // resource 205, shown over a target while Ctrl is held
    std::vector<wxWindow*> m_targets;
};
