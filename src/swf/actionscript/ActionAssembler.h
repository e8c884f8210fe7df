#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace actionscript {

// One value of a Push action.
struct PushValue {
    enum class Type { String, Integer, Double, Null, Undefined, Boolean, Register };
    Type type = Type::Undefined;
    std::string text;
    double number = 0;
    std::int32_t integer = 0;
};

// Collects AVM1 actions with symbolic labels and turns them into bytes: builds the constant
// pool, joins neighbouring pushes into one record and resolves branch offsets.
class ActionAssembler {
public:
    // Position in the source that following instructions come from, for error reports.
    void SetPosition(int line, int column)
    {
        m_line = line;
        m_column = column;
    }
    int NewLabel();
    void Bind(int label);
    void Action(std::uint8_t code);
    void Push(PushValue value);
    void PushString(const std::string& text);
    void PushNumber(double value);
    void PushInteger(std::int32_t value);
    void PushRegister(std::uint8_t reg);
    void PushSimple(PushValue::Type type);
    void PushBoolean(bool value);
    void Jump(int label, int line, int column);
    void If(int label, int line, int column);
    void StoreRegister(std::uint8_t reg);
    void Record(std::uint8_t code, std::vector<std::uint8_t> payload);
    // A record followed by a 16-bit size of the code up to `endLabel` (function bodies, with).
    void SizedBlock(std::uint8_t code, std::vector<std::uint8_t> payload, int endLabel, int line, int column);

    // Throws CompileError when a jump, block or string does not fit the format's limits.
    std::vector<std::uint8_t> Assemble();

private:
    enum class Kind { Action, Push, Branch, Label, Record, SizedBlock };
    struct Instruction {
        Kind kind = Kind::Action;
        std::uint8_t code = 0;
        std::vector<PushValue> values;
        std::vector<std::uint8_t> payload;
        int label = -1;
        int line = 0;
        int column = 0;
    };

    void Add(Instruction instruction);
    std::size_t ValueSize(const PushValue& value) const;
    std::size_t InstructionSize(const Instruction& instruction) const;
    void BuildConstantPool();
    void MergePushes();

    std::vector<Instruction> m_code;
    int m_labelCount = 0;
    int m_line = 0;
    int m_column = 0;
    std::vector<std::string> m_pool;
    std::vector<std::pair<std::string, int>> m_poolIndex; // sorted by text for lookup
    int PoolIndex(const std::string& text) const;
};

} // namespace actionscript
