#pragma once
#include "platform/core/MessageTarget.h"
#include "platform/wx/PaintablePicture.h"

#include <wx/bitmap.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

class CCaptionLabel;
class CImageButtonStrip;
class CLayoutManager;
class CPanelWorkspace;
class ViMessageEvent;
class WxMessageTarget;
class wxMenu;
class wxMenuItem;
struct LanguageMenuEntry;

// The program's main window: menu, step bar, work area with the three step pages and the
// caption line. Closing it ends the program.
class CMarquillDialog : public wxFrame {
public:
    CMarquillDialog();
    ~CMarquillDialog() override;

    // Builds the window's content and shows it (the dialog initialisation).
    void Initialise();

    void ShowPhotoStep();
    void ShowThemeStep();
    void ShowPublishStep();
    using wxFrame::SetStatusText;
    void SetStatusText(const std::string& text);
    std::string GetStatusText() const;
    void OpenRecentProject(const std::string& path);
    void RetranslateSelf();

    // Asks whether to save a modified project: Save, Don't Save or Cancel. False when the user
    // cancels the question or the file dialog, or the save fails: the caller then stops.
    bool PromptSaveIfModified();
    // A modified project, titled or untitled, gets the question of PromptSaveIfModified. False
    // when the window is to stay open with the changes.
    bool SaveOnExit();
    void CommitThemePages();

    // Where worker threads post to this window.
    std::shared_ptr<MessageTarget> GetMessageTarget() const;
    CPanelWorkspace* GetWorkspace() const { return m_workspace; }
    CImageButtonStrip* GetStepBar() const { return m_stepBar; }
    wxMenu* GetLanguageMenu() const { return m_languageMenu; }
    const std::vector<LanguageMenuEntry>& GetLanguageEntries() const { return m_languages; }

    // Runs a menu command as the user would (also used by tests).
    void RunCommand(int commandId);

private:
    wxMenuBar* BuildMenuBar();
    void BuildLanguageMenu();
    void TranslateMenuBar();
    void SetupStepBar();
    // What the start leaves until the window is on screen: the image library and the pages of
    // the steps not shown first.
    void FinishStart();
    void MakeLaterPages();
    void SelectStep(int stepCommand);
    void SetWindowTitle();
    void StartStartupVersionCheck();
    void PaintBackground(wxDC& dc, const wxPoint& origin);
    void LayoutChildren();
    void ForwardToPage(const char* name, unsigned message, std::uintptr_t wParam = 0);
    bool ForwardCommandToPage(const char* name, int commandId);
    void ChooseLanguage(int commandId);
    void ChooseAutoLanguage();
    void ApplyLanguageChange();
    void OpenProjectFile();
    void SaveProjectAs();

    void OnCommand(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnViMessage(ViMessageEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnActivateApp(wxActivateEvent& event);
    void OnSize(wxSizeEvent& event);

    wxWindow* m_root = nullptr;
    CCaptionLabel* m_caption = nullptr;
    CImageButtonStrip* m_stepBar = nullptr;
    CPanelWorkspace* m_workspace = nullptr;
    std::unique_ptr<CLayoutManager> m_layout;
    CPaintablePicture m_background;
    wxMenu* m_languageMenu = nullptr;
    wxMenu* m_recentMenu = nullptr;
    wxMenuItem* m_recentItem = nullptr;
    wxMenuItem* m_languageItem = nullptr;
    std::vector<LanguageMenuEntry> m_languages;
    std::shared_ptr<WxMessageTarget> m_target;
    bool m_statusIsGetStarted = false;
};
