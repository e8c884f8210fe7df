#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Result of compiling one ActionScript text. On success `bytes` is the body of a DoAction tag:
// action records ending with ActionEnd (0x00). On failure `error` says what is wrong and
// `line`/`column` (1-based) point at it; `bytes` is empty.
struct ActionCompileResult
{
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string error;
    int line = 0;
    int column = 0;
};

// Compiles ActionScript 1 (UTF-8 text) to AVM1 actions for the given SWF version (6 or later;
// 7 and later get DefineFunction2).
// Never throws; bad programs give an error with its position.
ActionCompileResult CompileActionScript(std::string_view source, int swfVersion = 6);
