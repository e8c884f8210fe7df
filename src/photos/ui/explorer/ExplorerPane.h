#pragma once
// The explorer pane of the photo step as other pages use it: the pane CExplorerBar
// (GetSelectedFolder), its file list CExplorerFileListCtrl (GetSelectedItems, registered as
// "ExplorerFileListCtrl") and the interface the storyboard implements for drops and double
// clicks (ExplorerDropTarget, WM_FILELIST_DRAG_OVER).
#include "photos/ui/explorer/ExplorerBar.h"
#include "photos/ui/explorer/ExplorerDropTarget.h"
#include "photos/ui/explorer/ExplorerFileListCtrl.h"
#include "photos/explorer/ExplorerItemData.h"
