/*
 * Lets the user edit the basic theme's movie settings in a panel whose controls mirror values held
 * by the project data. LoadOptions copies the project into the controls; SaveOptions copies them
 * back after an edit, when the panel is hidden and on a commit message. Those three paths save
 * only in theme mode 0, so a template theme's values are not overwritten from here. A duration
 * longer than its list gets one extra entry, which the helpers at the top add, remove and read
 * back. The theme list panel calls ApplyThemeSize to lock or free the size fields.
 */
#include "theme/ui/DialogThemeOption.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "platform/imaging/ImageObj.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/step/ThemeStepRules.h"
#include "theme/ui/ThemeStepWindows.h"
#include "ui/controls/ColorPickerButton.h"
#include "ui/shell/FramedBackground.h"
#include "ui/shell/DlgOptions.h"
#include "ui/shell/LangWindow.h"
#include "ui/shell/ShellRequests.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace {

// Entry i of a duration list, counted from 0, stands for i + 1 seconds, so the lists run from 1 to
// 10 and from 1 to 15. The helpers below take the count as a parameter and must get the one that
// belongs to the list.
constexpr int kTransitionEntries = 10;
constexpr int kShowEntries = 15;

// The field labels, so the language file can name them.
enum {
    kTitleLabel = 24240,
    kFrameRateLabel = 24241,
    kWidthLabel = 24242,
    kColorLabel = 24243,
    kHeightLabel = 24244,
    kTransitionLabel = 24245,
    kShowLabel = 24246,
};

// The text of a duration entry; the fifth entry has always read "5 second".
wxString DurationText(int seconds)
{
    // The singular has a string of its own, 5 goes through the word lookup, and other values are
    // formatted: 7 is put into string 57613.
    const std::string text = seconds == 1   ? LoadLangString(57612)
                             : seconds == 5 ? TranslateWord("5 second")
                                            : FormatLangString(57613, seconds);
    return wxString::FromUTF8(text);
}

// Fills a duration list with count entries from 1 second up, keeping its selection.
void FillDurations(wxChoice* choice, int count)
{
    // Read before Set, which replaces the entries and drops the selection. An extra entry is not
    // restored: in the 10-entry list it has index 10, which fails the check against count below,
    // and the caller has to show it again.
    const int selection = choice->GetSelection();
    wxArrayString texts;
    for (int i = 1; i <= count; ++i)
        texts.Add(DurationText(i));
    choice->Set(texts);
    if (selection != wxNOT_FOUND && selection < count)
        choice->SetSelection(selection);
}

// Takes the leading number of the text and ignores what follows: "30x" gives 30, while an empty
// field or "abc" gives 0. No range is checked here.
long ReadInt(wxTextCtrl* edit)
{
    return std::strtol(edit->GetValue().ToStdString().c_str(), nullptr, 10);
}

// A duration beyond the list (a template's range reaches further) is shown as an extra entry
// after the list's own, so hiding the pane does not lose it.
void ShowDuration(wxChoice* choice, int seconds, int count)
{
    // Removes an extra entry left by an earlier call, so that at most one exists. With count 10
    // and 11 entries, index 10 is deleted once.
    while (static_cast<int>(choice->GetCount()) > count)
        choice->Delete(count);
    int index = DurationToComboIndex(seconds, count);
    // Append returns the index of the new entry: 20 seconds with count 15 becomes entry 15 and is
    // selected.
    if (index < 0 && seconds > count)
        index = choice->Append(DurationText(seconds));
    choice->SetSelection(index);
}

// The chosen duration; the project's own value when no entry of the list is chosen.
int ReadDuration(const wxChoice* choice, int count, int current)
{
    // Index 3 gives 4 seconds. The extra entry has index count and so falls back to current, the
    // long duration it was made for; no selection (-1) falls back in the same way.
    const int index = choice->GetSelection();
    return index >= 0 && index < count ? index + 1 : current;
}

} // namespace

CDialogThemeOption::CDialogThemeOption(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    SetBackgroundColour(wxColour(238, 238, 238));
    UseFramedBackground(this, 359);
    RegisterUIWindow("CDialogThemeOption", this);
    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, 1188, "Flash Options"), wxHORIZONTAL);
    wxWindow* area = box->GetStaticBox();

    // Four columns hold two label and field pairs per row, so the order of the Add calls decides
    // where each field lands.
    auto* fields = new wxFlexGridSizer(4, 6, 8);
    auto label = [&](int id, const char* text) {
        fields->Add(new wxStaticText(area, id, text), 0, wxALIGN_CENTER_VERTICAL);
    };
    m_title = new wxTextCtrl(area, 1036);
    m_width = new wxTextCtrl(area, 1026, wxString(), wxDefaultPosition, wxSize(70, -1));
    m_height = new wxTextCtrl(area, 1006, wxString(), wxDefaultPosition, wxSize(70, -1));
    m_frameRate = new wxTextCtrl(area, 1005, wxString(), wxDefaultPosition, wxSize(70, -1));
    m_color = new CColorPickerButton(area, 1033, wxDefaultPosition, wxSize(70, 24));
    m_transition = new wxChoice(area, 1042);
    m_show = new wxChoice(area, 1043);
    FillDurations(m_transition, kTransitionEntries);
    FillDurations(m_show, kShowEntries);
    label(kTitleLabel, "Album Title:");
    fields->Add(m_title, 1, wxEXPAND);
    label(kFrameRateLabel, "Frame Rate (fps):");
    fields->Add(m_frameRate);
    label(kWidthLabel, "Width:");
    fields->Add(m_width);
    label(kColorLabel, "Background Color:");
    fields->Add(m_color);
    label(kHeightLabel, "Height:");
    fields->Add(m_height);
    label(kTransitionLabel, "Transition duration:");
    fields->Add(m_transition);
    // Fill the left pair of the last row, so the show duration stands under the transition
    // duration.
    fields->AddSpacer(0);
    fields->AddSpacer(0);
    label(kShowLabel, "Photo show duration:");
    fields->Add(m_show);
    fields->AddGrowableCol(1);

    auto* checks = new wxBoxSizer(wxVERTICAL);
    m_autoPlay = new wxCheckBox(area, 1209, "Auto Play at Begin");
    m_autoRepeat = new wxCheckBox(area, 1210, "Auto Repeat at End");
    m_showControl = new wxCheckBox(area, 1211, "Show Control Button");
    m_enableUrl = new wxCheckBox(area, 1195, "Enable URL on Photo");
    m_continue = new wxCheckBox(area, 1213, "Continue playing after clicking");
    for (wxCheckBox* check : {m_autoPlay, m_autoRepeat, m_showControl, m_enableUrl, m_continue})
        checks->Add(check, 0, wxBOTTOM, 2);
    auto* more = new wxButton(area, 1134, "More Options...");
    checks->Add(more, 0, wxTOP, 4);

    box->Add(fields, 1, wxEXPAND | wxALL, 6);
    box->Add(checks, 0, wxEXPAND | wxALL, 6);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, 1, wxEXPAND | wxALL, 8);
    SetSizer(outer);
    TranslateDialog(this, kDialogId);

    more->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        CDlgOptions dialog(wxGetTopLevelParent(this));
        dialog.ShowModal();
    });
    Bind(wxEVT_VI_MESSAGE, &CDialogThemeOption::OnViMessage, this);
    Bind(wxEVT_SHOW, &CDialogThemeOption::OnShow, this);
    // Every edit goes into the project at once, so the project knows it was changed.
    const auto edited = [this](wxEvent& event) {
        event.Skip();
        if (GetAppData()->GetThemeMode() == 0)
            SaveOptions();
    };
    for (wxTextCtrl* edit : {m_title, m_width, m_height, m_frameRate})
        edit->Bind(wxEVT_TEXT, edited);
    for (wxChoice* choice : {m_transition, m_show})
        choice->Bind(wxEVT_CHOICE, edited);
    for (wxCheckBox* check : {m_autoPlay, m_autoRepeat, m_showControl, m_enableUrl, m_continue})
        check->Bind(wxEVT_CHECKBOX, edited);
    // The colour button is a child of the static box, so its message is caught there and not on
    // the panel.
    area->Bind(wxEVT_VI_MESSAGE, [edited](ViMessageEvent& event) {
        if (event.GetMessage() == WM_COLOR_PICKED)
            edited(event);
        else
            event.Skip();
    });
    LoadOptions();
}

void CDialogThemeOption::LoadOptions()
{
    CAppData* data = GetAppData();
    int width = 0, height = 0, transition = 0, show = 0;
    data->GetMovieSize(width, height);
    data->GetDurations(transition, show);
    // The text fields are set with ChangeValue, which sends no wxEVT_TEXT. With SetValue the first
    // field would trigger SaveOptions in theme mode 0 and write controls that are not loaded yet
    // back into the project.
    m_width->ChangeValue(wxString::Format("%d", width));
    m_height->ChangeValue(wxString::Format("%d", height));
    m_title->ChangeValue(wxString::FromUTF8(data->GetTitle()));
    ShowDuration(m_transition, transition, kTransitionEntries);
    ShowDuration(m_show, show, kShowEntries);
    m_color->SetColor(data->GetBackgroundColor());
    m_color->Refresh();
    m_frameRate->ChangeValue(wxString::Format("%d", data->GetFrameRate()));
    m_autoPlay->SetValue(data->GetAutoPlay() != 0);
    m_autoRepeat->SetValue(data->GetAutoRepeat() != 0);
    m_showControl->SetValue(data->GetShowControlButton() != 0);
    m_enableUrl->SetValue(data->GetEnableUrl() != 0);
    m_continue->SetValue(data->GetContinuePlaying() != 0);
}

// Runs after each typed character too, in theme mode 0: entering 640 into an empty width field
// passes on 6, then 64, then 640. An emptied number field is passed on as 0 by way of ReadInt.
void CDialogThemeOption::SaveOptions()
{
    CAppData* data = GetAppData();
    data->SetTitle(m_title->GetValue().ToStdString(wxConvUTF8));
    data->SetMovieSize(static_cast<int>(ReadInt(m_width)), static_cast<int>(ReadInt(m_height)));
    // Each photo takes the colour; only a changed colour makes them render again.
    const std::uint32_t colour = m_color->GetColor();
    if (CImageObj* photos = data->GetImageObj()) {
        for (int i = 0; i < data->GetPhotoCount(); ++i) {
            _PHOTO_LIST_NODE* node = nullptr;
            if (photos->GetNodeData(i, node) >= 0 && node) {
                node->background_color = colour;
                node->needs_redraw = colour != data->GetBackgroundColor() ? 1 : 0;
            }
        }
    }
    // Set after the loop, which compares the picked colour with the project's previous one.
    data->SetBackgroundColor(m_color->GetColor());
    data->SetFrameRate(static_cast<int>(ReadInt(m_frameRate)));
    int transition = 0, show = 0;
    // The stored durations are read first because ReadDuration needs them as its fallback.
    data->GetDurations(transition, show);
    data->SetDurations(ReadDuration(m_transition, kTransitionEntries, transition),
                       ReadDuration(m_show, kShowEntries, show));
    data->SetAutoPlay(m_autoPlay->GetValue());
    data->SetAutoRepeat(m_autoRepeat->GetValue());
    data->SetShowControlButton(m_showControl->GetValue());
    data->SetEnableUrl(m_enableUrl->GetValue());
    data->SetContinuePlaying(m_continue->GetValue());
}

// Called by the theme list when a theme is selected. Fixed sizes go to the project and to the
// disabled fields; otherwise the passed sizes are ignored and the project's movie size stays.
void CDialogThemeOption::ApplyThemeSize(bool fixedSize, int width, int height, int photoWidth, int photoHeight)
{
    CAppData* data = GetAppData();
    m_width->Enable(!fixedSize);
    m_height->Enable(!fixedSize);
    if (fixedSize) {
        data->SetMovieSize(width, height);
        data->SetPhotoSize(photoWidth, photoHeight);
        m_width->ChangeValue(wxString::Format("%d", width));
        m_height->ChangeValue(wxString::Format("%d", height));
    } else {
        // Photos take the full movie size here, so a movie of 640 by 480 gives photos of 640 by
        // 480.
        int movieWidth = 0, movieHeight = 0;
        data->GetMovieSize(movieWidth, movieHeight);
        data->SetPhotoSize(movieWidth, movieHeight);
    }
}

void CDialogThemeOption::RetranslateDurations()
{
    // The lists in the new words; an entry beyond them (a longer duration) is shown again.
    FillDurations(m_transition, kTransitionEntries);
    FillDurations(m_show, kShowEntries);
    int transition = 0, show = 0;
    GetAppData()->GetDurations(transition, show);
    ShowDuration(m_transition, transition, kTransitionEntries);
    ShowDuration(m_show, show, kShowEntries);
}

void CDialogThemeOption::OnShow(wxShowEvent& event)
{
    event.Skip();
    OnStepShown(event.IsShown());
}

// Shared by the show event and WM_THEME_STEP_SHOW, so both ways of switching the step load and
// save alike.
void CDialogThemeOption::OnStepShown(bool shown)
{
    // Only the basic step's own values flow back; while a template theme is shown the project's
    // values come from the template editor.
    if (shown)
        LoadOptions();
    else if (GetAppData()->GetThemeMode() == 0)
        SaveOptions();
}

void CDialogThemeOption::OnViMessage(ViMessageEvent& event)
{
    switch (event.GetMessage()) {
    case WM_SHELL_COMMIT_PROJECT:
        // While a template theme is shown these values are not being edited here.
        if (GetAppData()->GetThemeMode() == 0)
            SaveOptions();
        return;
    case WM_PROJECT_LOADED: LoadOptions(); return;
    case WM_THEME_STEP_SHOW: OnStepShown(event.GetWParam() != 0); return;
    case WM_LANGUAGE_CHANGED:
        TranslateDialog(this, kDialogId);
        RetranslateDurations();
        // The new texts may need other widths, so the sizers are run again.
        Layout();
        return;
    default: event.Skip();
    }
}
