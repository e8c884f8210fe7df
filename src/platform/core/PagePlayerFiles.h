#pragma once
#include <string>

// The Flash player that published pages load: the same files the previews use, shipped under
// the data folder and copied beside every published page.

// Folder of an output that holds the player's files; the upload archive leaves it out, as the
// album service plays what it hosts.
inline constexpr const char* kPagePlayerFolder = "ruffle";

// Copies the player's files into outputFolder's player folder.
// False when the player is not installed or a file could not be copied.
[[nodiscard]] bool CopyPlayerFiles(const std::string& outputFolder);
