#pragma once
#include <wx/colour.h>
#include <wx/window.h>

#include <cstdint>

#include "platform/core/Messages.h"

// Posted to a colour picker's parent when the user chose a colour.
constexpr unsigned WM_COLOR_PICKED = WM_USER + 939;

// An owner-drawn button showing a colour swatch and a drop arrow. Clicking it opens the colour
// popup; a choice becomes the button's colour and is posted to the parent as WM_COLOR_PICKED
// (wParam the 0x00BBGGRR colour, lParam the button's id).
class CColorPickerButton : public wxWindow {
public:
    CColorPickerButton() = default;
    CColorPickerButton(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // The current colour: pages write it, then Refresh(), and read it when they save.
    std::uint32_t m_color = 0;

    void SetColor(std::uint32_t color);
    std::uint32_t GetColor() const { return m_color; }
    static wxColour ToColour(std::uint32_t color);
    static std::uint32_t FromColour(const wxColour& colour);

    // Runs the popup modally and applies its result.
    void ShowPopup();
    // Applies a swatch the popup returned: the colour becomes the table's and the parent hears.
    void ApplyChosenIndex(int index);

    void Draw(wxDC& dc);
    bool AcceptsFocus() const override { return IsEnabled(); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);

    bool m_pushed = false;
};
