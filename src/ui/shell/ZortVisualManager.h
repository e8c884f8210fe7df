#pragma once
#include <wx/colour.h>

class wxDC;
class wxWindow;

// The program's look: fixed bluish colours instead of the desktop theme's, shared by the shell's
// windows and by the theme property editor (which gets a flat frame in the tab-edge colour).
class CZortVisualManager {
public:
    static CZortVisualManager& Get();

    // Recomputes the palette. On a display of 8 bits or fewer, or in plain-colour mode, the
    // tones come from the system colours instead of the fixed inputs.
    void OnUpdateSystemColors(int bitsPerPixel, bool plainColorMode);
    void OnUpdateButtonColors(int bitsPerPixel, bool themed, bool plainColorMode);

    // The three background tones mixed from the fixed base colour.
    wxColour GetBarFace() const { return m_barFace; }
    wxColour GetBarLight() const { return m_barLight; }
    wxColour GetBarLightest() const { return m_barLightest; }

    wxColour GetButtonFace() const { return m_buttonFace; }
    wxColour GetButtonShadow() const { return m_buttonShadow; }
    wxColour GetButtonHighlight() const { return m_buttonHighlight; }
    wxColour GetButtonDarkShadow() const { return m_buttonDarkShadow; }
    wxColour GetButtonLight() const { return m_buttonLight; }

    // The dark edge of tab windows and the frame of the property lists.
    static wxColour GetTabEdgeColor() { return wxColour(184, 207, 237); }

    // A flat one-pixel frame along the window's whole rectangle; property lists call it from
    // their paint handler.
    void DrawFlatBorder(wxDC& dc, wxWindow* window) const;

    // The kit's colour mixing: moves base towards other by weight (above 1 overshoots), clamped.
    static wxColour Mix(const wxColour& base, const wxColour& other, double weight);
    // Scales each component by percent, clamped to 255.
    static wxColour Scale(const wxColour& colour, int percent);

private:
    CZortVisualManager();

    wxColour m_barFace, m_barLight, m_barLightest;
    wxColour m_buttonFace, m_buttonShadow, m_buttonHighlight, m_buttonDarkShadow, m_buttonLight;
};
