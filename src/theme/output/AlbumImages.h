#pragma once
#include <cstdint>
#include <string>

struct _PHOTO_LIST_NODE;

// How the album's photos become slides and thumbnails: plain values taken from the template and
// the settings once, so a worker reads nothing that the user may change meanwhile.
struct AlbumImagePlan {
    std::string folder; // the prepared output folder, ending in '/'
    bool slides = true;
    bool thumbs = true;
    int quality = 85;
    int slideWidth = 0, slideHeight = 0, slideScale = 0;
    std::uint32_t slideColor = 0;
    int thumbWidth = 0, thumbHeight = 0, thumbScale = 0;
    std::uint32_t thumbColor = 0;
};

// The names of photo n's pictures (n from 0) inside the output folder.
std::string AlbumSlideName(int n);
std::string AlbumThumbName(int n);

// Renders photo n's slide and thumbnail as the plan says; empty when both are made, else the
// message that says which file could not be made and why.
std::string RenderAlbumImages(const AlbumImagePlan& plan, const _PHOTO_LIST_NODE& photo, int n);
