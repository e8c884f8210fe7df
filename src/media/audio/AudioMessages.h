#pragma once
#include "platform/core/Messages.h"

// Messages of the audio engine beyond the shared ones.
constexpr unsigned WM_MUSICLIST_DECODE_DONE = WM_USER + 1431;
constexpr unsigned WM_PREVIEW_PLAYLIST_DONE = WM_USER + 1479;
constexpr unsigned WM_MP3ENCODE_LIMIT_REACHED = WM_USER + 1901;
constexpr unsigned WM_PCMPLAYER_DONE = WM_USER + 2345;
