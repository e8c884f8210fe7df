#pragma once
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <string>

// A shown top-level frame for one test; destroyed with the fixture.
class TestFrame {
public:
    TestFrame(int width = 800, int height = 600);
    ~TestFrame();
    wxFrame* operator->() const { return m_frame; }
    wxFrame* get() const { return m_frame; }

private:
    wxFrame* m_frame;
};

// Runs pending events so that queued messages and size changes arrive.
void PumpEvents();

// Sends a mouse event of this type at a client point straight to the window.
void SendMouse(wxWindow* window, wxEventType type, int x, int y, bool leftDown = false);

// Writes a solid bitmap as <folder>UI/controls/<id>.png; returns false on failure.
bool WriteSolidBitmap(const std::string& dataFolder, unsigned id, int width, int height, const wxColour& colour);

// The colour of one pixel of a bitmap.
wxColour PixelAt(const wxBitmap& bitmap, int x, int y);

// Runs pending events and lets the toolkit lay out and draw the windows on the screen.
void PumpDrawing();

// The window's client area as it shows on the screen (its children included), read back from
// the display; an empty image when the window is not shown.
wxImage CaptureOnScreen(wxWindow* window);

// Pumps events until the pixel of window's client area at (x, y), as shown on the screen, has
// the colour, or the event deadline passes; the colour last seen.
wxColour WaitForScreenPixel(wxWindow* window, int x, int y, const wxColour& colour);

// Points the program's data folder at folder until the object goes away.
class ScopedDataFolder {
public:
    explicit ScopedDataFolder(const std::string& folder);
    ~ScopedDataFolder();
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

private:
    std::string m_previous;
    bool m_hadPrevious;
};
