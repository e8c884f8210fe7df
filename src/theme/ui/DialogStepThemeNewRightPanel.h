#pragma once
#include <wx/panel.h>
#include <wx/timer.h>

class CPreviewControlBar;
class CShockwaveFlash;
class CTextProgressCtrl;
class ViMessageEvent;
class wxStaticText;

// The preview of the current template with the project's photos and music.
class CDialogStepThemeNewRightPanel : public wxPanel {
public:
    static constexpr int kDialogId = 24506;

    explicit CDialogStepThemeNewRightPanel(wxWindow* parent);
    ~CDialogStepThemeNewRightPanel() override;

    // Builds the preview data (rendering photos and music again when needed, or with rebuild)
    // and plays the movie.
    void PreparePreview(bool rebuild);
    void StopPreview();
    void ShowMovie();
    bool HasMovie() const;
    // The player showing the preview, or null.
    CShockwaveFlash* GetPlayer() const { return m_flash; }
    // Whether this build has a player control to show movies in.
    static bool HasPlayerControl();

private:
    void CreateFlashHost();
    void HidePlayer();
    void FitHost();
    wxRect InnerRect() const;
    void OnViMessage(ViMessageEvent& event);
    void OnPaint(wxPaintEvent& event);
    // Follows the photos that render while the movie plays.
    void OnRenderTimer(wxTimerEvent& event);
    void ShowRenderProgress();
    // Stops that render; when it had not made every photo, the next preview renders again.
    void StopRender();

    wxStaticText* m_label = nullptr;
    wxWindow* m_frame = nullptr;
    CPreviewControlBar* m_bar = nullptr;
    wxStaticText* m_notice = nullptr;
    CShockwaveFlash* m_flash = nullptr;
    CTextProgressCtrl* m_renderProgress = nullptr;
    wxTimer m_renderTimer;
    bool m_preparing = false;
};
