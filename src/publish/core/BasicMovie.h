#pragma once
#include "publish/core/BasicMovieText.h"
#include "swf/writer/SWFMovie.h"

#include <cstdint>
#include <memory>
#include <string>

class CAppData;
class SWFPrebuiltClip;

// Root depths of a basic movie. The loading screen, the theme's control clip and the
// decoration sit at fixed depths, and the control clip draws the show on the player's depths
// while it plays; the movie's automatic depths take none of them.
inline constexpr std::uint16_t kBasicControlDepth = 220;
inline constexpr std::uint16_t kBasicLoadingDepth = 5010;
inline constexpr std::uint16_t kBasicDecorationDepth = 5090;
inline constexpr std::uint16_t kBasicPlayerFirstDepth = 4000;
inline constexpr std::uint16_t kBasicPlayerLastDepth = 4099;

// A basic-theme movie between its set-up and its save: the first three frames are written by
// SetUpBasicMovie, the publish thread adds the rest. The movie owns everything added to it, so
// dropping this object releases the whole build.
struct CBasicMovie {
    SWFMovie movie{6};
    int width = 0;
    int height = 0;
    int frameRate = 25; // after the fallback to 25
};

// Where the shipped clip of a number lives: <data>/theme/clips/<number>.swf.
std::string GetFrameClipPath(int number);
// The shipped clip of a number as a movie-clip definition; null with a message naming the
// missing or damaged file.
std::shared_ptr<SWFPrebuiltClip> LoadFrameClip(int number, std::string& error);

// The values of the movie's player and album variables as the project holds them.
PlayerOptions BasicPlayerOptions(CAppData& data);
AlbumMovieValues BasicAlbumValues(CAppData& data);

// Frame 1 (loading screen at depth 5010 and the keyboard clip), frame 2 (empty) and the start
// of frame 3 (player and album variables, the theme's control clip "ctrl_mc" at depth 220).
// Null with a message when a clip is missing or the texts do not compile.
std::unique_ptr<CBasicMovie> SetUpBasicMovie(CAppData& data, std::string& error);

// Compiles one ActionScript text into the open frame; false with the compiler's message.
bool AddMovieAction(SWFTimeline& timeline, const std::string& text, std::string& error);
