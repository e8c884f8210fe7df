#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Little-endian byte and bit writer for SWF records. Bit fields are written most significant
// bit first; any byte-sized write first pads the pending bits to a byte boundary.
class SWFOutput {
public:
    void WriteU8(std::uint8_t value);
    void WriteU16(std::uint16_t value);
    void WriteS16(std::int16_t value) { WriteU16(static_cast<std::uint16_t>(value)); }
    void WriteU32(std::uint32_t value);
    void WriteBytes(const std::uint8_t* data, std::size_t size);
    void WriteBytes(const std::vector<std::uint8_t>& data) { WriteBytes(data.data(), data.size()); }
    // Zero-terminated string; the text must not hold a zero byte (it is cut there).
    void WriteString(std::string_view text);

    void WriteBits(std::uint32_t value, int count);
    void WriteSignedBits(std::int32_t value, int count) { WriteBits(static_cast<std::uint32_t>(value), count); }
    void Align();

    // SWF records built from the fields above.
    void WriteRect(std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax);
    void WriteTranslateMatrix(std::int32_t translateX, std::int32_t translateY);
    // Multiply terms in 8.8 fixed point, no add terms (CXFORMWITHALPHA).
    void WriteMultiplyColorTransform(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha);
    // Tag header plus body. Long form when the body needs it or when forced.
    void WriteTag(std::uint16_t code, const std::vector<std::uint8_t>& body, bool forceLongHeader = false);

    // The whole bytes written so far; bits not yet filling a byte show only after Align().
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::vector<std::uint8_t> TakeBytes();
    std::size_t Size() const { return m_bytes.size(); }

    // Smallest field width holding the value as a signed (two's complement) bit field.
    static int SignedBitsFor(std::int32_t value);

private:
    std::vector<std::uint8_t> m_bytes;
    std::uint32_t m_bitBuffer = 0;
    int m_bitCount = 0;
};
