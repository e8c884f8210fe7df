/*
 * Turns UTF-8 source text into a token vector that ends with one End token. Tokenize calls Next in
 * a loop; Next skips space and comments, records where the token starts, then picks a string,
 * number, word or punctuator by the first character. The readers move through the text with Peek
 * and Advance, which share m_pos, m_line and m_column. These three must change together, or
 * positions in tokens and errors drift. A malformed token ends the run with a CompileError.
 */
#include "swf/actionscript/Lexer.h"

#include "swf/actionscript/SyntaxTree.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <charconv>

namespace actionscript {

namespace {

// The words false and null are reserved too, but are tested in IsKeyword. The array size is
// written out, so it has to change along with the list.
const std::array<std::string_view, 22> kKeywords = {
    "break",      "case", "continue", "default", "delete", "do",     "else", "for",  "function", "if",   "in",
    "instanceof", "new",  "return",   "switch",  "this",   "typeof", "var",  "void", "while",    "with", "true"};

// Longest first, so that the first match is the longest one.
const std::array<std::string_view, 48> kPunctuators = {
    ">>>=", "===", "!==", ">>>", "<<=", ">>=", "==", "!=", "<=", ">=", "&&", "||", "++", "--", "+=", "-=",
    "*=",   "/=",  "%=",  "&=",  "|=",  "^=",  "<<", ">>", "{",  "}",  "(",  ")",  "[",  "]",  ";",  ",",
    "<",    ">",   "+",   "-",   "*",   "/",   "%",  "&",  "|",  "^",  "!",  "~",  "?",  ":",  "=",  "."};

// Bytes from 0x80 up count as letters. Each byte of a multi-byte UTF-8 character is in that range,
// so non-ASCII names pass through without being decoded.
bool IsIdentifierStart(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || u >= 0x80;
}

bool IsIdentifierPart(char c)
{
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

bool IsKeyword(std::string_view word)
{
    for (auto k : kKeywords) {
        if (k == word) {
            return true;
        }
    }
    return word == "false" || word == "null";
}

// Returns -1 for anything but a hex digit. That includes the NUL that Peek gives at the end of the
// source, so digit loops stop there without a bounds check.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Writes the shortest UTF-8 form of a code point. For 0xE9 the second branch gives 0xC0 | 3 = 0xC3
// and 0x80 | 0x29 = 0xA9. Surrogates are not tested here; ReadEscape replaces them before the
// call.
void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

// Keeps only a view, so the source text must stay alive until Tokenize returns. Tokens hold their
// own copies of the text.
Lexer::Lexer(std::string_view source) : m_source(source) {}

// Gives NUL past the end, so callers can look ahead freely. Code that must tell the end from a
// real NUL byte has to compare m_pos with the source size.
char Lexer::Peek(std::size_t ahead) const
{
    return m_pos + ahead < m_source.size() ? m_source[m_pos + ahead] : '\0';
}

void Lexer::Advance()
{
    if (m_pos >= m_source.size()) {
        return;
    }
    const char c = m_source[m_pos++];
    // A CR followed by LF does not count here; the LF then does, so CR LF is one line break. A
    // lone CR counts by itself.
    if (c == '\n' || (c == '\r' && Peek() != '\n')) {
        ++m_line;
        m_column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        // UTF-8 continuation bytes (10xxxxxx) are passed over, so the column counts code points
        // and not bytes.
        ++m_column;
    }
}

// Reports the current position, not the start of the token. Errors that should point at an opening
// quote or comment throw CompileError themselves.
void Lexer::Fail(const std::string& message) const
{
    throw CompileError(message, m_line, m_column);
}

std::vector<Token> Lexer::Tokenize()
{
    std::vector<Token> tokens;
    for (;;) {
        tokens.push_back(Next());
        // The End token is pushed before the test, so the result is never empty and the parser can
        // rely on its last element.
        if (tokens.back().kind == TokenKind::End) {
            return tokens;
        }
    }
}

// Sets newline when a line break is passed, also inside a block comment, but never clears it; the
// caller starts it at false. The parser needs the flag to end statements that have no semicolon.
void Lexer::SkipSpaceAndComments(bool& newline)
{
    for (;;) {
        const char c = Peek();
        if (c == '\n' || c == '\r') {
            newline = true;
            Advance();
        } else if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
            Advance();
        } else if (c == '\xC2' && Peek(1) == '\xA0') {
            // A no-break space, as editors sometimes leave in code.
            Advance();
            // Both bytes are consumed, but the second is a continuation byte, so the column grows
            // by one.
            Advance();
        } else if (c == '\xEF' && Peek(1) == '\xBB' && Peek(2) == '\xBF') {
            // A byte-order mark is white space wherever it is.
            Advance();
            Advance();
            Advance();
        } else if (c == '/' && Peek(1) == '/') {
            // Stops in front of the line end, so that the outer loop sees it and sets newline.
            while (m_pos < m_source.size() && Peek() != '\n' && Peek() != '\r') {
                Advance();
            }
        } else if (c == '/' && Peek(1) == '*') {
            // Remembers the opening position, because an unterminated comment is only noticed at
            // the end of the source.
            const int line = m_line;
            const int column = m_column;
            Advance();
            Advance();
            for (;;) {
                if (m_pos >= m_source.size()) {
                    throw CompileError("unterminated comment", line, column);
                }
                if (Peek() == '*' && Peek(1) == '/') {
                    Advance();
                    Advance();
                    break;
                }
                if (Peek() == '\n' || Peek() == '\r') {
                    newline = true;
                }
                Advance();
            }
        } else {
            return;
        }
    }
}

Token Lexer::Next()
{
    Token token;
    bool newline = false;
    SkipSpaceAndComments(newline);
    token.newlineBefore = newline;
    // The position is taken after the skipping, so it is that of the token's first character.
    token.line = m_line;
    token.column = m_column;
    if (m_pos >= m_source.size()) {
        token.kind = TokenKind::End;
        return token;
    }
    const char c = Peek();
    if (c == '"' || c == '\'') {
        ReadString(token);
        return token;
    }
    // A leading dot starts a number only before a digit: ".5" is a number, while "a.b" gives a
    // punctuator. A sign is never part of a number token.
    if ((c >= '0' && c <= '9') || (c == '.' && Peek(1) >= '0' && Peek(1) <= '9')) {
        ReadNumber(token);
        return token;
    }
    if (IsIdentifierStart(c)) {
        const std::size_t start = m_pos;
        while (m_pos < m_source.size() && IsIdentifierPart(Peek())) {
            Advance();
        }
        token.text = std::string(m_source.substr(start, m_pos - start));
        token.kind = IsKeyword(token.text) ? TokenKind::Keyword : TokenKind::Identifier;
        return token;
    }
    for (auto p : kPunctuators) {
        // The substring is cut to the source end, so a punctuator longer than the remaining text
        // cannot match.
        if (m_source.substr(m_pos, p.size()) == p) {
            for (std::size_t i = 0; i < p.size(); ++i) {
                Advance();
            }
            token.kind = TokenKind::Punctuator;
            token.text = std::string(p);
            return token;
        }
    }
    // The end of the source was handled above, so this is a real NUL byte in the text.
    if (c == '\0') {
        Fail("NUL character in source");
    }
    const auto u = static_cast<unsigned char>(c);
    // Control characters get a message of their own, since printing them inside quotes would show
    // nothing useful.
    if (u < 0x20 || u == 0x7F) {
        Fail("unexpected control character");
    }
    Fail(std::string("unexpected character '") + c + "'");
}

// Decodes one escape and appends the result to out. It leaves m_pos after the last character of
// the escape.
void Lexer::ReadEscape(std::string& out, int line, int column)
{
    // The backslash, at line:column, is already consumed; errors point at it.
    auto fail = [line, column](const std::string& message) { throw CompileError(message, line, column); };
    if (m_pos >= m_source.size()) {
        fail("unterminated string");
    }
    const char c = Peek();
    // Reads exactly the given number of digits. A shorter run is an error, so "\x4" before a
    // closing quote fails.
    auto readHex = [this, &fail](int digits) {
        std::uint32_t value = 0;
        for (int i = 0; i < digits; ++i) {
            const int h = HexValue(Peek());
            if (h < 0) {
                fail("bad hexadecimal escape");
            }
            value = value * 16 + static_cast<std::uint32_t>(h);
            Advance();
        }
        return value;
    };
    switch (c) {
    case 'n':
        out += '\n';
        Advance();
        return;
    case 'r':
        out += '\r';
        Advance();
        return;
    case 't':
        out += '\t';
        Advance();
        return;
    case 'b':
        out += '\b';
        Advance();
        return;
    case 'f':
        out += '\f';
        Advance();
        return;
    case 'v':
        out += '\v';
        Advance();
        return;
    case '\r':
        // A backslash before a line end continues the string on the next line.
        Advance();
        if (Peek() == '\n')
            Advance();
        return;
    case '\n': Advance(); return;
    case 'x': {
        Advance();
        // The two digits name a code point, not a raw byte: "\x41" gives 4 * 16 + 1 = 65, and
        // "\xE9" becomes two UTF-8 bytes.
        const std::uint32_t value = readHex(2);
        if (value == 0) {
            fail("a string cannot hold a NUL character");
        }
        AppendUtf8(out, value);
        return;
    }
    case 'u': {
        Advance();
        std::uint32_t value = readHex(4);
        if (value >= 0xD800 && value <= 0xDBFF && Peek() == '\\' && Peek(1) == 'u') {
            // The second escape is read on trial. If it is not a low surrogate, all three position
            // fields go back, so that ReadString decodes it as an escape of its own.
            const std::size_t save = m_pos;
            const int saveLine = m_line;
            const int saveColumn = m_column;
            Advance();
            Advance();
            const std::uint32_t low = readHex(4);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
            } else {
                m_pos = save;
                m_line = saveLine;
                m_column = saveColumn;
            }
        }
        if (value == 0) {
            fail("a string cannot hold a NUL character");
        }
        if (value >= 0xD800 && value <= 0xDFFF) {
            value = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        AppendUtf8(out, value);
        return;
    }
    case '0':
        // Only a zero with no digit after it means NUL. Otherwise it falls through and stands for
        // itself, so "\07" yields the two characters 0 and 7.
        if (Peek(1) < '0' || Peek(1) > '9') {
            fail("a string cannot hold a NUL character");
        }
        [[fallthrough]];
    default:
        // Any other escaped character stands for itself (\" \' \\ included); keep whole UTF-8
        // sequences together.
        out += c;
        Advance();
        while (m_pos < m_source.size() && (static_cast<unsigned char>(Peek()) & 0xC0) == 0x80) {
            out += Peek();
            Advance();
        }
        return;
    }
}

// Reads up to the quote character that opened the string, so the other kind of quote can appear
// inside unescaped.
void Lexer::ReadString(Token& token)
{
    const char quote = Peek();
    Advance();
    token.kind = TokenKind::String;
    for (;;) {
        // This must come before the NUL test below, because Peek also returns NUL at the end.
        if (m_pos >= m_source.size()) {
            throw CompileError("unterminated string", token.line, token.column);
        }
        const char c = Peek();
        if (c == quote) {
            Advance();
            return;
        }
        if (c == '\0') {
            Fail("a string cannot hold a NUL character");
        }
        // Saved before Advance, so that an escape error points at the backslash.
        const int line = m_line;
        const int column = m_column;
        Advance();
        if (c == '\\') {
            ReadEscape(token.text, line, column);
        } else {
            // Raw line ends and UTF-8 are kept as they are.
            token.text += c;
        }
    }
}

// Handles hexadecimal, octal and decimal forms. The number goes to token.number and its source
// spelling to token.text, which the parser quotes in error messages.
void Lexer::ReadNumber(Token& token)
{
    token.kind = TokenKind::Number;
    const std::size_t start = m_pos;
    if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
        Advance();
        Advance();
        // Summing in a double keeps long literals from wrapping as an integer would; past 2^53 the
        // low digits are rounded.
        double value = 0;
        int digits = 0;
        while (HexValue(Peek()) >= 0) {
            value = value * 16 + HexValue(Peek());
            ++digits;
            Advance();
        }
        if (digits == 0) {
            Fail("bad hexadecimal number");
        }
        token.number = value;
    } else {
        // A leading zero before another digit suggests octal, but an 8 or 9 later in the run
        // cancels it. So "017" is 15, while "018" is read as decimal 18.
        bool octal = Peek() == '0' && Peek(1) >= '0' && Peek(1) <= '9';
        while (Peek() >= '0' && Peek() <= '9') {
            if (Peek() > '7')
                octal = false;
            Advance();
        }
        if (octal) {
            double value = 0;
            for (std::size_t i = start; i < m_pos; ++i) {
                // For "017" the value runs 0, 1, 15.
                value = value * 8 + (m_source[i] - '0');
            }
            token.number = value;
        } else {
            if (Peek() == '.') {
                Advance();
                while (Peek() >= '0' && Peek() <= '9')
                    Advance();
            }
            if (Peek() == 'e' || Peek() == 'E') {
                // Distance from the e to the first exponent digit, 2 if there is a sign. It is
                // checked before anything is consumed, so the error points at the e.
                std::size_t ahead = 1;
                if (Peek(1) == '+' || Peek(1) == '-')
                    ahead = 2;
                if (Peek(ahead) < '0' || Peek(ahead) > '9') {
                    Fail("bad exponent in number");
                }
                for (std::size_t i = 0; i < ahead; ++i)
                    Advance();
                while (Peek() >= '0' && Peek() <= '9')
                    Advance();
            }
            // from_chars ignores the locale, unlike strtod.
            const char* first = m_source.data() + start;
            const auto result = std::from_chars(first, m_source.data() + m_pos, token.number);
            if (result.ec == std::errc::result_out_of_range) {
                const std::string_view text = m_source.substr(start, m_pos - start);
                const bool tiny =
                    text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
                // from_chars leaves the number unset when it is out of range, so the value is
                // chosen here: "1e-999" becomes 0 and "1e999" infinity.
                token.number = tiny ? 0.0 : HUGE_VAL;
            }
        }
    }
    // Rejects input such as "3px" or "0x1G", which would otherwise split silently into a number
    // and a name.
    if (IsIdentifierStart(Peek())) {
        Fail("identifier directly after a number");
    }
    token.text = std::string(m_source.substr(start, m_pos - start));
}

} // namespace actionscript
