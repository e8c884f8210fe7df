/*
 * The checks and limits rest on DecodeAt, which the loops call at each position and then step on
 * by the length it returns. A length of 0 marks an invalid byte, and each loop gives that its own
 * meaning: validation fails, counting and truncating take it as one character, and sanitizing
 * replaces it. AppendCodePoint goes the other way and serves the Latin-1 conversion.
 */
#include "platform/core/Utf8.h"

namespace {

// Length of the valid UTF-8 sequence at text[pos] and its code point; 0 when invalid.
size_t DecodeAt(std::string_view text, size_t pos, char32_t& cp)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    // The smallest code point that needs this many bytes; anything below it is an overlong form.
    // C0 80 decodes to 0, under 0x80, and is rejected at the end.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid. The subtraction cannot wrap, as
    // callers pass a pos inside the text.
    if (text.size() - pos < len)
        return 0;
    for (size_t i = 1; i < len; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 0x03 and gives (0x03 << 6) |
        // 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

void AppendCodePoint(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

bool IsValidUtf8(std::string_view text)
{
    char32_t cp;
    for (size_t pos = 0; pos < text.size();) {
        const size_t len = DecodeAt(text, pos, cp);
        if (len == 0)
            return false;
        pos += len;
    }
    return true;
}

size_t Utf8Length(std::string_view text)
{
    size_t count = 0;
    char32_t cp;
    for (size_t pos = 0; pos < text.size(); ++count) {
        const size_t len = DecodeAt(text, pos, cp);
        // Stepping a single byte past invalid input lets decoding pick up again at the next one:
        // C3 41 counts as 2, the stray lead byte and 'A'.
        pos += len ? len : 1;
    }
    return count;
}

std::string Utf8Truncate(std::string_view text, size_t maxChars)
{
    size_t pos = 0;
    char32_t cp;
    for (size_t count = 0; pos < text.size() && count < maxChars; ++count) {
        const size_t len = DecodeAt(text, pos, cp);
        pos += len ? len : 1;
    }
    return std::string(text.substr(0, pos));
}

std::string ToUtf8FromUtf8OrLatin1(std::string_view text)
{
    if (IsValidUtf8(text))
        return std::string(text);
    std::string out;
    // A Latin-1 byte is its own code point, at most 0xFF, and so takes no more than two bytes.
    out.reserve(text.size() * 2);
    // The cast matters where char is signed: without it 0xE9 would widen to a huge code point.
    for (const char c : text)
        AppendCodePoint(out, static_cast<unsigned char>(c));
    return out;
}

std::string SanitizeUtf8(std::string_view text, bool xmlChars)
{
    std::string out;
    out.reserve(text.size());
    char32_t cp;
    for (size_t pos = 0; pos < text.size();) {
        const size_t len = DecodeAt(text, pos, cp);
        if (len == 0) {
            // These three bytes are U+FFFD. A truncated sequence such as E2 82 gives two of them,
            // one for each byte.
            out += "\xEF\xBF\xBD";
            ++pos;
            continue;
        }
        const bool dropped =
            xmlChars && ((cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || cp == 0xFFFE || cp == 0xFFFF);
        if (!dropped)
            out.append(text.substr(pos, len));
        pos += len;
    }
    return out;
}

std::string ToLowerAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}
