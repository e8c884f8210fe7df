/*
 * Looks up the user's texts in the chosen language's ini file, with English texts built into the
 * program behind them. RawCurrent reads the file through a cache guarded by g_mutex, Decode turns
 * escapes into characters, and WithFallback joins both sources for lookups such as menu and dialog
 * texts. Texts used as printf formats take a stricter path: Conversions reduces a format to the
 * arguments it reads, and a translation that differs is dropped for the English one. The rest
 * lists the language files for the menu and maps the system locale to a language file.
 */
#include "app/core/Localisation.h"

#include "platform/core/IniFile.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <cstdarg>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <mutex>
#include <string_view>
#include <sys/stat.h>

extern const char kBuiltinLanguageText[];

namespace {

std::mutex g_mutex;
std::string g_languageIni = "lang_eng.ini";

// The current file, read again when its path, size or time changes.
struct CachedFile {
    std::string path;
    off_t size = -1;
    struct timespec mtime {};
    CIniFile ini;
};
CachedFile g_current;

const CIniFile& Builtin()
{
    // Parsed once on first use; C++ makes that initialisation thread-safe, and the object is const
    // afterwards, so it is read without taking g_mutex.
    static const CIniFile ini = [] {
        CIniFile file;
        file.LoadFromString(kBuiltinLanguageText);
        return file;
    }();
    return ini;
}

std::string RawCurrent(const std::string& section, const std::string& key)
{
    // Must come before the lock, because it takes the non-recursive g_mutex itself through
    // GetLanguageIni. An empty path, from a rejected name, makes stat fail and so reads as a
    // missing file.
    const std::string path = GetLanguageFilePath();
    struct stat info {};
    const bool exists = stat(path.c_str(), &info) == 0;
    std::lock_guard lock(g_mutex);
    if (!exists) {
        // Dropping the cache makes a file that comes back be read again even if its path, size and
        // time are the same.
        g_current = CachedFile{};
        return std::string();
    }
    if (g_current.path != path || g_current.size != info.st_size || g_current.mtime.tv_sec != info.st_mtim.tv_sec ||
        g_current.mtime.tv_nsec != info.st_mtim.tv_nsec) {
        g_current.path = path;
        g_current.size = info.st_size;
        g_current.mtime = info.st_mtim;
        g_current.ini.Load(path);
    }
    return g_current.ini.GetString(section, key);
}

// Works in a single pass and knows no escape for the backslash itself: a backslash before any
// other character, or at the end, is copied as it is. Two backslashes and an n therefore give one
// backslash and a line break. When tabs is false, "\t" stays as two characters.
std::string Decode(const std::string& text, bool tabs)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            if (text[i + 1] == 'n') {
                out += '\n';
                ++i;
                continue;
            }
            if (tabs && text[i + 1] == 't') {
                out += '\t';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Current file, else built-in English; decoded.
std::string WithFallback(const std::string& section, const std::string& key, bool tabs)
{
    std::string value = RawCurrent(section, key);
    // An entry that is present but empty counts as missing.
    if (value.empty())
        value = Builtin().GetString(section, key);
    return Decode(value, tabs);
}

// The arguments a printf format reads, one letter per argument; false when it is not a format
// we accept at all (unknown conversion, positional arguments, %n).
bool Conversions(const std::string& format, std::string& signature)
{
    // For example "%-5s: %*ld" gives "sili": s for the text, i for the star's width, li for the
    // long number. Signed, unsigned and char conversions share i, so %d may stand in for %u, but
    // length prefixes must be the same.
    signature.clear();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (++i >= format.size())
            return false;
        if (format[i] == '%')
            continue;
        while (i < format.size() && std::string_view("-+ #0'").find(format[i]) != std::string_view::npos)
            ++i;
        auto width = [&] {
            if (i < format.size() && format[i] == '*') {
                signature += 'i';
                ++i;
                return;
            }
            while (i < format.size() && format[i] >= '0' && format[i] <= '9')
                ++i;
        };
        width();
        // The digits before the dollar sign of "%1$s" have been taken as a width by now, so
        // positional arguments show up here.
        if (i < format.size() && format[i] == '$')
            return false;
        if (i < format.size() && format[i] == '.') {
            ++i;
            width();
        }
        std::string length;
        while (i < format.size() && std::string_view("hlLqjzt").find(format[i]) != std::string_view::npos)
            length += format[i++];
        if (i >= format.size())
            return false;
        const char conversion = format[i];
        char kind;
        if (conversion == 'd' || conversion == 'i' || conversion == 'u' || conversion == 'o' || conversion == 'x' ||
            conversion == 'X' || conversion == 'c')
            kind = 'i';
        else if (std::string_view("eEfFgGaA").find(conversion) != std::string_view::npos)
            kind = 'f';
        else if (conversion == 's')
            kind = 's';
        else if (conversion == 'p')
            kind = 'p';
        else
            return false;
        signature += length + kind;
    }
    return true;
}

} // namespace

std::string GetLanguageFolder()
{
    return GetDataFolder() + "qxw_lang/";
}

void SetLanguageIni(const std::string& fileName)
{
    std::lock_guard lock(g_mutex);
    g_languageIni = fileName;
}

std::string GetLanguageIni()
{
    std::lock_guard lock(g_mutex);
    return g_languageIni;
}

std::string GetLanguageFilePath()
{
    const std::string name = GetLanguageIni();
    // A file name from the settings must not lead out of the language folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return std::string();
    return GetLanguageFolder() + name;
}

std::string GetLangIniString(const std::string& section, const std::string& key)
{
    return Decode(RawCurrent(section, key), true);
}

std::string LoadLangString(int stringId)
{
    return WithFallback("STRING", std::to_string(stringId), true);
}

std::string LoadLangFormat(int stringId)
{
    const std::string key = std::to_string(stringId);
    const std::string english = Decode(Builtin().GetString("STRING", key), true);
    const std::string translated = GetLangIniString("STRING", key);
    if (translated.empty())
        return english;
    // The English text sets what callers must pass: with "%d of %d" (ii), a translation "%s / %d"
    // (si) is turned down. An English text that Conversions itself refuses is also returned, since
    // nothing can match it.
    return FormatConversionsMatch(english, translated) ? translated : english;
}

namespace {

std::string FormatList(const char* format, va_list arguments)
{
    // vsnprintf uses up the list it is given, and the text is formatted twice: first to measure,
    // then to write. The copy serves the first pass.
    va_list counting;
    va_copy(counting, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, counting);
    va_end(counting);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace

std::string FormatLangString(int stringId, ...)
{
    // The format is only known at run time, so the compiler cannot check the arguments; they must
    // fit the English text of stringId.
    const std::string format = LoadLangFormat(stringId);
    va_list arguments;
    va_start(arguments, stringId);
    std::string text = FormatList(format.c_str(), arguments);
    va_end(arguments);
    return text;
}

std::string FormatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatList(format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatTranslatedText(const char* english, ...)
{
    const std::string translated = TranslateWord(english);
    const std::string format = FormatConversionsMatch(english, translated) ? translated : english;
    va_list arguments;
    va_start(arguments, english);
    std::string text = FormatList(format.c_str(), arguments);
    va_end(arguments);
    return text;
}

std::string TranslateWord(const std::string& english)
{
    const std::string value = GetLangIniString("DICTIONARY", english);
    return value.empty() ? english : value;
}

std::string GetLangDialogText(int dialogId, int controlId)
{
    return WithFallback("DIALOG_IDD_" + std::to_string(dialogId), std::to_string(controlId), false);
}

std::string GetLangDialogTitle(int dialogId)
{
    return WithFallback("DIALOG_IDD_" + std::to_string(dialogId), "title", false);
}

std::string GetLangMenuText(int commandId)
{
    return WithFallback("MENU", std::to_string(commandId), true);
}

std::string GetLangMenuPopupText(int position)
{
    return WithFallback("MENU", "item_" + std::to_string(position + 1), true);
}

std::string GetLangBitmapPath(int bitmapId)
{
    // A language without pictures of its own shows the English ones.
    const std::string file = WithFallback("BITMAP", std::to_string(bitmapId), true);
    if (file.empty())
        return std::string();
    std::string relative = file;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    // Leading slashes go so that the name is joined below the data folder. Any ".." is refused,
    // even inside a name such as "a..b.bmp", since it could lead out of that folder.
    while (!relative.empty() && relative.front() == '/')
        relative.erase(0, 1);
    if (relative.empty() || relative.find("..") != std::string::npos)
        return std::string();
    return GetDataFolder() + relative;
}

bool FormatConversionsMatch(const std::string& expected, const std::string& candidate)
{
    // Order matters: "%d %s" (is) and "%s %d" (si) do not match. A format that Conversions refuses
    // matches nothing, not even itself.
    std::string want, got;
    return Conversions(expected, want) && Conversions(candidate, got) && want == got;
}

std::vector<LanguageMenuEntry> ListLanguages()
{
    std::vector<std::string> names;
    const std::string folder = GetLanguageFolder();
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // The twelve characters are "lang_" (5), three of any kind and ".ini" (4), as in
            // lang_eng.ini; the test ignores case.
            if (lower.size() == 12 && lower.rfind("lang_", 0) == 0 && lower.compare(8, 4, ".ini") == 0)
                names.push_back(name);
        }
        closedir(dir);
    }
    // readdir promises no order, and command ids are handed out by position, so sorting keeps the
    // ids stable while the set of files stays the same.
    std::sort(names.begin(), names.end());
    std::vector<LanguageMenuEntry> entries;
    for (const std::string& name : names) {
        if (entries.size() >= static_cast<size_t>(kMaxLanguageEntries))
            break;
        std::string display = GetIniString(folder + name, "General", "Language");
        if (display.empty())
            continue;
        display = Utf8Truncate(display, 1024);
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The id comes from the number of entries so far, so files skipped for lack of a language
        // name leave no gap: ids run from 48000 to at most 48099.
        entries.push_back({kFirstLanguageCommand + static_cast<int>(entries.size()), lower, display});
    }
    return entries;
}

unsigned GetSystemDefaultLangId()
{
    std::string locale;
    // The first of these that is set and not empty wins, in the order of precedence POSIX gives
    // them.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // Cuts off encoding and modifier: "de_DE.UTF-8" becomes "de_DE".
    locale = locale.substr(0, locale.find_first_of(".@"));
    struct Row {
        const char* locale;
        unsigned id;
    };
    // Full locales first, then the language alone with its main country.
    static const Row rows[] = {
        {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409},
        {"en_IE", 0x1809}, {"de_DE", 0x0407}, {"de_CH", 0x0807}, {"de_AT", 0x0C07}, {"fr_FR", 0x040C},
        {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C}, {"fr_CH", 0x100C}, {"es_ES", 0x0C0A}, {"es_MX", 0x080A},
        {"it_IT", 0x0410}, {"it_CH", 0x0810}, {"nl_NL", 0x0413}, {"nl_BE", 0x0813}, {"pt_BR", 0x0416},
        {"pt_PT", 0x0816}, {"zh_CN", 0x0804}, {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_SG", 0x1004},
        {"ja_JP", 0x0411}, {"ko_KR", 0x0412}, {"ru_RU", 0x0419}, {"pl_PL", 0x0415}, {"cs_CZ", 0x0405},
        {"da_DK", 0x0406}, {"fi_FI", 0x040B}, {"sv_SE", 0x041D}, {"nb_NO", 0x0414}, {"nn_NO", 0x0814},
        {"hu_HU", 0x040E}, {"el_GR", 0x0408}, {"tr_TR", 0x041F}, {"he_IL", 0x040D}, {"ar_SA", 0x0401},
        {"th_TH", 0x041E}, {"uk_UA", 0x0422}, {"ro_RO", 0x0418}, {"sk_SK", 0x041B}, {"sl_SI", 0x0424},
        {"hr_HR", 0x041A}, {"bg_BG", 0x0402}, {"ca_ES", 0x0403}, {"vi_VN", 0x042A}, {"id_ID", 0x0421},
    };
    for (const Row& row : rows)
        if (locale == row.locale)
            return row.id;
    // Takes the first row of the language, so row order counts: "de_LU" gets 0x0407 from de_DE,
    // and "pt_AO" gets 0x0416 from pt_BR. "C" is not two letters long and falls through.
    const std::string language = locale.substr(0, locale.find('_'));
    for (const Row& row : rows)
        if (language.size() == 2 && std::string(row.locale).compare(0, 2, language) == 0)
            return row.id;
    return 0x0409; // the C and POSIX locales, and any we do not know
}

std::string LookupSystemLanguageIni()
{
    char key[16];
    // Four upper-case hex digits with leading zeros, so US English looks for the key "0x0409".
    std::snprintf(key, sizeof key, "0x%04X", GetSystemDefaultLangId());
    return GetIniString(GetLanguageFolder() + "language_lookup.ini", "LANGUAGE", key);
}
