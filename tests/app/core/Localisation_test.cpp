/*
 * Checks the language files, both those shipped with the program and small ones written into a
 * scratch data folder. SetLanguageIni picks the current file for the whole process, and the
 * lookups for strings, dialogs, menus, pictures and dictionary words then read it, some with
 * English behind them. Texts used as printf formats are also compared with the English text,
 * because a translation that reads other arguments must not be used. The remaining cases cover the
 * language menu and the path from a locale to a language id and its file.
 */
#include "app/core/Localisation.h"

#include "platform/core/IniFile.h"
#include "platform/core/SpecialFolders.h"

#include "ScopedEnv.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

// The English ini text built into the program; its sections and keys are the list that each
// shipped language is measured against.
extern const char kBuiltinLanguageText[];

namespace {

// The chosen language outlives a test, so each one has to hand English back to the next.
class Localisation : public ::testing::Test {
protected:
    // Runs even when a fatal assertion has left the test body early, which a reset at the end of
    // the body would not.
    void TearDown() override { SetLanguageIni("lang_eng.ini"); }
};

TEST_F(Localisation, ShippedEnglishAndGermanWithEnglishBehind)
{
    SetLanguageIni("lang_eng.ini");
    EXPECT_EQ(LoadLangString(57527), "Random");
    EXPECT_EQ(LoadLangString(57595), "No Transition");
    EXPECT_EQ(GetLangIniString("General", "Language"), "English");

    SetLanguageIni("lang_deu.ini");
    EXPECT_EQ(LoadLangString(57527), "Zuf\xC3\xA4llig");
    EXPECT_EQ(LoadLangString(1), "") << "an id nobody knows";
    EXPECT_EQ(GetLangBitmapPath(201), GetDataFolder() + "UI/publish/deu/201.png") << "a picture with words";
    // Picture 209 has no German version, so the path has no language folder, while 201 above is
    // found under deu.
    EXPECT_EQ(GetLangBitmapPath(209), GetDataFolder() + "UI/publish/209.png") << "English pictures stand in";
    EXPECT_EQ(TranslateWord("Photos"), "Fotos");
    EXPECT_EQ(TranslateWord("Not in the dictionary"), "Not in the dictionary");
}

// Every language the menu offers is complete: each text of the English file has a translation
// that reads the same arguments.
TEST_F(Localisation, ShippedLanguagesTranslateEveryText)
{
    // The list comes from the built-in text, so a key missing from the shipped English file is
    // found as well.
    CIniFile english;
    english.LoadFromString(kBuiltinLanguageText);
    const std::vector<LanguageMenuEntry> languages = ListLanguages();
    // With only one language there would be no translation to compare.
    ASSERT_GE(languages.size(), 2u);
    for (const LanguageMenuEntry& language : languages) {
        CIniFile file;
        ASSERT_TRUE(file.Load(GetLanguageFolder() + language.fileName)) << language.fileName;
        for (const std::string& section : english.GetSections()) {
            // These sections hold the language's own name and its picture list, not texts. A
            // picture may be left out, as the English one then stands in.
            if (section == "General" || section == "BITMAP")
                continue;
            for (const std::string& key : english.GetKeys(section)) {
                // A missing key reads as an empty text, so one check covers both an absent and a
                // blank translation.
                const std::string text = file.GetString(section, key);
                EXPECT_FALSE(text.empty()) << language.fileName << " [" << section << "] " << key;
                // Only strings and dictionary entries are filled in as formats; dialog and menu
                // texts just have to be there.
                if (!text.empty() && (section == "STRING" || section == "DICTIONARY")) {
                    EXPECT_TRUE(FormatConversionsMatch(english.GetString(section, key), text))
                        << language.fileName << " [" << section << "] " << key << "=" << text;
                }
            }
        }
    }
}

// The width and height of a PNG file from its header; 0 x 0 when it is none.
std::pair<unsigned, unsigned> PngSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A PNG begins with 8 signature bytes, then the length and the name of the IHDR chunk, 4 bytes
    // each. The width therefore starts at byte 16 and the height at byte 20, and 24 bytes are
    // enough.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N' ||
        header[3] != 'G')
        return {0, 0};
    // PNG numbers have their highest byte first: 00 00 01 2C is 1 * 256 + 44 = 300. Each byte is
    // made unsigned before the shift, since a byte of 128 or more moved up by 24 would not fit an
    // int.
    const auto number = [&](int at) {
        return (unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) | (unsigned(header[at + 2]) << 8) |
               unsigned(header[at + 3]);
    };
    return {number(16), number(20)};
}

// A language's pictures replace the English ones size for size: the button strips cut them into
// buttons at fixed places.
TEST_F(Localisation, ShippedPicturesMatchTheEnglishOnes)
{
    for (const LanguageMenuEntry& language : ListLanguages()) {
        CIniFile file;
        ASSERT_TRUE(file.Load(GetLanguageFolder() + language.fileName)) << language.fileName;
        for (const std::string& key : file.GetKeys("BITMAP")) {
            // The picture lookup follows the current language, so it is switched to the
            // translation for one path and back to English for the other.
            SetLanguageIni(language.fileName);
            // std::stoi throws on text that does not start with a number, so a BITMAP key that is
            // no id fails the test.
            const std::string path = GetLangBitmapPath(std::stoi(key));
            SetLanguageIni("lang_eng.ini");
            std::string english = GetLangBitmapPath(std::stoi(key));
            // Some pictures have no English path from the lookup; their originals are then taken
            // from UI/bitmaps by number.
            if (english.empty())
                english = GetDataFolder() + "UI/bitmaps/" + key + ".png";
            const auto size = PngSize(path);
            // Two unreadable files would both measure 0 x 0 and pass as equal, so the size must be
            // real first.
            EXPECT_GT(size.first, 0u) << language.fileName << " " << key << ": " << path;
            EXPECT_EQ(size, PngSize(english)) << language.fileName << " " << key << ": " << path;
        }
    }
}

TEST_F(Localisation, FileTextsEscapesFormatsAndPaths)
{
    const std::string data = MakeScratchFolder("lang_data");
    const std::string folder = data + "qxw_lang/";
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    // The doubled backslashes put a backslash and a letter into the file, as a translator would
    // type them. 57527 takes an argument that the English "Random" lacks, and picture 131 tries to
    // climb out of the data folder.
    std::ofstream(folder + "lang_tst.ini") << "[General]\nLanguage=Test\n"
                                              "[STRING]\n57527=Zufall %s\n57528=Tab\\there\\nnext\n"
                                              "[DIALOG_IDD_292]\n1001=two\\nlines\\tnot a tab\ntitle=Main\n"
                                              "[MENU]\n32838=Automatisch\nitem_6=Sprache\n"
                                              "[BITMAP]\n130=bitmaps\\flag.bmp\n131=..\\..\\etc\\passwd\n"
                                              "[DICTIONARY]\nThe music file %s is too small.=Musik %s zu klein\n"
                                              "Ripping track No. %d, please wait...=Spur %s\n";
    // From here on the data folder is the scratch one. It holds no lang_eng.ini, so the English
    // answers below must come from the built-in text.
    ScopedEnv env("VUVEDIZARAZIDE_DATA", data);
    SetLanguageIni("lang_tst.ini");

    EXPECT_EQ(LoadLangString(57527), "Zufall %s");
    EXPECT_EQ(LoadLangFormat(57527), "Random") << "a translation reading an argument the English "
                                                  "text does not pass is not used as a format";
    EXPECT_EQ(LoadLangString(57528), "Tab\there\nnext");
    EXPECT_EQ(LoadLangFormat(57528), "Tab\there\nnext");
    EXPECT_EQ(LoadLangFormat(57529), "Wipe from left to right");
    // Texts filled in are as long as they need to be, and only with the arguments the English
    // text takes.
    const std::string longPath = "/" + std::string(5000, 'p') + ".mp3";
    const std::string encoding = FormatLangString(181, longPath.c_str());
    // The path replaces the two characters of "%s". It is 1 + 5000 + 4 = 5005 characters long, so
    // the result is 5003 longer than the format.
    EXPECT_EQ(encoding.size(), LoadLangFormat(181).size() - 2 + longPath.size());
    EXPECT_NE(encoding.find(longPath + "\n"), std::string::npos);
    EXPECT_EQ(FormatTranslatedText("The music file %s is too small.", longPath.c_str()),
              "Musik " + longPath + " zu klein");
    EXPECT_EQ(FormatTranslatedText("Ripping track No. %d, please wait...", 7), "Ripping track No. 7, please wait...")
        << "a translation reading a text where the English text passes a number is not used";
    // Dialog texts turn only the \n escape into a line break and leave \t as typed, whereas
    // strings decode both.
    EXPECT_EQ(GetLangDialogText(292, 1001), "two\nlines\\tnot a tab");
    EXPECT_EQ(GetLangDialogTitle(292), "Main");
    EXPECT_EQ(GetLangDialogText(292, 9999), "");
    EXPECT_EQ(GetLangMenuText(32838), "Automatisch");
    // Popups are counted from 0 in the call and from 1 in the file, so 5 reads item_6.
    EXPECT_EQ(GetLangMenuPopupText(5), "Sprache");
    // Backslashes become slashes. The picture itself was never created, so the path is returned
    // without a check that the file exists.
    EXPECT_EQ(GetLangBitmapPath(130), data + "bitmaps/flag.bmp");
    EXPECT_EQ(GetLangBitmapPath(131), "") << "a bitmap must stay inside the data folder";
    // No file entry and no English picture: the result is empty.
    EXPECT_EQ(GetLangBitmapPath(132), "");
    EXPECT_EQ(GetLangBitmapPath(201), data + "UI/publish/201.png")
        << "a picture the file leaves out is the English one";

    // An edited file is read again.
    std::ofstream(folder + "lang_tst.ini") << "[STRING]\n57527=Changed text here\n";
    // SetLanguageIni is not called again, so the lookup itself must notice the change, even if
    // both writes carry nearly the same time.
    EXPECT_EQ(LoadLangString(57527), "Changed text here");

    // A name that leads out of the language folder gives no file path at all, and the strings fall
    // back to English.
    SetLanguageIni("../lang_tst.ini");
    EXPECT_EQ(GetLanguageFilePath(), "");
    EXPECT_EQ(LoadLangString(57527), "Random");
    SetLanguageIni("lang_missing.ini");
    // This lookup reads only the chosen file and has no English behind it, unlike LoadLangString.
    EXPECT_EQ(GetLangIniString("STRING", "57527"), "");
    EXPECT_EQ(LoadLangString(57527), "Random");
}

// Goes the other way round from the completeness test: each id in a translation must exist in the
// shipped English file, so a mistyped or outdated id is found.
TEST(LanguageFiles, ShippedTranslationsTakeTheEnglishArguments)
{
    const std::string folder = GetLanguageFolder();
    CIniFile english;
    ASSERT_TRUE(english.Load(folder + "lang_eng.ini"));
    const std::vector<LanguageMenuEntry> languages = ListLanguages();
    ASSERT_GE(languages.size(), 2u);
    for (const LanguageMenuEntry& language : languages) {
        CIniFile file;
        ASSERT_TRUE(file.Load(folder + language.fileName));
        for (const std::string& key : file.GetKeys("STRING")) {
            const std::string base = english.GetString("STRING", key);
            EXPECT_FALSE(base.empty()) << language.fileName << ": " << key << " is not an English id";
            if (base.find('%') != std::string::npos) {
                EXPECT_TRUE(FormatConversionsMatch(base, file.GetString("STRING", key)))
                    << language.fileName << ": " << key;
            }
        }
    }
}

TEST(FormatConversionsMatch, TableOfFormats)
{
    // Two formats match when they read the same argument types in the same order. Flags, width and
    // precision may differ, and %% reads nothing. A star does count, since it takes an int of its
    // own, and so does the length in %ld. %u and %x both read an unsigned int. Numbered arguments,
    // %n and a lone % are refused.
    struct {
        const char* expected;
        const char* candidate;
        bool match;
    } cases[] = {
        {"%d of %d", "%2d von %-5d", true},
        {"%s: %d%%", "%d%% - %s", false},
        {"%s", "%s %s", false},
        {"100%%", "100 %%", true},
        {"%s", "%n", false},
        {"%s", "%1$s", false},
        {"%ld", "%d", false},
        {"%5.1f", "%.2f", true},
        {"%*d", "%d", false},
        {"%s", "%", false},
        {"plain", "schlicht", true},
        {"%u", "%x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatConversionsMatch(c.expected, c.candidate), c.match) << c.expected << " vs " << c.candidate;
}

TEST(LanguageList, ListsOnlyFilesThatNameTheirLanguage)
{
    const std::string data = MakeScratchFolder("lang_list");
    const std::string folder = data + "qxw_lang/";
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    // The literal is split because a hex escape takes in as many hex digits as follow: without the
    // break, the "a" of "ais" would join \xA7.
    std::ofstream(folder + "lang_fra.ini") << "[General]\nLanguage=Fran\xC3\xA7"
                                              "ais\n";
    // File name, section and key are matched without regard to case, and the entry carries the
    // name in lower case.
    std::ofstream(folder + "LANG_ENG.INI") << "[general]\nlanguage=English\n";
    std::ofstream(folder + "lang_xxx.ini") << "[STRING]\n1=no name\n";
    // Four letters after the underscore do not fit the lang_xxx.ini pattern, so the file is
    // skipped although it names a language.
    std::ofstream(folder + "lang_long.ini") << "[General]\nLanguage=Wrong pattern\n";
    std::ofstream(folder + "language_lookup.ini") << "[LANGUAGE]\n0x040C=lang_fra.ini\n";
    ScopedEnv env("VUVEDIZARAZIDE_DATA", data);

    const std::vector<LanguageMenuEntry> entries = ListLanguages();
    ASSERT_EQ(entries.size(), 2u);
    // Command ids count up from 48000 in list order.
    EXPECT_EQ(entries[0].commandId, 48000);
    EXPECT_EQ(entries[0].fileName, "lang_eng.ini");
    EXPECT_EQ(entries[0].displayName, "English");
    EXPECT_EQ(entries[1].commandId, 48001);
    EXPECT_EQ(entries[1].displayName, "Fran\xC3\xA7"
                                      "ais");

    // French as used in France has the id 0x040C, the one line in the lookup file above; Japanese
    // has none, so the next result is empty.
    ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(LookupSystemLanguageIni(), "lang_fra.ini");
    ScopedEnv other("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(LookupSystemLanguageIni(), "");
}

TEST(SystemLanguage, LocaleToLanguageId)
{
    // The encoding and the @ part are ignored. A bare "de" counts as Germany, fr_LU gets the id of
    // standard French, and C and POSIX count as US English.
    struct {
        const char* locale;
        unsigned id;
    } cases[] = {
        {"en_US.UTF-8", 0x0409}, {"en_GB.UTF-8", 0x0809}, {"de_DE.UTF-8", 0x0407},
        {"de_AT@euro", 0x0C07},  {"de", 0x0407},          {"fr_LU.UTF-8", 0x040C},
        {"C", 0x0409},           {"POSIX", 0x0409},       {"zh_TW.UTF-8", 0x0404},
    };
    // LC_MESSAGES ranks between LC_ALL and LANG, so a value from the tester's own environment
    // could decide the last case.
    ScopedEnv messages("LC_MESSAGES", "");
    for (const auto& c : cases) {
        ScopedEnv all("LC_ALL", c.locale);
        EXPECT_EQ(GetSystemDefaultLangId(), c.id) << c.locale;
    }
    // An empty LC_ALL counts as unset, which lets LANG decide.
    ScopedEnv all("LC_ALL", "");
    ScopedEnv lang("LANG", "de_CH.UTF-8");
    EXPECT_EQ(GetSystemDefaultLangId(), 0x0807u);
    EXPECT_EQ(LookupSystemLanguageIni(), "lang_deu.ini") << "from the shipped lookup file";
}

} // namespace
