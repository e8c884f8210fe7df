#pragma once

#include <string>
#include <vector>

// Builds a basic-theme movie for the browser tests with our SWF writer, frame by frame as a
// published basic movie is laid out: the loading screen (165, depth 5010) and the
// keyboard clip (239) in frame 1, the player and album variables and the theme's clip as ctrl_mc
// (depth 220) in frame 3, then the per-photo variables, the decoration as decoration_mc (5090),
// the thumbnail strip, and one photo clip mc_n per frame, two empty frames at the end.
struct BasicTestPhoto {
    std::string jpeg;      // photo at the photo size
    std::string thumbnail; // thumbnail JPEG (for themes with a strip)
    std::string title;     // ActionScript-escaped texts
    std::string description;
    std::string url;
    std::string rawTitle; // the same texts as the user typed them, for a published movie
    std::string rawDescription;
    std::string rawUrl;
    int transition = 29;
    int transitionSeconds = 1;
    int showSeconds = 3;
};

struct BasicTestMovie {
    std::string clipsFolder; // <data>/theme/clips/
    int frameClip = 157;
    int decorationClip = 0; // 0: none
    double decorationAlpha = 1.0;
    int width = 640;
    int height = 480;
    int rate = 25;
    bool autoplay = true;
    bool autorepeat = true;
    bool showButton = true;
    bool enableUrl = true;
    bool continuePlay = false;
    bool showTitle = true;
    bool thumbnails = false;
    int thumbWidth = 120;
    int thumbHeight = 90;
    int urlTarget = 0;
    std::string albumTitle = "Sample album";
    std::vector<BasicTestPhoto> photos;
    // Holds the root in frame 1 until the test harness listens, so no trace line is lost.
    bool waitForHarness = true;
    // Extra ActionScript run in frame 3 after the variables (test probes).
    std::string probe;
};

// Writes the movie; false with an error text when a clip, photo or action could not be used.
bool AssembleBasicTestMovie(const BasicTestMovie& wanted, const std::string& path, std::string& error);
