/*
 * Declares the stage that turns parsed statements into AVM1 actions, written through an
 * ActionAssembler it borrows. Program is the one public entry after construction. The private
 * methods take tree nodes and share the function flag, the with depth and the list of breakable
 * statements, so one instance carries this state through the whole walk.
 */
#pragma once

#include "swf/actionscript/ActionAssembler.h"
#include "swf/actionscript/SyntaxTree.h"

#include <vector>

namespace actionscript {

// Walks the syntax tree and emits AVM1 actions. Expressions leave exactly one value on the
// stack; statements leave the stack as they found it. Throws CompileError.
class CodeGenerator {
public:
    CodeGenerator(ActionAssembler& assembler, int swfVersion);
    void Program(const std::vector<NodePtr>& statements);

private:
    // Labels are plain ints, which lets -1 stand for a missing continue target.
    struct Breakable {
        int breakLabel;
        int continueLabel; // -1 for a switch
        bool forIn;
        int withDepth;
        bool breakUsed = false;
    };

    void Body(const std::vector<NodePtr>& statements, std::size_t first = 0);
    void Statement(const Node& node);
    void VarStatement(const Node& node);
    void IfStatement(const Node& node);
    void ForInStatement(const Node& node);
    void SwitchStatement(const Node& node);
    void ReturnStatement(const Node& node);
    void JumpOut(const Node& node, bool isBreak);

    void Value(const Node& node);
    void Effect(const Node& node);
    void Function(const Node& node);
    void Call(const Node& node, bool discard);
    bool BuiltinCall(const Node& node, bool discard);
    void NewExpression(const Node& node);
    void Assignment(const Node& node, bool discard);
    void Update(const Node& node, bool discard);
    void UnaryExpression(const Node& node);
    void Arguments(const Node& node);
    void PushKey(const Node& target);
    void LevelTarget(const Node& level);
    void BinaryOperator(const std::string& op, const Node& at);
    static bool IsSimple(const Node& node);
    void TargetTwice(const Node& target);
    // Passes the node's line and column to the assembler, so the position follows the node being
    // worked on.
    void At(const Node& node) { m_asm.SetPosition(node.line, node.column); }

    // Held by reference, so the assembler must outlive the generator.
    ActionAssembler& m_asm;
    int m_version;
    bool m_inFunction = false;
    int m_withDepth = 0;
    std::vector<Breakable> m_breakables;
};

} // namespace actionscript
