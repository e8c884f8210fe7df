/*
 * Provides stateless helpers for the program folder, version numbers, size text, base64 text and
 * whole-file writes, none of which calls another. The two that touch the disk report failure as
 * false. One of them also edits the string it is given, so callers must expect it back changed.
 */
#include "app/Utilities.h"

#include "platform/SpecialFolders.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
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
    // Rounds up without adding first, which could overflow: 0 stays 0, 1 gives 1 and 1025 gives 2.
    const uint64_t kb = byteCount / 1024 + (byteCount % 1024 != 0);
    const std::string digits = std::to_string(kb);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // For "1500" three digits are left at i = 1, giving "1,500".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out + " KB";
}

bool EnsureFolderExists(std::string& folder)
{
    // The caller's string keeps the added slash even when creating the folder fails.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return CreateFolders(folder);
}

std::string Base64Encode(std::string_view bytes)
{
    static constexpr char table[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        const auto at = [&](size_t k) {
            return k < n ? static_cast<unsigned>(static_cast<unsigned char>(bytes[i + k])) : 0u;
        };
        // Absent bytes count as 0: a lone 'M' (77) gives symbols 19 and 16, so "TQ==".
        const unsigned group = (at(0) << 16) | (at(1) << 8) | at(2);
        const unsigned symbols[4] = {(group >> 18) & 63, (group >> 12) & 63, (group >> 6) & 63,
                                     group & 63};
        for (size_t k = 0; k < n + 1; ++k) {
            if (symbols[k] == 63)
                return out;
            out += table[symbols[k]];
        }
        out.append(3 - n, '=');
    }
    return out;
}

bool WriteFileAtomic(const std::string& path, std::string_view data)
{
    if (path.empty() || path.back() == '/')
        return false;
    // The same folder keeps the rename within one file system, where it replaces the target in one
    // step.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < data.size();) {
        const ssize_t written = write(fd, data.data() + done, data.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as failure, or the loop could spin.
        ok = written > 0;
        if (ok)
            done += static_cast<size_t>(written);
    }
    // mkstemp makes the file private; a saved document gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    ok = ok && fchmod(fd, 0666 & ~mask) == 0;
    ok = ok && fsync(fd) == 0;
    // close stands first so that it runs even after a failure.
    ok = (close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        unlink(temp.c_str());
    return ok;
}
