#pragma once
#include <wx/panel.h>

class CPreviewControlBar;
class CShockwaveFlash;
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
    void FitHost();
    wxRect InnerRect() const;
    void OnViMessage(ViMessageEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxStaticText* m_label = nullptr;
    wxWindow* m_frame = nullptr;
    CPreviewControlBar* m_bar = nullptr;
    wxStaticText* m_notice = nullptr;
    CShockwaveFlash* m_flash = nullptr;
    bool m_preparing = false;
};
