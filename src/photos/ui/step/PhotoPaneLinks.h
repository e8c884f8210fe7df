#pragma once
#include "platform/imaging/ImageObj.h"

#include <string>
#include <vector>

// What the storyboard asks of the other panes of the photo step, found in the window registry.
// A pane that is not there answers with nothing.

#include "photos/explorer/ExplorerItemData.h"

// The selected entries of "ExplorerFileListCtrl", in list order.
std::vector<ExplorerItemData> GetExplorerSelection();
// The folder shown by the explorer pane, or empty.
std::string GetExplorerFolder();
// The photo step shows its transition pane.
void ShowTransitionPane();
// The transition page shows the photo's effect and durations.
void ShowPhotoTransition(const _PHOTO_LIST_NODE& photo);
