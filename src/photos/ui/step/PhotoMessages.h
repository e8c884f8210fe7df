#pragma once
#include "platform/core/Messages.h"

// Messages of the photo step's pages (wParam and lParam as noted).

// Redraw photo wParam of the storyboard, or every photo for -1, where its redraw flag is set.
constexpr unsigned WM_REDRAW_CHANGED_PHOTOS = WM_USER + 1002;
// A click on the storyboard's link bar; wParam the command (0 add, 1 remove, 2 rotate
// counterclockwise, 3 rotate clockwise, 4 edit, 5 add the explorer's folder).
constexpr unsigned WM_STORYBOARD_COMMAND = WM_USER + 1012;
// A click on the photo step's tab strip; wParam 0 explorer, 1 transitions, 2 photo properties.
constexpr unsigned WM_PHOTO_PANE_SELECTED = WM_USER + 2200;
// A thumbnail of the storyboard finished decoding; no parameters.
constexpr unsigned WM_STORYBOARD_THUMBNAIL_READY = WM_USER + 2207;

// The explorer file list's drag over the storyboard (WM_FILELIST_DRAG_OVER, wParam x, lParam y in
// screen coordinates) comes with the explorer's drop interface.
#include "photos/ui/explorer/ExplorerDropTarget.h"
