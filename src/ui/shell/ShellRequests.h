#pragma once
#include "platform/core/Messages.h"

// Requests the main window sends to the pages of other subsystems (found in the window
// registry) as ViMessageEvent, where the pages once exposed member functions. A page that does
// not handle one simply ignores it.

// Store the page's edits in the project before it is written (theme option, music, theme list).
constexpr unsigned WM_SHELL_COMMIT_PROJECT = WM_USER + 3850;
// The output kind page: show the output mode of the project / take it after a menu choice.
constexpr unsigned WM_SHELL_APPLY_OUTPUT_MODE = WM_USER + 3851;
constexpr unsigned WM_SHELL_SYNC_OUTPUT_MODE = WM_USER + 3852;
// The template property editor: end the edit in progress (the program lost the focus).
constexpr unsigned WM_SHELL_END_EDIT = WM_USER + 3853;

// WM_PROJECT_LOADED and WM_START_BURN are passed on unchanged; menu commands that belong to a
// page (photos, music, album account) reach it as wxEVT_MENU with the command id, and their
// enabled state is asked with wxEVT_UPDATE_UI.
