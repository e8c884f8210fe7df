#pragma once
#include <wx/panel.h>

class CImageButtonStrip;
class CThemeTemplateManagerUIWnd;
class ViMessageEvent;

// Hosts the template property editor with a strip of "Goto Preset Panel" and "Save As..." below
// it.
class CDialogStepThemeNewPropertyPanel : public wxPanel {
public:
    static constexpr int kDialogId = 24503;

    explicit CDialogStepThemeNewPropertyPanel(wxWindow* parent);

    void RebuildEditor();
    void GotoPresetPanel();
    void SaveAsCustomPreset();
    CThemeTemplateManagerUIWnd* GetEditor() const { return m_editor; }
    CImageButtonStrip* GetStrip() const { return m_strip; }

private:
    void OnViMessage(ViMessageEvent& event);

    CThemeTemplateManagerUIWnd* m_editor;
    CImageButtonStrip* m_strip = nullptr;
};
