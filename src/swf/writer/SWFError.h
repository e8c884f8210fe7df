#pragma once
#include <stdexcept>
#include <string>

// Raised inside the SWF layer while building or reading a movie; the public entry points catch
// it and hand the text back as an error result.
class SWFError : public std::runtime_error {
public:
    explicit SWFError(const std::string& message) : std::runtime_error(message) {}
};
