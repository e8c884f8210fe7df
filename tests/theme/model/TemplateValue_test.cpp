/*
 * Checks how template values travel between text and typed form. TextToVariant uses a numeric item
 * category to choose the type it stores, VariantToText uses the category to choose the format, and
 * the VariantToLong, VariantToULong and VariantToBool readers convert whatever type the value
 * holds. The type held before a call can matter too, so several cases pass one variable through
 * successive calls. Blank, junk, overflowing and empty input have fixed results here.
 */
#include "theme/model/TemplateValue.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(TemplateValue, BooleanTextOnlyCutsTrailingBlanks)
{
    // Once trailing blanks are cut, the whole text has to match: "1\t" is true, while " TRUE" and
    // "10" are false. Other words give false rather than a failed conversion.
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"true", true}, {"TRUE", true}, {"True  ", true}, {"1", true},   {" TRUE", false},
        {"yes", false}, {"0", false},   {"", false},      {"10", false}, {"1\t", true},
    };
    for (const Case& c : cases) {
        // Starting from a string proves that the category chose bool; a value that already held
        // bool would not show this.
        TemplateValue value = std::string();
        ASSERT_TRUE(TextToVariant(c.text, 1, value)) << c.text;
        ASSERT_TRUE(std::holds_alternative<bool>(value)) << c.text;
        EXPECT_EQ(std::get<bool>(value), c.expected) << '"' << c.text << '"';
    }
}

TEST(TemplateValue, ColourTextsInEveryAcceptedForm)
{
    // Digits are read as hexadecimal up to the first character that is none, so "ff0000junk" gives
    // 0xFF0000 and "zz" gives 0. Eight f digits fill all 32 bits, which the signed type shows as
    // -1.
    struct Case {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"0x00ff00", 0x00FF00},
        {"#00ff00", 0x00FF00},
        {"00ff00", 0x00FF00},
        {"0X00FF00", 0x00FF00},
        {"0x", 0},
        {"zz", 0},
        {"0xffffffff", -1},
        {"ff0000junk", 0xFF0000},
    };
    for (const Case& c : cases) {
        TemplateValue value = std::string();
        ASSERT_TRUE(TextToVariant(c.text, 40, value));
        ASSERT_TRUE(std::holds_alternative<std::int32_t>(value)) << c.text;
        EXPECT_EQ(std::get<std::int32_t>(value), c.expected) << c.text;
    }
}

TEST(TemplateValue, IntegerTextAndTypeKeeping)
{
    TemplateValue value = std::string("old");
    ASSERT_TRUE(TextToVariant("  -42px", 12, value));
    EXPECT_EQ(std::get<std::int32_t>(value), -42);
    // The -42 from the call before must be overwritten with 0; text without digits still counts as
    // converted.
    ASSERT_TRUE(TextToVariant("abc", 12, value));
    EXPECT_EQ(std::get<std::int32_t>(value), 0);
    // Too large for 32 bits, so the result stops at the largest std::int32_t instead of wrapping.
    ASSERT_TRUE(TextToVariant("99999999999", 12, value));
    EXPECT_EQ(std::get<std::int32_t>(value), 2147483647);

    // A boolean value stays boolean and takes "not zero".
    TemplateValue flag = false;
    ASSERT_TRUE(TextToVariant("7", 20, flag));
    EXPECT_EQ(flag, TemplateValue(true));

    // An unlisted category has no value type and leaves the value alone.
    TemplateValue untouched = std::string("keep");
    EXPECT_FALSE(TextToVariant("5", 5002, untouched));
    EXPECT_EQ(untouched, TemplateValue(std::string("keep")));
}

TEST(TemplateValue, DoublesIgnoreTheProcessLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the text behind the returned pointer, so the name is
    // copied before the locale changes.
    std::string saved = old ? old : "C";
    // A locale with a decimal comma, when the machine has one; the result must not change.
    bool haveComma = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");

    TemplateValue value = std::string();
    ASSERT_TRUE(TextToVariant(" 2.5 ", 13, value));
    // Comparing whole variants checks the held type as well as the number.
    EXPECT_EQ(value, TemplateValue(2.5));
    EXPECT_EQ(VariantToText(value, 13), "2.500000");
    ASSERT_TRUE(TextToVariant("+1e3", 32, value));
    EXPECT_EQ(value, TemplateValue(1000.0));
    ASSERT_TRUE(TextToVariant("", 13, value));
    EXPECT_EQ(value, TemplateValue(0.0));
    EXPECT_EQ(VariantToText(TemplateValue(-0.125f), 13), "-0.125000");

    // The locale belongs to the whole process, so tests that run later need the old one back.
    std::setlocale(LC_ALL, saved.c_str());
    if (!haveComma)
        GTEST_LOG_(INFO) << "no decimal-comma locale installed; checked under the C locale only";
}

TEST(TemplateValue, TextOfEachValueType)
{
    EXPECT_EQ(VariantToText(std::int32_t(255), 40), "0x000000ff");
    EXPECT_EQ(VariantToText(std::int32_t(255), 9011), "0x000000ff");
    EXPECT_EQ(VariantToText(std::int32_t(255), 12), "255");
    EXPECT_EQ(VariantToText(std::int32_t(-1), 40), "0xffffffff");
    EXPECT_EQ(VariantToText(std::uint32_t(4000000000u), 12), "4000000000");
    EXPECT_EQ(VariantToText(true, 1), "true");
    // A zero byte becomes empty text and other bytes become a character, whereas the 16-bit value
    // below is written as a number.
    EXPECT_EQ(VariantToText(std::uint8_t(0), 10), "");
    EXPECT_EQ(VariantToText(std::uint8_t('A'), 10), "A");
    EXPECT_EQ(VariantToText(std::int16_t(-3), 10), "-3");
    EXPECT_EQ(VariantToText(std::string("a<b"), 40), "a<b");
    EXPECT_EQ(VariantToText(TemplateValue(), 10), "*** error ***");
}

TEST(TemplateValue, NumericReads)
{
    // 77 is a marker: a failed read must leave the target as it was.
    std::int32_t number = 77;
    EXPECT_FALSE(VariantToLong(TemplateValue(), number));
    EXPECT_EQ(number, 77);
    // The fraction is cut toward zero, so -2.9 gives -2 and not -3.
    EXPECT_TRUE(VariantToLong(-2.9, number));
    EXPECT_EQ(number, -2);
    EXPECT_TRUE(VariantToLong(std::string("TRUE"), number));
    EXPECT_EQ(number, 1);
    EXPECT_TRUE(VariantToLong(std::string("ff"), number, 16));
    EXPECT_EQ(number, 255);
    EXPECT_TRUE(VariantToLong(std::string("12abc"), number));
    EXPECT_EQ(number, 12);

    std::uint32_t unsignedNumber = 0;
    // The bit pattern is kept, so -1 becomes 0xFFFFFFFF. The text below exceeds the signed range
    // and must not be stopped at 2147483647.
    EXPECT_TRUE(VariantToULong(std::int32_t(-1), unsignedNumber));
    EXPECT_EQ(unsignedNumber, 0xFFFFFFFFu);
    EXPECT_TRUE(VariantToULong(std::string("4294967295"), unsignedNumber));
    EXPECT_EQ(unsignedNumber, 0xFFFFFFFFu);

    bool flag = true;
    // A plain test against zero would make 0.9 true; the expected false means that the fraction is
    // dropped first.
    EXPECT_TRUE(VariantToBool(0.9, flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(VariantToBool(std::string("False"), flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(VariantToBool(std::string("3 apples"), flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(VariantToBool(TemplateValue(), flag));
}

} // namespace
