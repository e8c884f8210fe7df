/*
 * Creates an SWFInput from a block of memory or from a whole file, copying the bytes into a vector
 * first.
 */
#include "swf/SWFInput.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

SWFInput SWFInput::FromBuffer(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return SWFInput(std::vector<std::uint8_t>(bytes, bytes + size));
}

// On failure error is set and input keeps its old content, as it is replaced only after the read.
bool SWFInput::FromFile(const std::string& path, SWFInput& input, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = "cannot read " + path;
        return false;
    }
    input = SWFInput(std::move(bytes));
    return true;
}
