/*
 * Turns a finished SWF file into one clip that can be placed in another movie. FromInput checks
 * the prefix, inflates if needed, skips the movie header and has ClipParser sort the top-level
 * tags into definitions and timeline, noting in each tag the byte offsets of character ids.
 * WriteDefinition later allocates new ids, patches them in at those offsets in copies of the
 * bodies, writes the definitions at the top level and wraps the timeline in a DefineSprite. An id
 * that the parser missed would keep its old number, so records are walked field by field and
 * unknown tags are refused.
 */
#include "swf/writer/SWFPrebuiltClip.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "swf/writer/SWFCompression.h"
#include "swf/writer/SWFError.h"
#include "swf/writer/SWFOutput.h"
#include "swf/writer/SWFTags.h"
#include "swf/writer/SWFWriteContext.h"

namespace {
// Bounds-checked reader over one tag body; every overrun is a damaged file.
class BodyReader {
public:
    BodyReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t Position() const { return m_pos; }
    bool AtEnd() const { return m_pos >= m_size; }
    // The byte in m_current is already consumed, so dropping its leftover bits moves on to the
    // next whole byte.
    void Align() { m_bitPos = 0; }
    std::uint8_t U8()
    {
        Align();
        Need(1);
        return m_data[m_pos++];
    }
    std::uint16_t U16()
    {
        Align();
        Need(2);
        const std::uint16_t v = static_cast<std::uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return v;
    }
    void Skip(std::size_t count)
    {
        Align();
        Need(count);
        m_pos += count;
    }
    void SkipString()
    {
        Align();
        while (true) {
            Need(1);
            if (m_data[m_pos++] == 0)
                return;
        }
    }
    // Most significant bit first. m_bitPos counts the unread bits of m_current, and a new byte is
    // fetched only when it reaches 0. From the byte 0xA0, Bits(1) gives 1 and Bits(2) then gives 1
    // as well. A count of 0 reads nothing and returns 0.
    std::uint32_t Bits(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (m_bitPos == 0) {
                Need(1);
                m_current = m_data[m_pos++];
                m_bitPos = 8;
            }
            --m_bitPos;
            value = (value << 1) | ((m_current >> m_bitPos) & 1u);
        }
        return value;
    }
    void SkipRect()
    {
        Align();
        const int bits = static_cast<int>(Bits(5));
        Bits(bits);
        Bits(bits);
        Bits(bits);
        Bits(bits);
        Align();
    }
    // The scale and rotation pairs are present only when their flag bit is set; the translation
    // pair is there in any case, with a width that may be 0.
    void SkipMatrix()
    {
        Align();
        if (Bits(1)) {
            const int n = static_cast<int>(Bits(5));
            Bits(n);
            Bits(n);
        }
        if (Bits(1)) {
            const int n = static_cast<int>(Bits(5));
            Bits(n);
            Bits(n);
        }
        const int n = static_cast<int>(Bits(5));
        Bits(n);
        Bits(n);
        Align();
    }

private:
    // m_pos never exceeds m_size, so the subtraction cannot wrap, whereas m_pos + count could for
    // a huge count.
    void Need(std::size_t count) const
    {
        if (count > m_size - m_pos)
            throw SWFError("damaged SWF: a tag ends too early");
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    std::uint8_t m_current = 0;
    int m_bitPos = 0;
};

// The body pointer refers to the data that was split, not to a copy, so it is valid only while
// that data lives.
struct RawTag {
    std::uint16_t code;
    bool longHeader;
    const std::uint8_t* body;
    std::size_t size;
};

// Splits a tag stream; stops after End or at the exact end of the data.
std::vector<RawTag> SplitTags(const std::uint8_t* data, std::size_t size)
{
    std::vector<RawTag> tags;
    std::size_t pos = 0;
    while (pos < size) {
        if (size - pos < 2)
            throw SWFError("damaged SWF: tag header cut off");
        const unsigned header = data[pos] | (data[pos + 1] << 8);
        pos += 2;
        // The upper ten bits are the code and the low six the length: 0x0243 is code 9 with 3
        // bytes.
        RawTag tag{static_cast<std::uint16_t>(header >> 6), false, nullptr, header & 0x3Fu};
        if (tag.size == 0x3F) {
            if (size - pos < 4)
                throw SWFError("damaged SWF: tag header cut off");
            tag.size = data[pos] | (data[pos + 1] << 8) | (data[pos + 2] << 16) |
                       (static_cast<std::size_t>(data[pos + 3]) << 24);
            tag.longHeader = true;
            pos += 4;
        }
        if (tag.size > size - pos)
            throw SWFError("damaged SWF: tag " + std::to_string(tag.code) + " runs past the end of the file");
        tag.body = data + pos;
        pos += tag.size;
        tags.push_back(tag);
        if (tag.code == SWFTag::End)
            break;
    }
    return tags;
}

// Sorts and checks tags in file order. m_defined grows as definitions pass, so a reference to a
// later character is an error. Use a new parser for each file, as the ids of an earlier one would
// stay.
class ClipParser {
public:
    using Tag = SWFPrebuiltClip::Tag;

    // Fills definitions and timeline from the top-level tags.
    void ParseTopLevel(const std::uint8_t* data, std::size_t size, std::vector<Tag>& definitions,
                       std::vector<Tag>& timeline, int& frames)
    {
        bool trailing = false;
        for (const RawTag& raw : SplitTags(data, size)) {
            if (raw.code == SWFTag::End)
                break;
            Tag tag{raw.code, std::vector<std::uint8_t>(raw.body, raw.body + raw.size), raw.longHeader, false, {}};
            switch (ClassifyTopLevel(tag)) {
            case Kind::Dropped: break;
            case Kind::Definition: definitions.push_back(std::move(tag)); break;
            case Kind::Control:
                trailing = tag.code != SWFTag::ShowFrame;
                if (tag.code == SWFTag::ShowFrame)
                    ++frames;
                timeline.push_back(std::move(tag));
                break;
            }
        }
        // Control tags after the last ShowFrame would belong to a frame that is never shown, so it
        // is closed here. PlaceObject2, ShowFrame, DoAction thus becomes two frames.
        if (trailing) {
            timeline.push_back(Tag{SWFTag::ShowFrame, {}, false, false, {}});
            ++frames;
        }
    }

private:
    enum class Kind { Dropped, Definition, Control };

    // Decides where a tag goes and fills in its references and definesId on the way, so the tag
    // may be moved into a list only after this call.
    Kind ClassifyTopLevel(Tag& tag)
    {
        switch (tag.code) {
        // Movie-wide settings of the source file that mean nothing inside a clip.
        case SWFTag::SetBackgroundColor:
        case SWFTag::FileAttributes:
        case SWFTag::Metadata:
        case SWFTag::Protect:
        case SWFTag::EnableDebugger:
        case SWFTag::EnableDebugger2:
        case SWFTag::ScriptLimits:
        case SWFTag::ProductInfo:
        case SWFTag::DebugID:
        case SWFTag::DefineSceneAndFrameLabelData:
        case SWFTag::JPEGTables:
        case SWFTag::SetTabIndex: return Kind::Dropped;
        case SWFTag::DefineSprite: ParseSprite(tag); return Kind::Definition;
        // These tags begin with the id of a character they describe but define none themselves.
        // They stay among the definitions, in source order, because a sprite can hold only control
        // tags.
        case SWFTag::DoInitAction:
        case SWFTag::DefineFontInfo:
        case SWFTag::DefineFontInfo2:
        case SWFTag::DefineFontAlignZones:
        case SWFTag::DefineFontName:
        case SWFTag::DefineScalingGrid:
        case SWFTag::CSMTextSettings: AddReference(tag, 0); return Kind::Definition;
        // Each entry is an id followed by a name, so the offset of the next id is known only after
        // the name has been passed.
        case SWFTag::ExportAssets: {
            BodyReader reader(tag.body.data(), tag.body.size());
            const unsigned count = reader.U16();
            for (unsigned i = 0; i < count; ++i) {
                AddReference(tag, reader.Position());
                reader.U16();
                reader.SkipString();
            }
            return Kind::Definition;
        }
        case SWFTag::DefineBitsLossless:
        case SWFTag::DefineBitsJPEG2:
        case SWFTag::DefineBitsJPEG3:
        case SWFTag::DefineBitsLossless2:
        case SWFTag::DefineSound:
        case SWFTag::DefineFont:
        case SWFTag::DefineFont2:
        case SWFTag::DefineFont3:
        case SWFTag::DefineVideoStream: Define(tag); return Kind::Definition;
        case SWFTag::DefineShape: ParseShape(tag, 1); return Kind::Definition;
        case SWFTag::DefineShape2: ParseShape(tag, 2); return Kind::Definition;
        case SWFTag::DefineShape3: ParseShape(tag, 3); return Kind::Definition;
        case SWFTag::DefineShape4: ParseShape(tag, 4); return Kind::Definition;
        case SWFTag::DefineText: ParseText(tag, 1); return Kind::Definition;
        case SWFTag::DefineText2: ParseText(tag, 2); return Kind::Definition;
        case SWFTag::DefineEditText: ParseEditText(tag); return Kind::Definition;
        // Whatever is left has to be a control tag; ParseControl throws for codes it does not
        // know. The base is 0 because the offsets already count from this tag's own body.
        default: ParseControl(tag.code, tag.body.data(), tag.body.size(), 0, tag.references); return Kind::Control;
        }
    }

    // Registers the id in the first two bytes and marks the tag for renumbering. A duplicate is
    // refused because the map in WriteDefinition holds one new id per old one.
    void Define(Tag& tag)
    {
        if (tag.body.size() < 2)
            throw SWFError("damaged SWF: definition without an id");
        const std::uint16_t id = static_cast<std::uint16_t>(tag.body[0] | (tag.body[1] << 8));
        if (!m_defined.insert(id).second)
            throw SWFError("damaged SWF: character " + std::to_string(id) + " defined twice");
        tag.definesId = true;
    }

    void CheckReference(const std::uint8_t* body, std::size_t offset)
    {
        const std::uint16_t id = static_cast<std::uint16_t>(body[offset] | (body[offset + 1] << 8));
        if (!m_defined.count(id))
            throw SWFError("damaged SWF: character " + std::to_string(id) + " used before it is defined");
    }

    // Records where an id sits, not its value, as Renumbered overwrites the bytes in place. The id
    // must already be defined, or the lookup there would throw.
    void AddReference(Tag& tag, std::size_t offset)
    {
        if (offset + 2 > tag.body.size())
            throw SWFError("damaged SWF: a tag ends too early");
        CheckReference(tag.body.data(), offset);
        tag.references.push_back(offset);
    }

    // Control tags, at the top level or inside a sprite; `base` is the body's offset in the
    // tag whose references are collected.
    void ParseControl(std::uint16_t code, const std::uint8_t* body, std::size_t size, std::size_t base,
                      std::vector<std::size_t>& references)
    {
        // Offsets are checked against this control tag but stored relative to the enclosing one.
        // For the first tag in a sprite, with a short header, base is 6 (id, frame count, header),
        // so a leading id is stored as 6.
        auto reference = [&](std::size_t offset) {
            if (offset + 2 > size)
                throw SWFError("damaged SWF: a tag ends too early");
            CheckReference(body, offset);
            references.push_back(base + offset);
        };
        switch (code) {
        case SWFTag::ShowFrame:
        case SWFTag::DoAction:
        case SWFTag::FrameLabel:
        case SWFTag::SoundStreamHead:
        case SWFTag::SoundStreamHead2:
        case SWFTag::SoundStreamBlock:
        case SWFTag::RemoveObject2:
        case 89: // StartSound2 names its sound by class
            return;
        case SWFTag::PlaceObject:
        case SWFTag::RemoveObject:
        case SWFTag::StartSound:
        case SWFTag::VideoFrame: reference(0); return;
        case SWFTag::PlaceObject2: {
            BodyReader reader(body, size);
            const std::uint8_t flags = reader.U8();
            reader.U16();
            // Bit 0x02 says that an id follows the depth. A plain move of a placed character
            // leaves it clear and has nothing to renumber.
            if (flags & 0x02)
                reference(reader.Position());
            return;
        }
        case SWFTag::PlaceObject3: {
            BodyReader reader(body, size);
            const std::uint8_t flags = reader.U8();
            const std::uint8_t flags2 = reader.U8();
            reader.U16();
            // A class name, when there is one, lies between depth and id and varies in length, so
            // it must be skipped to find the id.
            if ((flags2 & 0x08) || ((flags2 & 0x10) && (flags & 0x02)))
                reader.SkipString();
            if (flags & 0x02)
                reference(reader.Position());
            return;
        }
        // An id in an unknown layout would keep its old number and could point at another
        // character of the new movie, so the whole clip is refused.
        default: throw SWFError("SWF tag " + std::to_string(code) + " cannot be used in a prebuilt clip");
        }
    }

    void ParseSprite(Tag& tag)
    {
        Define(tag);
        if (tag.body.size() < 4)
            throw SWFError("damaged SWF: short DefineSprite");
        const std::uint8_t* inner = tag.body.data() + 4;
        const std::size_t innerSize = tag.body.size() - 4;
        for (const RawTag& raw : SplitTags(inner, innerSize)) {
            // Counted from the start of the sprite's body, id and frame count included, since that
            // is the body Renumbered patches. A definition tag nested in here ends in
            // ParseControl's exception.
            const std::size_t bodyOffset = static_cast<std::size_t>(raw.body - tag.body.data());
            if (raw.code != SWFTag::End)
                ParseControl(raw.code, raw.body, raw.size, bodyOffset, tag.references);
        }
    }

    void Reference(BodyReader& reader, Tag& tag)
    {
        AddReference(tag, reader.Position());
        reader.U16();
    }

    void ParseFillStyles(BodyReader& reader, Tag& tag, int version)
    {
        unsigned count = reader.U8();
        // 0xFF announces a 16-bit count, except in version 1, where it means 255 styles.
        if (count == 0xFF && version >= 2)
            count = reader.U16();
        for (unsigned i = 0; i < count; ++i)
            ParseFillStyle(reader, tag, version);
    }

    void ParseFillStyle(BodyReader& reader, Tag& tag, int version)
    {
        const std::uint8_t type = reader.U8();
        const std::size_t colorSize = version >= 3 ? 4 : 3;
        if (type == 0x00) {
            reader.Skip(colorSize);
        } else if (type == 0x10 || type == 0x12 || type == 0x13) {
            reader.SkipMatrix();
            const unsigned stops = reader.U8() & 0x0F;
            // Each stop is a ratio byte and a colour: three stops take 12 bytes in version 1 and
            // 15 in version 3.
            reader.Skip(stops * (1 + colorSize));
            if (type == 0x13)
                reader.U16();
        } else if (type >= 0x40 && type <= 0x43) {
            // 0xFFFF stands for "no bitmap" and stays as it is.
            const std::size_t at = reader.Position();
            if (reader.U16() != 0xFFFF)
                AddReference(tag, at);
            reader.SkipMatrix();
        } else {
            throw SWFError("damaged SWF: unknown fill style type " + std::to_string(type));
        }
    }

    // Up to version 3 a line style is a width and a colour. Version 4 adds two flag bytes, a miter
    // limit when the join bits are 2, and a full fill style in place of the colour when bit 0x08
    // is set, which can bring in a bitmap id.
    void ParseLineStyles(BodyReader& reader, Tag& tag, int version)
    {
        unsigned count = reader.U8();
        if (count == 0xFF && version >= 2)
            count = reader.U16();
        for (unsigned i = 0; i < count; ++i) {
            reader.U16(); // width
            if (version < 4) {
                reader.Skip(version >= 3 ? 4 : 3);
                continue;
            }
            const std::uint8_t flags = reader.U8();
            reader.U8();
            if (((flags >> 4) & 3) == 2)
                reader.U16(); // miter limit
            if (flags & 0x08)
                ParseFillStyle(reader, tag, version);
            else
                reader.Skip(4);
        }
    }

    // Walks the shape record by record although only the bitmap ids in fill styles matter, because
    // new style lists can turn up between edges and nothing says in advance where.
    void ParseShape(Tag& tag, int version)
    {
        Define(tag);
        BodyReader reader(tag.body.data(), tag.body.size());
        reader.U16();
        reader.SkipRect();
        if (version == 4) {
            reader.SkipRect();
            reader.U8();
        }
        ParseFillStyles(reader, tag, version);
        ParseLineStyles(reader, tag, version);
        int fillBits = static_cast<int>(reader.Bits(4));
        int lineBits = static_cast<int>(reader.Bits(4));
        while (true) {
            // A 0 bit starts a style change, or ends the shape when the five flags after it are 0
            // too.
            if (reader.Bits(1) == 0) {
                const std::uint32_t flags = reader.Bits(5);
                if (flags == 0)
                    break;
                if (flags & 0x01) {
                    const int n = static_cast<int>(reader.Bits(5));
                    reader.Bits(n);
                    reader.Bits(n);
                }
                if (flags & 0x02)
                    reader.Bits(fillBits);
                if (flags & 0x04)
                    reader.Bits(fillBits);
                if (flags & 0x08)
                    reader.Bits(lineBits);
                // New style lists start on a byte boundary; the U8 in ParseFillStyles drops the
                // leftover bits. The indices above use the old widths, so this step must come
                // last.
                if (flags & 0x10) {
                    ParseFillStyles(reader, tag, version);
                    ParseLineStyles(reader, tag, version);
                    fillBits = static_cast<int>(reader.Bits(4));
                    lineBits = static_cast<int>(reader.Bits(4));
                }
            } else {
                const bool straight = reader.Bits(1) != 0;
                // The field stores the width minus 2, so 0 means two bits.
                const int n = static_cast<int>(reader.Bits(4)) + 2;
                if (straight) {
                    // 1 means a general line with both deltas; 0 means a vertical or horizontal
                    // one, where a further bit picks the axis and a single delta follows.
                    if (reader.Bits(1)) {
                        reader.Bits(n);
                        reader.Bits(n);
                    } else {
                        reader.Bits(1);
                        reader.Bits(n);
                    }
                } else {
                    reader.Bits(n);
                    reader.Bits(n);
                    reader.Bits(n);
                    reader.Bits(n);
                }
            }
        }
    }

    // Font ids sit inside the text records. The flags say which fields follow, in the fixed order
    // font, colour, x offset, y offset, height, and a zero flags byte ends the list. The height
    // has no flag of its own: it comes with the font.
    void ParseText(Tag& tag, int version)
    {
        Define(tag);
        BodyReader reader(tag.body.data(), tag.body.size());
        reader.U16();
        reader.SkipRect();
        reader.SkipMatrix();
        const int glyphBits = reader.U8();
        const int advanceBits = reader.U8();
        // Bits returns 32 bits, so wider fields are refused.
        if (glyphBits > 32 || advanceBits > 32)
            throw SWFError("damaged SWF: bad text record sizes");
        while (true) {
            const std::uint8_t flags = reader.U8();
            if (flags == 0)
                break;
            if (flags & 0x08)
                Reference(reader, tag);
            if (flags & 0x04)
                reader.Skip(version == 2 ? 4 : 3);
            if (flags & 0x01)
                reader.U16();
            if (flags & 0x02)
                reader.U16();
            if (flags & 0x08)
                reader.U16();
            const unsigned glyphs = reader.U8();
            for (unsigned i = 0; i < glyphs; ++i) {
                reader.Bits(glyphBits);
                reader.Bits(advanceBits);
            }
            // Glyph entries are bit-packed, but the next record starts on a whole byte.
            reader.Align();
        }
    }

    // Only the font id needs renumbering. It comes right after the two flag bytes when bit 0x01 of
    // the first is set, so the rest of the body is not read.
    void ParseEditText(Tag& tag)
    {
        Define(tag);
        BodyReader reader(tag.body.data(), tag.body.size());
        reader.U16();
        reader.SkipRect();
        const std::uint8_t flags = reader.U8();
        reader.U8();
        if (flags & 0x01)
            Reference(reader, tag);
    }

    std::unordered_set<std::uint16_t> m_defined;
};

std::uint16_t ReadU16(const std::vector<std::uint8_t>& body, std::size_t offset)
{
    return static_cast<std::uint16_t>(body[offset] | (body[offset + 1] << 8));
}

void WriteU16(std::vector<std::uint8_t>& body, std::size_t offset, std::uint16_t value)
{
    body[offset] = static_cast<std::uint8_t>(value & 0xFF);
    body[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Works on a copy, so the tag keeps its source ids and the clip can be written again. Old ids are
// read from the untouched tag.body, and at() throws for an id missing from the map, which the
// parser's check for earlier definitions rules out.
std::vector<std::uint8_t> Renumbered(const SWFPrebuiltClip::Tag& tag,
                                     const std::unordered_map<std::uint16_t, std::uint16_t>& ids)
{
    std::vector<std::uint8_t> body = tag.body;
    if (tag.definesId)
        WriteU16(body, 0, ids.at(ReadU16(tag.body, 0)));
    for (std::size_t offset : tag.references)
        WriteU16(body, offset, ids.at(ReadU16(tag.body, offset)));
    return body;
}
} // namespace

std::shared_ptr<SWFPrebuiltClip> SWFPrebuiltClip::FromInput(const SWFInput& input, std::string& error)
{
    try {
        const std::uint8_t* data = input.Data();
        const std::size_t size = input.Size();
        if (size < 8 || (data[0] != 'F' && data[0] != 'C') || data[1] != 'W' || data[2] != 'S')
            throw SWFError("not a SWF file (or a compression other than zlib)");
        const std::size_t declared =
            data[4] | (data[5] << 8) | (data[6] << 16) | (static_cast<std::size_t>(data[7]) << 24);
        if (declared < 8)
            throw SWFError("damaged SWF: bad length field");
        std::vector<std::uint8_t> inflated;
        const std::uint8_t* body = data + 8;
        // The length field counts the whole uncompressed file. For a plain file the smaller of it
        // and the real size is used, so bytes after the declared end are ignored.
        std::size_t bodySize = std::min(size, declared) - 8;
        if (data[0] == 'C') {
            if (!SWFCompression::Inflate(data + 8, size - 8, declared - 8, inflated))
                throw SWFError("damaged SWF: bad compressed data");
            // The parser reads through this pointer, so inflated has to live until ParseTopLevel
            // has copied the bodies.
            body = inflated.data();
            bodySize = inflated.size();
        }
        BodyReader header(body, bodySize);
        header.SkipRect();
        header.U16(); // the frame rate of the clip's own movie does not apply
        header.U16();
        const std::size_t tagsOffset = header.Position();

        std::shared_ptr<SWFPrebuiltClip> clip(new SWFPrebuiltClip());
        ClipParser parser;
        parser.ParseTopLevel(body + tagsOffset, bodySize - tagsOffset, clip->m_definitions, clip->m_timeline,
                             clip->m_frameCount);
        return clip;
    } catch (const SWFError& e) {
        error = e.what();
    } catch (const std::bad_alloc&) {
        error = "out of memory while reading a SWF file";
    }
    return nullptr;
}

// Definitions go out in source order, each getting its new id just before it is written, so the
// map already covers whatever a tag refers to. The map lasts for this call only. The timeline then
// follows in a sprite numbered with the id the caller passed.
void SWFPrebuiltClip::WriteDefinition(SWFWriteContext& context, std::uint16_t id) const
{
    std::unordered_map<std::uint16_t, std::uint16_t> ids;
    for (const Tag& tag : m_definitions) {
        if (tag.definesId)
            ids[ReadU16(tag.body, 0)] = context.AllocateId();
        context.TopLevel().WriteTag(tag.code, Renumbered(tag, ids), tag.longHeader);
    }
    SWFOutput sprite;
    sprite.WriteU16(id);
    // The field has 16 bits; a longer clip keeps its tags but states 65535 frames.
    sprite.WriteU16(static_cast<std::uint16_t>(std::min(m_frameCount, 0xFFFF)));
    for (const Tag& tag : m_timeline)
        sprite.WriteTag(tag.code, Renumbered(tag, ids), tag.longHeader);
    sprite.WriteTag(SWFTag::End, {});
    context.TopLevel().WriteTag(SWFTag::DefineSprite, sprite.TakeBytes());
}
