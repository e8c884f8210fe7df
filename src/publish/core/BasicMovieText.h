#pragma once
#include <string>

// The ActionScript texts that a basic-theme movie carries in its third frame. User texts are
// escaped with EscapeActionScriptString, so no title, description or link can break the code.

struct PlayerOptions {
    int haveMusic = 0;
    int autoPlay = 1;
    int autoRepeat = 1;
    int showButton = 1;
    int enableUrl = 1;
    int continuePlay = 0;
};

struct AlbumMovieValues {
    int totalImages = 0;
    int width = 0;
    int height = 0;
    int thumbnailWidth = 120;
    int thumbnailHeight = 90;
    int frameRate = 25; // 0 or less becomes 25
    int showTitle = 1;
    std::string title;
    int urlTarget = 0;
};

// "stop();" and the player options, each normalised to 0 or 1.
std::string MakePlayerVariables(const PlayerOptions& options);
// The album's size, rate, title and link target.
std::string MakeAlbumVariables(const AlbumMovieValues& values);
// One text variable of photo n ("_global.title", "_global.desc", "_global.url"): empty when the
// text is empty. Descriptions have CR LF made LF first.
std::string MakePhotoTextVariable(const std::string& name, int n, const std::string& text);
// One number variable of photo n ("_global.trans_id", "_global.trans", "_global.show").
std::string MakePhotoNumberVariable(const std::string& name, int n, int value);
// The photo's file inside the movie's images folder.
std::string MakePhotoFileVariable(int n, const std::string& imagesFolderName = "images");
// The frame rate a movie is built with.
int MovieFrameRate(int rate);
