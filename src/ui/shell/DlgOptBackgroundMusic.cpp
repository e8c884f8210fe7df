/*
 * Lets the user pick the soundtrack's sample rate, channel count and bitrate, and moves them
 * between the controls and the application data. The controls hold only indexes, which
 * kSampleRates and kBitrates turn into values. Fill loads the stored values at construction and
 * Apply writes the three back, while a slider move stores its bitrate without waiting for Apply. A
 * language change reloads the texts but keeps the user's choices.
 */
#include "ui/shell/DlgOptBackgroundMusic.h"

#include "ui/shell/LangWindow.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxMessageTarget.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <cstdio>

namespace {

enum {
    kSampleRate = 1218,
    kChannels = 1220,
    kQuality = 1217,
    kQualityLabel = 1075,
    kRateLabel = 24220,
    kChannelLabel = 24221,
    kQualityTitle = 24222,
};

// One text for each slider position, in the order of kBitrates; the bitrate is passed in as the
// format argument.
constexpr int kQualityTexts[5] = {57493, 57495, 57496, 57497, 57498};

// Gives -1 for a value missing from the table, which Fill has to handle for the slider but can
// pass straight on to a wxChoice.
int IndexOf(const int* table, int count, int value)
{
    for (int i = 0; i < count; ++i)
        if (table[i] == value)
            return i;
    return -1;
}

} // namespace

CDlgOptBackgroundMusic::CDlgOptBackgroundMusic(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 8, 8);
    grid->Add(new wxStaticText(this, kRateLabel, "Background Music Sample Rate:"), 0, wxALIGN_CENTER_VERTICAL);
    const wxString rates[] = {"22.050 kHz", "44.100 kHz", "48.000 kHz"};
    m_sampleRate = new wxChoice(this, kSampleRate, wxDefaultPosition, wxDefaultSize, 3, rates);
    grid->Add(m_sampleRate, 0, wxEXPAND);
    grid->Add(new wxStaticText(this, kChannelLabel, "Channel:"), 0, wxALIGN_CENTER_VERTICAL);
    m_channels = new wxChoice(this, kChannels);
    grid->Add(m_channels, 0, wxEXPAND);
    top->Add(grid, 0, wxALL, 8);
    top->Add(new wxStaticText(this, kQualityTitle, "Quality:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    m_quality =
        new wxSlider(this, kQuality, 2, 0, 4, wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    top->Add(m_quality, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    m_label = new wxStaticText(this, kQualityLabel, wxEmptyString);
    top->Add(m_label, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(top);

    m_quality->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { SetSliderPosition(m_quality->GetValue()); });
    Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
        if (event.GetMessage() == WM_LANGUAGE_CHANGED)
            OnLanguageChanged();
        else
            event.Skip();
    });
    // Fill comes after the translation, so the label text it builds is the last one written.
    TranslateDialog(this, kDialogId);
    Fill();
}

void CDlgOptBackgroundMusic::Fill()
{
    CAppData* data = GetAppData();
    m_channels->Clear();
    // The order of the two strings matters: Fill and Apply take index 0 as not stereo and index 1
    // as stereo.
    m_channels->Append(wxString::FromUTF8(LoadLangString(57615)));
    m_channels->Append(wxString::FromUTF8(LoadLangString(57614)));
    const int bitrate = data->GetBitrate();
    const int position = IndexOf(kBitrates, 5, bitrate);
    // A stored bitrate outside the table, say 100, puts the slider at 2, while the label is still
    // given 100.
    m_quality->SetValue(position < 0 ? 2 : position);
    // An unlisted rate gives -1, which is wxNOT_FOUND and leaves the choice without a selection;
    // Apply relies on that.
    m_sampleRate->SetSelection(IndexOf(kSampleRates, 3, data->GetSampleRate()));
    m_channels->SetSelection(data->GetStereo() ? 1 : 0);
    UpdateLabel(bitrate);
}

void CDlgOptBackgroundMusic::UpdateLabel(int bitrate)
{
    m_label->SetLabel(wxString::FromUTF8(FormatLangString(kQualityTexts[m_quality->GetValue() % 5], bitrate)));
}

// Expects a position of 0 or more; 7 wraps to 2 and so to 112. SetValue sends no slider event, so
// calling this from the slider's own handler does not loop.
void CDlgOptBackgroundMusic::SetSliderPosition(int position)
{
    position %= 5;
    m_quality->SetValue(position);
    GetAppData()->SetBitrate(kBitrates[position]);
    UpdateLabel(kBitrates[position]);
}

wxString CDlgOptBackgroundMusic::GetQualityLabel() const
{
    return m_label->GetLabel();
}

int CDlgOptBackgroundMusic::GetSampleRateSelection() const
{
    return m_sampleRate->GetSelection();
}

int CDlgOptBackgroundMusic::GetSliderPosition() const
{
    return m_quality->GetValue();
}

void CDlgOptBackgroundMusic::OnLanguageChanged()
{
    TranslateDialog(this, kDialogId);
    // Clear drops the selection, so it is read first and put back once both strings are in again.
    const int channel = m_channels->GetSelection();
    m_channels->Clear();
    m_channels->Append(wxString::FromUTF8(LoadLangString(57615)));
    m_channels->Append(wxString::FromUTF8(LoadLangString(57614)));
    m_channels->SetSelection(channel);
    UpdateLabel(kBitrates[m_quality->GetValue() % 5]);
}

// Reads the controls as they stand, so the bitrate is stored here even when the slider was never
// moved.
void CDlgOptBackgroundMusic::Apply()
{
    CAppData* data = GetAppData();
    data->SetBitrate(kBitrates[m_quality->GetValue() % 5]);
    // With no rate chosen (the stored rate was none of the three) the stored rate stays.
    const int rate = m_sampleRate->GetSelection();
    if (rate >= 0)
        data->SetSampleRate(kSampleRates[rate % 3]);
    // No selection counts as not stereo.
    data->SetStereo(m_channels->GetSelection() == 1 ? 1 : 0);
}
