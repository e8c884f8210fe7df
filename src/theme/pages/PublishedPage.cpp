#include "theme/pages/PublishedPage.h"

#include <algorithm>
#include <cctype>

namespace {

// The movie starts by itself. Where the browser holds sound back until the visitor acts, the
// photos play without it and the music starts with the first click on the movie, rather than a
// notice covering the show. Text in the movies' device fonts is drawn with the browser's fonts:
// the player's own font has no Chinese or Japanese letters.
const char* const kPlayerLoader =
    "<script>\n"
    "window.RufflePlayer = window.RufflePlayer || {};\n"
    "window.RufflePlayer.config = Object.assign({autoplay: \"on\", unmuteOverlay: \"hidden\", splashScreen: false,\n"
    "    warnOnUnsupportedContent: false, showSwfDownload: false, deviceFontRenderer: \"canvas\"},\n"
    "    window.RufflePlayer.config);\n"
    "</script>\n"
    "<script src=\"ruffle/ruffle.js\"></script>\n";

} // namespace

std::string AddPlayerToPage(const std::string& page)
{
    std::string lower = page;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t head = lower.find("</head");
    std::string out = page;
    out.insert(head == std::string::npos ? 0 : head, kPlayerLoader);
    return out;
}

std::string EscapeHtml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string EncodeUrlPart(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c < 0x80 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
