/*
 * Converts template item values between stored text and the typed variant. A category number
 * selects a kind through GetValueKindOfCategory; TextToVariant parses text under that kind, and
 * VariantToText goes the other way. The VariantTo... readers turn whatever type is held into a
 * number or boolean. Malformed text is not reported: parsing keeps the leading part it
 * understands, or falls back to zero or false. Out-of-range integers are clamped to the 32-bit
 * limits rather than wrapped, except hex colours and negative text read as unsigned.
 */
#include "theme/model/TemplateValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// A fixed set of characters, so trimming does not depend on the process locale as isspace would.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimRight(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimLeft(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// Local to this file. TemplatePaths.h declares a global function with the same signature, so
// including that header here would make the unqualified calls below ambiguous.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char, which a UTF-8 byte can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::int32_t ClampToInt32(long long value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int32_t TruncateToInt32(double value)
{
    // NaN and out-of-range values are handled first because casting them to an integer is
    // undefined. 3e9 gives 2147483647, -1.9 gives -1.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// sscanf("%lf") without the locale: optional sign, then a decimal or special number.
double ParseDouble(std::string_view text)
{
    text = TrimLeft(text);
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a leading '+'.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    double value = 0.0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow; the C library saturates.
        value = std::numeric_limits<double>::infinity();
        // The same error code covers too large and too small, so the exponent's sign decides:
        // "1e400" becomes infinity, "1e-400" becomes 0.
        for (const char* p = text.data(); p != result.ptr; ++p) {
            if (*p == 'e' || *p == 'E') {
                if (p + 1 != result.ptr && p[1] == '-')
                    value = 0.0;
                break;
            }
        }
    } else if (result.ec != std::errc()) {
        // No number at the start, as in "abc", reads as 0. Trailing text is no error: "12abc"
        // reads as 12.
        value = 0.0;
    }
    return negative ? -value : value;
}

// Stops at the first character that is not a hex digit. Unsigned arithmetic keeps the low 32 bits
// of longer input: "123456789" gives 0x23456789.
std::uint32_t ParseLeadingHex(std::string_view text)
{
    std::uint32_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Assigns an integer the way a typed value takes it: an integer stays one, a boolean becomes
// "not zero", anything else turns into a 4-byte integer.
void AssignInteger(TemplateValue& value, std::int32_t number)
{
    if (std::holds_alternative<bool>(value))
        value = number != 0;
    else
        value = number;
}

bool IsColourCategory(unsigned category)
{
    return category == 40 || category == 9011;
}

std::string SignedText(long long number)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", number);
    return buffer;
}

// Zero-padded to eight digits, so 255 becomes "0x000000ff". FlashColourText in
// ThemeTemplateItem.cpp relies on these fixed positions.
std::string ColourText(std::uint32_t colour)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08x", colour);
    return buffer;
}

// strtol/strtoul with the given base; overflow saturates at the 32-bit limits as the C library
// does for a 32-bit long.
std::int32_t ParseSigned(const std::string& text, int base)
{
    // Base 0 is let through, so a "0x" or "0" prefix chooses the base; any other base strtoll
    // cannot take becomes 10.
    if (base != 0 && (base < 2 || base > 36))
        base = 10;
    return ClampToInt32(std::strtoll(text.c_str(), nullptr, base));
}

std::uint32_t ParseUnsigned(const std::string& text, int base)
{
    if (base != 0 && (base < 2 || base > 36))
        base = 10;
    std::string_view trimmed = TrimLeft(text);
    // The sign has to be noticed before the range check. strtoull turns "-2" into 2^64 - 2, which
    // would otherwise saturate to 4294967295 instead of giving 4294967294.
    bool negative = !trimmed.empty() && trimmed.front() == '-';
    unsigned long long parsed = std::strtoull(text.c_str(), nullptr, base);
    if (negative)
        return static_cast<std::uint32_t>(parsed); // already negated modulo 2^64
    if (parsed > std::numeric_limits<std::uint32_t>::max())
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(parsed);
}

} // namespace

std::string FormatFixed6(double value)
{
    // Large enough for any double: at most 309 digits before the point, plus a sign, the point and
    // six decimals. to_chars adds no terminator, so the string is built from its end pointer.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return "0.000000";
    return std::string(buffer, result.ptr);
}

std::int32_t ParseLeadingInt(std::string_view text)
{
    text = TrimLeft(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Once the value reaches ten billion further digits are skipped. It is then already beyond
        // 32 bits, so the final clamp gives the right limit and the long long cannot overflow.
        if (value < 10'000'000'000LL)
            value = value * 10 + (c - '0');
    }
    return ClampToInt32(negative ? -value : value);
}

// A category not listed here has no value type, which makes TextToVariant return false and leave
// the value alone.
TemplateValueKind GetValueKindOfCategory(unsigned c)
{
    if (c == 0 || c == 10 || c == 30 || (c >= 50 && c <= 53) || c == 60 || c == 70 || c == 80 ||
        (c >= 1000 && c <= 1002) || c == 5000 || c == 5001 || (c >= 5003 && c <= 5005) || c == 9008 || c == 9010)
        return TemplateValueKind::Text;
    if (c == 1 || c == 2 || c == 9009)
        return TemplateValueKind::Boolean;
    if (c == 11 || c == 12 || c == 20 || c == 31 || (c >= 9000 && c <= 9007) || (c >= 9012 && c <= 9017))
        return TemplateValueKind::Integer;
    if (c == 13 || c == 32)
        return TemplateValueKind::Double;
    if (IsColourCategory(c))
        return TemplateValueKind::Colour;
    return TemplateValueKind::None;
}

bool TextToVariant(std::string_view text, unsigned itemCategory, TemplateValue& value)
{
    switch (GetValueKindOfCategory(itemCategory)) {
    case TemplateValueKind::Text: value = std::string(text); return true;
    case TemplateValueKind::Boolean: {
        std::string_view trimmed = TrimRight(text);
        // Only "true" in any case and "1" count as true; "yes" and "2" give false.
        value = EqualsNoCase(trimmed, "true") || trimmed == "1";
        return true;
    }
    case TemplateValueKind::Integer: AssignInteger(value, ParseLeadingInt(text)); return true;
    case TemplateValueKind::Double: {
        std::string_view trimmed = TrimLeft(TrimRight(text));
        double number = trimmed.empty() ? 0.0 : ParseDouble(trimmed);
        // A float target stays a float, so the type check in CThemeTemplateItem::SetValue still
        // passes. Any other type becomes a double.
        if (auto* f = std::get_if<float>(&value))
            *f = static_cast<float>(number);
        else
            value = number;
        return true;
    }
    case TemplateValueKind::Colour: {
        // "0x00ff8040", "#ff8040" and "ff8040" all give the same number.
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
            text.remove_prefix(2);
        if (!text.empty() && text.front() == '#')
            text.remove_prefix(1);
        // Values above 0x7fffffff become negative here but keep their bits, and VariantToText
        // casts back to unsigned before printing them.
        AssignInteger(value, static_cast<std::int32_t>(ParseLeadingHex(text)));
        return true;
    }
    case TemplateValueKind::None: break;
    }
    return false;
}

std::string VariantToText(const TemplateValue& value, unsigned itemCategory)
{
    // The category matters only for 32-bit integers; the other types print the same way in a
    // colour item.
    const bool colour = IsColourCategory(itemCategory);
    if (auto* v = std::get_if<std::string>(&value))
        return *v;
    if (auto* v = std::get_if<bool>(&value))
        return *v ? "true" : "false";
    if (auto* v = std::get_if<std::int32_t>(&value))
        return colour ? ColourText(static_cast<std::uint32_t>(*v)) : SignedText(*v);
    if (auto* v = std::get_if<std::uint32_t>(&value))
        return colour ? ColourText(*v) : std::to_string(*v);
    if (auto* v = std::get_if<double>(&value))
        return FormatFixed6(*v);
    if (auto* v = std::get_if<float>(&value))
        return FormatFixed6(*v);
    if (auto* v = std::get_if<std::int16_t>(&value))
        return SignedText(*v);
    if (auto* v = std::get_if<std::uint16_t>(&value))
        return std::to_string(*v);
    // Written as the character with that code, not as digits: 65 gives "A", and 0 gives an empty
    // text.
    if (auto* v = std::get_if<std::uint8_t>(&value))
        return *v ? std::string(1, static_cast<char>(*v)) : std::string();
    // Reached only by an empty value, since each other alternative has returned above.
    return "*** error ***";
}

// Fractions are cut off and doubles clamped, while an unsigned value keeps its bits: 4294967295
// reads as -1. Text without a number gives 0 and still returns true.
bool VariantToLong(const TemplateValue& value, std::int32_t& out, int base)
{
    if (auto* v = std::get_if<std::string>(&value)) {
        if (EqualsNoCase(*v, "true"))
            out = 1;
        else if (EqualsNoCase(*v, "false"))
            out = 0;
        else
            out = ParseSigned(*v, base);
        return true;
    }
    if (auto* v = std::get_if<bool>(&value))
        out = *v ? 1 : 0;
    else if (auto* v = std::get_if<std::int32_t>(&value))
        out = *v;
    else if (auto* v = std::get_if<std::uint32_t>(&value))
        out = static_cast<std::int32_t>(*v);
    else if (auto* v = std::get_if<double>(&value))
        out = TruncateToInt32(*v);
    else if (auto* v = std::get_if<float>(&value))
        out = TruncateToInt32(*v);
    else if (auto* v = std::get_if<std::int16_t>(&value))
        out = *v;
    else if (auto* v = std::get_if<std::uint16_t>(&value))
        out = *v;
    else if (auto* v = std::get_if<std::uint8_t>(&value))
        out = *v;
    else
        return false;
    return true;
}

bool VariantToULong(const TemplateValue& value, std::uint32_t& out, int base)
{
    // Text is parsed here rather than through VariantToLong, whose signed clamp would turn
    // "4294967295" into 2147483647.
    if (auto* v = std::get_if<std::string>(&value)) {
        if (EqualsNoCase(*v, "true"))
            out = 1;
        else if (EqualsNoCase(*v, "false"))
            out = 0;
        else
            out = ParseUnsigned(*v, base);
        return true;
    }
    std::int32_t number = 0;
    if (auto* v = std::get_if<std::uint32_t>(&value)) {
        out = *v;
        return true;
    }
    if (!VariantToLong(value, number, base))
        return false;
    // A negative number wraps: -1 gives 4294967295.
    out = static_cast<std::uint32_t>(number);
    return true;
}

bool VariantToBool(const TemplateValue& value, bool& out)
{
    if (auto* v = std::get_if<std::string>(&value)) {
        if (EqualsNoCase(*v, "true"))
            out = true;
        else if (EqualsNoCase(*v, "false"))
            out = false;
        else
            out = ParseLeadingInt(*v) != 0;
        return true;
    }
    if (auto* v = std::get_if<bool>(&value)) {
        out = *v;
        return true;
    }
    if (auto* v = std::get_if<std::uint32_t>(&value)) {
        out = *v != 0;
        return true;
    }
    std::int32_t number = 0;
    // Goes through the integer reading, so a fraction below one is cut to zero: 0.5 gives false
    // and 1.5 gives true.
    if (!VariantToLong(value, number, 10))
        return false;
    out = number != 0;
    return true;
}
