#pragma once
#include <string>

// The project-file operations the main window drives (New/Open/Save/Save As and recent files),
// on the program's application data and template manager.
// SaveCurrentProject: 1 saved (or nothing to save), 0 cancelled, -1 failed (the user was told).
int SaveCurrentProject();
// 1 written; 0 failed (the user was told).
int WriteProjectTo(const std::string& path);
// 1 opened; 0 when the file is no project (the user was told; the current project stays).
int ReadProjectFrom(const std::string& path);
// Where every successfully written path is reported (the recent-file list).
void SetProjectRecentFileHandler(void (*handler)(const std::string& path));
