#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace actionscript {

enum class TokenKind { End, Identifier, Keyword, Number, String, Punctuator };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text; // identifier, keyword or punctuator spelling; decoded string value
    double number = 0;
    int line = 1;
    int column = 1;
    bool newlineBefore = false; // a line break separates it from the previous token
};

// Splits UTF-8 source text into tokens. Throws CompileError on a malformed token.
class Lexer {
public:
    explicit Lexer(std::string_view source);
    std::vector<Token> Tokenize();

private:
    Token Next();
    void SkipSpaceAndComments(bool& newline);
    void ReadString(Token& token);
    void ReadNumber(Token& token);
    void ReadEscape(std::string& out, int line, int column);
    void Advance();
    char Peek(std::size_t ahead = 0) const;
    [[noreturn]] void Fail(const std::string& message) const;

    std::string_view m_source;
    std::size_t m_pos = 0;
    int m_line = 1;
    int m_column = 1;
};

} // namespace actionscript
