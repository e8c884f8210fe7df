#pragma once
#include <wx/panel.h>

#include <string>

class CTextProgressCtrl;
class ViMessageEvent;
class wxStaticText;

// The run dialog's progress page: a status line and a bar with its own text.
class CDlgPublishProgress : public wxPanel {
public:
    static constexpr int kDialogId = 139;

    explicit CDlgPublishProgress(wxWindow* parent);

    void SetStatus(const wxString& text);
    void SetBarText(const std::string& text);
    void SetBarPos(int percent);
    wxString GetStatus() const;
    std::string GetBarText() const;
    int GetBarPos() const;

private:
    void OnViMessage(ViMessageEvent& event);

    wxStaticText* m_status = nullptr;
    CTextProgressCtrl* m_bar = nullptr;
};
