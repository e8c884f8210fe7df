#include "publish/core/ActionScriptText.h"

std::string EscapeActionScriptString(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\\' || c == '"')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}
