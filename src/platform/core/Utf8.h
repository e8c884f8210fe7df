#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text helpers shared by the core: limits count characters, never bytes, and text that
// comes from outside (files, EXIF, language files) is checked before it is stored or written.

bool IsValidUtf8(std::string_view text);
// Number of code points; an invalid byte counts as one.
size_t Utf8Length(std::string_view text);
// The first maxChars characters, cut on a character boundary.
std::string Utf8Truncate(std::string_view text, size_t maxChars);
// Valid UTF-8 stays as it is; anything else is taken as Latin-1 and converted.
std::string ToUtf8FromUtf8OrLatin1(std::string_view text);
// Replaces every invalid byte with U+FFFD. With xmlChars, also drops what XML 1.0 cannot hold:
// control characters other than tab, line feed and carriage return, and U+FFFE/U+FFFF.
std::string SanitizeUtf8(std::string_view text, bool xmlChars);
// ASCII letters lowered, every other byte kept (names compared without regard to case).
std::string ToLowerAscii(std::string_view text);
