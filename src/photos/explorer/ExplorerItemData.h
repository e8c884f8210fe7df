#pragma once
#include <string>

// What the explorer file list keeps for each of its items; the storyboard reads the records of
// the selected items.
struct ExplorerItemData {
    static constexpr int kImageFile = 0;
    static constexpr int kFolder = 2; // also the parent entry ".."

    int kind = kImageFile;
    // Full path of the file or folder; for the parent entry the containing folder with a
    // trailing '/'.
    std::string path;
};
