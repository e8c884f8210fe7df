/*
 * Walks the syntax tree and emits AVM1 stack code through the assembler. Body defines functions
 * first and hands the rest to Statement; expressions go through Value, which leaves one result on
 * the player's stack, or Effect, which leaves none. Break, continue and return consult
 * m_breakables, the stack of enclosing loops and switches, while m_withDepth and m_inFunction
 * describe the surroundings; Function saves and resets these around a body. The rule to keep is
 * stack balance: a statement leaves the stack as it found it, and a running for-in keeps its
 * unvisited names below its body.
 */
#include "swf/actionscript/CodeGenerator.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace actionscript {

namespace {

// Codes below 0x80 are emitted through Action as bare actions, while those from 0x80 up carry a
// payload and go through Record or SizedBlock. A new code has to go the matching way, since the
// player expects a length after the high ones. Pushes, jumps and register stores are not listed
// because the assembler has its own methods for them.
enum Op : std::uint8_t {
    kNextFrame = 0x04,
    kPrevFrame = 0x05,
    kPlay = 0x06,
    kStop = 0x07,
    kToggleQuality = 0x08,
    kStopSounds = 0x09,
    kSubtract = 0x0B,
    kMultiply = 0x0C,
    kDivide = 0x0D,
    kNot = 0x12,
    kStringLength = 0x14,
    kStringExtract = 0x15,
    kPop = 0x17,
    kToInteger = 0x18,
    kGetVariable = 0x1C,
    kSetVariable = 0x1D,
    kSetTarget2 = 0x20,
    kGetProperty = 0x22,
    kSetProperty = 0x23,
    kCloneSprite = 0x24,
    kRemoveSprite = 0x25,
    kTrace = 0x26,
    kStartDrag = 0x27,
    kEndDrag = 0x28,
    kRandomNumber = 0x30,
    kMBStringLength = 0x31,
    kCharToAscii = 0x32,
    kAsciiToChar = 0x33,
    kGetTime = 0x34,
    kMBStringExtract = 0x35,
    kMBCharToAscii = 0x36,
    kMBAsciiToChar = 0x37,
    kDelete = 0x3A,
    kDelete2 = 0x3B,
    kDefineLocal = 0x3C,
    kCallFunction = 0x3D,
    kReturn = 0x3E,
    kModulo = 0x3F,
    kNewObject = 0x40,
    kDefineLocal2 = 0x41,
    kInitArray = 0x42,
    kInitObject = 0x43,
    kTypeOf = 0x44,
    kTargetPath = 0x45,
    kAdd2 = 0x47,
    kLess2 = 0x48,
    kEquals2 = 0x49,
    kToNumber = 0x4A,
    kPushDuplicate = 0x4C,
    kStackSwap = 0x4D,
    kGetMember = 0x4E,
    kSetMember = 0x4F,
    kIncrement = 0x50,
    kDecrement = 0x51,
    kCallMethod = 0x52,
    kNewMethod = 0x53,
    kInstanceOf = 0x54,
    kEnumerate2 = 0x55,
    kBitAnd = 0x60,
    kBitOr = 0x61,
    kBitXor = 0x62,
    kBitLShift = 0x63,
    kBitRShift = 0x64,
    kBitURShift = 0x65,
    kStrictEquals = 0x66,
    kGreater = 0x67,
    kGotoFrame = 0x81,
    kGoToLabel = 0x8C,
    kDefineFunction2 = 0x8E,
    kWith = 0x94,
    kGetURL2 = 0x9A,
    kDefineFunction = 0x9B,
    kGotoFrame2 = 0x9F,
};

// Registers hold values only across code that calls nothing: r0 a result, r1 and r2 an object
// and key used twice.
constexpr std::uint8_t kScratch = 0;
constexpr std::uint8_t kObjectRegister = 1;
constexpr std::uint8_t kKeyRegister = 2;
// Counts r0 to r2, so it must grow with a new register constant: Function writes it into the
// DefineFunction2 header as the number of registers a call gets.
constexpr std::uint8_t kFunctionRegisters = 3;

// The position in this table is the property number that GetProperty and SetProperty take, so the
// order is fixed: _x is 0, _alpha is 6 and _ymouse is 21. BuiltinCall compares the names exactly,
// including their case.
const std::array<std::string_view, 22> kPropertyNames = {
    "_x",          "_y",     "_xscale",      "_yscale",    "_currentframe", "_totalframes",  "_alpha",
    "_visible",    "_width", "_height",      "_rotation",  "_target",       "_framesloaded", "_name",
    "_droptarget", "_url",   "_highquality", "_focusrect", "_soundbuftime", "_quality",      "_xmouse",
    "_ymouse"};

// Strings inside action payloads end with a zero byte instead of carrying a length.
void AppendString(std::vector<std::uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// Writes the low byte first, as SWF stores its integers: 299 (0x012B) becomes 2B 01. Higher bits
// are dropped without notice, so the range has to be checked by the caller.
void AppendU16(std::vector<std::uint8_t>& out, std::size_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Ties the message to the node's position, which CompileActionScript copies into the line and
// column of its result.
CompileError ErrorAt(const Node& node, const std::string& message)
{
    return CompileError(message, node.line, node.column);
}

} // namespace

CodeGenerator::CodeGenerator(ActionAssembler& assembler, int swfVersion) : m_asm(assembler), m_version(swfVersion) {}

void CodeGenerator::Program(const std::vector<NodePtr>& statements)
{
    Body(statements);
}

// The two passes reorder just the direct children of this body. A declaration nested in a block is
// reached through Statement instead and is defined when execution arrives there. Both passes start
// at first, so earlier entries are ignored.
void CodeGenerator::Body(const std::vector<NodePtr>& statements, std::size_t first)
{
    // Function declarations are defined before the rest of their body runs, so that code may
    // call a function written further down.
    for (std::size_t i = first; i < statements.size(); ++i) {
        if (statements[i]->kind == NodeKind::FunctionDeclaration) {
            Function(*statements[i]);
        }
    }
    for (std::size_t i = first; i < statements.size(); ++i) {
        if (statements[i]->kind != NodeKind::FunctionDeclaration) {
            Statement(*statements[i]);
        }
    }
}

bool CodeGenerator::IsSimple(const Node& node)
{
    // Expressions that can be evaluated twice without side effects.
    switch (node.kind) {
    case NodeKind::Identifier:
    case NodeKind::This:
    case NodeKind::Number:
    case NodeKind::String:
    case NodeKind::Boolean:
    case NodeKind::Null:
    case NodeKind::Undefined: return true;
    // A member chain is simple when its root is: a.b.c qualifies, f().c does not, because the call
    // would run twice. An indexed access such as a[0] falls to the default, which makes
    // TargetTwice use registers but gives the same result.
    case NodeKind::Member: return IsSimple(*node.kids[0]);
    default: return false;
    }
}

// ---- statements

void CodeGenerator::Statement(const Node& node)
{
    At(node);
    switch (node.kind) {
    case NodeKind::Empty: return;
    case NodeKind::Block:
        for (const auto& kid : node.kids)
            Statement(*kid);
        return;
    case NodeKind::ExpressionStatement: Effect(*node.kids[0]); return;
    case NodeKind::Var: VarStatement(node); return;
    case NodeKind::FunctionDeclaration: Function(node); return;
    case NodeKind::If: IfStatement(node); return;
    // The player's conditional branch is taken on true, so the test is inverted to leave the loop.
    // Continue jumps to the top, where the condition is tested again. The entry in m_breakables
    // exists just while the body is compiled, so that a break there finds this loop.
    case NodeKind::While: {
        const int top = m_asm.NewLabel();
        const int end = m_asm.NewLabel();
        m_asm.Bind(top);
        Value(*node.kids[0]);
        m_asm.Action(kNot);
        m_asm.If(end, node.line, node.column);
        m_breakables.push_back({end, top, false, m_withDepth});
        Statement(*node.kids[1]);
        m_breakables.pop_back();
        m_asm.Jump(top, node.line, node.column);
        m_asm.Bind(end);
        return;
    }
    // Continue has to go to the test rather than to the top, or the body would run again without
    // the condition being checked. The branch needs no Not here because a true test repeats the
    // loop.
    case NodeKind::DoWhile: {
        const int top = m_asm.NewLabel();
        const int test = m_asm.NewLabel();
        const int end = m_asm.NewLabel();
        m_asm.Bind(top);
        m_breakables.push_back({end, test, false, m_withDepth});
        Statement(*node.kids[0]);
        m_breakables.pop_back();
        m_asm.Bind(test);
        Value(*node.kids[1]);
        m_asm.If(top, node.line, node.column);
        m_asm.Bind(end);
        return;
    }
    // The children are init, test, step and body, and the first three may be null. Without a test
    // there is no exit branch, so the loop ends through break or return. Continue goes to next, so
    // that i in for (i = 0; i < 3; i++) still advances; a jump to top would skip the step.
    case NodeKind::For: {
        const int top = m_asm.NewLabel();
        const int next = m_asm.NewLabel();
        const int end = m_asm.NewLabel();
        if (node.kids[0])
            Statement(*node.kids[0]);
        m_asm.Bind(top);
        if (node.kids[1]) {
            Value(*node.kids[1]);
            m_asm.Action(kNot);
            m_asm.If(end, node.line, node.column);
        }
        m_breakables.push_back({end, next, false, m_withDepth});
        Statement(*node.kids[3]);
        m_breakables.pop_back();
        m_asm.Bind(next);
        if (node.kids[2])
            Effect(*node.kids[2]);
        m_asm.Jump(top, node.line, node.column);
        m_asm.Bind(end);
        return;
    }
    case NodeKind::ForIn: ForInStatement(node); return;
    case NodeKind::Switch: SwitchStatement(node); return;
    case NodeKind::Break: JumpOut(node, true); return;
    case NodeKind::Continue: JumpOut(node, false); return;
    case NodeKind::Return: ReturnStatement(node); return;
    case NodeKind::With: {
        Value(*node.kids[0]);
        const int end = m_asm.NewLabel();
        // The With action governs a counted stretch of code, here up to the end label. The depth
        // is raised for that stretch so that JumpOut can reject a jump out of it; a loop opened
        // inside records the deeper level, and its own break stays legal.
        m_asm.SizedBlock(kWith, {}, end, node.line, node.column);
        ++m_withDepth;
        Statement(*node.kids[1]);
        --m_withDepth;
        m_asm.Bind(end);
        return;
    }
    case NodeKind::TellTarget:
        Value(*node.kids[0]);
        m_asm.Action(kSetTarget2);
        Statement(*node.kids[1]);
        m_asm.PushString("");
        m_asm.Action(kSetTarget2);
        return;
    default: throw ErrorAt(node, "not a statement");
    }
}

void CodeGenerator::VarStatement(const Node& node)
{
    // Names and kids run in parallel, with a null kid for a name that has no initializer. In a
    // function, var a = 1, b; gives DefineLocal for a and DefineLocal2 for b. On a timeline b
    // emits nothing, so it keeps whatever value it had.
    for (std::size_t i = 0; i < node.names.size(); ++i) {
        const Node* init = node.kids[i].get();
        if (m_inFunction) {
            m_asm.PushString(node.names[i]);
            if (init) {
                Value(*init);
                m_asm.Action(kDefineLocal);
            } else {
                m_asm.Action(kDefineLocal2);
            }
        } else if (init) {
            // On a timeline a variable is a property of the clip whether declared or not.
            m_asm.PushString(node.names[i]);
            Value(*init);
            m_asm.Action(kSetVariable);
        }
    }
}

void CodeGenerator::IfStatement(const Node& node)
{
    const int otherwise = m_asm.NewLabel();
    Value(*node.kids[0]);
    m_asm.Action(kNot);
    m_asm.If(otherwise, node.line, node.column);
    Statement(*node.kids[1]);
    // The two parts are laid out one after the other, so the first must jump over the second.
    // Without an else there is nothing to jump over, and the false branch lands right behind the
    // first part.
    if (node.kids[2]) {
        const int end = m_asm.NewLabel();
        m_asm.Jump(end, node.line, node.column);
        m_asm.Bind(otherwise);
        Statement(*node.kids[2]);
        m_asm.Bind(end);
    } else {
        m_asm.Bind(otherwise);
    }
}

void CodeGenerator::ForInStatement(const Node& node)
{
    // Enumerate2 pushes an end marker and then the names; each turn takes one name until the
    // marker comes up. Players differ on null or undefined as the marker, and == takes both.
    const int top = m_asm.NewLabel();
    const int drain = m_asm.NewLabel();
    const int exit = m_asm.NewLabel();
    const int end = m_asm.NewLabel();
    Value(*node.kids[0]);
    m_asm.Action(kEnumerate2);
    m_asm.Bind(top);
    // Equals2 consumes its operands, so a copy is compared and the name itself remains for the
    // assignment below. When the marker comes up, the copy is consumed but the marker still lies
    // there, which is why exit starts with a Pop.
    m_asm.Action(kPushDuplicate);
    m_asm.PushSimple(PushValue::Type::Null);
    m_asm.Action(kEquals2);
    m_asm.If(exit, node.line, node.column);
    if (node.kids.size() > 2) {
        // The loop assigns to a member such as o.k while the name already lies on the stack. The
        // first swap turns name, object into object, name; after the key is pushed, the second
        // gives object, key, name, the order SetMember takes. Object and key are evaluated anew on
        // each turn.
        const Node& target = *node.kids[2];
        Value(*target.kids[0]);
        m_asm.Action(kStackSwap);
        PushKey(target);
        m_asm.Action(kStackSwap);
        m_asm.Action(kSetMember);
    } else {
        m_asm.PushString(node.text);
        m_asm.Action(kStackSwap);
        // A nonzero number selects a local definition, but just inside a function. Outside one the
        // name is set as a timeline variable, which matches VarStatement.
        m_asm.Action(node.number != 0 && m_inFunction ? kDefineLocal : kSetVariable);
    }
    // Continue goes to top, where the next name is waiting, while break has to go through the
    // drain. The forIn flag tells ReturnStatement that this loop keeps names on the stack.
    m_breakables.push_back({drain, top, true, m_withDepth});
    Statement(*node.kids[1]);
    // JumpOut sets this flag while the body is compiled, and it must be read before the entry is
    // popped. Without a break the drain would be unreachable, so it is left out and its label has
    // no jumps to it.
    const bool breakUsed = m_breakables.back().breakUsed;
    m_breakables.pop_back();
    m_asm.Jump(top, node.line, node.column);
    if (breakUsed) {
        // Leaving early: pop the names not yet visited, up to and including the marker.
        m_asm.Bind(drain);
        // Equals2 itself takes one value per turn, so two unvisited names need three turns, the
        // third for the marker. As the marker is then gone, this path jumps past the Pop at exit,
        // which would take a value too many.
        m_asm.PushSimple(PushValue::Type::Null);
        m_asm.Action(kEquals2);
        m_asm.Action(kNot);
        m_asm.If(drain, node.line, node.column);
        m_asm.Jump(end, node.line, node.column);
    }
    m_asm.Bind(exit);
    m_asm.Action(kPop);
    m_asm.Bind(end);
}

void CodeGenerator::SwitchStatement(const Node& node)
{
    // The value stays on the stack while the cases are tested (with ===); each match goes
    // through a stub that drops it before entering the case's statements.
    Value(*node.kids[0]);
    const int end = m_asm.NewLabel();
    std::vector<int> bodies;
    std::vector<int> stubs;
    int defaultBody = -1;
    // This pass emits the tests alone, so a default written between two cases is still entered
    // after both have failed. Its stub stays -1, which keeps stubs and bodies aligned by index. If
    // a default appears twice, the later one wins.
    for (std::size_t i = 1; i < node.kids.size(); ++i) {
        const Node& clause = *node.kids[i];
        bodies.push_back(m_asm.NewLabel());
        stubs.push_back(-1);
        if (!clause.kids[0]) {
            defaultBody = bodies.back();
            continue;
        }
        stubs.back() = m_asm.NewLabel();
        At(clause);
        m_asm.Action(kPushDuplicate);
        Value(*clause.kids[0]);
        m_asm.Action(kStrictEquals);
        m_asm.If(stubs.back(), clause.line, clause.column);
    }
    // No case matched, so the value is dropped before the default or the end. The stubs below drop
    // it on the matching path. The bodies therefore run with the stack as it was before the
    // switch, and break, continue and return have no switch value to clean up.
    m_asm.Action(kPop);
    m_asm.Jump(defaultBody >= 0 ? defaultBody : end, node.line, node.column);
    for (std::size_t i = 0; i < stubs.size(); ++i) {
        if (stubs[i] < 0)
            continue;
        m_asm.Bind(stubs[i]);
        m_asm.Action(kPop);
        m_asm.Jump(bodies[i], node.line, node.column);
    }
    m_breakables.push_back({end, -1, false, m_withDepth});
    for (std::size_t i = 1; i < node.kids.size(); ++i) {
        const Node& clause = *node.kids[i];
        // Bodies follow one another in source order with no jump between them, which gives the
        // fall-through from one case to the next. Child 0 of the switch is its value, hence i - 1
        // for the label; child 0 of a clause is its test, so its statements start at 1.
        m_asm.Bind(bodies[i - 1]);
        for (std::size_t k = 1; k < clause.kids.size(); ++k) {
            Statement(*clause.kids[k]);
        }
    }
    m_breakables.pop_back();
    m_asm.Bind(end);
}

// Searches from the innermost entry outwards and jumps to the first that fits. With while (a) with
// (o) { break; } the loop was recorded at depth 0 and the current depth is 1, so the jump is
// refused, as it would leave the code With governs. A loop wholly inside the with block has depth
// 1 on both sides and passes.
void CodeGenerator::JumpOut(const Node& node, bool isBreak)
{
    for (auto it = m_breakables.rbegin(); it != m_breakables.rend(); ++it) {
        if (!isBreak && it->continueLabel < 0) {
            continue; // continue passes through a switch
        }
        if (it->withDepth != m_withDepth) {
            throw ErrorAt(node, std::string(isBreak ? "break" : "continue") + " cannot leave a with block");
        }
        if (isBreak) {
            it->breakUsed = true;
            m_asm.Jump(it->breakLabel, node.line, node.column);
        } else {
            m_asm.Jump(it->continueLabel, node.line, node.column);
        }
        return;
    }
    throw ErrorAt(node, isBreak ? "break outside a loop or switch" : "continue outside a loop");
}

void CodeGenerator::ReturnStatement(const Node& node)
{
    // The list holds just the loops of the function being compiled, because Function swaps in an
    // empty one. A for-in around the function expression is therefore not counted, and its names
    // are left alone.
    int openEnumerations = 0;
    for (const auto& breakable : m_breakables) {
        if (breakable.forIn)
            ++openEnumerations;
    }
    if (node.kids[0]) {
        Value(*node.kids[0]);
    } else {
        m_asm.PushSimple(PushValue::Type::Undefined);
    }
    if (openEnumerations > 0) {
        // The names of unfinished for-in loops are still on the stack: drop them first.
        m_asm.StoreRegister(kScratch);
        // StoreRegister leaves its value on the stack, so it must be popped before the drain, or
        // the first comparison would consume the result instead of a name. The innermost loop's
        // names lie on top, so two nested for-in loops need two drains, each ending at its own
        // marker.
        m_asm.Action(kPop);
        for (int i = 0; i < openEnumerations; ++i) {
            const int drain = m_asm.NewLabel();
            m_asm.Bind(drain);
            m_asm.PushSimple(PushValue::Type::Null);
            m_asm.Action(kEquals2);
            m_asm.Action(kNot);
            m_asm.If(drain, node.line, node.column);
        }
        m_asm.PushRegister(kScratch);
    }
    m_asm.Action(kReturn);
}

// ---- functions

void CodeGenerator::Function(const Node& node)
{
    At(node);
    // For f(a, b) at version 7 the header is 66 00, 02 00, 03, 00 00, then 00 61 00 and 00 62 00.
    // Below 7 the register count, the flags and the register byte before each name are absent,
    // leaving 66 00 02 00 61 00 62 00. Register 0 for a parameter keeps it a named variable, so
    // GetVariable finds it.
    std::vector<std::uint8_t> header;
    AppendString(header, node.text);
    AppendU16(header, node.names.size());
    std::uint8_t code = kDefineFunction;
    if (m_version >= 7) {
        // Registers of their own per call; parameters and this/arguments stay named.
        code = kDefineFunction2;
        header.push_back(kFunctionRegisters);
        AppendU16(header, 0);
        for (const auto& name : node.names) {
            header.push_back(0);
            AppendString(header, name);
        }
    } else {
        for (const auto& name : node.names)
            AppendString(header, name);
    }
    // The count field has 16 bits, so 65536 parameters would be written as 0. The check may follow
    // the header because none of it has reached the assembler yet.
    if (node.names.size() > 0xFFFF) {
        throw ErrorAt(node, "too many parameters");
    }
    const int end = m_asm.NewLabel();
    m_asm.SizedBlock(code, std::move(header), end, node.line, node.column);

    const bool wasInFunction = m_inFunction;
    const int withDepth = m_withDepth;
    std::vector<Breakable> breakables;
    // A function body is separate code: a break in it must not reach a loop around the function,
    // and its return must not drain that loop's names. The list, the with depth and the function
    // flag therefore start afresh and are put back after Body, so that statements following the
    // function still find their own loop.
    breakables.swap(m_breakables);
    m_inFunction = true;
    m_withDepth = 0;
    Body(node.kids);
    m_breakables.swap(breakables);
    m_inFunction = wasInFunction;
    m_withDepth = withDepth;
    m_asm.Bind(end);
    // A declaration is excluded because an extra value would unbalance the stack. An unnamed
    // expression is excluded because the define action itself has already pushed the function.
    if (node.kind == NodeKind::Function && !node.text.empty()) {
        // A named function is defined under its name rather than pushed; the expression's
        // value is read back, and the name lets the function call itself.
        m_asm.PushString(node.text);
        m_asm.Action(kGetVariable);
    }
}

// ---- expressions

void CodeGenerator::Effect(const Node& node)
{
    At(node);
    switch (node.kind) {
    case NodeKind::Assign: Assignment(node, true); return;
    case NodeKind::Update: Update(node, true); return;
    case NodeKind::Call: Call(node, true); return;
    case NodeKind::Sequence:
        for (const auto& kid : node.kids)
            Effect(*kid);
        return;
    // In a statement such as a && f(); the left value is needed just for the test, so it is not
    // duplicated as it is in Value. For && the test is inverted, so that a false left side jumps
    // over the right one; for || a true left side does.
    case NodeKind::Logical: {
        const int end = m_asm.NewLabel();
        Value(*node.kids[0]);
        if (node.text == "&&")
            m_asm.Action(kNot);
        m_asm.If(end, node.line, node.column);
        Effect(*node.kids[1]);
        m_asm.Bind(end);
        return;
    }
    // The third operand is laid out first because the branch is taken on true; this order saves a
    // Not.
    case NodeKind::Conditional: {
        const int then = m_asm.NewLabel();
        const int end = m_asm.NewLabel();
        Value(*node.kids[0]);
        m_asm.If(then, node.line, node.column);
        Effect(*node.kids[2]);
        m_asm.Jump(end, node.line, node.column);
        m_asm.Bind(then);
        Effect(*node.kids[1]);
        m_asm.Bind(end);
        return;
    }
    case NodeKind::Unary:
        // The undefined that void would yield is unwanted here, so the operand's effect is enough.
        if (node.text == "void") {
            Effect(*node.kids[0]);
            return;
        }
        if (node.text == "delete") {
            UnaryExpression(node);
            m_asm.Action(kPop);
            return;
        }
        break;
    default: break;
    }
    // Kinds without a shorter form are computed in full and their one result dropped, which keeps
    // the stack balanced.
    Value(node);
    m_asm.Action(kPop);
}

void CodeGenerator::Value(const Node& node)
{
    At(node);
    switch (node.kind) {
    case NodeKind::Number: m_asm.PushNumber(node.number); return;
    case NodeKind::String: m_asm.PushString(node.text); return;
    case NodeKind::Boolean: m_asm.PushBoolean(node.number != 0); return;
    case NodeKind::Null: m_asm.PushSimple(PushValue::Type::Null); return;
    case NodeKind::Undefined:
    case NodeKind::Hole: m_asm.PushSimple(PushValue::Type::Undefined); return;
    case NodeKind::Identifier:
        // These three names compile to constants and are not looked up, so a script variable
        // called newline cannot be read by its bare name.
        if (node.text == "NaN") {
            m_asm.PushNumber(std::numeric_limits<double>::quiet_NaN());
        } else if (node.text == "Infinity") {
            m_asm.PushNumber(std::numeric_limits<double>::infinity());
        } else if (node.text == "newline") {
            m_asm.PushString("\n");
        } else {
            m_asm.PushString(node.text);
            m_asm.Action(kGetVariable);
        }
        return;
    case NodeKind::This:
        m_asm.PushString("this");
        m_asm.Action(kGetVariable);
        return;
    case NodeKind::ArrayLiteral:
        // InitArray takes the count and then the elements from index 0 on, so the last element has
        // to be pushed first. As a consequence [a(), b()] calls b before a. A hole is pushed as
        // undefined and is included in the count.
        for (auto it = node.kids.rbegin(); it != node.kids.rend(); ++it)
            Value(**it);
        m_asm.PushNumber(static_cast<double>(node.kids.size()));
        m_asm.Action(kInitArray);
        return;
    case NodeKind::ObjectLiteral:
        // Names and values are pushed in pairs, in source order. The count is that of the pairs,
        // not of the stack entries: two properties push four entries and the count 2.
        for (std::size_t i = 0; i < node.names.size(); ++i) {
            m_asm.PushString(node.names[i]);
            Value(*node.kids[i]);
        }
        m_asm.PushNumber(static_cast<double>(node.names.size()));
        m_asm.Action(kInitObject);
        return;
    case NodeKind::Function: Function(node); return;
    case NodeKind::Member:
    case NodeKind::Index:
        Value(*node.kids[0]);
        PushKey(node);
        m_asm.Action(kGetMember);
        return;
    case NodeKind::Call: Call(node, false); return;
    case NodeKind::New: NewExpression(node); return;
    case NodeKind::Unary: UnaryExpression(node); return;
    case NodeKind::Update: Update(node, false); return;
    case NodeKind::Binary:
        Value(*node.kids[0]);
        Value(*node.kids[1]);
        BinaryOperator(node.text, node);
        return;
    // The left value doubles as the result, so a copy is tested. For 0 || 5 the copy of 0 does not
    // branch, the 0 is popped and 5 takes its place; for 3 || 5 the branch is taken and 3 remains.
    // Both paths meet at end with one value.
    case NodeKind::Logical: {
        const int end = m_asm.NewLabel();
        Value(*node.kids[0]);
        m_asm.Action(kPushDuplicate);
        if (node.text == "&&")
            m_asm.Action(kNot);
        m_asm.If(end, node.line, node.column);
        m_asm.Action(kPop);
        Value(*node.kids[1]);
        m_asm.Bind(end);
        return;
    }
    case NodeKind::Conditional: {
        const int then = m_asm.NewLabel();
        const int end = m_asm.NewLabel();
        Value(*node.kids[0]);
        m_asm.If(then, node.line, node.column);
        Value(*node.kids[2]);
        m_asm.Jump(end, node.line, node.column);
        m_asm.Bind(then);
        Value(*node.kids[1]);
        m_asm.Bind(end);
        return;
    }
    case NodeKind::Assign: Assignment(node, false); return;
    case NodeKind::Sequence:
        for (std::size_t i = 0; i + 1 < node.kids.size(); ++i)
            Effect(*node.kids[i]);
        Value(*node.kids.back());
        return;
    default: throw ErrorAt(node, "not an expression");
    }
}

void CodeGenerator::PushKey(const Node& target)
{
    // A member name is a fixed string, while an index is an expression that may run code. Callers
    // evaluate the object before this call, so o()[k()] calls o before k.
    if (target.kind == NodeKind::Member) {
        m_asm.PushString(target.text);
    } else {
        Value(*target.kids[1]);
    }
}

void CodeGenerator::BinaryOperator(const std::string& op, const Node& at)
{
    struct Entry {
        std::string_view text;
        std::uint8_t code;
        bool negate;
    };
    // The operands must already be on the stack, the left one below the right. Operators without
    // an action of their own use the opposite one and a Not, as a != b does with Equals2. && and
    // || are not in the table because they need jumps to skip their right side.
    static const std::array<Entry, 20> kOperators = {{
        {"+", kAdd2, false},          {"-", kSubtract, false},
        {"*", kMultiply, false},      {"/", kDivide, false},
        {"%", kModulo, false},        {"<", kLess2, false},
        {">", kGreater, false},       {"<=", kGreater, true},
        {">=", kLess2, true},         {"==", kEquals2, false},
        {"!=", kEquals2, true},       {"===", kStrictEquals, false},
        {"!==", kStrictEquals, true}, {"&", kBitAnd, false},
        {"|", kBitOr, false},         {"^", kBitXor, false},
        {"<<", kBitLShift, false},    {">>", kBitRShift, false},
        {">>>", kBitURShift, false},  {"instanceof", kInstanceOf, false},
    }};
    for (const auto& entry : kOperators) {
        if (entry.text == op) {
            m_asm.Action(entry.code);
            if (entry.negate)
                m_asm.Action(kNot);
            return;
        }
    }
    throw ErrorAt(at, "unknown operator " + op);
}

void CodeGenerator::UnaryExpression(const Node& node)
{
    const Node& operand = *node.kids[0];
    const std::string& op = node.text;
    if (op == "!") {
        Value(operand);
        m_asm.Action(kNot);
    } else if (op == "~") {
        Value(operand);
        // XOR with -1 flips the 32 bits of the integer, which is the complement: 5 ^ -1 is -6.
        m_asm.PushInteger(-1);
        m_asm.Action(kBitXor);
    } else if (op == "-") {
        // A literal is negated at compile time, so -5 is a single push. Other operands are
        // subtracted from 0, which goes first because Subtract takes the top value from the one
        // below it.
        if (operand.kind == NodeKind::Number) {
            m_asm.PushNumber(-operand.number);
        } else {
            m_asm.PushInteger(0);
            Value(operand);
            m_asm.Action(kSubtract);
        }
    } else if (op == "+") {
        Value(operand);
        m_asm.Action(kToNumber);
    } else if (op == "typeof") {
        Value(operand);
        m_asm.Action(kTypeOf);
    } else if (op == "void") {
        // The operand runs for its effect and leaves nothing, so undefined is pushed to give the
        // expression its one result.
        Effect(operand);
        m_asm.PushSimple(PushValue::Type::Undefined);
    } else if (op == "delete") {
        // Delete2 wants the variable's name. Running the operand through Value would push its
        // content instead.
        if (operand.kind == NodeKind::Identifier) {
            m_asm.PushString(operand.text);
            m_asm.Action(kDelete2);
        } else {
            Value(*operand.kids[0]);
            PushKey(operand);
            m_asm.Action(kDelete);
        }
    } else {
        throw ErrorAt(node, "unknown operator " + op);
    }
}

// Child 0 is the callee, so the loop stops at child 1 and the count is one less than the number of
// children; a call without arguments pushes just 0. For f(a(), b()) the stack receives b's value,
// a's value and 2, so side effects run from right to left.
void CodeGenerator::Arguments(const Node& node)
{
    // Arguments go last first, then their count.
    for (std::size_t i = node.kids.size(); i > 1; --i)
        Value(*node.kids[i - 1]);
    m_asm.PushNumber(static_cast<double>(node.kids.size() - 1));
}

void CodeGenerator::Call(const Node& node, bool discard)
{
    const Node& callee = *node.kids[0];
    // Built-ins are matched by bare name before the ordinary call, so trace(x) does not reach a
    // script's own function of that name, whereas this.trace(x) has a Member callee and becomes a
    // method call. When BuiltinCall returns false it has emitted nothing, so the ordinary path can
    // start from the beginning.
    if (callee.kind == NodeKind::Identifier && BuiltinCall(node, discard)) {
        return;
    }
    // The call actions take the name from the top of the stack, then the object, then the count
    // and arguments, so the arguments are emitted first. In o().m(f()) this runs f before o.
    Arguments(node);
    At(node);
    switch (callee.kind) {
    case NodeKind::Identifier:
        m_asm.PushString(callee.text);
        m_asm.Action(kCallFunction);
        break;
    case NodeKind::Member:
    case NodeKind::Index:
        Value(*callee.kids[0]);
        PushKey(callee);
        m_asm.Action(kCallMethod);
        break;
    default:
        // A method call with an undefined name calls the object itself.
        Value(callee);
        m_asm.PushSimple(PushValue::Type::Undefined);
        m_asm.Action(kCallMethod);
        break;
    }
    if (discard)
        m_asm.Action(kPop);
}

void CodeGenerator::NewExpression(const Node& node)
{
    const Node& constructor = *node.kids[0];
    Arguments(node);
    At(node);
    switch (constructor.kind) {
    case NodeKind::Identifier:
        m_asm.PushString(constructor.text);
        m_asm.Action(kNewObject);
        break;
    case NodeKind::Member:
    case NodeKind::Index:
        Value(*constructor.kids[0]);
        PushKey(constructor);
        m_asm.Action(kNewMethod);
        break;
    // As in Call, undefined in place of a method name makes the action use the value itself, here
    // as the constructor.
    default:
        Value(constructor);
        m_asm.PushSimple(PushValue::Type::Undefined);
        m_asm.Action(kNewMethod);
        break;
    }
}

void CodeGenerator::LevelTarget(const Node& level)
{
    // A literal level is joined at compile time: 5 gives "_level5", and a fraction is cut off. The
    // limit of 1e9 keeps the number within a 32-bit long before the cast. Other expressions are
    // joined at run time, where the string operand makes Add2 concatenate instead of adding
    // numbers.
    if (level.kind == NodeKind::Number && level.number >= 0 && level.number < 1e9) {
        m_asm.PushString("_level" + std::to_string(static_cast<long>(level.number)));
    } else {
        m_asm.PushString("_level");
        Value(level);
        m_asm.Action(kAdd2);
    }
}

bool CodeGenerator::BuiltinCall(const Node& node, bool discard)
{
    // Global functions of the player that are actions rather than callable objects.
    const std::string& name = node.kids[0]->text;
    const std::size_t count = node.kids.size() - 1;
    auto arg = [&node](std::size_t i) -> const Node& { return *node.kids[i + 1]; };
    // Has to run before arg is used, because arg does not check its index. The wording follows the
    // range: need(1, 1) says "1 argument", need(1, 2) "1 or 2 arguments" and need(1, 3) "1 to 3
    // arguments".
    auto need = [&](std::size_t low, std::size_t high) {
        if (count < low || count > high) {
            std::string expected = std::to_string(low);
            if (high != low)
                expected += high == low + 1 ? " or " + std::to_string(high) : " to " + std::to_string(high);
            throw ErrorAt(node, name + " takes " + expected + (high == 1 ? " argument" : " arguments"));
        }
    };
    // The method becomes part of the flag byte in the record and so must be known at compile time:
    // a variable holding "POST" is an error. Lower-case ASCII letters are raised first, so "post"
    // gives 2 as well. An omitted argument gives 0.
    auto methodFlags = [&](std::size_t index) -> std::uint8_t {
        if (count <= index)
            return 0;
        const Node& method = arg(index);
        if (method.kind == NodeKind::String) {
            std::string upper;
            for (char c : method.text)
                upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
            if (upper == "GET")
                return 1;
            if (upper == "POST")
                return 2;
        }
        throw ErrorAt(method, "the method must be \"GET\" or \"POST\"");
    };
    // A branch that leaves a result on the stack must set this, since the code at the end of the
    // method balances the stack by it.
    bool producesValue = false;

    struct Simple {
        std::string_view name;
        std::uint8_t code;
        std::size_t arguments;
        bool value;
    };
    // An entry fits a function that is one action, with a fixed number of arguments pushed in
    // source order. The last field must tell whether that action leaves a result, or the stack
    // goes out of balance after the call.
    static const std::array<Simple, 22> kSimple = {{
        {"trace", kTrace, 1, false},
        {"stop", kStop, 0, false},
        {"play", kPlay, 0, false},
        {"nextFrame", kNextFrame, 0, false},
        {"prevFrame", kPrevFrame, 0, false},
        {"stopAllSounds", kStopSounds, 0, false},
        {"toggleHighQuality", kToggleQuality, 0, false},
        {"stopDrag", kEndDrag, 0, false},
        {"getTimer", kGetTime, 0, true},
        {"random", kRandomNumber, 1, true},
        {"int", kToInteger, 1, true},
        {"chr", kAsciiToChar, 1, true},
        {"ord", kCharToAscii, 1, true},
        {"mbchr", kMBAsciiToChar, 1, true},
        {"mbord", kMBCharToAscii, 1, true},
        {"length", kStringLength, 1, true},
        {"mblength", kMBStringLength, 1, true},
        {"substring", kStringExtract, 3, true},
        {"mbsubstring", kMBStringExtract, 3, true},
        {"eval", kGetVariable, 1, true},
        {"targetPath", kTargetPath, 1, true},
        {"removeMovieClip", kRemoveSprite, 1, false},
    }};

    const Simple* simple = nullptr;
    for (const auto& entry : kSimple) {
        if (entry.name == name)
            simple = &entry;
    }
    if (simple) {
        need(simple->arguments, simple->arguments);
        for (std::size_t i = 0; i < count; ++i)
            Value(arg(i));
        At(node);
        m_asm.Action(simple->code);
        producesValue = simple->value;
    } else if (name == "gotoAndPlay" || name == "gotoAndStop") {
        need(1, 2);
        const bool play = name == "gotoAndPlay";
        const Node& frame = arg(count - 1); // a scene name before the frame is ignored
        // Literal frames count from 1 but the record holds an index from 0 in 16 bits, low byte
        // first: 300 becomes 299, stored as 2B 01. Literals such as 0, 2.5 or 70000 fail the test
        // and are left to GotoFrame2 at run time.
        if (frame.kind == NodeKind::Number && frame.number >= 1 && frame.number <= 65536 &&
            frame.number == std::trunc(frame.number)) {
            const auto index = static_cast<std::size_t>(frame.number) - 1;
            m_asm.Record(kGotoFrame, {static_cast<std::uint8_t>(index & 0xFF), static_cast<std::uint8_t>(index >> 8)});
            if (play)
                m_asm.Action(kPlay);
        } else if (frame.kind == NodeKind::String) {
            std::vector<std::uint8_t> payload;
            AppendString(payload, frame.text);
            m_asm.Record(kGoToLabel, std::move(payload));
            if (play)
                m_asm.Action(kPlay);
        } else {
            // The player resolves this frame when the code runs. GotoFrame2 carries the choice
            // between play and stop in its payload, so no separate Play follows as in the two
            // branches above.
            Value(frame);
            m_asm.Record(kGotoFrame2, {static_cast<std::uint8_t>(play ? 1 : 0)});
        }
    } else if (name == "set") {
        need(2, 2);
        Value(arg(0));
        Value(arg(1));
        m_asm.Action(kSetVariable);
    } else if (name == "getURL") {
        need(1, 3);
        Value(arg(0));
        if (count > 1)
            Value(arg(1));
        else
            m_asm.PushString("");
        m_asm.Record(kGetURL2, {methodFlags(2)});
    } else if (name == "loadMovie" || name == "loadVariables") {
        need(2, 3);
        Value(arg(0));
        Value(arg(1));
        // The kind bits and the method bits do not overlap, so they can be joined with OR:
        // loadVariables with "POST" gives 0xC0 | 2 = 0xC2.
        const std::uint8_t kind = name == "loadMovie" ? 0x40 : 0xC0;
        m_asm.Record(kGetURL2, {static_cast<std::uint8_t>(kind | methodFlags(2))});
    } else if (name == "loadMovieNum" || name == "loadVariablesNum") {
        need(2, 3);
        Value(arg(0));
        LevelTarget(arg(1));
        const std::uint8_t kind = name == "loadMovieNum" ? 0x00 : 0x80;
        m_asm.Record(kGetURL2, {static_cast<std::uint8_t>(kind | methodFlags(2))});
    } else if (name == "unloadMovie") {
        need(1, 1);
        m_asm.PushString("");
        Value(arg(0));
        // Uses the same flag byte as loadMovie, so that the second operand is read as the same
        // kind of target; unloadMovieNum pairs with loadMovieNum in the same way through 0x00.
        m_asm.Record(kGetURL2, {0x40});
    } else if (name == "unloadMovieNum") {
        need(1, 1);
        m_asm.PushString("");
        LevelTarget(arg(0));
        m_asm.Record(kGetURL2, {0x00});
    } else if (name == "fscommand") {
        need(1, 2);
        // A literal command is joined at compile time, so "quit" becomes one push of
        // "FSCommand:quit". Other commands are joined by Add2 when the code runs. The second
        // argument takes the stack place that getURL uses for its target.
        if (arg(0).kind == NodeKind::String) {
            m_asm.PushString("FSCommand:" + arg(0).text);
        } else {
            m_asm.PushString("FSCommand:");
            Value(arg(0));
            m_asm.Action(kAdd2);
        }
        if (count > 1)
            Value(arg(1));
        else
            m_asm.PushString("");
        m_asm.Record(kGetURL2, {0x00});
    } else if (name == "getProperty" || name == "setProperty") {
        const bool set = name == "setProperty";
        need(set ? 3 : 2, set ? 3 : 2);
        // The number is looked up at compile time, so the property must be a bare name or a string
        // literal; _alpha and "_alpha" both give 6. A variable p that holds "_alpha" is rejected,
        // because the text compared is p.
        const Node& property = arg(1);
        int index = -1;
        if (property.kind == NodeKind::Identifier || property.kind == NodeKind::String) {
            for (std::size_t i = 0; i < kPropertyNames.size(); ++i) {
                if (kPropertyNames[i] == property.text)
                    index = static_cast<int>(i);
            }
        }
        if (index < 0) {
            throw ErrorAt(property, "unknown movie clip property");
        }
        Value(arg(0));
        m_asm.PushInteger(index);
        if (set) {
            Value(arg(2));
            m_asm.Action(kSetProperty);
        } else {
            m_asm.Action(kGetProperty);
            producesValue = true;
        }
    } else if (name == "duplicateMovieClip") {
        need(3, 3);
        Value(arg(0));
        Value(arg(1));
        Value(arg(2));
        // Depths set from scripts live above the timeline's own.
        m_asm.PushInteger(16384);
        // The depth is still the second operand of this addition, so 5 becomes 16389. That leaves
        // source, new name and depth in the order CloneSprite takes them.
        m_asm.Action(kAdd2);
        m_asm.Action(kCloneSprite);
    } else if (name == "startDrag") {
        need(1, 6);
        // The range check above lets 3, 4 and 5 through, but the four bounds of the drag rectangle
        // make sense just as a set.
        if (count != 1 && count != 2 && count != 6) {
            throw ErrorAt(node, "startDrag takes 1, 2 or 6 arguments");
        }
        // StartDrag reads the target from the top, then the lock flag, the constraint flag and, if
        // that is 1, the bounds, so the code pushes in reverse. For startDrag(mc, true, 0, 0, 100,
        // 50) the pushes are 0, 0, 100, 50, 1, true and mc.
        if (count == 6) {
            for (std::size_t i = 2; i < 6; ++i)
                Value(arg(i));
            m_asm.PushInteger(1);
        } else {
            m_asm.PushInteger(0);
        }
        if (count >= 2)
            Value(arg(1));
        else
            m_asm.PushBoolean(false);
        Value(arg(0));
        m_asm.Action(kStartDrag);
    } else {
        return false;
    }
    // Matches what the action left with what the caller expects. A bare getTimer(); has a value to
    // pop, while x = stop() gets undefined because Stop leaves nothing. In the other two cases the
    // stack is already right.
    if (producesValue && discard) {
        m_asm.Action(kPop);
    } else if (!producesValue && !discard) {
        m_asm.PushSimple(PushValue::Type::Undefined);
    }
    return true;
}

void CodeGenerator::Assignment(const Node& node, bool discard)
{
    const Node& target = *node.kids[0];
    const Node& value = *node.kids[1];
    const bool compound = node.text != "=";
    // Cutting the final = yields the operator BinaryOperator knows: "+=" gives "+" and ">>>="
    // gives ">>>".
    const std::string op = compound ? node.text.substr(0, node.text.size() - 1) : std::string();

    if (target.kind == NodeKind::Identifier) {
        if (discard) {
            // SetVariable takes the value from the top and the name below it, so the name goes
            // first. For x += 2 with x at 3 the stack runs "x", 3, then "x", 3, 2, then "x", 5.
            m_asm.PushString(target.text);
            if (compound) {
                m_asm.PushString(target.text);
                m_asm.Action(kGetVariable);
                Value(value);
                BinaryOperator(op, node);
            } else {
                Value(value);
            }
            m_asm.Action(kSetVariable);
            return;
        }
        // Keep a copy of the new value under the name and the value SetVariable takes.
        if (compound) {
            m_asm.PushString(target.text);
            m_asm.Action(kGetVariable);
            Value(value);
            BinaryOperator(op, node);
        } else {
            Value(value);
        }
        // With a new value of 5 the stack goes 5, 5, then 5, 5, "x", then 5, "x", 5 after the
        // swap. SetVariable takes the upper two and leaves 5 as the result.
        m_asm.Action(kPushDuplicate);
        m_asm.PushString(target.text);
        m_asm.Action(kStackSwap);
        m_asm.Action(kSetVariable);
        return;
    }

    // obj.name or obj[key]
    const Node& object = *target.kids[0];
    if (!compound) {
        // SetMember leaves nothing on the stack, so r0 brings the value back when it is wanted. It
        // is stored after the right side is finished, so a.b = c.d = 1 can use r0 for both: the
        // inner assignment has pushed its result before the outer one stores.
        Value(object);
        PushKey(target);
        Value(value);
        if (!discard)
            m_asm.StoreRegister(kScratch);
        m_asm.Action(kSetMember);
        if (!discard)
            m_asm.PushRegister(kScratch);
        return;
    }
    // One object and key pair is spent on reading the old value, the other waits below it for
    // SetMember. In a[i++] += 1 the key is evaluated once, so i advances once.
    TargetTwice(target);
    m_asm.Action(kGetMember);
    Value(value);
    BinaryOperator(op, node);
    if (!discard)
        m_asm.StoreRegister(kScratch);
    m_asm.Action(kSetMember);
    if (!discard)
        m_asm.PushRegister(kScratch);
}

void CodeGenerator::Update(const Node& node, bool discard)
{
    const Node& target = *node.kids[0];
    const bool prefix = node.number != 0;
    const std::uint8_t step = node.text == "++" ? kIncrement : kDecrement;

    if (target.kind == NodeKind::Identifier) {
        if (discard) {
            m_asm.PushString(target.text);
            m_asm.PushString(target.text);
            m_asm.Action(kGetVariable);
            m_asm.Action(step);
            m_asm.Action(kSetVariable);
            return;
        }
        m_asm.PushString(target.text);
        m_asm.Action(kGetVariable);
        if (prefix) {
            m_asm.Action(step);
            m_asm.Action(kPushDuplicate);
        } else {
            // The old value, as a number, is the result.
            m_asm.Action(kToNumber);
            // With x at "5", ToNumber gives 5, the copy makes 5, 5 and the step 5, 6. The swap
            // below then stores 6 and leaves 5. The prefix form copies after the step, so the new
            // value is what remains.
            m_asm.Action(kPushDuplicate);
            m_asm.Action(step);
        }
        m_asm.PushString(target.text);
        m_asm.Action(kStackSwap);
        m_asm.Action(kSetVariable);
        return;
    }

    // When the result is unwanted, o.n++ and ++o.n do the same work and share this code.
    if (discard || prefix) {
        TargetTwice(target);
        m_asm.Action(kGetMember);
        m_asm.Action(step);
        if (!discard)
            m_asm.StoreRegister(kScratch);
        m_asm.Action(kSetMember);
        if (!discard)
            m_asm.PushRegister(kScratch);
        return;
    }
    // Postfix with a result: the old value, as a number, is the result.
    TargetTwice(target);
    m_asm.Action(kGetMember);
    m_asm.Action(kToNumber);
    // Saved before the step, so r0 keeps the old number while the one left on the stack is changed
    // and stored.
    m_asm.StoreRegister(kScratch);
    m_asm.Action(step);
    m_asm.Action(kSetMember);
    m_asm.PushRegister(kScratch);
}

void CodeGenerator::TargetTwice(const Node& target)
{
    // Leaves object, key, object, key on the stack, evaluating each only once.
    const Node& object = *target.kids[0];
    // A member name is a constant, so just an index has to be examined: o[i] can be repeated,
    // o[i++] cannot.
    const bool keySimple = target.kind == NodeKind::Member || IsSimple(*target.kids[1]);
    if (IsSimple(object) && keySimple) {
        Value(object);
        PushKey(target);
        Value(object);
        PushKey(target);
        return;
    }
    Value(object);
    PushKey(target);
    // Both are evaluated before they go into registers, so no code runs while the registers
    // hold them.
    m_asm.StoreRegister(kKeyRegister);
    // The key moves to r2 and is popped, but the object stays after its copy into r1 as the first
    // of the four entries, so three pushes complete the set. From then on the values are on the
    // stack, and a right side that reuses these registers does no harm.
    m_asm.Action(kPop);
    m_asm.StoreRegister(kObjectRegister);
    m_asm.PushRegister(kKeyRegister);
    m_asm.PushRegister(kObjectRegister);
    m_asm.PushRegister(kKeyRegister);
}

} // namespace actionscript
