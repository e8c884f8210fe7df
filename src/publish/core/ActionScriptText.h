#pragma once
#include <string>

// A user's text (title, description, link, file name) as the inside of a double-quoted
// ActionScript string: backslashes, double quotes and line ends are escaped, so no text can end
// the string early or change the compiled code. UTF-8 passes whole.
std::string EscapeActionScriptString(const std::string& text);
