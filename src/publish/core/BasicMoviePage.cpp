/*
 * Makes the HTML page that shows a published basic movie. The page is filled from language-string
 * templates in two passes, first the table holding the movie and then the page around it. The
 * result gets the player added and its line ends made uniform.
 */
#include "publish/core/BasicMoviePage.h"

#include "app/core/Localisation.h"
#include "theme/pages/PublishedPage.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

using Replacements = std::vector<std::pair<std::string, std::string>>;

// Each placeholder is replaced where it stands in `text`; what is put in is not searched again.
std::string Substitute(const std::string& text, const Replacements& replacements)
{
    // Each round finds the placeholder that stands nearest after at, copies the text before it,
    // appends the value and moves past it. A value that itself contains a placeholder's name
    // therefore stays as it is. Placeholders must not be empty, or at would never advance.
    std::string out;
    out.reserve(text.size() + 256);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t best = std::string::npos;
        const std::pair<std::string, std::string>* chosen = nullptr;
        for (const auto& replacement : replacements) {
            const std::size_t found = text.find(replacement.first, at);
            // npos is the largest value, so a placeholder that is not found never wins; at equal
            // positions the earlier list entry does.
            if (found < best) {
                best = found;
                chosen = &replacement;
            }
        }
        if (!chosen) {
            out.append(text, at, std::string::npos);
            break;
        }
        out.append(text, at, best - at);
        out += chosen->second;
        at = best + chosen->first.size();
    }
    return out;
}

std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the CR of an existing pair, since the LF after it brings its own: "a\nb\r\n"
        // becomes "a\r\nb\r\n". A lone CR is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n')
            out += '\r';
        out += text[i];
    }
    return out;
}

} // namespace

std::string MakeBasicMoviePage(const BasicMoviePageValues& values)
{
    // Escaped once here, because both templates place it in HTML.
    const std::string title = EscapeHtml(values.title);
    const std::string table = Substitute(LoadLangString(157), {
                                                                  {"_SWF_STYLE_CSS", LoadLangString(158)},
                                                                  {"_SWF_FOOT_HTML", std::string()},
                                                                  {"_FLASH_TITLE", title},
                                                                  {"_SWF_NAME", EncodeUrlPart(values.swfName)},
                                                                  {"_SWF_WIDTH", std::to_string(values.width)},
                                                                  {"_SWF_HEIGHT", std::to_string(values.height)},
                                                              });
    char colour[16];
    // The mask limits the number to six digits, so "#", the digits and the final zero fit: 0x1FF
    // gives "#0001FF".
    std::snprintf(colour, sizeof colour, "#%06X", unsigned(values.pageColour & 0xFFFFFF));
    // Browsers have no Flash plug-in: the page loads the player shipped beside it.
    return WithCrLf(AddPlayerToPage(Substitute(LoadLangString(108), {
                                                                        {"_HTML_TITLE", title},
                                                                        {"_TABLE_HTML", table},
                                                                        {"_HTML_BK_COLOR", colour},
                                                                    })));
}
