/*
 * Parses the input as INI text and traps if a listed key cannot be found again or its value
 * exceeds a limit tied to input size.
 */
#include "platform/core/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CIniFile ini;
    ini.LoadFromString(text);
    // A 10-byte input allows values of up to 44 bytes.
    for (const std::string& section : ini.GetSections())
        for (const std::string& key : ini.GetKeys(section))
            if (!ini.HasKey(section, key) || ini.GetString(section, key).size() > 4 * size + 4)
                __builtin_trap();
    // Runs even when the input lacks this key.
    ini.GetString("General", "Language");
    return 0;
}
