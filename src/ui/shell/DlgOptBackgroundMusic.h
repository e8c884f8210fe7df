#pragma once
#include <wx/panel.h>

class wxChoice;
class wxSlider;
class wxStaticText;

// Options page "Background Music": sample rate, channels and bitrate of the soundtrack.
class CDlgOptBackgroundMusic : public wxPanel {
public:
    static constexpr int kDialogId = 354;
    static constexpr int kBitrates[5] = {64, 96, 112, 128, 160};
    static constexpr int kSampleRates[3] = {22050, 44100, 48000};

    explicit CDlgOptBackgroundMusic(wxWindow* parent);

    void Apply();
    void OnLanguageChanged();

    // The slider moved to position: the bitrate is stored at once and the label follows.
    void SetSliderPosition(int position);
    wxString GetQualityLabel() const;
    int GetSampleRateSelection() const;
    int GetSliderPosition() const;

private:
    void Fill();
    void UpdateLabel(int bitrate);

    wxChoice* m_sampleRate = nullptr;
    wxChoice* m_channels = nullptr;
    wxSlider* m_quality = nullptr;
    wxStaticText* m_label = nullptr;
};
