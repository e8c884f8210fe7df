/*
 * Turns a flat list of SWF tags into a view that tests can query by frame, name or sprite.
 * ViewTags walks the tags once, keeping a running frame number, and hands placements to a small
 * bit-level parser. Sprite bodies are stored whole, so ViewSprite can run the same walk on the
 * tags inside one.
 */
#include "publish/core/SwfTimelineView.h"

namespace {

// Reads the most significant bit first, as SWF packs its bit fields: the first five bits of 0x30
// are 00110, which is 6. It does not know where the data ends, so the record must be complete.
struct BitReader {
    const std::uint8_t* data;
    std::size_t bit = 0;
    unsigned Read(int count)
    {
        unsigned value = 0;
        for (int i = 0; i < count; ++i, ++bit)
            value = (value << 1) | ((data[bit >> 3] >> (7 - (bit & 7))) & 1);
        return value;
    }
    // Rounds up, since the field after a bit-packed record starts on a whole byte: 9 bits use 2
    // bytes.
    std::size_t BytesUsed() const { return (bit + 7) / 8; }
};

// The optional fields follow in a fixed order without offsets of their own, so each one present
// must be stepped over to reach the name, even when its value is not wanted.
Placement ReadPlaceObject2(const std::vector<std::uint8_t>& body, int frame)
{
    Placement placement;
    placement.frame = frame;
    const std::uint8_t flags = body.at(0);
    placement.depth = body.at(1) | (body.at(2) << 8);
    std::size_t pos = 3;
    if (flags & 0x02) {
        placement.character = body.at(pos) | (body.at(pos + 1) << 8);
        pos += 2;
    }
    if (flags & 0x04) { // matrix
        BitReader bits{body.data() + pos};
        // Scale and rotation each have a presence bit; the translation further down has none and
        // is always there. Only the position matters, so values wider than an unsigned may lose
        // their high bits.
        if (bits.Read(1)) {
            const int n = int(bits.Read(5));
            bits.Read(2 * n);
        }
        if (bits.Read(1)) {
            const int n = int(bits.Read(5));
            bits.Read(2 * n);
        }
        const int n = int(bits.Read(5));
        bits.Read(2 * n);
        pos += bits.BytesUsed();
    }
    if (flags & 0x08) { // colour transform with alpha
        BitReader bits{body.data() + pos};
        const bool add = bits.Read(1), mult = bits.Read(1);
        const int n = int(bits.Read(4));
        bits.Read((add ? 4 * n : 0) + (mult ? 4 * n : 0));
        pos += bits.BytesUsed();
    }
    if (flags & 0x10)
        pos += 2; // ratio
    // The name ends at its zero byte, which is where the string constructor stops.
    if (flags & 0x20)
        placement.name = std::string(reinterpret_cast<const char*>(body.data() + pos));
    return placement;
}

} // namespace

std::vector<int> TimelineView::tagCodesOfFrame(int frame) const
{
    std::vector<int> result;
    for (const auto& [f, code] : codes)
        if (f == frame)
            result.push_back(code);
    return result;
}

TimelineView ViewTags(const std::vector<SwfTestTag>& tags)
{
    TimelineView view;
    int frame = 1;
    for (const SwfTestTag& tag : tags) {
        // Recorded before the frame number moves on, so a ShowFrame (code 1) belongs to the frame
        // it closes.
        view.codes.emplace_back(frame, tag.code);
        if (tag.code == 1)
            ++frame;
        else if (tag.code == 26)
            view.placements.push_back(ReadPlaceObject2(tag.body, frame));
        else if (tag.code == 12)
            view.actions.emplace_back(frame, std::string(tag.body.begin(), tag.body.end()));
        else if (tag.code == 39) {
            // Low byte first: 0x02 0x01 is id 258. The frame count follows in the same form.
            const int id = tag.body[0] | (tag.body[1] << 8);
            view.spriteFrames[id] = tag.body[2] | (tag.body[3] << 8);
            view.spriteBodies[id] = std::string(tag.body.begin(), tag.body.end());
        }
    }
    // Counts the ShowFrame tags. Tags after the last one carry a frame number one higher than
    // this.
    view.frames = frame - 1;
    return view;
}

const Placement* Named(const TimelineView& view, const std::string& name)
{
    for (const Placement& placement : view.placements)
        if (placement.name == name)
            return &placement;
    return nullptr;
}

TimelineView ViewSprite(const TimelineView& view, int spriteId)
{
    const std::string& body = view.spriteBodies.at(spriteId);
    // Skips the sprite's id and frame count, two bytes each, to reach its tags. An unknown id has
    // already thrown in at().
    return ViewTags(ReadTagsForTest(reinterpret_cast<const std::uint8_t*>(body.data()) + 4, body.size() - 4));
}
