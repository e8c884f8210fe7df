#pragma once
#include "platform/wx/PaintablePicture.h"
#include "ui/layout/LayoutManager.h"
#include "ui/layout/LayoutNotify.h"

#include <wx/bitmap.h>
#include <wx/panel.h>

class CImageButtonStrip;
class CPanelStep1Bottom;
class CPanelStep1Top;
class CSizerBar;
class ViMessageEvent;

// The Photos step: a tab strip choosing the upper pane (explorer, transitions, photo
// properties), the upper panel, a splitter and the storyboard below. The splitter's position is
// kept in the SplitPhotoStep setting, which only the user's drag of the splitter changes.
class CDialogStepPhoto : public wxPanel, public LayoutMessageHandler {
public:
    static constexpr int kDialogId = 296;
    static constexpr int kTabStripId = 1189;
    static constexpr int kSplitterId = 1177;

    CDialogStepPhoto(wxWindow* parent, int id = kDialogId);

    // Shows pane 0 explorer, 1 transitions or 2 photo properties (what a tab click does).
    void SelectPane(int pane);
    long OnLayoutMessage(std::uintptr_t wParam, LayoutNotify& notify) override;

    CImageButtonStrip* GetTabStrip() const { return m_tabs; }
    CPanelStep1Top* GetTopPanel() const { return m_top; }
    CPanelStep1Bottom* GetBottomPanel() const { return m_bottom; }
    CSizerBar* GetSplitter() const { return m_splitter; }

private:
    // The most the top panel may take of a page this high so that the storyboard keeps one whole
    // row of cards.
    int GetMaxTopHeight(int pageHeight) const;

    void OnViMessage(ViMessageEvent& event);
    void OnPaint(wxPaintEvent& event);

    CLayoutManager m_layout;
    CPanelStep1Top* m_top = nullptr;
    CPanelStep1Bottom* m_bottom = nullptr;
    CSizerBar* m_splitter = nullptr;
    CImageButtonStrip* m_tabs = nullptr;
    CPaintablePicture m_background;
};
