// Replies of the album service and service addresses come from outside: parsing them must never
// crash, and the history entry made from a reply's links must never keep markup from it.
#include "publish/core/HttpClient.h"
#include "publish/core/UploadReply.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const UploadReply reply = ParseUploadReply(text);
    FormatUploadLogLine(reply);
    std::string page, movie;
    SplitAlbumLinks(reply.first, page, movie);
    // Markup in the links must arrive escaped: the entry has only the template's own tags.
    static const std::size_t templateTags = [] {
        const std::string empty = FormatUploadLogEntry(std::string(), std::string());
        return std::size_t(std::count(empty.begin(), empty.end(), '<'));
    }();
    const std::string entry = FormatUploadLogEntry(page, movie);
    if (std::size_t(std::count(entry.begin(), entry.end(), '<')) != templateTags)
        std::abort();
    std::string scheme, user, password, host, path;
    int port = 0;
    if (ParseUrl(text, scheme, user, password, host, port, path) && (host.empty() || port < 1 || port > 65535))
        std::abort();
    ShortenUploadText(text);
    return 0;
}
