/*
 * Places three one-button strips side by side and turns their presses into calls on the preview
 * panel. The strips all notify this bar with the same message, and the command in its WParam tells
 * them apart. Forward looks the panel up by name at each press and does nothing when there is
 * none.
 */
#include "theme/ui/PreviewControlBar.h"

#include "theme/ui/DialogStepThemeNewRightPanel.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/ui/ThemeStepWindows.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/shell/LangWindow.h"

CPreviewControlBar::CPreviewControlBar(wxWindow* parent)
    : wxPanel(parent, kDialogId, wxDefaultPosition, wxSize(312, 27))
{
    SetBackgroundColour(wxColour(250, 250, 250));
    struct StripSpec {
        int x, width, tooltip;
        unsigned bitmaps[4];
    };
    // The strips span 20 to 102, 114 to 198 and 210 to 292, which leaves gaps of 12 and a margin
    // of 20 at both ends of the 312 pixel bar.
    const StripSpec specs[3] = {{20, 82, 24003, {24520, 24519, 24517, 24518}},
                                {114, 84, 24004, {24521, 24524, 24522, 24523}},
                                {210, 82, 24005, {24525, 24528, 24526, 24527}}};
    for (int command = 0; command < 3; ++command) {
        const StripSpec& spec = specs[command];
        auto* strip = new CImageButtonStrip(this, wxID_ANY, wxPoint(spec.x, 0), wxSize(spec.width, 27));
        // The loop index is the button's command, its place in m_strips and the case in Forward,
        // so a change of order in specs has to be made there too.
        const ImageButtonRecord button{1, command, 0, 0, spec.width, 27, spec.tooltip};
        strip->SetButtons(1, &button, spec.bitmaps);
        strip->SetNotify(this, WM_THEME_PREVIEW_STRIP);
        strip->CreateToolTips(0);
        m_strips[command] = strip;
    }
    // The strips have fixed positions and no sizer, so the minimum size keeps a parent's layout
    // from cutting them off.
    SetMinSize(wxSize(312, 27));
    TranslateDialog(this, kDialogId);
    Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
        if (event.GetMessage() == WM_THEME_PREVIEW_STRIP)
            Forward(static_cast<int>(event.GetWParam()));
        else if (event.GetMessage() == WM_LANGUAGE_CHANGED)
            TranslateDialog(this, kDialogId);
        else
            event.Skip();
    });
}

void CPreviewControlBar::Forward(int command)
{
    auto* panel = LookupThemeWindow<CDialogStepThemeNewRightPanel>("CDialogStepThemeNewRightPanel");
    if (!panel)
        return;
    switch (command) {
    // Play and Refresh share one method and differ just in its flag.
    case 0: panel->PreparePreview(true); break;
    case 1: panel->PreparePreview(false); break;
    case 2: panel->StopPreview(); break;
    }
}
