#pragma once
#include "platform/imaging/ImageObj.h"

#include <vector>

// Reordering and inserting photos of the project's photo list, as the storyboard does it. Indexes
// are 0-based positions in the list; results are the positions the photos have afterwards. A
// changed order or an insertion marks the project modified.

// Moves the photos at the given positions (any order; duplicates and positions outside the list
// are ignored) in front of the photo now at target, keeping their order, or to the end when
// target is -1 or past the end. Dropping the group onto one of its own photos changes nothing.
// Returns the new positions of the moved photos, ascending; empty when nothing moved.
std::vector<int> MovePhotos(CImageObj& photos, std::vector<int> selected, int target);

// Inserts new photos in front of the photo at target, in order, or appends them when target is
// -1 or past the end. Returns the position of the first inserted photo (-1 when none were given).
int InsertPhotos(CImageObj& photos, std::vector<PhotoNodePtr> nodes, int target);

// The records of the list in show order (still owned by the list).
std::vector<_PHOTO_LIST_NODE*> PhotoRecords(CImageObj& photos);
