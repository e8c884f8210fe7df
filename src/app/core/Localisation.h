#pragma once
#include <string>
#include <vector>

// Texts the user sees, from the current language file in the language folder
// (<data folder>/qxw_lang/<language file>), with the built-in English texts behind them.
// Safe to call from worker threads.

// The language folder, ending in '/'.
std::string GetLanguageFolder();
// The current language file name (for example "lang_eng.ini"); set it whenever the
// languageIni setting changes.
void SetLanguageIni(const std::string& fileName);
std::string GetLanguageIni();
std::string GetLanguageFilePath();

// The value from the current language file with "\n" and "\t" decoded, or empty.
std::string GetLangIniString(const std::string& section, const std::string& key);
// [STRING] text of the id, else the built-in English text, else empty.
std::string LoadLangString(int stringId);
// As LoadLangString, for a text used as a printf format: a translation whose conversions differ
// from the English text's is not used, so it can never read arguments that are not there.
std::string LoadLangFormat(int stringId);
// The text of LoadLangFormat filled in with the arguments, as long as it needs to be. Every
// language text used as a printf format goes through here.
std::string FormatLangString(int stringId, ...);
// The same with a format of the caller's (a fallback when the language has no text).
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The [DICTIONARY] translation of an English text used as a printf format, filled in with the
// arguments; a translation whose conversions differ from the English text's is not used. The
// compiler checks the arguments against the English text.
std::string FormatTranslatedText(const char* english, ...) __attribute__((format(printf, 1, 2)));
// [DICTIONARY] translation of an English text, else the text itself.
std::string TranslateWord(const std::string& english);

// What windows need to translate themselves. Each falls back to the built-in English text and
// is empty when neither has one (the window keeps its own text then).
// Control texts and titles decode only the line break.
std::string GetLangDialogText(int dialogId, int controlId);
std::string GetLangDialogTitle(int dialogId);
std::string GetLangMenuText(int commandId);
// Text of the top-level menu at a 0-based position ("item_<position + 1>").
std::string GetLangMenuPopupText(int position);
// Full path of the file that replaces a bitmap: the current language's, else the English one; empty
// when neither names one.
std::string GetLangBitmapPath(int bitmapId);

// True when candidate, used as a printf format, takes the same arguments as expected.
bool FormatConversionsMatch(const std::string& expected, const std::string& candidate);

// One entry of the language menu.
struct LanguageMenuEntry {
    int commandId;        // 48000 + position
    std::string fileName; // lower case
    std::string displayName;
};
constexpr int kFirstLanguageCommand = 48000;
constexpr int kMaxLanguageEntries = 100;
// The language files (lang_???.ini) that name their language, sorted by file name.
std::vector<LanguageMenuEntry> ListLanguages();

// The system default language as a language id (0x0409 for US English), from the locale.
unsigned GetSystemDefaultLangId();
// The language file that the lookup file gives for the system language, or empty.
std::string LookupSystemLanguageIni();
