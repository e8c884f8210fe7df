#pragma once
#include "theme/ui/MusicListPane.h"

#include <wx/timer.h>

#include <memory>

class CMusicPreviewPlayer;
class Event;
class WxMessageTarget;
class wxButton;

// The music pane of the basic theme step: the music list with Add, Del, Get Music From CD and a
// Play button that previews the selected file.
class CDialogThemeMusic : public CMusicListPane {
public:
    static constexpr int kDialogId = 312;

    explicit CDialogThemeMusic(wxWindow* parent);
    ~CDialogThemeMusic() override;

    void OnPlay();
    void StopPreview();
    bool IsPlaying() const { return m_playing; }

protected:
    void OnListChanged() override;

private:
    void StartPreview(int index);
    void UpdatePlayText();
    void OnViMessage(ViMessageEvent& event);
    void OnShow(wxShowEvent& event);

    wxButton* m_delete = nullptr;
    wxButton* m_play = nullptr;
    std::unique_ptr<CMusicPreviewPlayer> m_player;
    std::unique_ptr<Event> m_stop;
    std::unique_ptr<Event> m_done;
    std::shared_ptr<WxMessageTarget> m_target;
    wxTimer m_timer;
    bool m_playing = false;
    int m_duration = 0;
    wxLongLong m_startTick = 0;
};
