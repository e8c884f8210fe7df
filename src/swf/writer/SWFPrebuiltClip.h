#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/writer/SWFCharacter.h"
#include "swf/writer/SWFInput.h"

// A whole SWF file ("FWS" or "CWS") turned into a movie clip: its definitions move into the
// movie that places the clip, under new character ids, and its main timeline becomes the
// clip's timeline. Every reference to a character id is renumbered.
class SWFPrebuiltClip : public SWFCharacter {
public:
    // Null with an error text when the file is damaged or uses something that cannot be
    // moved into another movie (buttons, morph shapes, imported assets, ActionScript 3, ...).
    static std::shared_ptr<SWFPrebuiltClip> FromInput(const SWFInput& input, std::string& error);

    int GetFrameCount() const { return m_frameCount; }

    void WriteDefinition(SWFWriteContext& context, std::uint16_t id) const override;

    struct Tag {
        std::uint16_t code = 0;
        std::vector<std::uint8_t> body;
        bool longHeader = false;
        bool definesId = false;              // the first two bytes are the id it defines
        std::vector<std::size_t> references; // offsets of character ids it refers to
    };

private:
    SWFPrebuiltClip() = default;

    std::vector<Tag> m_definitions; // in file order; written before the clip itself
    std::vector<Tag> m_timeline;    // control tags of the main timeline
    int m_frameCount = 0;
};
