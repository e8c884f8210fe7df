#pragma once
#include <wx/panel.h>

#include <memory>

class CDialogStepThemeNewBkMusic;
class CDialogStepThemeNewPresetPanel;
class CDialogStepThemeNewPropertyPanel;
class ViMessageEvent;
class WxMessageTarget;

// The left side of the template step: the preset panel or the property panel, and below them the
// music panel. It hears the template manager's loads.
class CDialogStepThemeNewOper : public wxPanel {
public:
    static constexpr int kDialogId = 24504;

    explicit CDialogStepThemeNewOper(wxWindow* parent);
    ~CDialogStepThemeNewOper() override;

    void ShowPresetPanel();
    void ShowPropertyPanel();
    // Becomes the manager's notify window again (after a class list was reloaded).
    void ListenToManager();

    CDialogStepThemeNewPresetPanel* GetPresetPanel() const { return m_preset; }
    CDialogStepThemeNewPropertyPanel* GetPropertyPanel() const { return m_property; }
    CDialogStepThemeNewBkMusic* GetMusicPanel() const { return m_music; }

private:
    void OnViMessage(ViMessageEvent& event);
    void OnPaint(wxPaintEvent& event);

    std::shared_ptr<WxMessageTarget> m_target;
    CDialogStepThemeNewPresetPanel* m_preset;
    CDialogStepThemeNewPropertyPanel* m_property;
    CDialogStepThemeNewBkMusic* m_music;
};
