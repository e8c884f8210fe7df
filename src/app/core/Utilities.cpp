/*
 * Small stateless helpers for the program's folder and version, size texts, folder checks and a
 * Base64 variant.
 */
#include "app/core/Utilities.h"

#include "platform/core/SpecialFolders.h"

#include <cstdlib>
#include <unistd.h>

std::string GetExeFolder()
{
    std::string folder = GetExecutableFolder();
    if (folder.empty() || folder.back() != '/')
        return ".";
    folder.pop_back();
    return folder;
}

int GetFileVersion(int& major, int& minor, int& build)
{
    major = VI_VERSION_MAJOR;
    minor = VI_VERSION_MINOR;
    build = VI_VERSION_BUILD;
    return 0;
}

std::string FormatKBSize(uint64_t byteCount)
{
    // Rounds up without adding 1023 first, which would overflow for counts near the top of the
    // range.
    const uint64_t kb = byteCount / 1024 + (byteCount % 1024 != 0);
    const std::string digits = std::to_string(kb);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: 1048577 bytes are 1025 KB,
        // so at i = 1 three digits remain and the text is "1,025 KB".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out + " KB";
}

bool EnsureFolderExists(std::string& folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return CreateFolders(folder);
}

bool EnsureWritableFolder(std::string& folder)
{
    if (!EnsureFolderExists(folder))
        return false;
    // Only a file made there tells: permission bits say nothing to the superuser, nor about
    // read-only mounts and kernel folders.
    std::string probe = folder + ".write-test-XXXXXX";
    // mkstemp replaces the X characters in place, so probe then holds the real name that unlink
    // needs.
    const int fd = mkstemp(probe.data());
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

std::string Base64Encode(std::string_view bytes)
{
    static constexpr char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        const auto at = [&](size_t k) {
            return k < n ? static_cast<unsigned>(static_cast<unsigned char>(bytes[i + k])) : 0u;
        };
        const unsigned group = (at(0) << 16) | (at(1) << 8) | at(2);
        const unsigned symbols[4] = {(group >> 18) & 63, (group >> 12) & 63, (group >> 6) & 63, group & 63};
        // n bytes fill n + 1 symbols: the single byte "A" gives 16 and 16, so "QQ" and two "=".
        // Meeting a 63 returns at once, without padding.
        for (size_t k = 0; k < n + 1; ++k) {
            if (symbols[k] == 63)
                return out;
            out += table[symbols[k]];
        }
        out.append(3 - n, '=');
    }
    return out;
}
