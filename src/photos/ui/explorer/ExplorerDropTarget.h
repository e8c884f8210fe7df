#pragma once
class wxPoint;

// WM_USER + 2202: the explorer file list drags its selection over the storyboard; wParam x,
// lParam y in screen coordinates.
constexpr unsigned WM_FILELIST_DRAG_OVER = 0x0400 + 2202;

// What the storyboard (registered as "CDlgEditor") offers the explorer file list: a drop of the
// dragged selection at a screen point, and adding the selection after a double click on a photo.
// The storyboard reads the selected items from the list registered as "ExplorerFileListCtrl"
// (CExplorerFileListCtrl::GetSelectedItems).
class ExplorerDropTarget {
public:
    virtual ~ExplorerDropTarget() = default;
    virtual void DropExplorerFiles(const wxPoint& screenPoint) = 0;
    virtual void AddExplorerSelection() = 0;
};
