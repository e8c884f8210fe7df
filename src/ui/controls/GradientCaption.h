#pragma once
#include <wx/window.h>

#include <string>

// A caption band: a light blue to white gradient with bold text and a soft shadow.
class CGradientCaption : public wxWindow {
public:
    CGradientCaption() = default;
    CGradientCaption(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    void SetCaptionText(const std::string& text);
    const std::string& GetCaptionText() const { return m_text; }
    void Draw(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    std::string m_text;
};
