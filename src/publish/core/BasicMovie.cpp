/*
 * Builds the opening of a basic-theme Flash movie from the project's data. SetUpBasicMovie checks
 * the photo count, reserves the fixed depths, loads the shipped clips and writes the first frames,
 * leaving the third open for its caller to continue. The other functions supply its parts: clips
 * from the data folder, compiled ActionScript, and the player and album values. Failures travel up
 * as a null or false result with a message in error.
 */
#include "publish/core/BasicMovie.h"

#include "app/core/AppData.h"
#include "platform/core/SpecialFolders.h"
#include "publish/core/BasicMovieText.h"
#include "swf/writer/SWFAction.h"
#include "swf/writer/SWFInput.h"
#include "swf/writer/SWFPrebuiltClip.h"
#include "theme/step/BasicThemeTables.h"

namespace {

constexpr int kLoadingClip = 165;
constexpr int kKeyboardClip = 239;
// SWF frame counts and depths are 16-bit. The movie has four frames besides the photos'. Of the
// automatic depths 1..65534, the fixed and the player's depths stay free, and the loading
// screen, keyboard clip, control clip, decoration, thumbnail strip and music clip take six.
constexpr int kMaxPhotosByFrames = 65535 - 4;
constexpr int kMaxPhotosByDepths = 65534 - 3 - (kBasicPlayerLastDepth - kBasicPlayerFirstDepth + 1) - 6;
// The depths are the tighter limit: 65534 - 3 - 100 - 6 = 65425 photos, against 65531 by frames.
constexpr int kMaxPhotos = kMaxPhotosByFrames < kMaxPhotosByDepths ? kMaxPhotosByFrames : kMaxPhotosByDepths;

} // namespace

std::string GetFrameClipPath(int number)
{
    return GetDataFolder() + "theme/clips/" + std::to_string(number) + ".swf";
}

std::shared_ptr<SWFPrebuiltClip> LoadFrameClip(int number, std::string& error)
{
    const std::string path = GetFrameClipPath(number);
    SWFInput input;
    std::string why;
    if (!SWFInput::FromFile(path, input, why)) {
        error = "The theme clip \"" + path + "\" is missing or cannot be read.";
        return nullptr;
    }
    std::shared_ptr<SWFPrebuiltClip> clip = SWFPrebuiltClip::FromInput(input, why);
    if (!clip)
        error = "The theme clip \"" + path + "\" is damaged: " + why;
    return clip;
}

bool AddMovieAction(SWFTimeline& timeline, const std::string& text, std::string& error)
{
    // On a compile error the timeline is left untouched; the action is added only once it is
    // complete.
    SWFAction action;
    if (!SWFAction::Compile(text, action, error))
        return false;
    timeline.Add(action);
    return true;
}

PlayerOptions BasicPlayerOptions(CAppData& data)
{
    PlayerOptions player;
    player.haveMusic = data.GetMusicList()->empty() ? 0 : 1;
    player.autoPlay = data.GetAutoPlay();
    player.autoRepeat = data.GetAutoRepeat();
    player.showButton = data.GetShowControlButton();
    player.enableUrl = data.GetEnableUrl();
    player.continuePlay = data.GetContinuePlaying();
    return player;
}

AlbumMovieValues BasicAlbumValues(CAppData& data)
{
    AlbumMovieValues album;
    album.totalImages = data.GetPhotoCount();
    data.GetMovieSize(album.width, album.height);
    data.GetThumbnailSize(album.thumbnailWidth, album.thumbnailHeight);
    // Goes through MovieFrameRate just as SetUpBasicMovie does, so the script's frame rate matches
    // the movie's own.
    album.frameRate = MovieFrameRate(data.GetFrameRate());
    album.showTitle = data.GetUseTitle();
    album.title = data.GetTitle();
    album.urlTarget = data.GetDefaultUrlTarget();
    return album;
}

std::unique_ptr<CBasicMovie> SetUpBasicMovie(CAppData& data, std::string& error)
{
    // Every photo takes a frame of its own, and two more close the movie.
    if (data.GetPhotoCount() > kMaxPhotos) {
        error = "A Flash movie can hold at most " + std::to_string(kMaxPhotos) + " photos; this slideshow has " +
                std::to_string(data.GetPhotoCount()) + ".";
        return nullptr;
    }
    auto built = std::make_unique<CBasicMovie>();
    data.GetMovieSize(built->width, built->height);
    built->frameRate = MovieFrameRate(data.GetFrameRate());
    SWFMovie& movie = built->movie;
    // Reserved before anything is added, because items without a SetDepth, such as the keyboard
    // clip, take automatic depths that must not land on these.
    for (std::uint16_t depth : {kBasicControlDepth, kBasicLoadingDepth, kBasicDecorationDepth})
        movie.ReserveDepths(depth, depth);
    movie.ReserveDepths(kBasicPlayerFirstDepth, kBasicPlayerLastDepth);
    movie.SetDimension(built->width, built->height);
    const std::uint32_t colour = data.GetBackgroundColor(); // COLORREF 0x00BBGGRR
    // Red is the low byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    movie.SetBackground(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    movie.SetRate(built->frameRate);

    // Each clip is loaded only if the one before it was, so error keeps the first failure's
    // message and testing control alone covers all three.
    std::shared_ptr<SWFPrebuiltClip> loading = LoadFrameClip(kLoadingClip, error);
    std::shared_ptr<SWFPrebuiltClip> keyboard = loading ? LoadFrameClip(kKeyboardClip, error) : nullptr;
    std::shared_ptr<SWFPrebuiltClip> control =
        keyboard ? LoadFrameClip(BasicThemeRow(data.GetThemeId()).frameClip, error) : nullptr;
    if (!control)
        return nullptr;

    SWFDisplayItem item = movie.Add(loading);
    item.MoveTo(0, 0);
    item.SetDepth(kBasicLoadingDepth);
    movie.Add(keyboard).MoveTo(0, 0);
    // The first call closes frame 1, the second leaves frame 2 empty and opens frame 3.
    movie.NextFrame();
    movie.NextFrame();

    // The second text is not compiled when the first fails. Returning null here drops built and
    // with it the half-made movie.
    if (!AddMovieAction(movie, MakePlayerVariables(BasicPlayerOptions(data)), error) ||
        !AddMovieAction(movie, MakeAlbumVariables(BasicAlbumValues(data)), error))
        return nullptr;

    item = movie.Add(control);
    item.MoveTo(0, 0);
    item.SetDepth(kBasicControlDepth);
    // The instance name is how ActionScript addresses the clip, so scripts that use "ctrl_mc"
    // depend on it. No NextFrame follows: frame 3 stays open.
    item.SetName("ctrl_mc");
    return built;
}
