#pragma once
#include <string>
#include <vector>

// One reply of the album service: code on the first line, then two messages.
struct UploadReply {
    int code = 0;
    std::string first;
    std::string second;
};

constexpr int kUploadStored = 200;
constexpr int kUploadRefused = 704;
constexpr int kUploadAlbumMade = 601;
// The service takes at most this many bytes per album.
constexpr long long kUploadSizeLimit = 0xA00000;

UploadReply ParseUploadReply(const std::string& text);
// The log line of a file's reply: "File <name>  ...  OK.\n" or "Failed: <first>, [<second>]\n".
std::string FormatUploadLogLine(const UploadReply& reply);
// The page and movie links of a final reply ("page,movie"); both empty without a comma.
void SplitAlbumLinks(const std::string& first, std::string& pageLink, std::string& movieLink);
// The upload history entry (string 168) with the links filled in, HTML-escaped.
std::string FormatUploadLogEntry(const std::string& pageLink, const std::string& movieLink);
// Appends the entry to the history page (created when missing). False when it was not written.
bool AppendUploadLog(const std::string& path, const std::string& entry);
// Sum of the files' sizes; unreadable files count 0 and are listed in unreadable.
long long SumUploadSizes(const std::vector<std::string>& files, std::vector<std::string>* unreadable);
// The progress line (string 109); empty when no time has passed.
std::string FormatUploadProgress(long long sentBytes, long long totalBytes, long long elapsedMs);
// Status lines longer than 69 characters show their first 70 and "...".
std::string ShortenUploadText(const std::string& text);
