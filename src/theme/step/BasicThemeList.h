#pragma once
#include <string>
#include <vector>

// One basic theme as the theme list file describes it.
struct BasicThemeEntry {
    std::string name;        // at most 99 characters
    std::string description; // at most 1023 characters
    std::string previewPath; // the preview picture, inside the theme folder
    bool thumbnail = false;  // the movie gets a thumbnail strip
    bool fixedSize = false;
    int width = 0, height = 0, photoWidth = 0, photoHeight = 0;
};

// Reads the theme list file ("theme/theme.xml" in the data folders): entry i describes basic
// theme i. A missing or unreadable file gives no entries.
std::vector<BasicThemeEntry> LoadBasicThemeList(const std::string& path);
std::string GetBasicThemeListPath();
