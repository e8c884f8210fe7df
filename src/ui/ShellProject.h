#pragma once
#include <string>

// The project-file operations the main window drives (New/Open/Save/Save As and recent files).
// Results as the project file gives them: 1 done, 0 cancelled or failed.
int SaveCurrentProject();
int WriteProjectTo(const std::string& path);
int ReadProjectFrom(const std::string& path);
