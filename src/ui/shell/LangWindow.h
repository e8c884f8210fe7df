#pragma once
#include <vector>
#include <string>

class CPaintablePicture;
class wxBitmap;
class wxImage;
class wxMenu;
class wxMenuBar;
class wxWindow;

// The window half of localisation: pages and menus take their texts from the current language
// file, keyed by their historic numeric ids; bitmaps may be replaced by files it names.

// Every descendant of dialog whose id has a text in section "DIALOG_IDD_<dialogId>" takes it;
// then "title" becomes the caption of a top-level window.
void TranslateDialog(wxWindow* dialog, int dialogId);
// Top-level pop-ups take "item_<position+1>" of section "MENU", command items their id's text.
void TranslateMenu(wxMenuBar* menuBar);
void TranslateMenu(wxMenu* menu);
// Section "BITMAP" may name a file (relative to the data folder) that replaces bitmap id;
// otherwise, or when that file does not load, the shipped bitmap of that id is used.
bool LoadLangBitmap(wxBitmap& bitmap, int bitmapId);
// The picture LoadLangBitmap would make the bitmap of (not OK when none loads). Any thread may
// call it once the image handlers are set up.
wxImage LoadLangImage(int bitmapId);
// Starts decoding these bitmaps on a worker thread, in order; the next LoadLangImage or
// LoadLangBitmap of each takes its picture from there (waiting for it if need be) instead of
// decoding it again. For the pictures the first window shows; DropPrefetchedPictures drops the
// ones nobody took.
void PrefetchLangImages(std::vector<int> bitmapIds);
// A skin (a bitmap that is only painted, with DrawSkinNineParts), as LoadLangImage finds it, kept
// ready for painting; not OK when none loads.
CPaintablePicture LoadLangSkin(int bitmapId);
// As PrefetchLangImages, for LoadLangSkin: the worker also makes each picture ready for painting.
void PrefetchLangSkins(std::vector<int> bitmapIds);
// The shipped bitmap of a resource id (UI/bitmaps/<id>.png under the data folder).
wxBitmap LoadResourceBitmap(int bitmapId);
std::string GetResourceBitmapPath(int bitmapId);

// Sends WM_LANGUAGE_CHANGED to every descendant of window, deepest level included.
void BroadcastLanguageChanged(wxWindow* window);
