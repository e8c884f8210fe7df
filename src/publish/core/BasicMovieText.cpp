/*
 * Turns player options, album values and the values of single photos into lines of ActionScript
 * source, ended by CR LF, for a caller to compile into the movie. The functions share no state and
 * can be called in any order. Free text passes through EscapeActionScriptString before it is put
 * between quotes; names and numbers are written as given.
 */
#include "publish/core/BasicMovieText.h"

#include "app/core/Localisation.h"
#include "publish/core/ActionScriptText.h"

namespace {

int Flag(int value)
{
    return value ? 1 : 0;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

int MovieFrameRate(int rate)
{
    return rate <= 0 ? 25 : rate;
}

std::string MakePlayerVariables(const PlayerOptions& options)
{
    return "stop();\r\n_global.showboolean=0;\r\n" +
           FormatText(
               "_global.havemusic=%d;\r\n\t\t\t\t\t\t\t\t_global.autoplay=%d;\r\n\t\t\t\t\t\t\t\t_global.autorepeat=%d;"
               "\r\n\t\t\t\t\t\t\t\t_global.showbutton=%d;\r\n\t\t\t\t\t\t\t\t_global.enableurl=%d;\r\n\t\t\t\t\t\t\t\t"
               "_global.continueplay=%d;\r\n",
               Flag(options.haveMusic), Flag(options.autoPlay), Flag(options.autoRepeat), Flag(options.showButton),
               Flag(options.enableUrl), Flag(options.continuePlay));
}

std::string MakeAlbumVariables(const AlbumMovieValues& values)
{
    return FormatText("_global.total_images=%d;\r\n_global.flash_width=%d;\r\n_global.flash_height=%d;\r\n"
                      "_global.thumnail_width=%d;\r\n_global.thumnail_height=%d;\r\n_global.frame_rate=%d;\r\n"
                      "_global.show_title=%d;\r\n_global.album_title=\"%s\";\r\n_global.url_target=%d;\r\n",
                      values.totalImages, values.width, values.height, values.thumbnailWidth, values.thumbnailHeight,
                      MovieFrameRate(values.frameRate), values.showTitle,
                      EscapeActionScriptString(values.title).c_str(), values.urlTarget);
}

std::string MakePhotoTextVariable(const std::string& name, int n, const std::string& text)
{
    // No assignment at all is written for an empty text, so callers must be ready for an empty
    // result.
    if (text.empty())
        return std::string();
    const std::string value = name == "_global.desc" ? Replace(text, "\r\n", "\n") : text;
    return FormatText("%s_%d = \"%s\";\r\n", name.c_str(), n, EscapeActionScriptString(value).c_str());
}

std::string MakePhotoNumberVariable(const std::string& name, int n, int value)
{
    return FormatText("%s_%d = %d;\r\n", name.c_str(), n, value);
}

std::string MakePhotoFileVariable(int n, const std::string& imagesFolderName)
{
    // The text receives two backslashes, which an ActionScript string reads as one: photo 3 in
    // images becomes images\3.jpg.
    const std::string file = FormatText("%s\\\\%d.jpg", EscapeActionScriptString(imagesFolderName).c_str(), n);
    return FormatText("%s_%d = \"%s\";\r\n", "_global.file", n, file.c_str());
}
