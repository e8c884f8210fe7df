#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Rules of the Theme step that need no window: music file checks, list texts, the preview's
// movie fitting and the value forms of the property editor.

// Why a music file may not join the list.
enum class MusicFileCheck { Ok, Missing, TooSmall, TooShort };
// A WAV file must be larger than 307200 bytes, any other file larger than 30720, and the music
// must last longer than 5 seconds. durationSeconds receives the length when it was read.
MusicFileCheck CheckMusicFile(const std::string& path, int& durationSeconds);
// "mm:ss", or "hh:mm:ss" from one hour on.
std::string FormatMusicLength(int seconds);
// The folder of a path with its trailing '/'; empty for a bare name.
std::string MusicFolderOf(const std::string& path);
// Whether two music lists name the same files in the same order.
bool IsSameMusicList(const std::vector<std::string>& a, const std::vector<std::string>& b);

struct PreviewRect {
    int x = 0, y = 0, width = 0, height = 0;
};
// The movie's place in the preview frame: a web album fills the frame; a movie larger than the
// frame is scaled down keeping its proportions; the result is centred and clipped to the frame.
PreviewRect FitPreviewMovie(const PreviewRect& frame, int movieWidth, int movieHeight, bool webAlbum);

// The duration combo index of a number of seconds (list of 1..count seconds), -1 outside.
int DurationToComboIndex(int seconds, int count);

// A background value is either an image file or a colour. When it names no existing file it is
// a colour read from its leading hexadecimal digits and written back with six digits.
struct BackgroundValue {
    bool imageMode = false;
    std::uint32_t colour = 0;
    std::string text; // the value as the property keeps it
};
BackgroundValue ParseBackgroundValue(const std::string& value);
// Leading hexadecimal digits (after an optional 0x or '#'), 0 when there are none.
std::uint32_t ParseHexColour(const std::string& text);
std::string FormatHex6(std::uint32_t colour);
std::string FormatHex8(std::uint32_t colour);
// Colours are shown to the user as "#RRGGBB", red first; the template keeps them with red in the
// low byte. ParseHtmlColour takes exactly that form (either case) and gives false for any other.
std::string FormatHtmlColour(std::uint32_t colour);
bool ParseHtmlColour(const std::string& text, std::uint32_t& colour);

// A file value that holds no ':' and no "//" (and does not start at the root) is relative to
// the item's base folder; the editor stores a file inside that folder as its bare name.
bool IsRelativeFileValue(const std::string& value);
std::string MakeRelativeFileValue(const std::string& absolutePath, const std::string& baseFolder);

// The ascending range of a slider or spin property whose bounds may be given the wrong way round.
void OrderRange(int& low, int& high);

// A password value as the editor shows it: one '*' per character.
std::string MaskPassword(const std::string& value);
