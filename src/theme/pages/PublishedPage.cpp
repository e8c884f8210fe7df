#include "theme/pages/PublishedPage.h"

#include "platform/core/SpecialFolders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The movie starts by itself. Where the browser holds sound back until the visitor acts, the
// photos play without it and the music starts with the first click on the movie, rather than a
// notice covering the show.
const char* const kPlayerLoader =
    "<script>\n"
    "window.RufflePlayer = window.RufflePlayer || {};\n"
    "window.RufflePlayer.config = Object.assign({autoplay: \"on\", unmuteOverlay: \"hidden\", splashScreen: false,\n"
    "    warnOnUnsupportedContent: false, showSwfDownload: false}, window.RufflePlayer.config);\n"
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

bool CopyPlayerFiles(const std::string& outputFolder)
{
    const fs::path source = fs::path(GetDataFolder()) / "web" / kPagePlayerFolder;
    const fs::path target = fs::path(outputFolder) / kPagePlayerFolder;
    std::error_code ec;
    if (!fs::is_regular_file(source / "ruffle.js", ec))
        return false;
    fs::create_directories(target, ec);
    if (ec)
        return false;
    bool ok = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(source, ec)) {
        std::error_code fileError;
        if (!entry.is_regular_file(fileError))
            continue;
        // Through a temporary name, so a failed copy never leaves half a player file.
        const fs::path to = target / entry.path().filename();
        const fs::path part = to.string() + ".part";
        fs::copy_file(entry.path(), part, fs::copy_options::overwrite_existing, fileError);
        if (!fileError)
            fs::rename(part, to, fileError);
        if (fileError) {
            fs::remove(part, fileError);
            ok = false;
        }
    }
    return ok && !ec;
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
