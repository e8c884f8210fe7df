/*
 * Lets the user pick the output kind and keeps the rest of the publish step in line with it. The
 * mode lives in the application data: a click stores it there, and ApplyOutputMode reads it back
 * to set the radio button, the description and the page shown by CPanelOutput. Shell messages and
 * a language change go through the same method, so it must work for a mode that did not come from
 * a click. The other panels are found through the window registry.
 */
#include "publish/ui/DlgOutputOption.h"

#include "app/core/Localisation.h"
#include "app/core/AppData.h"
#include "platform/core/UIServices.h"
#include "platform/wx/WxMessageTarget.h"
#include "publish/ui/DlgPublish.h"
#include "publish/ui/PublishUi.h"
#include "ui/shell/LangWindow.h"
#include "ui/shell/SkinPainter.h"
#include "ui/shell/PanelOutput.h"
#include "ui/shell/ShellRequests.h"
#include "ui/shell/UIRegistry.h"

#include <wx/dcbuffer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {
constexpr int kRadioIds[3] = {1120, 1121, 1122};
constexpr int kDescriptionIds[3] = {165, 166, 167};
constexpr int kDescriptionWidth = 270;
} // namespace

CDlgOutputOption::CDlgOutputOption(wxWindow* parent)
    : wxPanel(parent, kDialogId, wxDefaultPosition, wxSize(640, 190), wxBORDER_NONE | wxTAB_TRAVERSAL)
{
    // Needed by the buffered paint DC in OnPaint, which then has to fill the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxColour(kPublishPageColour));
    LoadLangBitmap(m_background, 359);
    const char* labels[3] = {"Create Flash File Only", "Make a Gift/Presentation CD/DVD",
                             "Create Flash Files and Upload to  Tessaly"};
    auto* radios = new wxBoxSizer(wxVERTICAL);
    // The index is also the output mode, so the order of labels, radio ids and description ids
    // must agree. wxRB_GROUP on the first button makes the three exclusive.
    for (int i = 0; i < 3; ++i) {
        m_radios[i] =
            new wxRadioButton(this, kRadioIds[i], labels[i], wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        radios->Add(m_radios[i], 0, wxBOTTOM, 12);
        Bind(wxEVT_RADIOBUTTON, &CDlgOutputOption::OnRadio, this, kRadioIds[i]);
    }
    m_radios[0]->SetValue(true);
    m_group = new wxStaticBox(this, 1123, "Description");
    auto* groupSizer = new wxStaticBoxSizer(m_group, wxVERTICAL);
    // Without auto-resize a new label leaves the control's size alone, so ApplyOutputMode can read
    // the width the sizer gave it.
    m_description = new wxStaticText(m_group, 1080, wxString(), wxDefaultPosition, wxSize(kDescriptionWidth, 96),
                                     wxST_NO_AUTORESIZE);
    groupSizer->Add(m_description, 1, wxEXPAND | wxALL, 6);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(radios, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 24);
    row->Add(groupSizer, 1, wxEXPAND | wxALL, 16);
    SetSizer(row);
    Layout();
    RegisterUIWindow("CDlgOutputOption", this);
    TranslateDialog(this, kDialogId);
    Bind(wxEVT_VI_MESSAGE, &CDlgOutputOption::OnViMessage, this);
    Bind(wxEVT_PAINT, &CDlgOutputOption::OnPaint, this);
}

int CDlgOutputOption::GetRadioValue() const
{
    for (int i = 0; i < 3; ++i)
        if (m_radios[i]->GetValue())
            return i;
    return 0;
}

void CDlgOutputOption::OnRadio(wxCommandEvent&)
{
    // Stored first, because ApplyOutputMode takes the mode from the application data and not from
    // the buttons.
    GetAppData()->SetOutputMode(GetRadioValue());
    ApplyOutputMode();
}

void CDlgOutputOption::SyncOutputMode()
{
    ApplyOutputMode();
}

void CDlgOutputOption::ApplyOutputMode()
{
    const int mode = GetAppData()->GetOutputMode();
    // Brings any mode into 0 to 2, negative ones too, as % keeps the sign: -1 gives -1, then 2,
    // then 2; 4 gives 1. Only the description uses this index. For a mode outside the range the
    // radio buttons stay as they are and the switch below takes its default.
    const int index = ((mode % 3) + 3) % 3;
    if (mode >= 0 && mode < 3)
        m_radios[mode]->SetValue(true);
    m_description->SetLabel(LangText(kDescriptionIds[index]));
    // Wrapped to the width the group gives it, so the toolkit does not wrap it a second time.
    const int width = m_description->GetSize().x;
    // A laid-out width of 300 wraps at 292. At 40 or less the control has no useful size yet, and
    // the fixed width is used.
    m_description->Wrap(width > 40 ? width - 8 : kDescriptionWidth);
    Refresh();

    auto* panel = dynamic_cast<CPanelOutput*>(LookupUIWindow("CPanelOutput"));
    if (!panel) {
        GetUIServices().MessageBox(TranslateWord("Unexpected error with CUIDataManager at  CDlgOutputOption"),
                                   TranslateWord("Error"), UIServices::OK | UIServices::ICONERROR);
        return;
    }
    // May be null when no publish page is registered, so it is tested before use.
    auto* publish = dynamic_cast<CDlgPublish*>(LookupUIWindow("CDlgPublish"));
    switch (mode) {
    case 1:
        if (panel->GetBurnPage())
            panel->ShowBurnPage();
        else
            panel->ShowPublishPage(); // no disc page in this build: the publish page reports it
        break;
    case 0:
        panel->ShowPublishPage();
        if (publish)
            publish->EnableXmlName(true);
        break;
    case 2:
        panel->ShowPublishPage();
        if (publish)
            publish->EnableXmlName(false);
        break;
    default: panel->ShowPublishPage();
    }
}

void CDlgOutputOption::OnViMessage(ViMessageEvent& event)
{
    switch (event.GetMessage()) {
    case WM_SHELL_APPLY_OUTPUT_MODE:
    case WM_SHELL_SYNC_OUTPUT_MODE: SyncOutputMode(); return;
    case WM_LANGUAGE_CHANGED:
        TranslateDialog(this, kDialogId);
        // The description is loaded by string id here and not by TranslateDialog, so it has to be
        // set and wrapped again.
        ApplyOutputMode();
        return;
    default: event.Skip();
    }
}

void CDlgOutputOption::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // The page's framed background; the middle keeps the fill.
    const wxSize size = GetClientSize();
    if (m_background.IsOk())
        DrawSkinNineParts(dc, m_background, size.x, size.y, 200, 100, false);
}
