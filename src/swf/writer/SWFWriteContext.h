#pragma once
#include <cstdint>
#include <unordered_map>

#include "swf/writer/SWFOutput.h"

class SWFCharacter;

// State of one movie write: the top-level tag stream and the character ids given out so far.
class SWFWriteContext {
public:
    explicit SWFWriteContext(SWFOutput& topLevel) : m_topLevel(topLevel) {}

    // The id of the character, writing its definition to the top level first when needed.
    std::uint16_t Define(const SWFCharacter& character);
    // A fresh id for a definition that is not a character object of its own (prebuilt clips).
    std::uint16_t AllocateId();
    SWFOutput& TopLevel() { return m_topLevel; }

private:
    SWFOutput& m_topLevel;
    std::unordered_map<const SWFCharacter*, std::uint16_t> m_ids;
    std::unordered_map<const SWFCharacter*, bool> m_inProgress;
    std::uint32_t m_nextId = 1;
};
