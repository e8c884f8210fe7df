/*
 * Stacks the option, theme and music panes in one column, where the theme list takes the height
 * the other two leave. Being shown or hidden is passed on to the descendant windows as a
 * WM_THEME_STEP_SHOW message carrying 1 or 0.
 */
#include "theme/ui/DialogStepTheme.h"

#include "theme/ui/DialogThemeMusic.h"
#include "theme/ui/DialogThemeOption.h"
#include "theme/ui/DialogThemeTemplate.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/ui/ThemeStepWindows.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

CDialogStepTheme::CDialogStepTheme(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style; it also stops the background from
    // being erased before painting.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    RegisterUIWindow("CDialogStepTheme", this);
    m_options = new CDialogThemeOption(this);
    m_themes = new CDialogThemeTemplate(this);
    m_music = new CDialogThemeMusic(this);
    m_options->SetMinSize(wxSize(-1, 190));
    m_music->SetMinSize(wxSize(-1, 130));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_options, 0, wxEXPAND);
    column->AddSpacer(4);
    column->Add(m_themes, 1, wxEXPAND);
    column->AddSpacer(4);
    column->Add(m_music, 0, wxEXPAND);
    SetSizer(column);
    Bind(wxEVT_PAINT, &CDialogStepTheme::OnPaint, this);
    Bind(wxEVT_SHOW, &CDialogStepTheme::OnShow, this);
}

void CDialogStepTheme::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(wxColour(245, 248, 251)));
    dc.Clear();
    // A panel 4 pixels high or less would give the gradient an empty or negative height.
    if (size.y > 4)
        dc.GradientFillLinear(wxRect(0, 4, size.x, size.y - 4), wxColour(245, 248, 251), wxColour(166, 191, 218),
                              wxSOUTH);
}

void CDialogStepTheme::OnShow(wxShowEvent& event)
{
    event.Skip();
    SendToDescendants(this, WM_THEME_STEP_SHOW, event.IsShown() ? 1 : 0, 0);
}
