#pragma once
#include <string>

class wxWindow;

// What the Flash player control asks of its web view, from a module loaded at run time. The
// module exports one C function, named by kFlashViewEntry, that returns this table; the control
// and the module are built together, so the version only catches a stale module file.
struct FlashViewApi {
    int version;
    // Maps a request of the scheme (its whole URI and its path) to a file, "" for none; set
    // before the first view is made, called on the GUI thread.
    void (*setResolver)(std::string (*resolve)(const std::string& uri, const std::string& path));
    // Whether a file that is missing is still being written, so that its request waits for it
    // instead of failing (a preview's pictures that render while the movie plays).
    void (*setPendingCheck)(bool (*pending)(const std::string& file));
    // A new web view (a wxWebView) as a child of parent at (0, 0), or null.
    wxWindow* (*makeView)(wxWindow* parent, int width, int height);
    void (*loadUrl)(wxWindow* view, const std::string& url);
    // Runs script in the view's page; its result, as text, in result. False on a script error.
    bool (*runScript)(wxWindow* view, const std::string& script, std::string* result);
    bool (*isBusy)(wxWindow* view);
};

inline constexpr int kFlashViewApiVersion = 2;
// The program's URI scheme: "viflash://view<key>/<path>" names a file of control <key>.
inline constexpr const char* kFlashViewScheme = "viflash";
inline constexpr const char* kFlashViewEntry = "vi_flash_view_api";
// The module's file name; it lies beside the program.
inline constexpr const char* kFlashViewModule = "libui_flash_view.so";
