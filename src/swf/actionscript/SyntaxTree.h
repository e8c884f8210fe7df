#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace actionscript {

// A failure anywhere in the compiler, with the 1-based position it concerns.
class CompileError : public std::runtime_error {
public:
    CompileError(const std::string& message, int line, int column)
        : std::runtime_error(message), m_line(line), m_column(column)
    {
    }
    int Line() const { return m_line; }
    int Column() const { return m_column; }

private:
    int m_line;
    int m_column;
};

enum class NodeKind {
    // expressions
    Number,  // number
    String,  // text
    Boolean, // number (0 or 1)
    Null,
    Undefined,
    Identifier, // text
    This,
    ArrayLiteral, // kids: elements (Hole for elisions)
    Hole,
    ObjectLiteral, // names: keys, kids: values
    Function,      // text: name (may be empty), names: parameters, kids: body statements
    Member,        // kids[0] object, text: property name
    Index,         // kids[0] object, kids[1] key
    Call,          // kids[0] callee, kids[1..] arguments
    New,           // kids[0] constructor, kids[1..] arguments
    Unary,         // text: operator ("!", "~", "-", "+", "typeof", "void", "delete"), kids[0]
    Update,        // text: "++" or "--", number: 1 prefix / 0 postfix, kids[0] target
    Binary,        // text: operator, kids[0], kids[1]
    Logical,       // text: "&&" or "||", kids[0], kids[1]
    Conditional,   // kids: test, then, else
    Assign,        // text: "=" or compound operator like "+=", kids[0] target, kids[1] value
    Sequence,      // kids: expressions, value of the last
    // statements
    Block, // kids: statements
    Empty,
    ExpressionStatement, // kids[0]
    Var,                 // names: variables, kids: initialisers (nullptr when absent)
    FunctionDeclaration, // as Function, with a name
    If,                  // kids: test, then, else (else may be nullptr)
    While,               // kids: test, body
    DoWhile,             // kids: body, test
    For,                 // kids: init (statement or nullptr), test, update (nullptr), body
    ForIn,               // text: variable name, number: 1 when declared with var, kids: [0] object, [1] body,
                         // [2] target expression when the loop assigns to a member instead of a name
    Break,
    Continue,
    Return,     // kids[0] value or nullptr
    Switch,     // kids[0] discriminant, then Case nodes
    Case,       // kids[0] test (nullptr for default), kids[1..] statements
    With,       // kids: object, body
    TellTarget, // kids: target, body
};

struct Node {
    NodeKind kind;
    int line = 0;
    int column = 0;
    int depth = 1; // height of the subtree, bounded so that walking it cannot exhaust the stack
    std::string text;
    double number = 0;
    std::vector<std::string> names;
    std::vector<std::unique_ptr<Node>> kids;

    Node(NodeKind k, int l, int c) : kind(k), line(l), column(c) {}
};

using NodePtr = std::unique_ptr<Node>;

} // namespace actionscript
