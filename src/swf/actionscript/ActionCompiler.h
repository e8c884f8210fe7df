#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Result of compiling one ActionScript text. On success `bytes` is the body of a DoAction tag:
// action records ending with ActionEnd (0x00). On failure `error` says what is wrong and
// `line`/`column` (1-based) point at it; `bytes` is empty.
struct ActionCompileResult {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string error;
    int line = 0;
    int column = 0;
};

// Compiles ActionScript 1 (UTF-8 text) to AVM1 actions for the given SWF version (6 or later;
// 7 and later get DefineFunction2). Never throws; bad programs give an error with its position.
//
// The language is ECMAScript 3 without regular expressions, try/catch, labels and `in` as an
// operator; lines may end without semicolons; function declarations are defined before the rest
// of their body runs. Strings keep raw line ends and UTF-8. These global functions compile to
// player actions: trace, stop, play, nextFrame, prevFrame, gotoAndPlay, gotoAndStop, getURL,
// loadMovie(Num), loadVariables(Num), unloadMovie(Num), fscommand, getTimer, random, int, chr,
// ord, mbchr, mbord, length, mblength, substring, mbsubstring, eval, set, targetPath,
// getProperty, setProperty, duplicateMovieClip, removeMovieClip, startDrag, stopDrag,
// stopAllSounds, toggleHighQuality; tellTarget (target) { ... } is a statement. Everything else
// (MovieClip, XML, Sound, TextField, Math, Array, String, Date ...) is an ordinary call.
ActionCompileResult CompileActionScript(std::string_view source, int swfVersion = 6);
