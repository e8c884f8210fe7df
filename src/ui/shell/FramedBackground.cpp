/*
 * Loads a frame bitmap once and binds handlers that fill the window with its current background
 * colour and draw the frame over it at the current size.
 */
#include "ui/shell/FramedBackground.h"

#include "ui/shell/LangWindow.h"
#include "ui/shell/SkinPainter.h"

#include <wx/bitmap.h>
#include <wx/dcbuffer.h>
#include <wx/window.h>

void UseFramedBackground(wxWindow* window, int bitmapId)
{
    wxBitmap frame;
    LoadLangBitmap(frame, bitmapId);
    window->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The handler keeps its own wxBitmap, so the picture outlives this call.
    window->Bind(wxEVT_PAINT, [window, frame](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(window);
        dc.SetBackground(wxBrush(window->GetBackgroundColour()));
        dc.Clear();
        const wxSize size = window->GetClientSize();
        DrawSkinNineParts(dc, frame, size.x, size.y, 200, 100, false);
    });
    // The stretched edges follow the size.
    window->Bind(wxEVT_SIZE, [window](wxSizeEvent& event) {
        window->Refresh(false);
        event.Skip();
    });
}
