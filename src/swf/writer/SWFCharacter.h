#pragma once
#include <cstdint>

class SWFWriteContext;

// Something with a character id that a timeline can place: shapes, sprites, prebuilt clips.
// Ids are given out when the movie is written, so one object may be placed many times and in
// many clips and is defined once.
class SWFCharacter {
public:
    virtual ~SWFCharacter() = default;
    // Writes the definition tags of this character under `id` to the movie's top level; the
    // characters it refers to are defined first through the context.
    virtual void WriteDefinition(SWFWriteContext& context, std::uint16_t id) const = 0;
};
