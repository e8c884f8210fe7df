/*
 * Turns the album service's text replies into log lines, links and history entries, and works out
 * the sizes and progress text of an upload. A reply is parsed first; its code picks the wording of
 * the log line, and its first message can be split into the two links that fill the history entry.
 * The functions share no state, so their results pass through the caller.
 */
#include "publish/core/UploadReply.h"

#include "app/core/Localisation.h"
#include "platform/core/Utf8.h"
#include "platform/core/AtomicFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // word cannot loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string EscapeHtml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

UploadReply ParseUploadReply(const std::string& text)
{
    UploadReply reply;
    std::istringstream lines(text);
    std::string line[3];
    for (std::string& entry : line) {
        // A short reply leaves the remaining entries empty, and an empty or non-numeric first line
        // gives code 0.
        if (!std::getline(lines, entry))
            break;
        if (!entry.empty() && entry.back() == '\r')
            entry.pop_back();
    }
    reply.code = std::atoi(line[0].c_str());
    reply.first = line[1];
    reply.second = line[2];
    return reply;
}

std::string FormatUploadLogLine(const UploadReply& reply)
{
    if (reply.code == kUploadStored)
        return "File " + reply.first + "  ...  OK.\n";
    return "Failed: " + reply.first + ", [" + reply.second + "]\n";
}

void SplitAlbumLinks(const std::string& first, std::string& pageLink, std::string& movieLink)
{
    // Only the first comma separates; later ones stay in the movie link.
    const std::size_t comma = first.find(',');
    if (comma == std::string::npos) {
        pageLink.clear();
        movieLink.clear();
        return;
    }
    pageLink = first.substr(0, comma);
    movieLink = first.substr(comma + 1);
}

std::string FormatUploadLogEntry(const std::string& pageLink, const std::string& movieLink)
{
    std::string text = LoadLangString(168);
    text = ReplaceAll(text, "HTML_LINK", EscapeHtml(pageLink));
    return ReplaceAll(text, "SWF_LINK", EscapeHtml(movieLink));
}

bool AppendUploadLog(const std::string& path, const std::string& entry)
{
    std::string content;
    {
        // The inner block closes the file before it is replaced below. A missing file leaves the
        // content empty, so the entry starts a new one.
        std::ifstream file(path, std::ios::binary);
        if (file) {
            std::ostringstream existing;
            existing << file.rdbuf();
            content = existing.str();
        }
    }
    content += entry;
    return WriteFileAtomically(path, content.data(), content.size());
}

long long SumUploadSizes(const std::vector<std::string>& files, std::vector<std::string>* unreadable)
{
    long long total = 0;
    for (const std::string& path : files) {
        struct stat info {};
        std::ifstream file(path, std::ios::binary);
        // Opening tests read permission, which stat alone does not; the mode check keeps out
        // directories.
        if (!file || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            if (unreadable)
                unreadable->push_back(path);
            continue;
        }
        total += info.st_size;
    }
    return total;
}

std::string FormatUploadProgress(long long sentBytes, long long totalBytes, long long elapsedMs)
{
    if (elapsedMs <= 0)
        return std::string();
    // Bytes per millisecond. With 512000 of 1024000 bytes sent in 10000 ms this is 51.2, and the
    // whole upload is estimated at 1024000 / 51200 = 20 seconds, which is the total time, not the
    // time left.
    const double speed = double(sentBytes) / double(elapsedMs);
    const long long elapsed = elapsedMs / 1000;
    const long long whole = speed > 0 ? (long long)(double(totalBytes) / (speed * 1000.0)) : 0;
    return FormatLangString(109, long(sentBytes / 1024), long(totalBytes / 1024), speed, int(elapsed / 3600),
                            int(elapsed / 60 % 60), int(elapsed % 60), int(whole / 3600), int(whole / 60 % 60),
                            int(whole % 60));
}

std::string ShortenUploadText(const std::string& text)
{
    if (Utf8Length(text) <= 69)
        return text;
    return Utf8Truncate(text, 70) + "...";
}
