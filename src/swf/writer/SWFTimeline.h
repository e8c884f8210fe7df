#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "swf/writer/SWFDisplayItem.h"

class SWFAction;
class SWFCharacter;
class SWFOutput;
class SWFSoundStream;
class SWFWriteContext;

// Frames and display list shared by the movie and its clips (DefineSprite). Placements are
// resolved when a frame closes; character ids only when the movie is written.
class SWFTimeline {
public:
    SWFTimeline() = default;
    SWFTimeline(const SWFTimeline&) = delete;
    SWFTimeline& operator=(const SWFTimeline&) = delete;
    virtual ~SWFTimeline() = default;

    // Places the character at the next free automatic depth; the item starts at (0, 0). The
    // handle is invalid (and nothing is placed) for a null character or a full display list.
    SWFDisplayItem Add(std::shared_ptr<const SWFCharacter> character);
    void Add(const SWFAction& action);
    // Ends the open frame; with a sound stream attached, its block for the frame goes in first.
    void NextFrame();
    int GetFrameCount() const { return static_cast<int>(m_frames.size()); }

    // Keeps first..last free of automatic depths: for items the program moves there itself, and
    // for what a clip of the movie draws there while it plays.
    void ReserveDepths(std::uint16_t first, std::uint16_t last);
    bool IsReservedDepth(std::uint16_t depth) const;

protected:
    // Writes the stream head now and one stream block per frame from now on, at the given
    // frame rate. Several timelines may share one stream; each block takes the next audio.
    void AttachSoundStream(std::shared_ptr<SWFSoundStream> stream, double frameRate);
    // Writes every closed frame (plus the open one when something was added to it) with a
    // ShowFrame after each; changes made to items after the last frame go into that frame.
    // Returns the number of frames written.
    int WriteFrames(SWFWriteContext& context, SWFOutput& out) const;
    void AddRawTag(std::uint16_t code, std::vector<std::uint8_t> body, bool longHeader = false);

private:
    struct RawTag {
        std::uint16_t code;
        std::vector<std::uint8_t> body;
        bool longHeader;
    };
    struct Place {
        SWFPlacement placement;
        bool isMove;
        SWFPlacement previous;
    };
    struct Remove {
        std::uint16_t depth;
    };
    using Entry = std::variant<RawTag, Place, Remove>;
    using Pending = std::variant<RawTag, std::shared_ptr<SWFDisplayItem::State>>;

    std::vector<Entry> BuildOpenFrame() const;
    bool OpenFrameIsEmpty() const;
    std::uint16_t AllocateDepth(); // 0 when every depth is taken
    static void WriteEntry(const Entry& entry, SWFWriteContext& context, SWFOutput& out);

    std::vector<std::vector<Entry>> m_frames;
    std::vector<Pending> m_pending;
    std::vector<std::shared_ptr<SWFDisplayItem::State>> m_items;
    std::uint16_t m_nextDepth = 1;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> m_reservedDepths;
    std::shared_ptr<SWFSoundStream> m_soundStream;
    double m_soundFrameRate = 0;
};
