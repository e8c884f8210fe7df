/*
 * Builds the syntax tree by recursive descent over the token vector. ParseProgram reads statements
 * up to the End token. Statements call into the expression levels, which run from ParseExpression
 * through assignment, conditional, binary, unary and postfix down to ParsePrimary. The methods
 * share one cursor, m_pos, which Take moves forward. A node with kids is created by Make, filled,
 * then passed through Finish, which needs the kids complete to compute the depth. A syntax error
 * is thrown as CompileError and ends the parse, with no recovery.
 */
#include "swf/actionscript/Parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace actionscript {

namespace {

// Limits how many DepthGuard objects are alive at once, and with them the use of the C++ stack by
// nested source.
constexpr int kMaxRecursion = 200;
// Needed besides the recursion limit because chains such as a + b + c or a.b.c are built in loops.
// They deepen the tree without deepening the parser's recursion, yet a recursive walk of the tree,
// or its destruction, goes that deep.
constexpr int kMaxTreeDepth = 500;

// A higher precedence binds tighter. Zero is kept for "not an operator".
struct BinaryOperator {
    std::string_view text;
    int precedence;
};

// The word "in" is left out on purpose of the grammar here: an expression stops in front of it,
// and ParseFor depends on that to recognise a for-in loop. The empty entry is skipped by the
// lookup in ParseBinary.
const std::array<BinaryOperator, 23> kBinaryOperators = {{
    {"||", 1},  {"&&", 2}, {"|", 3}, {"^", 4},  {"&", 5},  {"==", 6},         {"!=", 6}, {"===", 6},
    {"!==", 6}, {"<", 7},  {">", 7}, {"<=", 7}, {">=", 7}, {"instanceof", 7}, {"<<", 8}, {">>", 8},
    {">>>", 8}, {"+", 9},  {"-", 9}, {"*", 10}, {"/", 10}, {"%", 10},         {"", 0},
}};

// Whole tokens are compared with these, so their order does not matter, unlike in the lexer's
// punctuator table.
const std::array<std::string_view, 12> kAssignmentOperators = {
    "=", "+=", "-=", "*=", "/=", "%=", "<<=", ">>=", ">>>=", "&=", "|=", "^="};

std::string NumberKey(double value)
{
    // Object keys written as numbers name the property by the number's text.
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // which fits easily in the buffer. A key written 0x10 becomes "16", and 1.0 becomes "1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

Parser::DepthGuard::DepthGuard(Parser& parser) : m_parser(parser)
{
    if (++m_parser.m_depth > kMaxRecursion) {
        // A constructor that throws gets no destructor call, so the count is put back by hand.
        --m_parser.m_depth;
        throw CompileError("program nested too deeply", m_parser.Cur().line, m_parser.Cur().column);
    }
}

Parser::Parser(std::vector<Token> tokens) : m_tokens(std::move(tokens))
{
    // Guarantees a final End token, even for an empty vector. Take stops on it, and looking one
    // token past any other token stays in range.
    if (m_tokens.empty() || m_tokens.back().kind != TokenKind::End) {
        m_tokens.push_back(Token{});
    }
}

bool Parser::IsPunct(std::string_view p) const
{
    // The kind matters as well as the text, because a string token holding ";" has the same text
    // as the punctuator.
    return Cur().kind == TokenKind::Punctuator && Cur().text == p;
}

bool Parser::IsKeyword(std::string_view k) const
{
    return Cur().kind == TokenKind::Keyword && Cur().text == k;
}

// Consumes the token only on a match; otherwise the cursor stays put, so callers can try one
// alternative after another.
bool Parser::AcceptPunct(std::string_view p)
{
    if (IsPunct(p)) {
        Take();
        return true;
    }
    return false;
}

// Returns a reference to the consumed token. It stays valid, as the vector is not changed after
// construction. On the last token the cursor does not move, so End can be taken repeatedly.
const Token& Parser::Take()
{
    const Token& token = m_tokens[m_pos];
    if (m_pos + 1 < m_tokens.size()) {
        ++m_pos;
    }
    return token;
}

// Always throws, at the current token. A string's content is left out of the message, since its
// text is the decoded value and may be long or span lines.
void Parser::Unexpected() const
{
    const Token& t = Cur();
    std::string what;
    switch (t.kind) {
    case TokenKind::End: what = "unexpected end of program"; break;
    case TokenKind::String: what = "unexpected string"; break;
    case TokenKind::Number: what = "unexpected number " + t.text; break;
    default: what = "unexpected '" + t.text + "'"; break;
    }
    throw CompileError(what, t.line, t.column);
}

// Consumes p or throws at the token found in its place. As in Unexpected, the content of a string
// is not quoted.
void Parser::ExpectPunct(std::string_view p)
{
    if (!AcceptPunct(p)) {
        const Token& t = Cur();
        std::string found = t.kind == TokenKind::End ? "end of program" : "'" + t.text + "'";
        if (t.kind == TokenKind::String)
            found = "a string";
        throw CompileError("expected '" + std::string(p) + "' but found " + found, t.line, t.column);
    }
}

// A statement may also end without a semicolon before "}", at the end of the program or at a line
// break. Nothing is consumed in those cases. "a = 1 b = 2" on one line is therefore an error, but
// is accepted on two lines.
void Parser::ConsumeSemicolon()
{
    if (AcceptPunct(";")) {
        return;
    }
    if (IsPunct("}") || Cur().kind == TokenKind::End || Cur().newlineBefore) {
        return;
    }
    const Token& t = Cur();
    throw CompileError("expected ';' before '" + t.text + "'", t.line, t.column);
}

// Sets only the kind and the position; text, number, names and kids are filled in by the caller.
NodePtr Parser::Make(NodeKind kind, const Token& at) const
{
    return std::make_unique<Node>(kind, at.line, at.column);
}

// Sets the depth to one more than the deepest kid: kids of depth 1 and 3 give 4. Call it after the
// last kid is added, since later kids would not be counted. Null kids, which stand for omitted
// parts, are skipped.
NodePtr Parser::Finish(NodePtr node) const
{
    int depth = 0;
    for (const auto& kid : node->kids) {
        if (kid)
            depth = std::max(depth, kid->depth);
    }
    node->depth = depth + 1;
    if (node->depth > kMaxTreeDepth) {
        throw CompileError("expression too complex", node->line, node->column);
    }
    return node;
}

// Parentheses leave no node in the tree, so "(a) = 1" passes this test too. Calls and literals do
// not.
bool Parser::IsAssignable(const Node& node)
{
    return node.kind == NodeKind::Identifier || node.kind == NodeKind::Member || node.kind == NodeKind::Index;
}

std::vector<NodePtr> Parser::ParseProgram()
{
    std::vector<NodePtr> statements;
    while (Cur().kind != TokenKind::End) {
        statements.push_back(ParseStatement());
    }
    return statements;
}

// Returns a bare statement list, so that ParseBlock and ParseFunction can each store it in their
// own kind of node.
std::vector<NodePtr> Parser::ParseBody()
{
    ExpectPunct("{");
    std::vector<NodePtr> statements;
    while (!IsPunct("}")) {
        if (Cur().kind == TokenKind::End) {
            Unexpected();
        }
        statements.push_back(ParseStatement());
    }
    // The loop ended at "}", so this takes the closing brace.
    Take();
    return statements;
}

NodePtr Parser::ParseBlock()
{
    // Made before ParseBody runs, so the block carries the position of its opening brace.
    auto block = Make(NodeKind::Block, Cur());
    block->kids = ParseBody();
    return Finish(std::move(block));
}

// Chooses by the first token, and in places by the one after it. Because "{" is tested first, a
// statement that starts with a brace is always a block and never an object literal.
NodePtr Parser::ParseStatement()
{
    DepthGuard guard(*this);
    // Refers to the token itself and not to the cursor, so t keeps its value after Take.
    const Token& t = Cur();
    if (t.kind == TokenKind::Punctuator) {
        if (t.text == "{")
            return ParseBlock();
        if (t.text == ";") {
            auto empty = Make(NodeKind::Empty, t);
            Take();
            return empty;
        }
    }
    if (t.kind == TokenKind::Keyword) {
        if (t.text == "var") {
            auto node = ParseVar(false);
            ConsumeSemicolon();
            return node;
        }
        // Only a function followed by a name is a declaration. An unnamed one falls through to the
        // expression statement at the end.
        if (t.text == "function" && m_tokens[m_pos + 1].kind == TokenKind::Identifier) {
            return ParseFunction(true);
        }
        if (t.text == "if")
            return ParseIf();
        if (t.text == "for")
            return ParseFor();
        if (t.text == "switch")
            return ParseSwitch();
        if (t.text == "while") {
            // Kids are the condition, then the body.
            auto node = Make(NodeKind::While, Take());
            ExpectPunct("(");
            node->kids.push_back(ParseExpression());
            ExpectPunct(")");
            node->kids.push_back(ParseStatement());
            return Finish(std::move(node));
        }
        if (t.text == "do") {
            auto node = Make(NodeKind::DoWhile, Take());
            // Here the body comes before the condition, the reverse of a while node.
            node->kids.push_back(ParseStatement());
            if (!IsKeyword("while")) {
                Unexpected();
            }
            Take();
            ExpectPunct("(");
            node->kids.push_back(ParseExpression());
            ExpectPunct(")");
            // The semicolon is optional here even without a line break, so ConsumeSemicolon is not
            // used.
            AcceptPunct(";");
            return Finish(std::move(node));
        }
        if (t.text == "break" || t.text == "continue") {
            // The order in which the two arguments are evaluated does not matter, since t still
            // names the same token after Take. There is no label form: a name after break on the
            // same line fails in ConsumeSemicolon.
            auto node = Make(t.text == "break" ? NodeKind::Break : NodeKind::Continue, Take());
            ConsumeSemicolon();
            return node;
        }
        if (t.text == "return") {
            auto node = Make(NodeKind::Return, Take());
            // A line break ends the return, so an expression on the next line becomes a statement
            // of its own.
            if (!IsPunct(";") && !IsPunct("}") && Cur().kind != TokenKind::End && !Cur().newlineBefore) {
                node->kids.push_back(ParseExpression());
            } else {
                // The null keeps kids[0] present, so a bare return and one with a value have the
                // same shape.
                node->kids.push_back(nullptr);
            }
            ConsumeSemicolon();
            return Finish(std::move(node));
        }
        if (t.text == "with") {
            // Kids are the object, then the body.
            auto node = Make(NodeKind::With, Take());
            ExpectPunct("(");
            node->kids.push_back(ParseExpression());
            ExpectPunct(")");
            node->kids.push_back(ParseStatement());
            return Finish(std::move(node));
        }
    }
    if (t.kind == TokenKind::Identifier) {
        // Later ActionScript statements have no form in this language; say so plainly.
        const Token& next = m_tokens[m_pos + 1];
        const bool startsBlock = next.kind == TokenKind::Punctuator && next.text == "{";
        const bool namesSomething = next.kind == TokenKind::Identifier;
        // These words are ordinary identifiers to the lexer and may still name variables. Only the
        // shape of a real statement is refused: "throw err" is an error, while "throw = 1" remains
        // an assignment.
        if ((t.text == "try" && startsBlock) ||
            ((t.text == "class" || t.text == "interface" || t.text == "import") && namesSomething) ||
            (t.text == "throw" && !next.newlineBefore && next.kind != TokenKind::Punctuator)) {
            throw CompileError("'" + t.text + "' is not supported in ActionScript 1", t.line, t.column);
        }
    }
    // Also an ordinary identifier, taken as a statement only in front of "(". Such a statement is
    // therefore never parsed as a call to a function of that name.
    if (t.kind == TokenKind::Identifier && t.text == "tellTarget" &&
        m_tokens[m_pos + 1].kind == TokenKind::Punctuator && m_tokens[m_pos + 1].text == "(") {
        auto node = Make(NodeKind::TellTarget, Take());
        ExpectPunct("(");
        node->kids.push_back(ParseExpression());
        ExpectPunct(")");
        node->kids.push_back(ParseStatement());
        return Finish(std::move(node));
    }
    // Whatever is left must be an expression; a token that cannot start one is rejected in
    // ParsePrimary.
    auto node = Make(NodeKind::ExpressionStatement, t);
    node->kids.push_back(ParseExpression());
    ConsumeSemicolon();
    return Finish(std::move(node));
}

// names and kids run in parallel: "var a, b = 2" gives the names a and b with the kids null and 2.
// The caller deals with what follows, as a for head and a plain statement end differently.
NodePtr Parser::ParseVar(bool inForHead)
{
    auto node = Make(NodeKind::Var, Take());
    do {
        if (Cur().kind != TokenKind::Identifier) {
            Unexpected();
        }
        node->names.push_back(Take().text);
        if (AcceptPunct("=")) {
            // ParseAssignment stops at a comma, which leaves the comma to separate the variables.
            node->kids.push_back(ParseAssignment());
        } else {
            node->kids.push_back(nullptr);
        }
        if (inForHead && IsKeyword("in")) {
            break;
        }
    } while (AcceptPunct(","));
    return Finish(std::move(node));
}

// text holds the name, names the parameters and kids the body statements. An expression may have a
// name too; a declaration always does, because ParseStatement has checked for it.
NodePtr Parser::ParseFunction(bool declaration)
{
    auto node = Make(declaration ? NodeKind::FunctionDeclaration : NodeKind::Function, Take());
    if (Cur().kind == TokenKind::Identifier) {
        node->text = Take().text;
    }
    ExpectPunct("(");
    if (!IsPunct(")")) {
        do {
            if (Cur().kind != TokenKind::Identifier) {
                Unexpected();
            }
            node->names.push_back(Take().text);
        } while (AcceptPunct(","));
    }
    ExpectPunct(")");
    node->kids = ParseBody();
    return Finish(std::move(node));
}

NodePtr Parser::ParseIf()
{
    auto node = Make(NodeKind::If, Take());
    ExpectPunct("(");
    node->kids.push_back(ParseExpression());
    ExpectPunct(")");
    node->kids.push_back(ParseStatement());
    // An inner if returns only after looking for its own else, so in "if (a) if (b) x; else y;"
    // the else belongs to the inner one.
    if (IsKeyword("else")) {
        Take();
        node->kids.push_back(ParseStatement());
    } else {
        // Keeps the node at three kids, with null for a missing else.
        node->kids.push_back(nullptr);
    }
    return Finish(std::move(node));
}

// The two loop forms look alike until the first part is read, so that part is parsed first and a
// following "in" decides. A ForIn node holds the object, the body and sometimes a target; a For
// node holds init, test, update and body, where the first three may be null.
NodePtr Parser::ParseFor()
{
    const Token& forToken = Take();
    ExpectPunct("(");
    NodePtr init;
    if (IsKeyword("var")) {
        init = ParseVar(true);
        if (IsKeyword("in")) {
            // Rejects "var a, b in o" as well as "var a = 1 in o".
            if (init->names.size() != 1 || init->kids[0]) {
                throw CompileError("a for-in loop declares one variable without a value", init->line, init->column);
            }
            Take();
            auto node = Make(NodeKind::ForIn, forToken);
            node->text = init->names[0];
            // Marks that the loop declares its variable; the form without var leaves number alone.
            node->number = 1;
            node->kids.push_back(ParseExpression());
            ExpectPunct(")");
            node->kids.push_back(ParseStatement());
            return Finish(std::move(node));
        }
    } else if (!IsPunct(";")) {
        const Token& at = Cur();
        NodePtr expression = ParseExpression();
        // The expression stopped here because "in" is not a binary operator in this grammar.
        if (IsKeyword("in")) {
            if (!IsAssignable(*expression)) {
                throw CompileError("a for-in loop needs a variable or property", at.line, at.column);
            }
            Take();
            auto node = Make(NodeKind::ForIn, forToken);
            const bool byName = expression->kind == NodeKind::Identifier;
            if (byName)
                node->text = expression->text;
            node->kids.push_back(ParseExpression());
            ExpectPunct(")");
            node->kids.push_back(ParseStatement());
            // A property target goes last, so kids[0] and kids[1] are the object and the body in
            // both forms. The third kid is present only when the target is not a plain name.
            if (!byName)
                node->kids.push_back(std::move(expression));
            return Finish(std::move(node));
        }
        // Wrapped so that the init slot holds a statement, as it does with var. The update part
        // stays a bare expression.
        auto statement = Make(NodeKind::ExpressionStatement, at);
        statement->kids.push_back(std::move(expression));
        init = Finish(std::move(statement));
    }
    auto node = Make(NodeKind::For, forToken);
    // init is still null here for a head that begins with a semicolon.
    node->kids.push_back(std::move(init));
    ExpectPunct(";");
    node->kids.push_back(IsPunct(";") ? nullptr : ParseExpression());
    ExpectPunct(";");
    node->kids.push_back(IsPunct(")") ? nullptr : ParseExpression());
    ExpectPunct(")");
    node->kids.push_back(ParseStatement());
    return Finish(std::move(node));
}

// kids[0] is the value switched on, followed by one Case node per clause in source order. A Case
// holds its test first, null for default, and then its statements.
NodePtr Parser::ParseSwitch()
{
    auto node = Make(NodeKind::Switch, Take());
    ExpectPunct("(");
    node->kids.push_back(ParseExpression());
    ExpectPunct(")");
    ExpectPunct("{");
    bool seenDefault = false;
    while (!AcceptPunct("}")) {
        auto clause = Make(NodeKind::Case, Cur());
        if (IsKeyword("case")) {
            Take();
            clause->kids.push_back(ParseExpression());
        } else if (IsKeyword("default")) {
            // Default may stand anywhere among the clauses, but only once; its place is kept
            // because the clauses stay in order.
            if (seenDefault) {
                throw CompileError("more than one default in a switch", Cur().line, Cur().column);
            }
            seenDefault = true;
            Take();
            clause->kids.push_back(nullptr);
        } else {
            Unexpected();
        }
        ExpectPunct(":");
        // Reads statements up to the next label or the closing brace. A clause may have none, as
        // in "case 1: case 2:", and then holds only its test.
        while (!IsKeyword("case") && !IsKeyword("default") && !IsPunct("}")) {
            if (Cur().kind == TokenKind::End) {
                Unexpected();
            }
            clause->kids.push_back(ParseStatement());
        }
        node->kids.push_back(Finish(std::move(clause)));
    }
    return Finish(std::move(node));
}

// A single expression is returned as it is, and only a comma creates a Sequence. Where commas
// separate items, as in arguments, literals and var lists, ParseAssignment is called instead.
NodePtr Parser::ParseExpression()
{
    NodePtr first = ParseAssignment();
    if (!IsPunct(",")) {
        return first;
    }
    auto node = Make(NodeKind::Sequence, Cur());
    // Make used the comma's position, so the node is moved to where its first expression starts.
    node->line = first->line;
    node->column = first->column;
    node->kids.push_back(std::move(first));
    while (AcceptPunct(",")) {
        node->kids.push_back(ParseAssignment());
    }
    return Finish(std::move(node));
}

NodePtr Parser::ParseAssignment()
{
    // Nested assignments and conditional branches recurse through here, so each level is counted.
    DepthGuard guard(*this);
    NodePtr target = ParseConditional();
    if (Cur().kind != TokenKind::Punctuator) {
        return target;
    }
    // The left side has already been read as an ordinary expression, so only now can it be checked
    // as a target.
    for (auto op : kAssignmentOperators) {
        if (Cur().text == op) {
            if (!IsAssignable(*target)) {
                throw CompileError("cannot assign to this expression", Cur().line, Cur().column);
            }
            auto node = Make(NodeKind::Assign, Take());
            node->text = std::string(op);
            node->kids.push_back(std::move(target));
            // Recursing on the right makes assignment right-associative: "a = b = 3" stores 3 in b
            // first, then in a.
            node->kids.push_back(ParseAssignment());
            return Finish(std::move(node));
        }
    }
    return target;
}

NodePtr Parser::ParseConditional()
{
    NodePtr test = ParseBinary(1);
    if (!IsPunct("?")) {
        return test;
    }
    auto node = Make(NodeKind::Conditional, Take());
    node->kids.push_back(std::move(test));
    // Both branches are read at assignment level. So "a ? b : c ? d : e" nests to the right, and a
    // comma expression in a branch needs parentheses.
    node->kids.push_back(ParseAssignment());
    ExpectPunct(":");
    node->kids.push_back(ParseAssignment());
    return Finish(std::move(node));
}

// Precedence climbing: takes operators of at least minPrecedence and leaves weaker ones to the
// caller.
NodePtr Parser::ParseBinary(int minPrecedence)
{
    NodePtr left = ParseUnary();
    for (;;) {
        const Token& t = Cur();
        int precedence = 0;
        if (t.kind == TokenKind::Punctuator || (t.kind == TokenKind::Keyword && t.text == "instanceof")) {
            for (const auto& op : kBinaryOperators) {
                if (!op.text.empty() && op.text == t.text) {
                    precedence = op.precedence;
                    break;
                }
            }
        }
        // Zero means the token is no binary operator, so any other token, End included, finishes
        // the expression.
        if (precedence == 0 || precedence < minPrecedence) {
            return left;
        }
        // && and || get their own node kind, because their right side is evaluated only when
        // needed.
        const bool logical = t.text == "&&" || t.text == "||";
        auto node = Make(logical ? NodeKind::Logical : NodeKind::Binary, Take());
        // The operator was just taken, so it is the token before the cursor.
        node->text = m_tokens[m_pos - 1].text;
        node->kids.push_back(std::move(left));
        // Asking for one level more makes operators left-associative. In "a - b - c" the call with
        // 10 returns b alone, as the second minus has only 9, and the loop builds (a - b) - c. In
        // "1 + 2 * 3" the times has 10, so the call returns 2 * 3.
        node->kids.push_back(ParseBinary(precedence + 1));
        left = Finish(std::move(node));
    }
}

NodePtr Parser::ParseUnary()
{
    DepthGuard guard(*this);
    const Token& t = Cur();
    const bool punct = t.kind == TokenKind::Punctuator;
    if ((punct && (t.text == "!" || t.text == "~" || t.text == "-" || t.text == "+")) ||
        (t.kind == TokenKind::Keyword && (t.text == "typeof" || t.text == "void" || t.text == "delete"))) {
        auto node = Make(NodeKind::Unary, Take());
        node->text = m_tokens[m_pos - 1].text;
        // Recursing here lets prefixes stack, as in "!-x". A negative number becomes a Unary node
        // over a positive Number.
        node->kids.push_back(ParseUnary());
        // The operand is parsed first, since only its node shows whether it names something that
        // can be deleted.
        if (node->text == "delete" && !IsAssignable(*node->kids[0])) {
            throw CompileError("delete needs a variable or property", node->line, node->column);
        }
        return Finish(std::move(node));
    }
    if (punct && (t.text == "++" || t.text == "--")) {
        auto node = Make(NodeKind::Update, Take());
        node->text = m_tokens[m_pos - 1].text;
        // 1 marks the prefix form; ParsePostfix stores 0.
        node->number = 1;
        node->kids.push_back(ParseUnary());
        if (!IsAssignable(*node->kids[0])) {
            throw CompileError("cannot apply " + node->text + " to this expression", node->line, node->column);
        }
        return Finish(std::move(node));
    }
    return ParsePostfix();
}

NodePtr Parser::ParsePostfix()
{
    NodePtr operand = ParseCallChain();
    // The operator must be on the operand's line. With "a" on one line and "++b" on the next, a
    // ends its statement and the ++ belongs to b.
    if ((IsPunct("++") || IsPunct("--")) && !Cur().newlineBefore) {
        if (!IsAssignable(*operand)) {
            throw CompileError("cannot apply " + Cur().text + " to this expression", Cur().line, Cur().column);
        }
        auto node = Make(NodeKind::Update, Take());
        node->text = m_tokens[m_pos - 1].text;
        node->number = 0;
        node->kids.push_back(std::move(operand));
        return Finish(std::move(node));
    }
    return operand;
}

// Keywords are allowed as well, so "a.default" is a valid member access.
std::string Parser::ParsePropertyName()
{
    if (Cur().kind != TokenKind::Identifier && Cur().kind != TokenKind::Keyword) {
        Unexpected();
    }
    return Take().text;
}

// Arguments are appended after the callee, so argument i ends up at kids[i + 1]. A trailing comma
// is an error, because an expression must follow it.
void Parser::ParseArguments(Node& call)
{
    ExpectPunct("(");
    if (!IsPunct(")")) {
        do {
            call.kids.push_back(ParseAssignment());
        } while (AcceptPunct(","));
    }
    ExpectPunct(")");
}

// Reads the constructor with a loop of its own that stops at "(", so the first argument list
// belongs to new and not to a call. "new a.b(1).c" builds the object from a.b with 1, and
// ParseCallChain then adds ".c".
NodePtr Parser::ParseNew()
{
    DepthGuard guard(*this);
    auto node = Make(NodeKind::New, Take());
    // A nested new takes the first argument list: in "new new X(1)(2)" the inner one gets 1 and
    // the outer one 2.
    NodePtr constructor = IsKeyword("new") ? ParseNew() : ParsePrimary();
    for (;;) {
        if (AcceptPunct(".")) {
            auto member = Make(NodeKind::Member, m_tokens[m_pos - 1]);
            member->text = ParsePropertyName();
            member->kids.push_back(std::move(constructor));
            constructor = Finish(std::move(member));
        } else if (IsPunct("[")) {
            auto index = Make(NodeKind::Index, Take());
            index->kids.push_back(std::move(constructor));
            index->kids.push_back(ParseExpression());
            ExpectPunct("]");
            constructor = Finish(std::move(index));
        } else {
            break;
        }
    }
    node->kids.push_back(std::move(constructor));
    // The argument list is optional; without it the node has the constructor as its only kid.
    if (IsPunct("(")) {
        ParseArguments(*node);
    }
    return Finish(std::move(node));
}

// Wraps the expression from the inside out, so "a.b(1)[2]" becomes an Index over a Call over a
// Member. Line breaks are not checked, so a line that starts with "(" or "[" continues the
// expression before it.
NodePtr Parser::ParseCallChain()
{
    NodePtr expression = IsKeyword("new") ? ParseNew() : ParsePrimary();
    for (;;) {
        if (AcceptPunct(".")) {
            auto member = Make(NodeKind::Member, m_tokens[m_pos - 1]);
            member->text = ParsePropertyName();
            member->kids.push_back(std::move(expression));
            expression = Finish(std::move(member));
        } else if (IsPunct("[")) {
            auto index = Make(NodeKind::Index, Take());
            index->kids.push_back(std::move(expression));
            index->kids.push_back(ParseExpression());
            ExpectPunct("]");
            expression = Finish(std::move(index));
        } else if (IsPunct("(")) {
            auto call = Make(NodeKind::Call, Cur());
            // The callee's position must be read before the move below, which leaves expression
            // null. The call thus points at its start and not at the parenthesis.
            call->line = expression->line;
            call->column = expression->column;
            call->kids.push_back(std::move(expression));
            ParseArguments(*call);
            expression = Finish(std::move(call));
        } else {
            return expression;
        }
    }
}

// Here t also stays valid after Take, so the cases can take the token first and read its value
// afterwards.
NodePtr Parser::ParsePrimary()
{
    const Token& t = Cur();
    switch (t.kind) {
    case TokenKind::Number: {
        auto node = Make(NodeKind::Number, Take());
        node->number = t.number;
        return node;
    }
    case TokenKind::String: {
        auto node = Make(NodeKind::String, Take());
        node->text = t.text;
        return node;
    }
    case TokenKind::Identifier: {
        // Only the bare name becomes an Undefined node, and that cannot be assigned to. After a
        // dot it is an ordinary property name, since ParsePropertyName reads it.
        if (t.text == "undefined") {
            return Make(NodeKind::Undefined, Take());
        }
        auto node = Make(NodeKind::Identifier, Take());
        node->text = t.text;
        return node;
    }
    case TokenKind::Keyword:
        if (t.text == "this")
            return Make(NodeKind::This, Take());
        if (t.text == "null")
            return Make(NodeKind::Null, Take());
        if (t.text == "true" || t.text == "false") {
            auto node = Make(NodeKind::Boolean, Take());
            // The truth value is stored in number, as 1 or 0.
            node->number = t.text == "true" ? 1 : 0;
            return node;
        }
        if (t.text == "function")
            return ParseFunction(false);
        break;
    case TokenKind::Punctuator:
        if (t.text == "(") {
            // Counted in addition to the guards further down, so each pair of parentheses uses up
            // more than one level of the limit.
            DepthGuard guard(*this);
            Take();
            // The full expression level is used, so a comma list is allowed inside parentheses.
            NodePtr inner = ParseExpression();
            ExpectPunct(")");
            return inner;
        }
        if (t.text == "[")
            return ParseArrayLiteral();
        if (t.text == "{")
            return ParseObjectLiteral();
        break;
    case TokenKind::End: break;
    }
    Unexpected();
}

NodePtr Parser::ParseArrayLiteral()
{
    DepthGuard guard(*this);
    auto node = Make(NodeKind::ArrayLiteral, Take());
    while (!AcceptPunct("]")) {
        if (IsPunct(",")) {
            // Reached only where an element should start, so the comma stands for a missing one.
            // "[1,,2]" gives 1, Hole, 2: the first comma is taken as the separator below, the
            // second here.
            node->kids.push_back(Make(NodeKind::Hole, Take()));
            continue;
        }
        node->kids.push_back(ParseAssignment());
        // A comma just before "]" is allowed and adds no element, so "[1,]" has one.
        if (!IsPunct("]")) {
            ExpectPunct(",");
        }
    }
    return Finish(std::move(node));
}

// names and kids run in parallel, key i belonging to value i. Duplicate keys are all kept, in
// source order.
NodePtr Parser::ParseObjectLiteral()
{
    DepthGuard guard(*this);
    auto node = Make(NodeKind::ObjectLiteral, Take());
    while (!AcceptPunct("}")) {
        const Token& key = Cur();
        // Keywords and strings are keys just like names, so {default: 1} and {"a b": 1} are
        // accepted.
        if (key.kind == TokenKind::Identifier || key.kind == TokenKind::Keyword || key.kind == TokenKind::String) {
            node->names.push_back(key.text);
        } else if (key.kind == TokenKind::Number) {
            node->names.push_back(NumberKey(key.number));
        } else {
            Unexpected();
        }
        Take();
        ExpectPunct(":");
        node->kids.push_back(ParseAssignment());
        // As in arrays, a comma before the closing brace is allowed; two commas in a row are not,
        // since a key must follow.
        if (!IsPunct("}")) {
            ExpectPunct(",");
        }
    }
    return Finish(std::move(node));
}

} // namespace actionscript
