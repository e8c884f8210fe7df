/*
 * Checks that settings survive a trip through an ini file and that gaps in such a file are filled.
 * One CAppSettings saves into a CRegistryStore on a scratch path and a second one loads from the
 * same store, after which the raw file is parsed to compare key names. Another case loads a
 * hand-written partial file. The last one uses the free string functions, which are given no path
 * and find their file through XDG_CONFIG_HOME.
 */
#include "app/core/AppSettings.h"
#include "platform/settings/RegistryStore.h"

#include "ScopedEnv.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

// Numbers such as 11, 12 and 13 for the splitters differ from one another, so two fields sharing a
// key would come back with a wrong value. The 0/1 flags cannot show that, but a shared key would
// also leave a name missing from the set compared at the end.
TEST(AppSettings, EveryKeyRoundTripsUnderItsOwnName)
{
    const std::string path = MakeScratchFolder("settings_keys") + "s.ini";
    CAppSettings out;
    out.OutputFolder = "/o/";
    out.TempFolder = "/t/";
    out.DefaultURL = "http://u/";
    out.UseTitle = 0;
    out.TruncateMusic = 1;
    out.DefaultURLTarget = 3;
    out.CheckNewVersion = 0;
    out.OpenMoravel = 0;
    out.JPEGQuality = 77;
    out.Bitrate = 192;
    out.SampleRate = 32000;
    out.Stereo = 0;
    out.LastFolder = "/l/";
    out.SplitPhotoStep = 11;
    out.SplitExplorer = 12;
    out.SplitTransition = 13;
    out.Decoration = 4;
    out.ThemeStyle = 0;
    out.bDonotShowSwitchThemeTip = 1;
    out.bDonotShowWizardNextTime = 1;
    out.bAutoLoadExif = 1;
    out.nImageScale = 100;
    out.nImageBkColor = 0xFF00FF;
    out.nThumbScale = 1;
    // A negative number has to survive being written as text and read back.
    out.nThumbBkColor = -1;
    out.languageIni = "lang_deu.ini";
    out.languageAuto = 0;
    // The comma is part of the value: the list is stored as one string under one key.
    out.transitionArray = "0,52";
    CRegistryStore store(path);
    ASSERT_TRUE(out.Save(store));

    // Loading into a fresh object keeps values of the saved one from passing as loaded. Several
    // test values also differ from the defaults, for example JPEGQuality 77 against 85 and Stereo
    // 0 against 1, so a key that Load skips is noticed.
    CAppSettings in;
    ASSERT_TRUE(in.Load(store));
    EXPECT_EQ(in.OutputFolder, "/o/");
    EXPECT_EQ(in.TempFolder, "/t/");
    EXPECT_EQ(in.DefaultURL, "http://u/");
    EXPECT_EQ(in.UseTitle, 0);
    EXPECT_EQ(in.TruncateMusic, 1);
    EXPECT_EQ(in.DefaultURLTarget, 3u);
    EXPECT_EQ(in.CheckNewVersion, 0);
    EXPECT_EQ(in.OpenMoravel, 0);
    EXPECT_EQ(in.JPEGQuality, 77u);
    EXPECT_EQ(in.Bitrate, 192u);
    EXPECT_EQ(in.SampleRate, 32000u);
    EXPECT_EQ(in.Stereo, 0);
    EXPECT_EQ(in.LastFolder, "/l/");
    EXPECT_EQ(in.SplitPhotoStep, 11u);
    EXPECT_EQ(in.SplitExplorer, 12u);
    EXPECT_EQ(in.SplitTransition, 13u);
    EXPECT_EQ(in.Decoration, 4u);
    EXPECT_EQ(in.ThemeStyle, 0);
    EXPECT_EQ(in.bDonotShowSwitchThemeTip, 1);
    EXPECT_EQ(in.bDonotShowWizardNextTime, 1);
    EXPECT_EQ(in.bAutoLoadExif, 1);
    EXPECT_EQ(in.nImageScale, 100);
    EXPECT_EQ(in.nImageBkColor, 0xFF00FF);
    EXPECT_EQ(in.nThumbScale, 1);
    EXPECT_EQ(in.nThumbBkColor, -1);
    EXPECT_EQ(in.languageIni, "lang_deu.ini");
    EXPECT_EQ(in.languageAuto, 0);
    EXPECT_EQ(in.transitionArray, "0,52");

    std::set<std::string> names;
    // The store is still alive here, so the keys must already be on disk and not held back until
    // its destructor runs.
    std::ifstream file(path);
    // Lines without an equals sign, such as section headers, are skipped, and the first one on a
    // line ends the name.
    for (std::string line; std::getline(file, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos)
            names.insert(line.substr(0, eq));
    // The sets must be equal, so a renamed key fails and so does an additional one. A new setting
    // therefore needs its name here. SplitThemeOper is given no value above, yet its key is
    // written too.
    const std::set<std::string> expected = {"OutputFolder",
                                            "TempFolder",
                                            "DefaultURL",
                                            "UseTitle",
                                            "TruncateMusic",
                                            "DefaultURLTarget",
                                            "CheckNewVersion",
                                            "OpenMoravel",
                                            "JPEGQuality",
                                            "Bitrate",
                                            "SampleRate",
                                            "Stereo",
                                            "LastFolder",
                                            "SplitPhotoStep",
                                            "SplitExplorer",
                                            "SplitTransition",
                                            "SplitThemeOper",
                                            "Decoration",
                                            "ThemeStyle",
                                            "bDonotShowSwitchThemeTip",
                                            "bDonotShowWizardNextTime",
                                            "bAutoLoadExif",
                                            "nImageScale",
                                            "nImageBkColor",
                                            "nThumbScale",
                                            "nThumbBkColor",
                                            "languageIni",
                                            "languageAuto",
                                            "transitionArray"};
    EXPECT_EQ(names, expected);
}

// Load treats absent keys in two ways: most fields are reset to a default, while OutputFolder and
// DefaultURLTarget keep what the object held before.
TEST(AppSettings, MissingKeysTakeDefaultsButFoldersAndLinkKeepTheirs)
{
    const std::string path = MakeScratchFolder("settings_partial") + "s.ini";
    // A value that is not a number counts like a missing key, so "oops" ends as the default 85.
    std::ofstream(path) << "Bitrate=64\nJPEGQuality=oops\n";
    CAppSettings settings;
    settings.OutputFolder = "/kept/";
    settings.DefaultURLTarget = 2;
    // Set to the opposite of the default, so that reading 1 afterwards proves Load wrote the
    // field.
    settings.Stereo = 0;
    CRegistryStore store(path);
    ASSERT_TRUE(settings.Load(store));
    EXPECT_EQ(settings.Bitrate, 64u);
    EXPECT_EQ(settings.JPEGQuality, 85u);
    EXPECT_EQ(settings.Stereo, 1);
    EXPECT_EQ(settings.OutputFolder, "/kept/");
    EXPECT_EQ(settings.DefaultURLTarget, 2u);
    EXPECT_EQ(settings.languageIni, "lang_eng.ini");
}

TEST(RegistryString, SingleValuesInTheSettingsFile)
{
    const std::string root = MakeScratchFolder("registry_string");
    // Points the settings file into the scratch folder, so the user's own configuration is neither
    // read nor changed.
    ScopedEnv config("XDG_CONFIG_HOME", root);
    // The old text must be replaced even when nothing is found: the function clears its output
    // instead of leaving it alone.
    std::string value = "stale";
    GetRegistryString("AlbumID", value);
    EXPECT_EQ(value, "") << "no file yet";
    // Long enough to be cut by a fixed buffer of 256 characters.
    const std::string longText(300, 'x');
    ASSERT_TRUE(SetRegistryString("AlbumID", longText));
    ASSERT_TRUE(SetRegistryString("Other", ""));
    GetRegistryString("AlbumID", value);
    EXPECT_EQ(value, longText);
    // Set again, because the check must tell a stored empty text from an output left untouched.
    value = "stale";
    GetRegistryString("Other", value);
    EXPECT_EQ(value, "");
    EXPECT_EQ(CRegistryStore::GetSettingsFilePath(), root + "Quenmark/VuvedIzarazide.ini");
}

} // namespace
