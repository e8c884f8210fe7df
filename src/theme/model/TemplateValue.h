#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// The typed value of a template item. The alternatives mirror the value types a template item
// can hold; an item only ever accepts a new value of the type it already has, so the alternative
// in use is part of the item's state.
using TemplateValue = std::variant<std::monostate, std::string, bool, std::int32_t, double, std::int16_t, std::uint8_t,
                                   std::uint16_t, std::uint32_t, float>;

// How the text of an item of a given category is read.
enum class TemplateValueKind { None, Text, Boolean, Integer, Double, Colour };
TemplateValueKind GetValueKindOfCategory(unsigned itemCategory);

// Text -> value under the item's category. A value that already has a compatible type keeps it
// (a boolean takes a number as "not zero", a double keeps being a double). Returns false for a
// category without a value type, leaving the value unchanged.
bool TextToVariant(std::string_view text, unsigned itemCategory, TemplateValue& value);

// Value -> text. Numbers use the C locale whatever the process locale is; colour categories
// write 0x and eight lower-case hex digits.
std::string VariantToText(const TemplateValue& value, unsigned itemCategory);

// Numeric reads. Text is "true"/"false" (any case) or a number in the given base. They return
// false for an empty value and leave the output unchanged.
bool VariantToLong(const TemplateValue& value, std::int32_t& out, int base = 10);
bool VariantToULong(const TemplateValue& value, std::uint32_t& out, int base = 10);
bool VariantToBool(const TemplateValue& value, bool& out);

// Whether two values hold the same alternative (the "same type" test of SetValue).
inline bool IsSameValueType(const TemplateValue& a, const TemplateValue& b)
{
    return a.index() == b.index();
}
inline bool IsEmptyValue(const TemplateValue& value)
{
    return std::holds_alternative<std::monostate>(value);
}

// Locale-independent number text helpers shared by the template code.
std::string FormatFixed6(double value);              // "%f"
std::int32_t ParseLeadingInt(std::string_view text); // atol-like: blanks, sign, digits; 0 when none
