#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/wx/PaintablePicture.h"

#include <wx/image.h>

// Pictures the first window shows, decoded on a worker thread while the rest of the program
// starts. The first use of each takes its picture from here (waiting for it if need be) instead
// of decoding it again. Decoding reads files only, so the worker touches no window.

// What the worker made of one picture: its image, or (for a skin, which is only painted) the
// picture ready for painting.
struct PrefetchedPicture {
    wxImage image;
    CPaintablePicture paintable;
};

// Starts decoding the picture of each key with decode, in order, on one worker thread. Without a
// thread to spare nothing is stored and every use decodes for itself.
void PrefetchPictures(std::vector<std::string> keys, std::function<PrefetchedPicture(const std::string&)> decode);
// The picture prefetched under key, taken out of the store; nothing when none was.
std::optional<PrefetchedPicture> TakePrefetchedPicture(const std::string& key);
// Waits for the workers and drops the pictures nobody took; before the image handlers go.
void DropPrefetchedPictures();
