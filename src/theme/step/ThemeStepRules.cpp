/*
 * Stateless helpers that check music files, format lists, place the preview movie and convert
 * property values to and from text. Two colour layouts meet here: the plain hexadecimal functions
 * keep the digits' order, while the HTML pair swaps red and blue, so the two families must not be
 * mixed for one value. ParseBackgroundValue and ParseHtmlColour both build on the lenient
 * ParseHexColour, the latter after a strict check of its own.
 */
#include "theme/step/ThemeStepRules.h"

#include "media/audio/AudioDecoderModule.h"
#include "theme/model/TemplatePaths.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

// Checks run from cheap to costly, and the audio duration is read last. durationSeconds is left
// untouched for Missing and TooSmall, but is set for TooShort.
MusicFileCheck CheckMusicFile(const std::string& path, int& durationSeconds)
{
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return MusicFileCheck::Missing;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return MusicFileCheck::Missing;
    // The extension alone, in either case, selects the WAV limit; the content is not looked at.
    const bool wav = ToLowerAscii(std::filesystem::path(path).extension().string()) == ".wav";
    if (size <= (wav ? 307200u : 30720u))
        return MusicFileCheck::TooSmall;
    durationSeconds = GetAudioFileDuration(path.c_str());
    if (durationSeconds <= 5)
        return MusicFileCheck::TooShort;
    return MusicFileCheck::Ok;
}

std::string FormatMusicLength(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    char text[32];
    // 3725 seconds gives "01:02:05", while 125 gives "02:05".
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string MusicFolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsSameMusicList(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // File names on this system are case-sensitive, so two spellings are two files.
    return a == b;
}

// For a 320x240 frame at the origin and a 640x360 movie, fitting the height would need a width of
// 426, which is too wide. The width therefore becomes 320 and the height 360 * 320 / 640 = 180,
// placed at y = 30.
PreviewRect FitPreviewMovie(const PreviewRect& frame, int movieWidth, int movieHeight, bool webAlbum)
{
    int width = webAlbum ? frame.width : movieWidth;
    int height = webAlbum ? frame.height : movieHeight;
    // A movie without a usable size takes the whole frame. This also keeps a zero height out of
    // the division below, since a size equal to the frame's skips the scaling.
    if (width <= 0 || height <= 0) {
        width = frame.width;
        height = frame.height;
    }
    if (width > frame.width || height > frame.height) {
        // The product is computed in 64 bits because two large int sizes could overflow.
        const long long scaledWidth = static_cast<long long>(width) * frame.height / height;
        if (scaledWidth > frame.width) {
            height = static_cast<int>(static_cast<long long>(height) * frame.width / width);
            width = frame.width;
        } else {
            width = static_cast<int>(scaledWidth);
            height = frame.height;
        }
    }
    PreviewRect fitted;
    fitted.width = std::max(0, std::min(width, frame.width));
    fitted.height = std::max(0, std::min(height, frame.height));
    fitted.x = frame.x + (frame.width - fitted.width) / 2;
    fitted.y = frame.y + (frame.height - fitted.height) / 2;
    return fitted;
}

int DurationToComboIndex(int seconds, int count)
{
    return seconds >= 1 && seconds <= count ? seconds - 1 : -1;
}

// Stops at the first character that is not a hexadecimal digit: "12fz" gives 0x12f. Beyond eight
// digits the earliest ones are shifted out and the last eight remain.
std::uint32_t ParseHexColour(const std::string& text)
{
    std::size_t i = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        i = 2;
    if (i < text.size() && text[i] == '#')
        ++i;
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::string FormatHex6(std::uint32_t colour)
{
    char text[16];
    // Zeros pad on the left, so 0xFF gives "0000ff".
    std::snprintf(text, sizeof text, "%06x", colour);
    return text;
}

std::string FormatHex8(std::uint32_t colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", colour);
    return text;
}

std::string FormatHtmlColour(std::uint32_t colour)
{
    char text[16];
    // The low byte is printed first: 0x332211 gives "#112233".
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return text;
}

bool ParseHtmlColour(const std::string& text, std::uint32_t& colour)
{
    // The form is checked in full here because ParseHexColour would accept shorter or partly
    // invalid text.
    if (text.size() != 7 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return false;
    const std::uint32_t rgb = ParseHexColour(text);
    // Swaps the outer bytes and keeps green: 0x112233 becomes 0x11 + 0x2200 + 0x330000 = 0x332211,
    // which FormatHtmlColour turns back into the same text. On failure colour is left unchanged.
    colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    return true;
}

BackgroundValue ParseBackgroundValue(const std::string& value)
{
    BackgroundValue result;
    // The file test comes first, so an existing file wins even when its name reads as a colour.
    if (!value.empty() && IsRegularFile(value)) {
        result.imageMode = true;
        result.text = value;
        return result;
    }
    // Text without leading digits, the empty value included, becomes colour 0 and is kept as
    // "000000".
    result.colour = ParseHexColour(value);
    result.text = FormatHex6(result.colour);
    return result;
}

bool IsRelativeFileValue(const std::string& value)
{
    // The ':' test rules out drive letters and URLs, and the doubled backslash rules out network
    // paths; a single backslash is still relative.
    return !value.empty() && value.front() != '/' && value.find(':') == std::string::npos &&
           value.find("\\\\") == std::string::npos && value.find("//") == std::string::npos;
}

std::string MakeRelativeFileValue(const std::string& absolutePath, const std::string& baseFolder)
{
    // An empty base would otherwise turn into "/" and match files in the root.
    if (baseFolder.empty())
        return absolutePath;
    std::string folder = baseFolder;
    if (folder.back() != '/')
        folder += '/';
    const auto slash = absolutePath.rfind('/');
    // The file's whole folder must equal the base, not just begin with it: with base "/a",
    // "/a/c.jpg" becomes "c.jpg" but "/a/b/c.jpg" stays absolute.
    if (slash != std::string::npos && absolutePath.compare(0, slash + 1, folder) == 0)
        return absolutePath.substr(slash + 1);
    return absolutePath;
}

void OrderRange(int& low, int& high)
{
    if (high < low)
        std::swap(low, high);
}

std::string MaskPassword(const std::string& value)
{
    // One star per character, not per byte, so a UTF-8 password shows its real length.
    std::size_t characters = 0;
    for (unsigned char c : value)
        if ((c & 0xC0) != 0x80)
            ++characters;
    return std::string(characters, '*');
}
