#pragma once
#include "theme/ui/MusicListPane.h"

class CMusicControlBar;

// The music panel of the template theme step: the music list and its button bar.
class CDialogStepThemeNewBkMusic : public CMusicListPane {
public:
    static constexpr int kDialogId = 24510;

    explicit CDialogStepThemeNewBkMusic(wxWindow* parent);

    // The bar's commands; each first ends the property editor's edit in progress.
    void OnAdd();
    void OnDelete();
    void OnGetFromCD();

protected:
    void OnListChanged() override;

private:
    void EndEditorEdit();
    void OnViMessage(ViMessageEvent& event);

    CMusicControlBar* m_bar = nullptr;
};
