/*
 * Declares the panel that offers basic themes and a photo decoration, and through GetEntries the
 * theme data behind its rows.
 */
#pragma once
#include "theme/step/BasicThemeList.h"

#include <wx/panel.h>

#include <vector>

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
    void LoadThemeList();
    // The vector is reassigned by LoadThemeList, also on a language change, so references to its
    // elements must not be kept.
    const std::vector<BasicThemeEntry>& GetEntries() const { return m_entries; }

private:
    void FillDecorations();
    void OnViMessage(ViMessageEvent& event);
    void OnShow(wxShowEvent& event);
    void OnStepShown(bool shown);

    CThemeListBox* m_list = nullptr;
    wxChoice* m_decoration = nullptr;
    std::vector<BasicThemeEntry> m_entries;
};
