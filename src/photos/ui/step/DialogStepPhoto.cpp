/*
 * Runs the photo step's page, whose layout map asks back through OnLayoutMessage:
 * LAYOUT_SIZE_QUERY wants the top panel's height and LAYOUT_SPLITTER_MOVED reports a drag. Both
 * are held within GetMaxTopHeight, but only the drag writes the saved height. Tab clicks come back
 * as WM_PHOTO_PANE_SELECTED and end in SelectPane, which switches the pane and then the strip's
 * buttons.
 */
#include "photos/ui/step/DialogStepPhoto.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "photos/ui/step/PhotoMessages.h"
#include "platform/core/UIServices.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/controls/CardGridCtrl.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/shell/LangWindow.h"
#include "ui/layout/LayoutMaps.h"
#include "ui/shell/PanelStep1Bottom.h"
#include "ui/shell/PanelStep1Top.h"
#include "ui/controls/SizerBar.h"
#include "ui/shell/SkinPainter.h"
#include "ui/shell/UIRegistry.h"
#include "ui/controls/WindowLayoutHost.h"

#include <wx/dcbuffer.h>

#include <algorithm>

namespace {

constexpr unsigned kBackgroundBitmap = 346;
// The fixed entries of the page's layout map: the tab band above the top panel, the splitter.
constexpr int kTabBandHeight = 40;
constexpr int kSplitterHeight = 10;
// What the bottom panel holds besides the storyboard's cards, before it has been laid out once.
constexpr int kDefaultStoryboardChrome = 48;

} // namespace

CDialogStepPhoto::CDialogStepPhoto(wxWindow* parent, int id) : m_layout(MakePageLayoutMap(kDialogId))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxids::ToWx(id), wxDefaultPosition, parent ? parent->GetClientSize() : wxDefaultSize,
           wxBORDER_NONE | wxTAB_TRAVERSAL);
    SetBackgroundColour(wxColour(226, 234, 244));
    m_background = LoadLangSkin(kBackgroundBitmap);
    RegisterUIWindow("CDialogStepPhoto", this);

    m_top = new CPanelStep1Top(this, CPanelStep1Top::kDialogId);
    m_top->Show();
    m_splitter = new CSizerBar;
    m_splitter->Create(this, &m_layout, kSplitterId);
    m_bottom = new CPanelStep1Bottom(this, CPanelStep1Bottom::kDialogId);
    m_bottom->Show();
    RegisterUIWindow("CPanelStep1Bottom", m_bottom);

    m_tabs = new CImageButtonStrip(this, kTabStripId, wxPoint(15, 0), wxSize(492, 40));
    const ImageButtonRecord buttons[] = {
        {1, 0, 0, 0, 168, 38, 57480},
        {1, 1, 169, 0, 169, 38, 57481},
        {1, 2, 341, 0, 163, 38, 57482},
    };
    const unsigned bitmaps[4] = {319, 318, 316, 317};
    m_tabs->SetButtons(3, buttons, bitmaps, 0);
    m_tabs->SetNotify(static_cast<wxEvtHandler*>(this), WM_PHOTO_PANE_SELECTED);
    m_tabs->CreateToolTips(0);
    m_tabs->Move(15, 0);

    CWindowLayoutHost host(this);
    m_layout.InitToFitSizes(host);
    // Everything is enabled first, then the button of the pane on show is disabled; SelectPane
    // keeps to the same order.
    m_tabs->EnableAllButtons(0);
    m_tabs->DisableButton(0, 1);

    Bind(wxEVT_VI_MESSAGE, &CDialogStepPhoto::OnViMessage, this);
    Bind(wxEVT_PAINT, &CDialogStepPhoto::OnPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        CWindowLayoutHost::LayoutPage(m_layout, this);
        // Each layout pass is followed by this move, which keeps the strip at its fixed place in
        // the tab band.
        m_tabs->Move(15, 0);
        Refresh(false);
        event.Skip();
    });
    CWindowLayoutHost::LayoutPage(m_layout, this);
}

// The top panel is looked up by its registered name, not taken from m_top. If that fails, an error
// box appears and the strip is left untouched; a pane outside 0 to 2 is ignored without a message.
void CDialogStepPhoto::SelectPane(int pane)
{
    if (pane < 0 || pane > 2)
        return;
    auto* top = dynamic_cast<CPanelStep1Top*>(LookupUIWindow("CPanelStep1Top"));
    if (!top) {
        GetUIServices().MessageBox(TranslateWord("Unexptected error!"), "", UIServices::OK | UIServices::ICONERROR);
        return;
    }
    switch (pane) {
    case 0: top->ShowExplorer(); break;
    case 1: top->ShowTransitionEffect(); break;
    default: top->ShowPhotoInfo(); break;
    }
    m_tabs->EnableAllButtons(0);
    m_tabs->DisableButton(pane, 1);
}

void CDialogStepPhoto::OnViMessage(ViMessageEvent& event)
{
    if (event.GetMessage() == WM_PHOTO_PANE_SELECTED) {
        // Fully dealt with here, so this message is not skipped, while a language change is passed
        // on.
        SelectPane(static_cast<int>(event.GetWParam()));
        return;
    }
    if (event.GetMessage() == WM_LANGUAGE_CHANGED) {
        TranslateDialog(this, kDialogId);
        Refresh();
    }
    event.Skip();
}

// For a page 700 high, with 48 of chrome and a card row of 130, the top panel may take 700 - 40 -
// 10 - 48 - 130 = 472. A page too low for all that gives 0. Without the storyboard list, or for a
// height of zero or less, the page height comes back as it is, which means no limit.
int CDialogStepPhoto::GetMaxTopHeight(int pageHeight) const
{
    auto* cards = dynamic_cast<CCardGridCtrl*>(LookupUIWindow("CTimelineListCtrl"));
    if (!cards || !m_bottom || pageHeight <= 0)
        return pageHeight;
    // The storyboard's bar and borders, as laid out now.
    int chrome = m_bottom->GetSize().y - cards->GetClientSize().y;
    // Before the first layout the sizes may be zero, or the list may be taller than its panel,
    // which makes the difference negative. Neither says anything about the real chrome.
    if (m_bottom->GetSize().y <= 0 || cards->GetClientSize().y <= 0 || chrome < 0)
        chrome = kDefaultStoryboardChrome;
    return std::max(0, pageHeight - kTabBandHeight - kSplitterHeight - chrome - cards->GetOneRowHeight());
}

long CDialogStepPhoto::OnLayoutMessage(std::uintptr_t wParam, LayoutNotify& notify)
{
    CAppData* data = GetAppData();
    if (notify.code == LAYOUT_SIZE_QUERY) {
        // Only the top panel's height is decided here; a query for another control gets 0.
        if (notify.id != static_cast<std::uint32_t>(CPanelStep1Top::kDialogId))
            return 0;
        // The panel asks for the height the user last dragged it to; a window too small for it
        // only squeezes it for the time being, so it grows back with the window.
        const int height = data->GetSplitPhotoStep();
        const int pageHeight = notify.sizeInfo.availHeight > 0 ? notify.sizeInfo.availHeight : GetClientSize().y;
        // The setting is read but not written. A saved 500 under a limit of 472 gives 472, and 500
        // again once the page is tall enough.
        notify.sizeInfo.desiredHeight = std::min(height, GetMaxTopHeight(pageHeight));
        return 1;
    }
    if (notify.code == LAYOUT_SPLITTER_MOVED) {
        CWindowLayoutHost host(this);
        // Dragged down, the splitter stops where the storyboard would lose its last whole row.
        if (m_top)
            notify.move.dy = std::min(notify.move.dy, GetMaxTopHeight(GetClientSize().y) - m_top->GetSize().y);
        // The limited dy can point the other way: with a limit of 472 and a top panel of 480, a
        // drag down by 5 becomes min(5, -8) = -8, a move up.
        m_layout.MoveRect(static_cast<std::uint32_t>(wParam), notify.move.dx, notify.move.dy, host);
        m_layout.ApplyPositions(host);
        // Read after ApplyPositions, so that the height the panel really got is saved and not the
        // one the drag asked for.
        if (m_top)
            data->SetSplitPhotoStep(m_top->GetClientSize().y);
        return 1;
    }
    return 0;
}

void CDialogStepPhoto::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const wxSize size = GetClientSize();
    if (m_background.IsOk())
        DrawSkinNineParts(dc, m_background, size.x, size.y, 500, 160, false);
}
