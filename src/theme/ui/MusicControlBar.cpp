/*
 * Shows three buttons in one strip and passes their presses on to the music panel. The strip
 * notifies this bar, whose handler reads the command from the message's WParam and gives it to
 * Forward. The panel is looked up by name at each press, so the bar holds no pointer to it and a
 * press without a panel does nothing.
 */
#include "theme/ui/MusicControlBar.h"

#include "theme/ui/DialogStepThemeNewBkMusic.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/ui/ThemeStepWindows.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/shell/LangWindow.h"

#include <wx/sizer.h>

CMusicControlBar::CMusicControlBar(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    SetBackgroundColour(wxColour(250, 250, 250));
    m_strip = new CImageButtonStrip(this, wxID_ANY, wxDefaultPosition, wxSize(235, 27));
    // The second field is the command that Forward switches on. Buttons 40 wide at 0 and 52 leave
    // gaps of 12, and the last ends at 104 + 131 = 235, the width of the strip.
    const ImageButtonRecord buttons[3] = {
        {1, 0, 0, 0, 40, 27, 24009}, {1, 1, 52, 0, 40, 27, 24010}, {1, 2, 104, 0, 131, 27, 24011}};
    const unsigned bitmaps[4] = {24537, 24540, 24538, 24539};
    m_strip->SetButtons(3, buttons, bitmaps);
    m_strip->SetNotify(this, WM_THEME_MUSIC_STRIP);
    m_strip->CreateToolTips(0);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    row->Add(m_strip, 0, wxALIGN_CENTER_VERTICAL);
    row->AddStretchSpacer();
    SetSizer(row);
    TranslateDialog(this, kDialogId);
    Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
        if (event.GetMessage() == WM_THEME_MUSIC_STRIP)
            Forward(static_cast<int>(event.GetWParam()));
        else if (event.GetMessage() == WM_LANGUAGE_CHANGED)
            TranslateDialog(this, kDialogId);
        else
            event.Skip();
    });
}

void CMusicControlBar::EnableDelete(bool enable)
{
    // The pair (1, 1) matches the first two fields of the Delete record in the constructor.
    if (enable)
        m_strip->EnableButton(1, 1);
    else
        m_strip->DisableButton(1, 1);
}

void CMusicControlBar::Forward(int command)
{
    auto* panel = LookupThemeWindow<CDialogStepThemeNewBkMusic>("CDialogStepThemeNewBkMusic");
    if (!panel)
        return;
    switch (command) {
    case 0: panel->OnAdd(); break;
    case 1: panel->OnDelete(); break;
    case 2: panel->OnGetFromCD(); break;
    }
}
