#pragma once
#include <wx/panel.h>

class CDialogStepThemeNewOper;
class CDialogStepThemeNewRightPanel;
class CThemeTemplateClassItem;
class ViMessageEvent;
class wxSplitterEvent;
class wxSplitterWindow;

// The template theme step: the operations panel and the preview, split by a movable bar.
class CDialogStepThemeNew : public wxPanel {
public:
    static constexpr int kDialogId = 24501;
    static constexpr int kMinOperWidth = 80;
    static constexpr int kMaxOperWidth = 380;

    explicit CDialogStepThemeNew(wxWindow* parent);

    // Set: the next preview renders the photos (and the soundtrack) again.
    void SetImagesFlag(int flag) { m_imagesFlag = flag; }
    int GetImagesFlag() const { return m_imagesFlag; }

    CDialogStepThemeNewOper* GetOper() const { return m_oper; }
    CDialogStepThemeNewRightPanel* GetPreview() const { return m_preview; }
    wxSplitterWindow* GetSplitter() const { return m_splitter; }

    // The automatic preview: once after the step is shown with photos in template mode.
    void OnAutoPreview();
    // The operations panel's width when the step is made.
    int StartOperWidth() const;

private:
    void OnViMessage(ViMessageEvent& event);
    void OnShow(wxShowEvent& event);
    void OnSashChanging(wxSplitterEvent& event);

    wxSplitterWindow* m_splitter;
    CDialogStepThemeNewOper* m_oper;
    CDialogStepThemeNewRightPanel* m_preview;
    int m_imagesFlag = 1;
    CThemeTemplateClassItem* m_previewed = nullptr;
};
