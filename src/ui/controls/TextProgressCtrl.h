#pragma once
#include <wx/window.h>

#include <string>

// A progress bar with a centred text (the percentage when no text is set) drawn in two colours:
// one over the filled part, the other over the rest.
class CTextProgressCtrl : public wxWindow {
public:
    static const wxColour kBarColour;
    static const wxColour kBackgroundColour;
    static const wxColour kTextOverBackground;
    static const wxColour kTextOverBar;
    static const wxColour kBorderColour;

    CTextProgressCtrl() = default;
    CTextProgressCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // Returns the old position, or -1 when the window does not exist. Repaints only when the
    // filled width in pixels changes.
    int SetPos(int pos);
    int GetPos() const { return m_pos; }
    int OffsetPos(int delta) { return SetPos(m_pos + delta); }
    int StepIt() { return SetPos(m_pos + m_step); }
    int SetStep(int step);
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;

    void SetText(const std::string& text);
    std::string GetText() const { return m_text; }
    // The window text is the stored text.
    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override;

    // The text shown: the stored text, or the percentage.
    std::string GetDisplayText() const;
    int GetLastFilledWidth() const { return m_filledWidth; }
    int GetRedrawCount() const { return m_redraws; }
    void Draw(wxDC& dc);

private:
    double Fraction() const;
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    int m_pos = 0;
    int m_step = 1;
    int m_lower = 0;
    int m_upper = 100;
    std::string m_text;
    int m_filledWidth = -1;
    int m_redraws = 0;
};
