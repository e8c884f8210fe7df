/*
 * Turns the text typed for a soundtrack into an ".mp3" file name and the slash-separated path that
 * goes into the movie's parameters.
 */
#include "theme/model/ThemeTemplateItemMusicPath.h"

#include "theme/model/TemplatePaths.h"

CThemeTemplateItemMusicPath::CThemeTemplateItemMusicPath() = default;

std::string CThemeTemplateItemMusicPath::GetMusicFileName() const
{
    std::string name = GetValueText();
    SanitizeFileName(name, '-');
    name = ToLowerAscii(name);
    // The last dot decides, so "My.Song.WAV" ends as "my.song.mp3"; a name with nothing before its
    // dot falls to the default below.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    if (name.empty())
        name = "background";
    return name + ".mp3";
}

std::string CThemeTemplateItemMusicPath::GetMusicOutputPath(const std::string& resourcePrefix) const
{
    // Outputs are read by a movie and by browsers, which both want '/'.
    std::string prefix = ToSlashes(resourcePrefix);
    // One leading slash goes, so "/res" gives "res/background.mp3"; an empty prefix gives the bare
    // file name.
    if (!prefix.empty() && prefix.front() == '/')
        prefix.erase(0, 1);
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    return prefix + GetMusicFileName();
}

bool CThemeTemplateItemMusicPath::MakeFlashText(std::string& text, const FlashWriteContext& context)
{
    const std::vector<std::string>& music = context.musicList;
    // Without a music file on disk the text is empty, yet still counts as made.
    text = !music.empty() && IsRegularFile(music.front()) ? GetMusicOutputPath(context.resourcePrefix) : std::string();
    return true;
}
