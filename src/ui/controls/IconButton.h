#pragma once
#include <wx/bitmap.h>
#include <wx/window.h>

// A push button that draws an icon (left of its caption, or centred without one) and its caption
// itself. A click sends wxEVT_BUTTON with the button's id, as a native button does.
class CIconButton : public wxWindow {
public:
    static constexpr int kMargin = 4;
    static constexpr int kSpacing = 8;

    CIconButton() = default;
    CIconButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // Loads the icon resource at cx x cy; false (and no icon) when it cannot be loaded.
    bool SetIcon(unsigned iconId, int cx, int cy);
    bool HasIcon() const { return m_icon.IsOk(); }

    // Where the parts go for a client size and caption width (pure geometry, for drawing).
    struct Geometry {
        wxPoint icon;
        int textX = 0;
        wxRect focus;
    };
    static Geometry ComputeGeometry(const wxSize& client, const wxSize& icon, int textWidth, bool hasCaption);
    // The focus rectangle: inset 3 pixels, or a quarter of the smaller side when that is under 16.
    static wxRect FocusRect(const wxRect& item);

    void Draw(wxDC& dc);

    bool AcceptsFocus() const override { return IsEnabled(); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void Click();

    wxBitmap m_icon;
    wxSize m_iconSize;
    bool m_pushed = false;
};
