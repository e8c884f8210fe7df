#pragma once
#include <wx/panel.h>

class CDialogThemeMusic;
class CDialogThemeOption;
class CDialogThemeTemplate;

// The basic theme step: movie options, theme list and background music, top to bottom.
class CDialogStepTheme : public wxPanel {
public:
    static constexpr int kDialogId = 297;

    explicit CDialogStepTheme(wxWindow* parent);

    CDialogThemeOption* GetOptions() const { return m_options; }
    CDialogThemeTemplate* GetThemeList() const { return m_themes; }
    CDialogThemeMusic* GetMusic() const { return m_music; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnShow(wxShowEvent& event);

    CDialogThemeOption* m_options;
    CDialogThemeTemplate* m_themes;
    CDialogThemeMusic* m_music;
};
