#pragma once
#include <wx/panel.h>

class CDialogStepTheme;
class CDialogStepThemeNew;
class CImageButtonStrip;
class ViMessageEvent;

// The Theme step: the basic theme step and the template theme step on one area, one of them
// shown by the project's theme mode, with a strip of two buttons above that choose between them:
// button 0 the basic themes (photos embedded into the movie), button 1 the XML-driven templates.
class CDialogStepThemeContainer : public wxPanel {
public:
    static constexpr int kDialogId = 24512;

    explicit CDialogStepThemeContainer(wxWindow* parent);

    // Theme mode 0 (basic step) or 1 (template step). Carries the music, the album colour and the
    // durations over; false when the user cancelled the tip or the mode is already shown.
    bool SelectThemeMode(int themeMode);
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
