// Expected bytes below are worked out by hand from the AVM1 action formats: record header
// (code, and for codes >= 0x80 a 16-bit length), Push value types (0 string, 1 float, 2 null,
// 3 undefined, 4 register, 5 boolean, 6 double as high then low 32-bit half, 7 int32,
// 8/9 constant pool index), branch offsets relative to the next action.
#include "swf/actionscript/ActionCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One script and the complete action bytes it must give for an SWF version. The name also becomes
// the last part of the test's name.
struct BytesCase {
    const char* name;
    std::string source;
    int version;
    Bytes expected;
};

// GoogleTest finds this through argument-dependent lookup and prints the case name in its
// messages; without it a failing parameter shows as a dump of the struct's raw bytes.
void PrintTo(const BytesCase& c, std::ostream* out)
{
    *out << c.name;
}

// An empty fixture that only ties the case type to the parameterized test.
class CompilesTo : public ::testing::TestWithParam<BytesCase> {};

TEST_P(CompilesTo, HandWorkedBytes)
{
    const BytesCase& c = GetParam();
    const ActionCompileResult result = CompileActionScript(c.source, c.version);
    // Stops here on a refused program, so the report shows the compiler's message and position
    // instead of a long difference between byte lists.
    ASSERT_TRUE(result.ok) << result.line << ":" << result.column << " " << result.error;
    EXPECT_EQ(result.bytes, c.expected);
}

// Multi-byte numbers are little-endian. In the joined push, length 0x000A covers two int32 values
// of five bytes each, 1 and -1, and one Push record serves both. The double 1.5 is
// 0x3FF8000000000000, so its high half comes first as 00 00 F8 3F and its low half is zero. A
// function record's length leaves out its body: for f(a) in version 6 it is 8, for name, parameter
// count, parameter and code size, and the 7 body bytes follow. Scripts without names or strings
// get no constant pool.
const BytesCase kBytesCases[] = {
    {"TraceStringUsesConstantPool",
     "trace(\"hi\");",
     6,
     {0x88, 0x05, 0x00, 0x01, 0x00, 'h', 'i', 0x00, // ConstantPool ["hi"]
      0x96, 0x02, 0x00, 0x08, 0x00,                 // Push constant 0
      0x26,                                         // Trace
      0x00}},
    {"IntegersAndNeighbouringPushesJoin",
     "trace(1 + -1);",
     6,
     {0x96, 0x0A, 0x00, 0x07, 0x01, 0x00, 0x00, 0x00, 0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0x47, 0x26, 0x00}},
    {"DoubleStoredHighHalfFirst", "x = 1.5;", 6, {0x88, 0x04, 0x00, 0x01, 0x00, 'x',  0x00, 0x96,
                                                  0x0B, 0x00, 0x08, 0x00, 0x06, 0x00, 0x00, 0xF8,
                                                  0x3F, 0x00, 0x00, 0x00, 0x00, 0x1D, 0x00}},
    {"NumbersBeyondInt32AndNegativeZeroAreDoubles",
     "trace(2147483648); trace(-0);",
     6,
     {0x96, 0x09, 0x00, 0x06, 0x00, 0x00, 0xE0, 0x41, 0x00, 0x00, 0x00, 0x00, 0x26, 0x96,
      0x09, 0x00, 0x06, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x26, 0x00}},
    {"NullUndefinedBoolean",
     "trace(null); trace(undefined); trace(true);",
     6,
     {0x96, 0x01, 0x00, 0x02, 0x26, 0x96, 0x01, 0x00, 0x03, 0x26, 0x96, 0x02, 0x00, 0x05, 0x01, 0x26, 0x00}},
    {"UtfEightAndEscapesInStrings",
     "trace(\"\xC3\xA9\\n\\u00e9\\x41\");",
     6,
     {0x88, 0x09, 0x00, 0x01, 0x00, 0xC3, 0xA9, 0x0A, 0xC3, 0xA9, 'A', 0x00, 0x96, 0x02, 0x00, 0x08, 0x00, 0x26, 0x00}},
    {"RawLineFeedInsideString",
     "trace(\"a\nb\");",
     6,
     {0x88, 0x06, 0x00, 0x01, 0x00, 'a', 0x0A, 'b', 0x00, 0x96, 0x02, 0x00, 0x08, 0x00, 0x26, 0x00}},
    {"IfElseBranches",
     "if (a) b(); else c();",
     6,
     {0x88, 0x08, 0x00, 0x03, 0x00, 'a',  0x00, 'b',  0x00, 'c',  0x00, 0x96, 0x02, 0x00, 0x08, 0x00, 0x1C, // a
      0x12, 0x9D, 0x02, 0x00, 0x11, 0x00,                         // Not, If +17 (to else)
      0x96, 0x07, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x08, 0x01, // 0 arguments, "b"
      0x3D, 0x17,                                                 // CallFunction, Pop
      0x99, 0x02, 0x00, 0x0C, 0x00,                               // Jump +12 (to end)
      0x96, 0x07, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x08, 0x02, 0x3D, 0x17, 0x00}},
    {"WhileLoopJumpsBack",
     "while (i) i--;",
     6,
     {0x88, 0x04, 0x00, 0x01, 0x00, 'i',  0x00, 0x96, 0x02, 0x00,
      0x08, 0x00, 0x1C, 0x12, 0x9D, 0x02, 0x00, 0x0F, 0x00,       // If +15 (past the loop)
      0x96, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x1C, 0x51, 0x1D, // i = i - 1
      0x99, 0x02, 0x00, 0xE5, 0xFF,                               // Jump -27 (to the test)
      0x00}},
    {"SwitchTestsWithStrictEqualsAndDropsTheValue",
     "switch (x) { case 1: a(); break; default: b(); }",
     6,
     {0x88, 0x08, 0x00, 0x03, 0x00, 'x',  0x00, 'a',  0x00, 'b',  0x00, 0x96, 0x02,
      0x00, 0x08, 0x00, 0x1C,                                     // x
      0x4C, 0x96, 0x05, 0x00, 0x07, 0x01, 0x00, 0x00, 0x00, 0x66, // Dup, 1, StrictEquals
      0x9D, 0x02, 0x00, 0x06, 0x00,                               // If +6 (to the case's stub)
      0x17, 0x99, 0x02, 0x00, 0x17, 0x00,                         // Pop, Jump +23 (to default)
      0x17, 0x99, 0x02, 0x00, 0x00, 0x00,                         // stub: Pop, Jump +0 (case body)
      0x96, 0x07, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x08, 0x01, 0x3D, 0x17, 0x99,
      0x02, 0x00, 0x0C, 0x00, // break: Jump +12
      0x96, 0x07, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x08, 0x02, 0x3D, 0x17, 0x00}},
    {"ForInTakesNamesUntilTheMarker",
     "for (k in o) f(k);",
     6,
     {0x88, 0x08, 0x00, 0x03, 0x00, 'k',  0x00, 'o',  0x00, 'f',  0x00, // "k" used most
      0x96, 0x02, 0x00, 0x08, 0x01, 0x1C, 0x55,                         // o, Enumerate2
      0x4C, 0x96, 0x01, 0x00, 0x02, 0x49,                               // Dup, null, Equals2
      0x9D, 0x02, 0x00, 0x1E, 0x00,                                     // If +30 (to the exit)
      0x96, 0x02, 0x00, 0x08, 0x00, 0x4D, 0x1D,                         // k = name
      0x96, 0x02, 0x00, 0x08, 0x00, 0x1C, 0x96, 0x07, 0x00, 0x07, 0x01,
      0x00, 0x00, 0x00, 0x08, 0x02, 0x3D, 0x17, // f(k)
      0x99, 0x02, 0x00, 0xD7, 0xFF,             // Jump -41 (to Dup)
      0x17, 0x00}},                             // exit: Pop the marker
    {"NamedFunctionExpressionIsDefinedThenRead",
     "f = function g() {};",
     6,
     {0x88, 0x06, 0x00, 0x02, 0x00, 'f',  0x00, 'g',  0x00, 0x96, 0x02, 0x00,
      0x08, 0x00, 0x9B, 0x06, 0x00, 'g',  0x00, 0x00, 0x00, 0x00, 0x00, // DefineFunction g, no code
      0x96, 0x02, 0x00, 0x08, 0x01, 0x1C, 0x1D, 0x00}},
    {"LogicalAndKeepsLeftValue", "x = a && b;", 6, {0x88, 0x08, 0x00, 0x03, 0x00, 'x',  0x00, 'a',  0x00,
                                                    'b',  0x00, 0x96, 0x04, 0x00, 0x08, 0x00, 0x08, 0x01,
                                                    0x1C, 0x4C, 0x12, 0x9D, 0x02, 0x00, 0x07, 0x00, // Dup, Not, If +7
                                                    0x17, 0x96, 0x02, 0x00, 0x08, 0x02, 0x1C,       // Pop, b
                                                    0x1D, 0x00}},
    {"CompoundMemberAssignment", "a.b += 1;", 6, {0x88, 0x06, 0x00, 0x02, 0x00, 'a',  0x00, 'b',  0x00, 0x96,
                                                  0x02, 0x00, 0x08, 0x00, 0x1C, 0x96, 0x04, 0x00, 0x08, 0x01,
                                                  0x08, 0x00, 0x1C, 0x96, 0x02, 0x00, 0x08, 0x01, 0x4E, 0x96,
                                                  0x05, 0x00, 0x07, 0x01, 0x00, 0x00, 0x00, 0x47, 0x4F, 0x00}},
    {"FunctionIsDefineFunctionForSwf6", "function f(a) { return a; }", 6, {0x88, 0x04, 0x00, 0x01, 0x00, 'a',  0x00,
                                                                           0x9B, 0x08, 0x00, 'f',  0x00, 0x01, 0x00,
                                                                           'a',  0x00, 0x07, 0x00, 0x96, 0x02, 0x00,
                                                                           0x08, 0x00, 0x1C, 0x3E, 0x00}},
    {"FunctionIsDefineFunction2ForSwf7",
     "function f(a) { return a; }",
     7,
     {0x88, 0x04, 0x00, 0x01, 0x00, 'a',  0x00, 0x8E, 0x0C, 0x00, 'f',  0x00, 0x01, 0x00, 0x03,
      0x00, 0x00, 0x00, 'a',  0x00, 0x07, 0x00, 0x96, 0x02, 0x00, 0x08, 0x00, 0x1C, 0x3E, 0x00}},
    {"NewObjectAndMethodCall",
     "new A(1).m();",
     6,
     {0x88, 0x06, 0x00, 0x02, 0x00, 'A',  0x00, 'm',  0x00, 0x96, 0x11, 0x00,
      0x07, 0x00, 0x00, 0x00, 0x00,                                           // 0 arguments for m,
      0x07, 0x01, 0x00, 0x00, 0x00, 0x07, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, // 1, 1 argument, "A"
      0x40,                                                                   // NewObject A(1)
      0x96, 0x02, 0x00, 0x08, 0x01, 0x52, 0x17, 0x00}},                       // "m", CallMethod, Pop
    {"GotoFrameAndFsCommand",
     "gotoAndPlay(3); fscommand(\"quit\");",
     6,
     {0x88, 0x12, 0x00, 0x02, 0x00, 'F',  'S',  'C',  'o',  'm',  'm',  'a',  'n',  'd',
      ':',  'q',  'u',  'i',  't',  0x00, 0x00, 0x81, 0x02, 0x00, 0x02, 0x00, 0x06, // GotoFrame 2, Play
      0x96, 0x04, 0x00, 0x08, 0x00, 0x08, 0x01,                                     // "FSCommand:quit", ""
      0x9A, 0x01, 0x00, 0x00, 0x00}},                                               // GetURL2
};

// The lambda names each test after its case, as in
// Compiler/CompilesTo.HandWorkedBytes/WhileLoopJumpsBack. GoogleTest accepts only letters, digits
// and underscores there, and a name may occur once in the table.
INSTANTIATE_TEST_SUITE_P(Compiler, CompilesTo, ::testing::ValuesIn(kBytesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One faulty script with the place where the error must be reported. Lines and columns count from
// 1: in "var x = ;" the semicolon is the ninth character, so the column is 9.
struct ErrorCase {
    const char* name;
    std::string source;
    int line;
    int column;
    const char* message; // part of the error text
};

void PrintTo(const ErrorCase& c, std::ostream* out)
{
    *out << c.name;
}

// Kept apart from CompilesTo because a parameterized fixture has a single parameter type.
class RejectsProgram : public ::testing::TestWithParam<ErrorCase> {};

// A refused program must leave no bytes behind, so a caller cannot mistake part of the output for
// a whole one. The checks do not stop at the first failure, so one run shows every field that
// differs. The version is left to the compiler's default.
TEST_P(RejectsProgram, WithMessageAndPosition)
{
    const ErrorCase& c = GetParam();
    const ActionCompileResult result = CompileActionScript(c.source);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.bytes.empty());
    EXPECT_EQ(result.line, c.line) << result.error;
    EXPECT_EQ(result.column, c.column) << result.error;
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
}

// The position depends on the kind of error. An unterminated string or comment is reported where
// it opens, a bad escape at its backslash, an assignment to a literal at the equals sign, and a
// missing brace one column past the end of the text. With two é characters inside the quotes the
// stray # is character 10, though it is byte 12. The escapes are doubled for C++, so "a\\x00"
// gives the script a backslash sequence and not a real NUL.
const ErrorCase kErrorCases[] = {
    {"MissingValue", "var x = ;", 1, 9, "unexpected ';'"},
    {"UnterminatedString", "x = 1;\ntrace(\"abc);", 2, 7, "unterminated string"},
    {"StrayCharacter", "x = 1;\n  y = @;", 2, 7, "unexpected character '@'"},
    {"ColumnsCountCharactersNotBytes", "s = \"\xC3\xA9\xC3\xA9\" #", 1, 10, "unexpected character '#'"},
    {"UnterminatedComment", "x = 1; /* open", 1, 8, "unterminated comment"},
    {"BreakOutsideLoop", "if (x) {\n  break;\n}", 2, 3, "break outside"},
    {"ContinueInSwitchOnly", "switch (x) { case 1: continue; }", 1, 22, "continue outside"},
    {"MissingBrace", "if (x) {", 1, 9, "unexpected end"},
    {"AssignToLiteral", "1 = 2;", 1, 3, "cannot assign"},
    {"BadUnicodeEscape", "t = \"\\u12G4\";", 1, 6, "bad hexadecimal escape"},
    {"MissingComma", "f(a b);", 1, 5, "expected ')'"},
    {"MissingSemicolonOnOneLine", "x = 1 y = 2;", 1, 7, "expected ';'"},
    {"WrongArgumentCount", "trace(1, 2);", 1, 1, "trace takes 1 argument"},
    {"NulInString", "s = \"a\\x00\";", 1, 7, "NUL"},
    {"NumberRunIntoName", "x = 3in;", 1, 6, "identifier directly after a number"},
    {"DuplicateDefault", "switch (x) { default: default: }", 1, 23, "more than one default"},
    {"ForInWithInitialiser", "for (var k = 0 in o) {}", 1, 6, "for-in"},
    {"TryCatchIsNotActionScript1", "x = 1;\n  try { f(); } catch (e) {}", 2, 3, "'try' is not supported"},
    {"ClassIsNotActionScript1", "class Foo {}", 1, 1, "'class' is not supported"},
    {"UnknownClipProperty", "getProperty(mc, _nothing);", 1, 17, "unknown movie clip property"},
};

// The prefix Compiler can be used again because the suite name after it differs.
INSTANTIATE_TEST_SUITE_P(Compiler, RejectsProgram, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Running out of stack would end the whole test binary instead of failing one test, so the
// compiler has to stop at a limit of its own and report it.
TEST(ActionCompiler, DeepNestingFailsCleanly)
{
    // Parentheses, array literals, minus signs and blocks each have to meet the limit. The
    // brackets are never closed, yet the expected error is the nesting one, so the limit must be
    // hit before the end of the text is noticed.
    for (const std::string& source : {std::string(100000, '('), "x = " + std::string(50000, '['),
                                      "x = " + std::string(20000, '-') + "1;", std::string(20000, '{')}) {
        const ActionCompileResult result = CompileActionScript(source);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("nested too deeply"), std::string::npos) << result.error;
    }
    // A member chain such as a.b.b.b opens no brackets, but it grows with each link. It is refused
    // with a message of its own, which keeps this limit apart from the nesting one.
    std::string chain = "x = a";
    for (int i = 0; i < 5000; ++i)
        chain += ".b";
    const ActionCompileResult result = CompileActionScript(chain + ";");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("too complex"), std::string::npos) << result.error;
}

// Push has a one-byte and a two-byte form of pool index, and this checks the change from one to
// the other at 256.
TEST(ActionCompiler, ConstantPoolBeyond256UsesWideIndexes)
{
    std::string source;
    // All the strings differ, so none can share a pool entry. The trace between two strings keeps
    // their pushes in separate records, which the patterns below rely on.
    for (int i = 0; i < 300; ++i)
        source += "trace(\"s" + std::to_string(i) + "\");\n";
    const ActionCompileResult result = CompileActionScript(source);
    ASSERT_TRUE(result.ok) << result.error;
    // Guards the reads of bytes 3 and 4 below.
    ASSERT_GE(result.bytes.size(), 5u);
    EXPECT_EQ(result.bytes[0], 0x88);
    // The entry count follows the one-byte code and two-byte length. 300 is 0x012C, so the bytes
    // are 2C 01.
    EXPECT_EQ(result.bytes[3] | (result.bytes[4] << 8), 300);
    // "s255" is the last one-byte index; "s256" the first two-byte one.
    const Bytes narrow = {0x96, 0x02, 0x00, 0x08, 0xFF, 0x26};
    // Index 256 is stored as 00 01, low byte first, and with the type byte 09 the record length is
    // 3 instead of 2. The patterns hold no string text: they show that both index forms occur, not
    // which string each one stands for.
    const Bytes wide = {0x96, 0x03, 0x00, 0x09, 0x00, 0x01, 0x26};
    EXPECT_NE(std::search(result.bytes.begin(), result.bytes.end(), narrow.begin(), narrow.end()), result.bytes.end());
    EXPECT_NE(std::search(result.bytes.begin(), result.bytes.end(), wide.begin(), wide.end()), result.bytes.end());
}

// Lengths and branch offsets have 16 bits. A value that does not fit must end in an error, since a
// cut-off one would still look like valid code and send the player to the wrong place.
TEST(ActionCompiler, OversizedCodeIsAnErrorNotBadBytes)
{
    // A branch cannot jump over more than 32767 bytes.
    std::string body;
    // Each statement takes 15 bytes: a 14-byte Push with the pool index of x and a nine-byte
    // double, then one for the assignment. 4000 of them make 60000 bytes, well over the limit. The
    // .5 matters, as a whole number would be stored as a shorter int32.
    for (int i = 0; i < 4000; ++i)
        body += "x = 123456.5;\n";
    const ActionCompileResult result = CompileActionScript("if (c) {\n" + body + "}");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("too large"), std::string::npos) << result.error;
    EXPECT_EQ(result.line, 1);

    // A string too long for any action record.
    const ActionCompileResult huge = CompileActionScript("s = \"" + std::string(70000, 'a') + "\";");
    // 70000 characters are more than 65535, the largest length a record header can hold.
    EXPECT_FALSE(huge.ok);
    EXPECT_NE(huge.error.find("too long"), std::string::npos) << huge.error;
}

// The script itself is valid, so the version argument alone has to cause the refusal, and the
// message has to name that version.
TEST(ActionCompiler, VersionsBeforeSixAreRefused)
{
    const ActionCompileResult result = CompileActionScript("trace(1);", 5);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.bytes.empty());
    EXPECT_NE(result.error.find("SWF version 5"), std::string::npos) << result.error;
}

// A program without statements is still a valid one: its result is the single End action, with no
// constant pool before it.
TEST(ActionCompiler, EmptyProgramIsJustEnd)
{
    // The second source has only comments and an empty statement. The third is a lone UTF-8 byte
    // order mark, which must be skipped and not reported as a stray character.
    for (const char* source : {"", "  // nothing\n/* here */ ;", "\xEF\xBB\xBF"}) {
        const ActionCompileResult result = CompileActionScript(source);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.bytes, Bytes{0x00});
    }
}

} // namespace
