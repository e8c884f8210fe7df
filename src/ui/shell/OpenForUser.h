#pragma once
#include <string>

// Opens the program's own folders and pages in the desktop's programs. Instead of doing nothing,
// each tells the user what is wrong: the folder or page does not exist yet, or no program
// opened it.
void OpenOutputFolderForUser(const std::string& folder);
void OpenUploadHistoryForUser(const std::string& logPath);
