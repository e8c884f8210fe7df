#pragma once
#include <cstdint>
#include <string>

// What the HTML page of a basic movie shows.
struct BasicMoviePageValues {
    std::string title;   // the album title, UTF-8
    std::string swfName; // the movie's file name beside the page
    int width = 0;
    int height = 0;
    std::uint32_t pageColour = 0xFFFFFF; // 0xRRGGBB
};

// The page (language strings 108, 157 and 158) with the title and names escaped for HTML, the
// player's loader in its head (the player's files go beside it: CopyPlayerFiles) and CR LF line
// ends. The placeholders are filled in one pass, so no user text is read as one.
std::string MakeBasicMoviePage(const BasicMoviePageValues& values);
