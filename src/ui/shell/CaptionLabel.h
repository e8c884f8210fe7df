#pragma once
#include <wx/window.h>

#include <functional>
#include <string>

// The status line at the bottom of the main window: shadowed text over the window's own skin.
class CCaptionLabel : public wxWindow {
public:
    // paintBackground draws the parent's background into the label's dc, shifted by the label's
    // position, so the label looks transparent.
    CCaptionLabel(wxWindow* parent, int id, std::function<void(wxDC&, const wxPoint&)> paintBackground);

    void SetText(const std::string& text);
    const std::string& GetText() const { return m_text; }

private:
    void OnPaint(wxPaintEvent& event);

    std::string m_text;
    std::function<void(wxDC&, const wxPoint&)> m_paintBackground;
};
