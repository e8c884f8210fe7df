#pragma once
#include <memory>

#include "swf/writer/SWFCharacter.h"
#include "swf/writer/SWFTimeline.h"

// A movie clip (DefineSprite): a timeline of its own that can be placed like any character.
// Create it with std::make_shared; it is written where it is first placed.
class SWFMovieClip : public SWFCharacter, public SWFTimeline {
public:
    // The stream's blocks go into this clip's frames, timed at the given frame rate.
    void SetSoundStream(std::shared_ptr<SWFSoundStream> stream, double frameRate)
    {
        AttachSoundStream(std::move(stream), frameRate);
    }

    void WriteDefinition(SWFWriteContext& context, std::uint16_t id) const override;
};
