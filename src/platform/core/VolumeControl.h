#pragma once
#include <string>
#include <vector>

// The desktop's volume control: the first of the known mixer programs found on searchPath (a
// PATH-style list of folders). Returns the program's full path followed by its arguments, or an
// empty list when none is installed.
std::vector<std::string> FindVolumeControl(const std::string& searchPath);
