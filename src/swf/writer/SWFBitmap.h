#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/writer/SWFCharacter.h"
#include "swf/writer/SWFInput.h"

// A baseline JPEG placed as a rectangle of its own size: DefineBitsJPEG2 for the image and a
// DefineShape filled with it, which is the character that gets placed.
class SWFBitmap : public SWFCharacter {
public:
    // Null with an error text when the data is not a complete baseline JPEG. APPn segments
    // (JFIF, EXIF, ICC, ...) are left out of the movie.
    static std::shared_ptr<SWFBitmap> FromInput(const SWFInput& input, std::string& error);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // The JPEG stream as written into the movie.
    const std::vector<std::uint8_t>& GetJpegData() const { return m_jpeg; }

    void WriteDefinition(SWFWriteContext& context, std::uint16_t id) const override;

private:
    SWFBitmap() = default;

    std::vector<std::uint8_t> m_jpeg;
    int m_width = 0;
    int m_height = 0;
};
