/*
 * Declares a wxWidgets panel that pairs a theme list with a decoration choice. Both controls are
 * held as pointers, so forward declarations are enough and wx/panel.h is the only include.
 */
#pragma once
#include <wx/panel.h>

class CThemeListBox;
class ViMessageEvent;
class wxChoice;

// The basic theme list with the decoration choice.
class CDialogThemeTemplate : public wxPanel {
public:
    static constexpr int kDialogId = 311;

    explicit CDialogThemeTemplate(wxWindow* parent);

    void LoadSelection();
    void SaveSelection();
    void SelectTheme();

private:
    void FillDecorations();
    void OnViMessage(ViMessageEvent& event);
    void OnShow(wxShowEvent& event);
    void OnStepShown(bool shown);

    CThemeListBox* m_list = nullptr;
    wxChoice* m_decoration = nullptr;
};
