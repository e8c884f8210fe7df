#pragma once
// The explorer pane of the photo step as other pages use it: the pane CExplorerBar
// (GetSelectedFolder), its file list CExplorerFileListCtrl (GetSelectedItems, registered as
// "ExplorerFileListCtrl") and the interface the storyboard implements for drops and double
// clicks (ExplorerDropTarget, WM_FILELIST_DRAG_OVER).
#include "photos/ExplorerBar.h"
#include "photos/ExplorerDropTarget.h"
#include "photos/ExplorerFileListCtrl.h"
#include "photos/ExplorerItemData.h"
