/*
 * Numbers the messages as fixed offsets from WM_USER, which is 1024, so that senders and receivers
 * agree on them. The constants are distinct and listed in rising order, with gaps between the
 * groups.
 */
#pragma once

// Message numbers shared between subsystems. Translation and peers key on these numbers, so they
// keep their historic values.
constexpr unsigned WM_USER = 0x0400;

// Offset 1000 makes this 2024. A new message needs a number no other constant here has, or a
// receiver could not tell the two apart.
constexpr unsigned WM_EDIT_PHOTO = WM_USER + 1000;
constexpr unsigned WM_PUBLISH_PROGRESS = WM_USER + 1003;
constexpr unsigned WM_PUBLISH_STOPPED = WM_USER + 1004;
constexpr unsigned WM_PUBLISH_SAVING = WM_USER + 1005;
constexpr unsigned WM_PUBLISH_DONE = WM_USER + 1006;
constexpr unsigned WM_PROJECT_LOADED = WM_USER + 1007;
constexpr unsigned WM_PUBLISH_MUSIC_STEP = WM_USER + 1009;
constexpr unsigned WM_PUBLISH_IMAGE_STEP = WM_USER + 1010;
constexpr unsigned WM_NEW_VERSION_FOUND = WM_USER + 1014;
constexpr unsigned WM_PUBLISH_THUMBNAIL_PROGRESS = WM_USER + 1022;
constexpr unsigned WM_MP3ENCODE_PROGRESS = WM_USER + 1900;
constexpr unsigned WM_START_BURN = WM_USER + 2000;
constexpr unsigned WM_BURN_FINISHED = WM_USER + 2001;
constexpr unsigned WM_BURN_ERASE_BEGIN = WM_USER + 2002;
constexpr unsigned WM_BURN_ERASE_OK = WM_USER + 2003;
constexpr unsigned WM_BURN_ERASE_FAILED = WM_USER + 2004;
constexpr unsigned WM_UPLOAD_FINISHED = WM_USER + 2101;
constexpr unsigned WM_UPLOAD_REQUESTED = WM_USER + 2102;
constexpr unsigned WM_UPLOAD_ABORTED = WM_USER + 2103;
constexpr unsigned WM_STEP_SELECTED = WM_USER + 2201;
constexpr unsigned WM_TIMELINE_DRAG_OVER = WM_USER + 2203;
constexpr unsigned WM_MAKE_UPLOAD_ZIP = WM_USER + 2205;
constexpr unsigned WM_LANGUAGE_CHANGED = WM_USER + 3800;
// The two ends of a range: offsets 5000 to 5010 are the numbers 6024 to 6034, eleven in all, so a
// new message must stay outside them.
constexpr unsigned WM_BURN_PROGRESS_FIRST = WM_USER + 5000;
constexpr unsigned WM_BURN_PROGRESS_LAST = WM_USER + 5010;
