/*
 * Gives each character one id per movie write and has its definition written on first use; later
 * requests return the stored id.
 */
#include "swf/writer/SWFWriteContext.h"

#include "swf/writer/SWFCharacter.h"
#include "swf/writer/SWFError.h"

std::uint16_t SWFWriteContext::Define(const SWFCharacter& character)
{
    if (auto found = m_ids.find(&character); found != m_ids.end())
        return found->second;
    if (m_inProgress[&character])
        throw SWFError("a movie clip contains itself");
    // Marks the character while its definition is written, since nested characters call Define
    // again and a cycle would otherwise recurse without end.
    m_inProgress[&character] = true;
    const std::uint16_t id = AllocateId();
    character.WriteDefinition(*this, id);
    m_inProgress.erase(&character);
    m_ids.emplace(&character, id);
    return id;
}

std::uint16_t SWFWriteContext::AllocateId()
{
    // Id 0xFFFF means "no character" in bitmap fills, so it is never given out.
    if (m_nextId >= 0xFFFF)
        throw SWFError("too many characters for one movie");
    return static_cast<std::uint16_t>(m_nextId++);
}
