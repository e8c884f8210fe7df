/*
 * Gathers actions as a list of instructions and turns the list into AVM1 bytes. The emitting
 * methods all end in Add, which gives an instruction its source position and appends it to m_code.
 * Assemble then ranks the strings into a constant pool, joins neighbouring pushes, measures the
 * instructions to place the labels, and writes the bytes. That order is needed: the size of a push
 * depends on the pool, and the label offsets depend on the sizes.
 */
#include "swf/actionscript/ActionAssembler.h"

#include "swf/actionscript/SyntaxTree.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <utility>

namespace actionscript {

namespace {

// The limit of a record's 16-bit length field, which counts the payload but not the three bytes of
// code and length before it.
constexpr std::size_t kMaxRecordLength = 0xFFFF;
constexpr std::uint8_t kActionConstantPool = 0x88;
constexpr std::uint8_t kActionPush = 0x96;
constexpr std::uint8_t kActionStoreRegister = 0x87;

// Low byte first: 300 is 0x012C and goes out as 2C 01. Higher bits are dropped, so the value must
// be in range before the call.
void PutU16(std::vector<std::uint8_t>& out, std::size_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

void ActionAssembler::Add(Instruction instruction)
{
    if (instruction.line == 0) {
        instruction.line = m_line;
        instruction.column = m_column;
    }
    m_code.push_back(std::move(instruction));
}

// Labels count up from 0, because Assemble uses them as indexes into its offset table. A label
// must be bound before Assemble, or it resolves to offset 0.
int ActionAssembler::NewLabel()
{
    return m_labelCount++;
}

// The label becomes an instruction of size zero in the list. It keeps its place when pushes are
// joined, and it stops a join across it, so a jump target stays at the start of a record.
void ActionAssembler::Bind(int label)
{
    Instruction instruction;
    instruction.kind = Kind::Label;
    instruction.label = label;
    Add(std::move(instruction));
}

void ActionAssembler::Action(std::uint8_t code)
{
    Instruction instruction;
    instruction.kind = Kind::Action;
    instruction.code = code;
    Add(std::move(instruction));
}

// Each push starts as a record with one value; MergePushes relies on this and reads only
// values[0].
void ActionAssembler::Push(PushValue value)
{
    Instruction instruction;
    instruction.kind = Kind::Push;
    instruction.code = kActionPush;
    instruction.values.push_back(std::move(value));
    Add(std::move(instruction));
}

void ActionAssembler::PushString(const std::string& text)
{
    PushValue value;
    value.type = PushValue::Type::String;
    value.text = text;
    Push(std::move(value));
}

// 3 goes as an integer of 5 bytes, 3.5 as a double of 9. NaN and infinities also stay doubles, and
// the range test must come before the cast, which is undefined for a number that does not fit.
void ActionAssembler::PushNumber(double number)
{
    // Whole numbers that fit go as 32-bit integers; -0 must stay a double to keep its sign.
    if (std::isfinite(number) && number == std::trunc(number) && number >= -2147483648.0 && number <= 2147483647.0 &&
        !(number == 0 && std::signbit(number))) {
        PushInteger(static_cast<std::int32_t>(number));
        return;
    }
    PushValue value;
    value.type = PushValue::Type::Double;
    value.number = number;
    Push(std::move(value));
}

void ActionAssembler::PushInteger(std::int32_t integer)
{
    PushValue value;
    value.type = PushValue::Type::Integer;
    value.integer = integer;
    Push(std::move(value));
}

void ActionAssembler::PushRegister(std::uint8_t reg)
{
    PushValue value;
    value.type = PushValue::Type::Register;
    value.integer = reg;
    Push(std::move(value));
}

void ActionAssembler::PushSimple(PushValue::Type type)
{
    PushValue value;
    value.type = type;
    Push(std::move(value));
}

void ActionAssembler::PushBoolean(bool flag)
{
    PushValue value;
    value.type = PushValue::Type::Boolean;
    value.integer = flag ? 1 : 0;
    Push(std::move(value));
}

// The target stays a label number until Assemble knows the offsets. The position is kept for the
// error about a branch that reaches too far.
void ActionAssembler::Jump(int label, int line, int column)
{
    Instruction instruction;
    instruction.kind = Kind::Branch;
    instruction.code = 0x99;
    instruction.label = label;
    instruction.line = line;
    instruction.column = column;
    Add(std::move(instruction));
}

void ActionAssembler::If(int label, int line, int column)
{
    Jump(label, line, column);
    // Add has just appended the jump, so back() is that instruction; only its action code differs.
    m_code.back().code = 0x9D;
}

// The AVM1 action leaves the value on the stack, so code that no longer needs it must pop it.
void ActionAssembler::StoreRegister(std::uint8_t reg)
{
    Record(kActionStoreRegister, {reg});
}

void ActionAssembler::Record(std::uint8_t code, std::vector<std::uint8_t> payload)
{
    Instruction instruction;
    instruction.kind = Kind::Record;
    instruction.code = code;
    instruction.payload = std::move(payload);
    Add(std::move(instruction));
}

// The end label has to be bound after this call, as the block's size is the distance from here
// forward to it.
void ActionAssembler::SizedBlock(std::uint8_t code, std::vector<std::uint8_t> payload, int endLabel, int line,
                                 int column)
{
    Instruction instruction;
    instruction.kind = Kind::SizedBlock;
    instruction.code = code;
    instruction.payload = std::move(payload);
    instruction.label = endLabel;
    instruction.line = line;
    instruction.column = column;
    Add(std::move(instruction));
}

// A binary search, valid only once BuildConstantPool has sorted m_poolIndex. It gives -1 for a
// string that is not in the pool.
int ActionAssembler::PoolIndex(const std::string& text) const
{
    auto it = std::lower_bound(m_poolIndex.begin(), m_poolIndex.end(), text,
                               [](const auto& entry, const std::string& key) { return entry.first < key; });
    if (it != m_poolIndex.end() && it->first == text) {
        return it->second;
    }
    return -1;
}

// Must agree byte for byte with what Assemble writes, or the offsets shift. Each size includes the
// type byte: "abc" takes 2 bytes with a pool index below 256, 3 with a higher one, and 5 inline
// (type, three letters, closing zero).
std::size_t ActionAssembler::ValueSize(const PushValue& value) const
{
    switch (value.type) {
    case PushValue::Type::String: {
        const int index = PoolIndex(value.text);
        if (index >= 0) {
            return index < 256 ? 2 : 3;
        }
        return value.text.size() + 2;
    }
    case PushValue::Type::Integer: return 5;
    case PushValue::Type::Double: return 9;
    case PushValue::Type::Null:
    case PushValue::Type::Undefined: return 1;
    case PushValue::Type::Boolean:
    case PushValue::Type::Register: return 2;
    }
    return 1;
}

// Sizes include the header. A branch is code, length and a 16-bit distance, so 5; a sized block
// adds its own 16-bit size to the payload, also 5 beyond it.
std::size_t ActionAssembler::InstructionSize(const Instruction& instruction) const
{
    switch (instruction.kind) {
    case Kind::Action: return 1;
    case Kind::Label: return 0;
    case Kind::Branch: return 5;
    case Kind::Record: return 3 + instruction.payload.size();
    case Kind::SizedBlock: return 5 + instruction.payload.size();
    case Kind::Push: {
        std::size_t size = 3;
        for (const auto& value : instruction.values)
            size += ValueSize(value);
        return size;
    }
    }
    return 0;
}

void ActionAssembler::BuildConstantPool()
{
    // The most used strings get the short one-byte indexes; ties keep the order of first use.
    std::map<std::string, std::pair<int, int>> usage; // text -> (count, first use)
    int order = 0;
    for (const auto& instruction : m_code) {
        for (const auto& value : instruction.values) {
            if (value.type != PushValue::Type::String)
                continue;
            auto [it, inserted] = usage.try_emplace(value.text, 0, order);
            ++it->second.first;
            if (inserted)
                ++order;
        }
    }
    std::vector<std::pair<std::string, std::pair<int, int>>> ranked(usage.begin(), usage.end());
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.second.first != b.second.first)
            return a.second.first > b.second.first;
        return a.second.second < b.second.second;
    });
    // Starts at 2 for the pool's entry count; each string then adds its bytes and a closing zero,
    // so "abc" adds 4.
    std::size_t poolBytes = 2;
    for (const auto& entry : ranked) {
        if (m_pool.size() >= 0xFFFF || poolBytes + entry.first.size() + 1 > kMaxRecordLength) {
            // Skipping instead of stopping lets a shorter string further down the ranking still
            // use the space that is left.
            continue; // pushed inline instead
        }
        poolBytes += entry.first.size() + 1;
        m_poolIndex.emplace_back(entry.first, static_cast<int>(m_pool.size()));
        m_pool.push_back(entry.first);
    }
    // Sorted by text for PoolIndex, while m_pool keeps the ranked order that the indexes refer to.
    std::sort(m_poolIndex.begin(), m_poolIndex.end());
}

// Each join saves a three-byte header: a pooled string (2) and an integer (5) take 5 + 8 = 13
// bytes apart, but 3 + 7 = 10 together. A push that would take the payload past the limit starts a
// new record.
void ActionAssembler::MergePushes()
{
    std::vector<Instruction> merged;
    merged.reserve(m_code.size());
    std::size_t mergedSize = 0; // payload bytes of merged.back() when it is a push
    for (auto& instruction : m_code) {
        const bool isPush = instruction.kind == Kind::Push;
        const std::size_t size = isPush ? ValueSize(instruction.values[0]) : 0;
        if (isPush && !merged.empty() && merged.back().kind == Kind::Push && mergedSize + size <= kMaxRecordLength) {
            merged.back().values.push_back(std::move(instruction.values[0]));
            mergedSize += size;
            continue;
        }
        merged.push_back(std::move(instruction));
        mergedSize = size;
    }
    m_code = std::move(merged);
}

// Call it once per assembler. The pool is added to and not cleared, and after the first run a push
// may hold several values, of which MergePushes would keep only the first.
std::vector<std::uint8_t> ActionAssembler::Assemble()
{
    BuildConstantPool();
    MergePushes();

    // Offsets count from the first action after the constant pool. Only differences between them
    // are used, so the pool's own length does not matter.
    std::vector<std::size_t> labelOffsets(static_cast<std::size_t>(m_labelCount), 0);
    std::vector<std::size_t> offsets(m_code.size(), 0);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < m_code.size(); ++i) {
        const std::size_t size = InstructionSize(m_code[i]);
        // Actions and labels are smaller than 3 bytes, so size - 3 wraps to a huge number for
        // them; the kind tests keep them from being refused.
        if (size - 3 > kMaxRecordLength && m_code[i].kind != Kind::Action && m_code[i].kind != Kind::Label) {
            throw CompileError("string or record too long for an action", m_code[i].line, m_code[i].column);
        }
        offsets[i] = offset;
        if (m_code[i].kind == Kind::Label) {
            labelOffsets[static_cast<std::size_t>(m_code[i].label)] = offset;
        }
        offset += size;
    }

    std::vector<std::uint8_t> out;
    // With no strings the pool record is left out altogether.
    if (!m_pool.empty()) {
        std::size_t length = 2;
        for (const auto& text : m_pool)
            length += text.size() + 1;
        out.push_back(kActionConstantPool);
        PutU16(out, length);
        PutU16(out, m_pool.size());
        for (const auto& text : m_pool) {
            out.insert(out.end(), text.begin(), text.end());
            out.push_back(0);
        }
    }
    for (std::size_t i = 0; i < m_code.size(); ++i) {
        const Instruction& instruction = m_code[i];
        const std::size_t size = InstructionSize(instruction);
        switch (instruction.kind) {
        case Kind::Label: break;
        case Kind::Action: out.push_back(instruction.code); break;
        case Kind::Record:
            out.push_back(instruction.code);
            PutU16(out, instruction.payload.size());
            out.insert(out.end(), instruction.payload.begin(), instruction.payload.end());
            break;
        case Kind::Branch: {
            const auto target = static_cast<long>(labelOffsets[static_cast<std::size_t>(instruction.label)]);
            // The distance counts from the end of the branch. One at offset 10 ends at 15, so a
            // target at 20 gives 5 and a target at 0 gives -15, stored as 0xFFF1.
            const long delta = target - static_cast<long>(offsets[i] + size);
            if (delta < -32768 || delta > 32767) {
                throw CompileError("code too large for a branch", instruction.line, instruction.column);
            }
            out.push_back(instruction.code);
            PutU16(out, 2);
            PutU16(out, static_cast<std::size_t>(static_cast<std::uint16_t>(delta)));
            break;
        }
        case Kind::SizedBlock: {
            const std::size_t end = labelOffsets[static_cast<std::size_t>(instruction.label)];
            // If the end label lies before the end of this record, the unsigned subtraction wraps
            // and the test below refuses it as too large.
            const std::size_t body = end - (offsets[i] + size);
            if (body > 0xFFFF) {
                throw CompileError("function or with block too large", instruction.line, instruction.column);
            }
            out.push_back(instruction.code);
            // The record's length covers the payload and the two bytes of the body size, but not
            // the body, whose actions follow as ordinary instructions.
            PutU16(out, instruction.payload.size() + 2);
            out.insert(out.end(), instruction.payload.begin(), instruction.payload.end());
            PutU16(out, body);
            break;
        }
        case Kind::Push:
            out.push_back(instruction.code);
            PutU16(out, size - 3);
            for (const auto& value : instruction.values) {
                switch (value.type) {
                case PushValue::Type::String: {
                    const int index = PoolIndex(value.text);
                    // The split at 256 must match ValueSize: type 8 carries a one-byte index, type
                    // 9 a two-byte one.
                    if (index >= 0 && index < 256) {
                        out.push_back(8);
                        out.push_back(static_cast<std::uint8_t>(index));
                    } else if (index >= 0) {
                        out.push_back(9);
                        PutU16(out, static_cast<std::size_t>(index));
                    } else {
                        out.push_back(0);
                        out.insert(out.end(), value.text.begin(), value.text.end());
                        out.push_back(0);
                    }
                    break;
                }
                case PushValue::Type::Integer:
                    out.push_back(7);
                    PutU32(out, static_cast<std::uint32_t>(value.integer));
                    break;
                case PushValue::Type::Double: {
                    // Doubles are stored as two little-endian halves, the high half first.
                    const auto bits = std::bit_cast<std::uint64_t>(value.number);
                    // 0.5 has the bits 0x3FE0000000000000, so 00 00 E0 3F follows the type byte,
                    // then four zeros.
                    out.push_back(6);
                    PutU32(out, static_cast<std::uint32_t>(bits >> 32));
                    PutU32(out, static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
                    break;
                }
                case PushValue::Type::Null: out.push_back(2); break;
                case PushValue::Type::Undefined: out.push_back(3); break;
                case PushValue::Type::Boolean:
                    out.push_back(5);
                    out.push_back(static_cast<std::uint8_t>(value.integer));
                    break;
                case PushValue::Type::Register:
                    out.push_back(4);
                    out.push_back(static_cast<std::uint8_t>(value.integer));
                    break;
                }
            }
            break;
        }
    }
    // The end action closes the stream, so even an empty program gives one byte.
    out.push_back(0);
    return out;
}

} // namespace actionscript
