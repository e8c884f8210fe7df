#pragma once
#include "platform/core/Messages.h"

// Messages of the Theme step pages.
constexpr unsigned WM_THEME_STEP_SHOW = WM_USER + 9428;          // wParam: shown
constexpr unsigned WM_THEME_AUTO_PREVIEW = WM_USER + 9430;       // to the template step
constexpr unsigned WM_THEME_MUSIC_CD_TRACK = WM_USER + 932;      // basic music pane
constexpr unsigned WM_THEME_NEW_MUSIC_CD_TRACK = WM_USER + 9429; // template music panel
// Button strips of the container, the preview bar, the preset panel, the property panel and
// the music bar; wParam is the button's command id.
constexpr unsigned WM_THEME_CONTAINER_STRIP = WM_USER + 6076;
constexpr unsigned WM_THEME_PREVIEW_STRIP = WM_USER + 7928;
constexpr unsigned WM_THEME_PRESET_STRIP = WM_USER + 7938;
constexpr unsigned WM_THEME_PROPERTY_STRIP = WM_USER + 7948;
constexpr unsigned WM_THEME_MUSIC_STRIP = WM_USER + 7958;
