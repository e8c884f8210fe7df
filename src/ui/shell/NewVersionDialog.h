#pragma once
#include <wx/dialog.h>

#include <memory>
#include <string>

class ViMessageEvent;
class WxMessageTarget;
class CHyperlinkStatic;
class wxStaticText;

// "Check For New Versions...": runs the version check and shows its outcome with a link to the
// upgrade page.
class CNewVersionDialog : public wxDialog {
public:
    static constexpr int kDialogId = 167;

    explicit CNewVersionDialog(wxWindow* parent);
    ~CNewVersionDialog() override;

    void SetCheckOnOpen(bool check) { m_checkOnOpen = check; }
    int ShowModal() override;

    // Starts the check and shows that it runs (what opening with the flag set does).
    void StartCheck();
    std::string GetStatusText() const;
    bool IsLinkShown() const;

private:
    void OnViMessage(ViMessageEvent& event);
    void SetStatus(const std::string& text);

    wxStaticText* m_status = nullptr;
    wxStaticText* m_linkLabel = nullptr;
    CHyperlinkStatic* m_link = nullptr;
    std::string m_statusText;
    std::shared_ptr<WxMessageTarget> m_target;
    bool m_checkOnOpen = false;
    bool m_started = false;
};
