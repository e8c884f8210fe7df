/*
 * Declares a parser that turns the token list it holds into a tree of nodes. The tokens, the
 * cursor m_pos and the nesting count m_depth are members, so the parse methods share them. Results
 * are unique_ptr nodes: each subtree has one owner and is freed when an exception unwinds.
 */
#pragma once

#include "swf/actionscript/Lexer.h"
#include "swf/actionscript/SyntaxTree.h"

#include <string_view>
#include <vector>

namespace actionscript {

// Recursive-descent parser for ActionScript 1 statements. Lines may end without a semicolon,
// as in ECMAScript. Throws CompileError.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens);
    std::vector<NodePtr> ParseProgram();

private:
    NodePtr ParseStatement();
    NodePtr ParseBlock();
    NodePtr ParseVar(bool inForHead);
    NodePtr ParseFunction(bool declaration);
    NodePtr ParseIf();
    NodePtr ParseFor();
    NodePtr ParseSwitch();
    NodePtr ParseExpression();
    NodePtr ParseAssignment();
    NodePtr ParseConditional();
    NodePtr ParseBinary(int minPrecedence);
    NodePtr ParseUnary();
    NodePtr ParsePostfix();
    NodePtr ParseCallChain();
    NodePtr ParseNew();
    NodePtr ParsePrimary();
    NodePtr ParseArrayLiteral();
    NodePtr ParseObjectLiteral();
    void ParseArguments(Node& call);
    std::string ParsePropertyName();
    std::vector<NodePtr> ParseBody();

    // There is no bounds check, so m_pos must stay below the token count. The reference points
    // into m_tokens.
    const Token& Cur() const { return m_tokens[m_pos]; }
    bool IsPunct(std::string_view p) const;
    bool IsKeyword(std::string_view k) const;
    bool AcceptPunct(std::string_view p);
    void ExpectPunct(std::string_view p);
    void ConsumeSemicolon();
    const Token& Take();
    NodePtr Make(NodeKind kind, const Token& at) const;
    NodePtr Finish(NodePtr node) const;
    [[noreturn]] void Unexpected() const;
    static bool IsAssignable(const Node& node);

    // Bounds recursion so that deeply nested input fails cleanly instead of exhausting the stack.
    class DepthGuard {
    public:
        explicit DepthGuard(Parser& parser);
        // Also runs when an exception unwinds the scope, so the count drops again on that path
        // too.
        ~DepthGuard() { --m_parser.m_depth; }
        // A copied guard would lower m_depth twice for one level.
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        Parser& m_parser;
    };

    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace actionscript
