/*
 * Checks a JPEG and copies it without its APPn segments, then writes it as a bitmap tag plus a
 * rectangle shape filled with it. FromInput walks the segments once and fills the stream, width
 * and height that WriteDefinition later relies on.
 */
#include "swf/writer/SWFBitmap.h"

#include <algorithm>

#include "swf/writer/SWFOutput.h"
#include "swf/writer/SWFTags.h"
#include "swf/writer/SWFWriteContext.h"

namespace {
// C4, C8 and CC lie in the frame header range but mark Huffman tables, a reserved extension and
// arithmetic coding conditions.
bool IsStartOfFrame(std::uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Straight edges hold at most 17-bit deltas, so long sides are written in pieces.
void WriteStraightEdges(SWFOutput& out, std::int32_t delta, bool vertical)
{
    while (delta != 0) {
        // A side of 80000 twips becomes two edges, 65535 and then 14465. The sign is kept, so
        // negative sides work the same way, and a zero delta writes nothing.
        const std::int32_t step = std::clamp(delta, -65535, 65535);
        // The width is stored less two in a 4-bit field, so it may not drop below 2; 17 bits are
        // stored as 15.
        const int bits = std::max(2, SWFOutput::SignedBitsFor(step));
        out.WriteBits(1, 1); // edge record
        out.WriteBits(1, 1); // straight
        out.WriteBits(static_cast<std::uint32_t>(bits - 2), 4);
        out.WriteBits(0, 1); // not a general line
        out.WriteBits(vertical ? 1 : 0, 1);
        out.WriteSignedBits(step, bits);
        delta -= step;
    }
}
} // namespace

std::shared_ptr<SWFBitmap> SWFBitmap::FromInput(const SWFInput& input, std::string& error)
{
    const std::uint8_t* data = input.Data();
    const std::size_t size = input.Size();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        error = "not a JPEG file";
        return nullptr;
    }
    std::shared_ptr<SWFBitmap> bitmap(new SWFBitmap());
    std::vector<std::uint8_t>& out = bitmap->m_jpeg;
    // The result is never longer than the input, as bytes are only dropped, so this avoids
    // regrowth.
    out.reserve(size);
    out.push_back(0xFF);
    out.push_back(0xD8);
    std::size_t pos = 2;
    bool sawFrame = false;
    bool sawScan = false;
    for (;;) {
        if (pos >= size || data[pos] != 0xFF) {
            error = "damaged JPEG: marker expected";
            return nullptr;
        }
        // Leaves pos on the marker code: FF FF C0 is read as marker C0.
        while (pos < size && data[pos] == 0xFF)
            ++pos; // fill bytes
        if (pos >= size) {
            error = "damaged JPEG: cut off";
            return nullptr;
        }
        const std::uint8_t marker = data[pos++];
        if (marker == 0xD9)
            break;
        // These markers carry no length field, so the segment code below must not see them.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            error = "damaged JPEG: unexpected marker";
            return nullptr;
        }
        if (pos + 2 > size) {
            error = "damaged JPEG: cut off";
            return nullptr;
        }
        // Big-endian, and the count includes these two bytes: 00 11 means 17, that is 15 bytes of
        // payload. A value below 2 is therefore impossible.
        const std::size_t length = (static_cast<std::size_t>(data[pos]) << 8) | data[pos + 1];
        if (length < 2 || pos + length > size) {
            error = "damaged JPEG: bad segment length";
            return nullptr;
        }
        const std::uint8_t* segment = data + pos;
        // Moves on before the APPn test, so that skipping a segment still advances; segment keeps
        // pointing at the length field.
        pos += length;
        if (marker >= 0xE0 && marker <= 0xEF)
            continue; // APPn
        if (IsStartOfFrame(marker)) {
            if (marker != 0xC0) {
                error = "only baseline JPEG images can go into the movie";
                return nullptr;
            }
            if (length < 8) {
                error = "damaged JPEG: short frame header";
                return nullptr;
            }
            // Offsets count from the length field: 0-1 length, 2 sample precision, 3-4 height, 5-6
            // width. Height bytes 01 E0 give 480.
            bitmap->m_height = (segment[3] << 8) | segment[4];
            bitmap->m_width = (segment[5] << 8) | segment[6];
            if (bitmap->m_width == 0 || bitmap->m_height == 0) {
                error = "JPEG without a size";
                return nullptr;
            }
            sawFrame = true;
        }
        out.push_back(0xFF);
        out.push_back(marker);
        out.insert(out.end(), segment, segment + length);
        if (marker != 0xDA)
            continue;
        if (!sawFrame) {
            error = "damaged JPEG: scan before frame header";
            return nullptr;
        }
        sawScan = true;
        // Entropy-coded data runs to the next marker that is neither stuffing nor a restart.
        const std::size_t scanStart = pos;
        // FF 00 stands for a data byte FF, and FF D0 to FF D7 are restart markers inside the scan.
        // Two bytes are needed to tell them from a real marker, so the loop ends early at the last
        // byte.
        while (pos + 1 < size &&
               !(data[pos] == 0xFF && data[pos + 1] != 0x00 && !(data[pos + 1] >= 0xD0 && data[pos + 1] <= 0xD7)))
            ++pos;
        if (pos + 1 >= size) {
            error = "damaged JPEG: cut off in image data";
            return nullptr;
        }
        // pos now rests on the FF of the next marker, where the outer loop resumes, so further
        // scans are copied as well.
        out.insert(out.end(), data + scanStart, data + pos);
    }
    if (!sawScan) {
        error = "damaged JPEG: no image data";
        return nullptr;
    }
    // The loop breaks on the end marker without copying it, so it is added here.
    out.push_back(0xFF);
    out.push_back(0xD9);
    return bitmap;
}

void SWFBitmap::WriteDefinition(SWFWriteContext& context, std::uint16_t id) const
{
    // The caller's id goes to the shape, since that is what gets placed; the image needs an id of
    // its own. Its tag is written first because the shape's fill refers to it.
    const std::uint16_t bitmapId = context.AllocateId();
    SWFOutput bits;
    bits.WriteU16(bitmapId);
    bits.WriteBytes(m_jpeg);
    // Some players only take bitmap tags with the long header.
    context.TopLevel().WriteTag(SWFTag::DefineBitsJPEG2, bits.TakeBytes(), true);

    // 20 twips make a pixel, so 100 pixels become 2000.
    const std::int32_t width = m_width * 20;
    const std::int32_t height = m_height * 20;
    SWFOutput shape;
    shape.WriteU16(id);
    shape.WriteRect(0, width, 0, height);
    shape.WriteU8(1);    // one fill style
    shape.WriteU8(0x41); // clipped bitmap
    shape.WriteU16(bitmapId);
    // Bitmap pixels to twips: scale 20 in 16.16 fixed point.
    const std::int32_t scale = 20 << 16;
    // The scale is 1310720, between 2^20 and 2^21, so it needs 21 bits and a sign.
    const int scaleBits = SWFOutput::SignedBitsFor(scale);
    shape.WriteBits(1, 1);
    shape.WriteBits(static_cast<std::uint32_t>(scaleBits), 5);
    shape.WriteSignedBits(scale, scaleBits);
    shape.WriteSignedBits(scale, scaleBits);
    shape.WriteBits(0, 1); // no rotation
    shape.WriteBits(0, 5); // no translation
    // The matrix is bit-packed, while the line style count starts on a byte boundary.
    shape.Align();
    shape.WriteU8(0);      // no line styles
    shape.WriteBits(1, 4); // fill index bits
    shape.WriteBits(0, 4); // line index bits
    // Style change: fill style 1 on the right of the edges, which run clockwise.
    shape.WriteBits(0, 1);
    // No move is flagged, so drawing starts at the shape's origin.
    shape.WriteBits(0b00100, 5); // fill style 1 changes
    shape.WriteBits(1, 1);
    // Right, down, left, up: y grows downwards, so this order is clockwise, and the four sides sum
    // to zero and close the outline.
    WriteStraightEdges(shape, width, false);
    WriteStraightEdges(shape, height, true);
    WriteStraightEdges(shape, -width, false);
    WriteStraightEdges(shape, -height, true);
    shape.WriteBits(0, 6); // end of shape
    context.TopLevel().WriteTag(SWFTag::DefineShape, shape.TakeBytes());
}
