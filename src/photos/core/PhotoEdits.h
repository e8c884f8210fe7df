#pragma once
#include "platform/imaging/ImageObj.h"

#include <string>

// Changes the storyboard makes to one photo record. Each marks the project modified when it
// changes the record (the photo list is the project's).

// Quarter turns: clockwise adds 90 (270 becomes 0), counterclockwise takes 90 off (0 becomes
// 270). The record is flagged for redrawing.
void RotatePhotoClockwise(_PHOTO_LIST_NODE& photo);
void RotatePhotoCounterclockwise(_PHOTO_LIST_NODE& photo);

// Effect and durations as the transition page gives them; an effect outside 0..67 is refused
// (false, nothing changes).
bool SetPhotoTransition(_PHOTO_LIST_NODE& photo, int effect, int transitionSeconds, int showSeconds);
// The effect alone (menu and drop), refused like the above.
bool SetPhotoEffect(_PHOTO_LIST_NODE& photo, int effect);

// Title, description and link, each cut to its limit on a character boundary.
void SetPhotoTitle(_PHOTO_LIST_NODE& photo, const std::string& title);
void SetPhotoDescription(_PHOTO_LIST_NODE& photo, const std::string& description);
void SetPhotoLink(_PHOTO_LIST_NODE& photo, const std::string& link);
// Crop, turn, brightness and contrast from the photo editor.
void SetPhotoEditData(_PHOTO_LIST_NODE& photo, const PhotoEditData& edit);
