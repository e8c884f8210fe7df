#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The body of one DoAction tag: AVM1 action records ending with ActionEnd (0x00).
class SWFAction {
public:
    SWFAction() = default;
    // Raw action records; an ActionEnd is appended when the bytes do not already end with one.
    explicit SWFAction(std::vector<std::uint8_t> actionRecords);

    // Compiles ActionScript text for the given SWF version. On failure returns false and sets
    // `error` to a message with line and column; `action` is left as it was.
    static bool Compile(std::string_view source, SWFAction& action, std::string& error, int swfVersion = 6);

    const std::vector<std::uint8_t>& GetBytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes{0x00};
};
