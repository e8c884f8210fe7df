/*
 * Turns numbers, bit fields and strings into SWF's byte layout. Bits gather in m_bitBuffer until
 * eight are ready and then move to m_bytes; byte-sized writers call Align first, so a record can
 * mix both. The record writers size their bit fields with SignedBitsFor and end aligned. Nested
 * records are made by filling one SWFOutput and passing its bytes to WriteTag of another.
 */
#include "swf/writer/SWFOutput.h"

#include <algorithm>
#include <initializer_list>

void SWFOutput::WriteU8(std::uint8_t value)
{
    Align();
    m_bytes.push_back(value);
}

void SWFOutput::WriteU16(std::uint16_t value)
{
    Align();
    m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void SWFOutput::WriteU32(std::uint32_t value)
{
    Align();
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

void SWFOutput::WriteBytes(const std::uint8_t* data, std::size_t size)
{
    Align();
    m_bytes.insert(m_bytes.end(), data, data + size);
}

void SWFOutput::WriteString(std::string_view text)
{
    Align();
    for (char c : text) {
        if (c == '\0')
            break;
        m_bytes.push_back(static_cast<std::uint8_t>(c));
    }
    m_bytes.push_back(0);
}

void SWFOutput::WriteBits(std::uint32_t value, int count)
{
    for (int bit = count - 1; bit >= 0; --bit) {
        m_bitBuffer = (m_bitBuffer << 1) | ((value >> bit) & 1u);
        if (++m_bitCount == 8) {
            m_bytes.push_back(static_cast<std::uint8_t>(m_bitBuffer));
            m_bitBuffer = 0;
            m_bitCount = 0;
        }
    }
}

// Pads with zero bits on the right: pending 101 becomes 10100000. With nothing pending it adds no
// byte, so repeated calls change nothing.
void SWFOutput::Align()
{
    if (m_bitCount > 0) {
        m_bytes.push_back(static_cast<std::uint8_t>(m_bitBuffer << (8 - m_bitCount)));
        m_bitBuffer = 0;
        m_bitCount = 0;
    }
}

// Zero needs no bits. For a negative value the complement is measured: 5 and -6 both leave 101,
// three bits plus the sign, so 4.
int SWFOutput::SignedBitsFor(std::int32_t value)
{
    if (value == 0)
        return 0;
    std::uint32_t magnitude = value < 0 ? ~static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    int bits = 1; // sign bit
    while (magnitude != 0) {
        ++bits;
        magnitude >>= 1;
    }
    return bits;
}

// All four fields share the widest width: 0, 12800, 0, 9600 take 15 bits each, 65 with the prefix,
// so nine bytes.
void SWFOutput::WriteRect(std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax)
{
    int bits = 0;
    for (std::int32_t v : {xMin, xMax, yMin, yMax})
        bits = std::max(bits, SignedBitsFor(v));
    Align();
    WriteBits(static_cast<std::uint32_t>(bits), 5);
    for (std::int32_t v : {xMin, xMax, yMin, yMax})
        WriteSignedBits(v, bits);
    Align();
}

void SWFOutput::WriteTranslateMatrix(std::int32_t translateX, std::int32_t translateY)
{
    const int bits = std::max(SignedBitsFor(translateX), SignedBitsFor(translateY));
    Align();
    WriteBits(0, 1); // no scale
    WriteBits(0, 1); // no rotate/skew
    WriteBits(static_cast<std::uint32_t>(bits), 5);
    WriteSignedBits(translateX, bits);
    WriteSignedBits(translateY, bits);
    Align();
}

// The width prefix has four bits, so a term may need at most 15 bits. The neutral 256 needs 10.
void SWFOutput::WriteMultiplyColorTransform(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha)
{
    int bits = 0;
    for (std::int32_t v : {red, green, blue, alpha})
        bits = std::max(bits, SignedBitsFor(v));
    Align();
    WriteBits(0, 1); // no add terms
    WriteBits(1, 1); // multiply terms
    WriteBits(static_cast<std::uint32_t>(bits), 4);
    for (std::int32_t v : {red, green, blue, alpha})
        WriteSignedBits(v, bits);
    Align();
}

void SWFOutput::WriteTag(std::uint16_t code, const std::vector<std::uint8_t>& body, bool forceLongHeader)
{
    Align();
    // 0x3F in the low six bits announces a 32-bit length, so the short form ends at 62 bytes.
    if (body.size() < 0x3F && !forceLongHeader) {
        WriteU16(static_cast<std::uint16_t>((code << 6) | body.size()));
    } else {
        WriteU16(static_cast<std::uint16_t>((code << 6) | 0x3F));
        WriteU32(static_cast<std::uint32_t>(body.size()));
    }
    WriteBytes(body);
}

// Leaves the writer empty and aligned, ready for reuse.
std::vector<std::uint8_t> SWFOutput::TakeBytes()
{
    Align();
    std::vector<std::uint8_t> result;
    result.swap(m_bytes);
    return result;
}
