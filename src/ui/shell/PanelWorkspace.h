#pragma once
#include <wx/panel.h>

#include <functional>

// The main window's work area: holds the photo step, the publish step and the theme step
// container, one visible at a time. The step pages come from their own subsystems through page
// factories ("CDialogStepPhoto", "CDialogStepPublish", "CDialogStepThemeContainer"); a step
// without one gets an empty page registered under its class name. Only the photo step's page is
// made with the workspace, the step shown first; the other two are made by MakeLaterPages, once
// the main window shows, or as soon as a step, GetStepPage or a window lookup needs them.
class CPanelWorkspace : public wxPanel {
public:
    enum Step { kPhotoStep = 0, kThemeStep = 1, kPublishStep = 3 };

    // Runs before the photo or publish step is shown, so the theme container can keep its two
    // music lists equal.
    static void SetLeaveThemeStepHandler(std::function<void()> handler);

    CPanelWorkspace(wxWindow* parent, int id = 294);
    ~CPanelWorkspace() override;

    void ShowPhotoStep();
    void ShowThemeStep();
    void ShowPublishStep();
    wxWindow* GetStepPage(Step step);
    // Makes the publish and theme steps' pages, once; the project's modified state stays as it
    // was (the pages store their first choices in it while they are made).
    void MakeLaterPages();
    bool HasLaterPages() const { return m_theme != nullptr; }
    Step GetCurrentStep() const { return m_current; }

private:
    wxWindow* CreateStepPage(const char* className);
    void ShowOnly(wxWindow* page);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxWindow* m_photo = nullptr;
    wxWindow* m_publish = nullptr;
    wxWindow* m_theme = nullptr;
    Step m_current = kPhotoStep;
};
