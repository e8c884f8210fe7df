#pragma once
#include <string>

// The folder a file dialog starts in: where the user last chose a file of that kind, else their
// Pictures, Music or Documents folder (home when that is missing too). Photos share the last
// folder with the explorer, which is kept in the settings.
enum class DialogFolderKind { Photos, Music, Projects };

std::string GetDialogStartFolder(DialogFolderKind kind);
// Remembers the folder of a file the user chose (a path ending in '/' is a folder itself).
void RememberDialogFolder(DialogFolderKind kind, const std::string& chosenPath);
