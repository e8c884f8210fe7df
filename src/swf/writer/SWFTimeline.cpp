/*
 * Records a display list frame by frame and writes it out as SWF tags. Added items and raw tags
 * wait in m_pending until NextFrame turns them, together with changes to items placed earlier,
 * into a list of entries. Each item keeps its current state next to the state last written, and
 * the difference between the two decides which moves a frame needs. WriteFrames later replays the
 * entries, and only then are characters defined and given ids through the write context.
 */
#include "swf/writer/SWFTimeline.h"

#include <algorithm>
#include <cmath>

#include "swf/writer/SWFAction.h"
#include "swf/writer/SWFCharacter.h"
#include "swf/writer/SWFError.h"
#include "swf/writer/SWFOutput.h"
#include "swf/writer/SWFSoundStream.h"
#include "swf/writer/SWFTags.h"
#include "swf/writer/SWFWriteContext.h"

namespace {
// Bits of the PlaceObject2 flag byte. Each "has" bit announces an optional field, so the flags and
// the fields written in WriteEntry must agree.
constexpr std::uint8_t kPlaceMove = 0x01;
constexpr std::uint8_t kPlaceHasCharacter = 0x02;
constexpr std::uint8_t kPlaceHasMatrix = 0x04;
constexpr std::uint8_t kPlaceHasColorTransform = 0x08;
constexpr std::uint8_t kPlaceHasName = 0x20;

// A twip is a twentieth of a pixel, so 12.34 pixels become 246.8 and round to 247. Infinite and
// NaN input gives 0, and large values are clamped before the cast, which could not represent them.
std::int32_t ToTwips(double pixels)
{
    // Translation fields are at most 31 bits wide.
    constexpr double kLimit = 1073741823.0;
    if (!std::isfinite(pixels))
        return 0;
    return static_cast<std::int32_t>(std::clamp(std::round(pixels * 20.0), -kLimit, kLimit));
}
} // namespace

void SWFTimeline::ReserveDepths(std::uint16_t first, std::uint16_t last)
{
    // A reversed range is ignored, while equal ends reserve a single depth. Only later calls of
    // AllocateDepth are affected; items already placed stay where they are.
    if (first <= last)
        m_reservedDepths.emplace_back(first, last);
}

bool SWFTimeline::IsReservedDepth(std::uint16_t depth) const
{
    return std::any_of(m_reservedDepths.begin(), m_reservedDepths.end(),
                       [depth](const auto& range) { return depth >= range.first && depth <= range.second; });
}

SWFDisplayItem SWFTimeline::Add(std::shared_ptr<const SWFCharacter> character)
{
    if (!character)
        return SWFDisplayItem();
    const std::uint16_t depth = AllocateDepth();
    if (depth == 0)
        return SWFDisplayItem();
    auto state = std::make_shared<SWFDisplayItem::State>();
    state->current.character = std::move(character);
    state->current.depth = depth;
    // The list, the pending entry and the returned handle share one state. Changes made before the
    // frame closes therefore end up in the first placement and need no separate move.
    m_items.push_back(state);
    m_pending.emplace_back(state);
    return SWFDisplayItem(state);
}

void SWFTimeline::Add(const SWFAction& action)
{
    AddRawTag(SWFTag::DoAction, action.GetBytes());
}

void SWFTimeline::AddRawTag(std::uint16_t code, std::vector<std::uint8_t> body, bool longHeader)
{
    m_pending.emplace_back(RawTag{code, std::move(body), longHeader});
}

void SWFTimeline::AttachSoundStream(std::shared_ptr<SWFSoundStream> stream, double frameRate)
{
    if (!stream)
        return;
    // Queued before any block can be, because blocks are added only by NextFrame. Attaching a
    // second stream replaces the first as the source of later blocks.
    AddRawTag(SWFTag::SoundStreamHead2, stream->GetHeadBody(frameRate));
    m_soundStream = std::move(stream);
    m_soundFrameRate = frameRate;
}

std::uint16_t SWFTimeline::AllocateDepth()
{
    // Items may change their depth at any time, so the list itself is the record of what is
    // taken; most candidates are free, so one scan per item added is the usual cost.
    auto taken = [this](std::uint16_t depth) {
        return IsReservedDepth(depth) || std::any_of(m_items.begin(), m_items.end(), [depth](const auto& item) {
                   return item->current.depth == depth;
               });
    };
    // The search only moves forward, so a depth once passed is not offered again even if its item
    // has moved away. With 1 to 10 reserved, the first item gets 11. Depth 0xFFFF is not handed
    // out, as reaching it means the list is full.
    while (m_nextDepth < 0xFFFF && taken(m_nextDepth))
        ++m_nextDepth;
    return m_nextDepth == 0xFFFF ? 0 : m_nextDepth++;
}

std::vector<SWFTimeline::Entry> SWFTimeline::BuildOpenFrame() const
{
    std::vector<Entry> entries;
    entries.reserve(m_pending.size());
    for (const Pending& pending : m_pending) {
        if (const auto* raw = std::get_if<RawTag>(&pending))
            entries.emplace_back(*raw);
        else
            entries.emplace_back(Place{std::get<1>(pending)->current, false, {}});
    }
    // Only items placed in a closed frame can need a move; new ones were entered from m_pending
    // above with their latest state.
    for (const auto& item : m_items) {
        if (!item->placed || item->current == item->written)
            continue;
        // A move finds its item by depth, so a new depth takes a removal and a fresh placement:
        // going from 5 to 9 gives Remove 5, then Place at 9.
        if (item->current.depth != item->written.depth) {
            entries.emplace_back(Remove{item->written.depth});
            entries.emplace_back(Place{item->current, false, {}});
        } else {
            entries.emplace_back(Place{item->current, true, item->written});
        }
    }
    return entries;
}

bool SWFTimeline::OpenFrameIsEmpty() const
{
    if (!m_pending.empty())
        return false;
    // Must use the same test as the second loop of BuildOpenFrame, or WriteFrames would miss
    // changes or write an empty frame.
    return std::none_of(m_items.begin(), m_items.end(),
                        [](const auto& item) { return item->placed && !(item->current == item->written); });
}

void SWFTimeline::NextFrame()
{
    // The block has to be queued before BuildOpenFrame runs to land in the frame being closed. It
    // follows the tags already pending and precedes the moves.
    if (m_soundStream) {
        std::vector<std::uint8_t> block;
        if (m_soundStream->NextBlock(m_soundFrameRate, block))
            AddRawTag(SWFTag::SoundStreamBlock, std::move(block));
    }
    m_frames.push_back(BuildOpenFrame());
    // Done after the snapshot, since comparing current with written is how BuildOpenFrame finds
    // changes. From here on the next frame records only what differs.
    for (const auto& item : m_items) {
        item->placed = true;
        item->written = item->current;
    }
    m_pending.clear();
}

int SWFTimeline::WriteFrames(SWFWriteContext& context, SWFOutput& out) const
{
    // Changes to items made after the last frame closed, with nothing new added, belong to
    // that frame: a placement followed by a move in one frame shows the item as last set.
    const bool hasOpenFrame = !OpenFrameIsEmpty();
    // With three closed frames, a late move alone still gives three frames, while a newly added
    // item or raw tag opens a fourth.
    const bool lateChangesOnly = hasOpenFrame && m_pending.empty() && !m_frames.empty();
    int count = 0;
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        for (const Entry& entry : m_frames[i])
            WriteEntry(entry, context, out);
        if (lateChangesOnly && i + 1 == m_frames.size()) {
            for (const Entry& entry : BuildOpenFrame())
                WriteEntry(entry, context, out);
        }
        out.WriteTag(SWFTag::ShowFrame, {});
        ++count;
    }
    if (hasOpenFrame && !lateChangesOnly) {
        for (const Entry& entry : BuildOpenFrame())
            WriteEntry(entry, context, out);
        out.WriteTag(SWFTag::ShowFrame, {});
        ++count;
    }
    // The frame count fields are 16 bits wide.
    if (count > 0xFFFF)
        throw SWFError("more than 65535 frames in one timeline");
    return count;
}

void SWFTimeline::WriteEntry(const Entry& entry, SWFWriteContext& context, SWFOutput& out)
{
    if (const auto* raw = std::get_if<RawTag>(&entry)) {
        out.WriteTag(raw->code, raw->body, raw->longHeader);
        return;
    }
    if (const auto* remove = std::get_if<Remove>(&entry)) {
        SWFOutput body;
        body.WriteU16(remove->depth);
        out.WriteTag(SWFTag::RemoveObject2, body.TakeBytes());
        return;
    }
    const Place& place = std::get<Place>(entry);
    const SWFPlacement& p = place.placement;
    std::uint8_t flags = 0;
    std::uint16_t characterId = 0;
    if (place.isMove) {
        flags = kPlaceMove;
        // A move carries only what changed: a new position alone gives flags 0x05, and the player
        // keeps the rest. A first placement always has a character and a matrix, so one with a
        // name gives 0x26.
        if (p.x != place.previous.x || p.y != place.previous.y)
            flags |= kPlaceHasMatrix;
        if (p.hasColorTransform && (!place.previous.hasColorTransform || p.multiply != place.previous.multiply))
            flags |= kPlaceHasColorTransform;
        if (p.hasName && (!place.previous.hasName || p.name != place.previous.name))
            flags |= kPlaceHasName;
    } else {
        // Definitions go to the top level before the tag that first places them.
        characterId = context.Define(*p.character);
        flags = kPlaceHasCharacter | kPlaceHasMatrix;
        if (p.hasColorTransform)
            flags |= kPlaceHasColorTransform;
        if (p.hasName)
            flags |= kPlaceHasName;
    }
    // The body is built in its own buffer, so a definition written by Define cannot end up in the
    // middle of this tag. The fields below must keep the order the format prescribes.
    SWFOutput body;
    body.WriteU8(flags);
    body.WriteU16(p.depth);
    if (flags & kPlaceHasCharacter)
        body.WriteU16(characterId);
    if (flags & kPlaceHasMatrix)
        body.WriteTranslateMatrix(ToTwips(p.x), ToTwips(p.y));
    if (flags & kPlaceHasColorTransform)
        body.WriteMultiplyColorTransform(p.multiply[0], p.multiply[1], p.multiply[2], p.multiply[3]);
    if (flags & kPlaceHasName)
        body.WriteString(p.name);
    out.WriteTag(SWFTag::PlaceObject2, body.TakeBytes());
}
