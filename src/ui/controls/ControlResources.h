#pragma once
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/cursor.h>

// Where the shared controls take their bitmaps and texts from: the language file first, then the
// program's own resources (bitmaps as UI/bitmaps/<id>.png or UI/controls/<id>.png in the data
// folder). An id that neither knows gives an invalid bitmap or an empty text.
wxBitmap LoadControlBitmap(unsigned id);
// Starts decoding these bitmaps on a worker thread (see PicturePrefetch.h): for the ones the first
// window shows.
void PrefetchControlBitmaps(const std::vector<unsigned>& ids);
std::string LoadControlString(unsigned id);
std::string TranslateControlWord(const std::string& english);
// The cursor shown while dragging photos or transitions over a place that takes them (cursor
// 205, hot spot at its tip); the hand when the bitmap is missing.
const wxCursor& GetDropCursor();

// UTF-8 text to and from the toolkit's strings.
wxString ToWx(const std::string& text);
std::string FromWx(const wxString& text);
