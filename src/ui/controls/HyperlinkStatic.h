#pragma once
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/window.h>

#include <string>

// A text link: underlined, in the link colour (hover and visited colours as the user moves over
// and follows it), sized to its text, opening its URL in the default browser when clicked.
class CHyperlinkStatic : public wxWindow {
public:
    CHyperlinkStatic() = default;
    CHyperlinkStatic(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0);

    // style takes wxALIGN_CENTER_HORIZONTAL, wxALIGN_RIGHT and wxALIGN_CENTER_VERTICAL.
    bool Create(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    void SetURL(const std::string& url);
    const std::string& GetURL() const { return m_url; }
    // An invalid hover colour stands for the system highlight colour.
    void SetColors(const wxColour& link, const wxColour& visited, const wxColour& hover = wxColour());
    void SetVisitedState(bool visited);
    bool GetVisitedState() const { return m_visited; }
    void SetFitToText(bool fit);
    bool IsHovering() const { return m_hover; }
    wxColour GetCurrentColour() const;

    void SetLabel(const wxString& label) override;

    // Follows the link as a click does.
    void OpenLinkNow();
    void FitWindowToText();
    void Draw(wxDC& dc);

    // The text of the error box for a code of the system's "open" call.
    static std::string GetOpenErrorText(int code);
    static void ShowOpenError(int code);

private:
    void OnPaint(wxPaintEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);

    wxColour m_link{230, 238, 28};
    wxColour m_visitedColour{0, 255, 0};
    wxColour m_hoverColour{5, 206, 30};
    bool m_hover = false;
    bool m_visited = false;
    bool m_underline = true;
    bool m_fitToText = true;
    std::string m_url;
    wxFont m_linkFont;
    long m_align = 0;
};
