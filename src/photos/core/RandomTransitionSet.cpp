/*
 * Converts the set of chosen transition effects between its setting text and an array of flags.
 * Parsing is tolerant and formatting is strict, so " 5,1,1" reads as effects 1 and 5 and is
 * written back as "1,5".
 */
#include "photos/core/RandomTransitionSet.h"

#include <cctype>

namespace {

// The decimal number at the start of text, as the C library's atoi reads it; 0 when there is
// none. Large values saturate instead of overflowing.
long LeadingNumber(const std::string& text, size_t from, size_t to)
{
    size_t i = from;
    while (i < to && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < to && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long value = 0;
    while (i < to && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Digits after the value reaches 1000000 are skipped, so it stays below 10000000 and
        // cannot overflow, yet is still far out of range for an effect.
        if (value < 1000000)
            value = value * 10 + (text[i] - '0');
        ++i;
    }
    return negative ? -value : value;
}

} // namespace

TransitionChoice ParseTransitionSet(const std::string& text)
{
    TransitionChoice choice{};
    size_t from = 0;
    while (from < text.size()) {
        const size_t comma = text.find(',', from);
        const size_t to = comma == std::string::npos ? text.size() : comma;
        const long effect = LeadingNumber(text, from, to);
        // For "1,x,70,5" the pieces read as 1, 0, 70 and 5, and just 1 and 5 pass.
        if (effect >= 1 && effect < static_cast<long>(choice.size()))
            choice[effect] = true;
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return choice;
}

std::string FormatTransitionSet(const TransitionChoice& choice)
{
    std::string text;
    for (size_t effect = 1; effect < choice.size(); ++effect) {
        if (!choice[effect])
            continue;
        if (!text.empty())
            text += ',';
        text += std::to_string(effect);
    }
    return text;
}
