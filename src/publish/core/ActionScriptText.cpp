/*
 * Builds an escaped copy of a text in one pass, so an already escaped text would be escaped twice.
 */
#include "publish/core/ActionScriptText.h"

std::string EscapeActionScriptString(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '"': escaped += "\\\""; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '\0': break; // a string constant cannot hold it
        // Bytes of multi-byte UTF-8 characters are above 0x7F and match no case.
        default: escaped += c;
        }
    }
    return escaped;
}
