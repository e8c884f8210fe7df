#pragma once
#include "platform/core/PersistRecord.h"

#include <string>

// The program's stored settings: one field per key, named after the key.
class CAppSettings : public CPersistRecord {
public:
    CAppSettings();

    bool Exchange(bool continueOnError, CPersistStore* store, bool save, bool setDefaults) override;

    std::string OutputFolder;
    std::string TempFolder;
    std::string DefaultURL;
    int UseTitle;
    int TruncateMusic;
    unsigned DefaultURLTarget = 0;
    int CheckNewVersion;
    int OpenMoravel;
    unsigned JPEGQuality;
    unsigned Bitrate;
    unsigned SampleRate;
    int Stereo;
    std::string LastFolder;
    unsigned SplitPhotoStep;
    unsigned SplitExplorer;
    unsigned SplitTransition;
    // Width of the Theme step's operations panel; 0 until the user drags its divider.
    unsigned SplitThemeOper = 0;
    unsigned Decoration;
    int ThemeStyle;
    int bDonotShowSwitchThemeTip;
    int bDonotShowWizardNextTime;
    int bAutoLoadExif;
    int nImageScale;
    int nImageBkColor;
    int nThumbScale;
    int nThumbBkColor;
    std::string languageIni;
    int languageAuto;
    std::string transitionArray;
};
