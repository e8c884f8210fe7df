#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A deliberately small SWF reader, independent of the writer, for checking movies in tests.
struct SwfTestTag {
    std::uint16_t code = 0;
    bool longHeader = false;
    std::vector<std::uint8_t> body;
};

struct SwfTestFile {
    std::string signature;
    int version = 0;
    std::uint32_t declaredLength = 0;
    std::vector<std::uint8_t> uncompressed; // the whole file with its body inflated
    double frameRate = 0;
    int frameCount = 0;
    std::size_t tagsOffset = 0;
    std::vector<SwfTestTag> tags;
};

// Throws std::runtime_error on anything it cannot read.
SwfTestFile ReadSwfForTest(const std::vector<std::uint8_t>& bytes);
std::vector<SwfTestTag> ReadTagsForTest(const std::uint8_t* data, std::size_t size);
// The control tags inside a DefineSprite body.
std::vector<SwfTestTag> SpriteTagsForTest(const SwfTestTag& defineSprite);
std::vector<std::uint8_t> TagBytesForTest(const SwfTestFile& file);
