#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/imaging/PictureDecoding.h"
#include "platform/wx/PaintablePicture.h"

#include <wx/image.h>

// Pictures the first window shows, decoded on a worker thread while the rest of the program
// starts. The first use of each takes its picture from here (waiting for it if need be) instead
// of decoding it again. Decoding reads files only, so the worker touches no window.

// What the worker made of one picture: its pixels, or (for a skin, which is only painted) the
// picture ready for painting. No wxImage crosses the threads: wxWidgets counts an image's
// references without atomics, so the worker's image is gone before the GUI thread makes its own.
struct PrefetchedPicture {
    DecodedPixels pixels;
    // The colour that stands for transparent pixels, when the image has one.
    std::optional<std::array<unsigned char, 3>> mask;
    CPaintablePicture paintable;
};

// The content of image as plain data, for handing over; an image that is not OK gives none.
PrefetchedPicture PictureOfImage(const wxImage& image);
// An image of its own made from what PictureOfImage took (not OK when that was none).
wxImage ImageOfPicture(const PrefetchedPicture& picture);

// Starts decoding the picture of each key with decode, in order, on one worker thread. Without a
// thread to spare nothing is stored and every use decodes for itself.
void PrefetchPictures(std::vector<std::string> keys, std::function<PrefetchedPicture(const std::string&)> decode);
// The picture prefetched under key, taken out of the store; nothing when none was.
std::optional<PrefetchedPicture> TakePrefetchedPicture(const std::string& key);
// Waits for the workers and drops the pictures nobody took; before the image handlers go.
void DropPrefetchedPictures();
