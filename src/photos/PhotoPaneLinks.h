#pragma once
#include "platform/imaging/ImageObj.h"

#include <string>
#include <vector>

// What the storyboard asks of the other panes of the photo step, found in the window registry.
// A pane that is not there answers with nothing.

#if __has_include("photos/ExplorerItemData.h")
#include "photos/ExplorerItemData.h"
#else
// One entry of the explorer's file list.
struct ExplorerItemData {
    static constexpr int kImageFile = 0;
    static constexpr int kFolder = 2;
    int kind = kImageFile;
    std::string path;
};
#endif

// The selected entries of "ExplorerFileListCtrl", in list order.
std::vector<ExplorerItemData> GetExplorerSelection();
// The folder shown by the explorer pane, or empty.
std::string GetExplorerFolder();
// The photo step shows its transition pane.
void ShowTransitionPane();
// The transition page shows the photo's effect and durations.
void ShowPhotoTransition(const _PHOTO_LIST_NODE& photo);
