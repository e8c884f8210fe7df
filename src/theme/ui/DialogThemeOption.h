#pragma once
#include <wx/panel.h>

class CColorPickerButton;
class ViMessageEvent;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

// The movie options of the basic theme step: title, size, frame rate, background colour,
// durations and the player options.
class CDialogThemeOption : public wxPanel {
public:
    static constexpr int kDialogId = 310;

    explicit CDialogThemeOption(wxWindow* parent);

    void LoadOptions();
    void SaveOptions();
    // A basic theme of fixed size fixes the movie and photo sizes; any other frees them.
    void ApplyThemeSize(bool fixedSize, int width, int height, int photoWidth, int photoHeight);

private:
    void OnViMessage(ViMessageEvent& event);
    void OnShow(wxShowEvent& event);
    void OnStepShown(bool shown);
    void RetranslateDurations();

    wxTextCtrl* m_title = nullptr;
    wxTextCtrl* m_width = nullptr;
    wxTextCtrl* m_height = nullptr;
    wxTextCtrl* m_frameRate = nullptr;
    CColorPickerButton* m_color = nullptr;
    wxChoice* m_transition = nullptr;
    wxChoice* m_show = nullptr;
    wxCheckBox* m_autoPlay = nullptr;
    wxCheckBox* m_autoRepeat = nullptr;
    wxCheckBox* m_showControl = nullptr;
    wxCheckBox* m_enableUrl = nullptr;
    wxCheckBox* m_continue = nullptr;
};
