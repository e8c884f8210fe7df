#pragma once
#include <wx/panel.h>

class CDialogStepTheme;
class CDialogStepThemeNew;
class CImageButtonStrip;
class ViMessageEvent;

// The Theme step: the basic theme step and the template theme step on one area, one of them
// shown by the project's theme mode, with a strip of two buttons above that choose the template
// family.
class CDialogStepThemeContainer : public wxPanel {
public:
    static constexpr int kDialogId = 24512;

    explicit CDialogStepThemeContainer(wxWindow* parent);

    // is3Dflash "1" (the old style family) or "0" (the new style family).
    void SelectTemplateFamily(const std::string& is3Dflash);
    void SyncMusicLists();
    void SyncOptions();
    void ShowStepForThemeStyle();

    CDialogStepTheme* GetBasicStep() const { return m_basic; }
    CDialogStepThemeNew* GetTemplateStep() const { return m_template; }
    CImageButtonStrip* GetFamilyStrip() const { return m_strip; }

private:
    void UpdateFamilyButtons();
    void OnViMessage(ViMessageEvent& event);
    void OnShow(wxShowEvent& event);
    void OnPaint(wxPaintEvent& event);

    CImageButtonStrip* m_strip;
    CDialogStepTheme* m_basic;
    CDialogStepThemeNew* m_template;
};
