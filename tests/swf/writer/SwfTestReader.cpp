/*
 * Cuts a SWF file into tags for the tests. ReadSwfForTest checks the header, inflates a CWS body
 * and passes what follows the header to ReadTagsForTest; SpriteTagsForTest runs the same cutter on
 * a sprite's body. Tags own copies of their bytes, and input that fails a check raises
 * std::runtime_error.
 */
#include "SwfTestReader.h"

#include <stdexcept>
#include <zlib.h>

// Stops after an End tag and ignores what follows; running out of data without one is accepted
// here and refused by ReadSwfForTest.
std::vector<SwfTestTag> ReadTagsForTest(const std::uint8_t* data, std::size_t size)
{
    std::vector<SwfTestTag> tags;
    std::size_t pos = 0;
    while (pos < size) {
        if (pos + 2 > size)
            throw std::runtime_error("tag header cut off");
        SwfTestTag tag;
        const unsigned codeAndLength = data[pos] | (data[pos + 1] << 8);
        pos += 2;
        // The upper ten bits are the code, the lower six the length: 0x0684 is code 26 with 4
        // bytes.
        tag.code = static_cast<std::uint16_t>(codeAndLength >> 6);
        std::size_t length = codeAndLength & 0x3F;
        if (length == 0x3F) {
            if (pos + 4 > size)
                throw std::runtime_error("long tag header cut off");
            // The cast keeps a top byte of 0x80 or more from overflowing a signed int in the
            // shift.
            length = data[pos] | (data[pos + 1] << 8) | (data[pos + 2] << 16) | (std::size_t(data[pos + 3]) << 24);
            pos += 4;
            tag.longHeader = true;
        }
        if (pos + length > size)
            throw std::runtime_error("tag body cut off");
        tag.body.assign(data + pos, data + pos + length);
        pos += length;
        const bool end = tag.code == 0;
        tags.push_back(std::move(tag));
        if (end)
            break;
    }
    return tags;
}

SwfTestFile ReadSwfForTest(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 8)
        throw std::runtime_error("too short");
    SwfTestFile file;
    file.signature.assign(bytes.begin(), bytes.begin() + 3);
    file.version = bytes[3];
    file.declaredLength = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (std::uint32_t(bytes[7]) << 24);
    if (file.signature == "FWS") {
        file.uncompressed = bytes;
    } else if (file.signature == "CWS") {
        file.uncompressed.assign(bytes.begin(), bytes.begin() + 8);
        file.uncompressed.resize(file.declaredLength);
        uLongf size = file.declaredLength - 8;
        // uncompress sets size to what it really wrote, so a body that inflates short is caught as
        // well.
        if (uncompress(file.uncompressed.data() + 8, &size, bytes.data() + 8, bytes.size() - 8) != Z_OK ||
            size != file.declaredLength - 8)
            throw std::runtime_error("bad zlib body");
    } else {
        throw std::runtime_error("bad signature");
    }
    if (file.uncompressed.size() != file.declaredLength)
        throw std::runtime_error("length field does not match the file");
    const std::uint8_t* data = file.uncompressed.data();
    const int rectBits = data[8] >> 3;
    const std::size_t rectBytes = (5 + 4 * rectBits + 7) / 8;
    std::size_t pos = 8 + rectBytes;
    // 8.8 fixed point with the fraction first: bytes 0x00, 0x19 give 25.0.
    file.frameRate = data[pos + 1] + data[pos] / 256.0;
    file.frameCount = data[pos + 2] | (data[pos + 3] << 8);
    file.tagsOffset = pos + 4;
    file.tags = ReadTagsForTest(data + file.tagsOffset, file.uncompressed.size() - file.tagsOffset);
    if (file.tags.empty() || file.tags.back().code != 0)
        throw std::runtime_error("no End tag");
    return file;
}

std::vector<SwfTestTag> SpriteTagsForTest(const SwfTestTag& defineSprite)
{
    if (defineSprite.body.size() < 4)
        throw std::runtime_error("short DefineSprite");
    // Skips the sprite id and frame count, two bytes each.
    return ReadTagsForTest(defineSprite.body.data() + 4, defineSprite.body.size() - 4);
}

std::vector<std::uint8_t> TagBytesForTest(const SwfTestFile& file)
{
    return std::vector<std::uint8_t>(file.uncompressed.begin() + file.tagsOffset, file.uncompressed.end());
}
