#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The executable's folder without its trailing '/'; "." when it cannot be found.
std::string GetExeFolder();
// The program's own version; returns 0 (it is built in, so it is always there).
int GetFileVersion(int& major, int& minor, int& build);
// (count + 1023) / 1024 with thousands separated by "," and " KB" after it.
std::string FormatKBSize(uint64_t byteCount);
// Makes the folder end in '/' and creates every missing folder of it. False when that fails.
[[nodiscard]] bool EnsureFolderExists(std::string& folder);
// EnsureFolderExists, and a file can be made in the folder. False when either fails.
[[nodiscard]] bool EnsureWritableFolder(std::string& folder);
// The program's own Base64 flavour: its table has no symbol for 63, so the text ends just
// before the first group position whose value is 63. Movie names inside template outputs and
// their upload archives are made with it; both must keep naming the same file.
std::string Base64Encode(std::string_view bytes);
