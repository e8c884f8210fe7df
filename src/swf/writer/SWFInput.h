#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Read-only bytes that bitmaps, sound streams and prebuilt clips are made from. Copies share
// one buffer.
class SWFInput {
public:
    SWFInput() : m_data(std::make_shared<std::vector<std::uint8_t>>()) {}
    explicit SWFInput(std::vector<std::uint8_t> bytes)
        : m_data(std::make_shared<std::vector<std::uint8_t>>(std::move(bytes)))
    {
    }
    static SWFInput FromBuffer(const void* data, std::size_t size);
    // Reads the whole file; false with an error text when it cannot be read.
    static bool FromFile(const std::string& path, SWFInput& input, std::string& error);

    const std::uint8_t* Data() const { return m_data->data(); }
    std::size_t Size() const { return m_data->size(); }
    const std::vector<std::uint8_t>& Bytes() const { return *m_data; }

private:
    std::shared_ptr<const std::vector<std::uint8_t>> m_data;
};
