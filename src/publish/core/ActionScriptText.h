#pragma once
#include <string>

// A user's text (title, description, link) as the inside of a double-quoted ActionScript
// string: backslashes and double quotes are escaped, so no text can end the string early or
// change the compiled code. Line feeds stay as they are (the compiler takes them in strings).
std::string EscapeActionScriptString(const std::string& text);
