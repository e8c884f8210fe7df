/*
 * Fills, loads and saves the settings object from one table that ties each stored key name to a
 * member, its type and its default. Exchange walks that table in one of three ways: setting
 * defaults, loading from a store, or saving to it. The constructor runs the first way, so members
 * without initialisers have values before a load is tried. Table order is also the order in which
 * keys reach the store.
 */
#include "app/core/AppSettings.h"

#include "platform/core/PersistStore.h"
#include "platform/core/SpecialFolders.h"

#include <filesystem>
#include <system_error>
#include <variant>

namespace {

struct Key {
    const char* name;
    // Both variants must hold matching types (string with const char*, int with int, unsigned with
    // unsigned), because SetDefault picks the type from field and then calls std::get on value,
    // which throws on a mismatch. That is why an unsigned member's default is written 0u and not
    // 0.
    std::variant<std::string CAppSettings::*, int CAppSettings::*, unsigned CAppSettings::*> field;
    // Default of the field; keysWithoutDefault keep their current value instead.
    std::variant<const char*, int, unsigned> value;
    bool keepsValue;
};

// In exchange order.
const Key kKeys[] = {
    {"OutputFolder", &CAppSettings::OutputFolder, "", true},
    {"TempFolder", &CAppSettings::TempFolder, "", true},
    {"DefaultURL", &CAppSettings::DefaultURL, "", true},
    {"UseTitle", &CAppSettings::UseTitle, 1, false},
    {"TruncateMusic", &CAppSettings::TruncateMusic, 0, false},
    {"DefaultURLTarget", &CAppSettings::DefaultURLTarget, 0u, true},
    {"CheckNewVersion", &CAppSettings::CheckNewVersion, 1, false},
    {"OpenMoravel", &CAppSettings::OpenMoravel, 1, false},
    {"JPEGQuality", &CAppSettings::JPEGQuality, 85u, false},
    {"Bitrate", &CAppSettings::Bitrate, 112u, false},
    {"SampleRate", &CAppSettings::SampleRate, 44100u, false},
    {"Stereo", &CAppSettings::Stereo, 1, false},
    {"LastFolder", &CAppSettings::LastFolder, "", false}, // the pictures folder, set below
    {"SplitPhotoStep", &CAppSettings::SplitPhotoStep, 0u, false},
    {"SplitExplorer", &CAppSettings::SplitExplorer, 0u, false},
    {"SplitTransition", &CAppSettings::SplitTransition, 0u, false},
    {"SplitThemeOper", &CAppSettings::SplitThemeOper, 0u, false},
    {"Decoration", &CAppSettings::Decoration, 0u, false},
    {"ThemeStyle", &CAppSettings::ThemeStyle, 1, false},
    {"bDonotShowSwitchThemeTip", &CAppSettings::bDonotShowSwitchThemeTip, 0, false},
    {"bDonotShowWizardNextTime", &CAppSettings::bDonotShowWizardNextTime, 0, false},
    {"bAutoLoadExif", &CAppSettings::bAutoLoadExif, 0, false},
    {"nImageScale", &CAppSettings::nImageScale, 0, false},
    {"nImageBkColor", &CAppSettings::nImageBkColor, 0, false},
    {"nThumbScale", &CAppSettings::nThumbScale, 0, false},
    {"nThumbBkColor", &CAppSettings::nThumbBkColor, 0, false},
    {"languageIni", &CAppSettings::languageIni, "lang_eng.ini", false},
    {"languageAuto", &CAppSettings::languageAuto, 1, false},
    {"transitionArray", &CAppSettings::transitionArray, "", false},
};

std::string FirstPhotoFolder()
{
    // With an error code passed in, a missing or unreadable folder counts as no folder instead of
    // throwing.
    std::error_code ec;
    const std::string pictures = GetPicturesFolder();
    return std::filesystem::is_directory(pictures, ec) ? pictures : GetDocumentsFolder();
}

void SetDefault(CAppSettings& settings, const Key& key)
{
    if (key.keepsValue)
        return;
    if (auto* field = std::get_if<std::string CAppSettings::*>(&key.field)) {
        // The photo browser starts in the pictures folder on a first start (the documents folder
        // where there is none).
        settings.*(*field) =
            std::string(key.name) == "LastFolder" ? FirstPhotoFolder() : std::string(std::get<const char*>(key.value));
    } else if (auto* field = std::get_if<int CAppSettings::*>(&key.field)) {
        settings.*(*field) = std::get<int>(key.value);
    } else {
        settings.*std::get<unsigned CAppSettings::*>(key.field) = std::get<unsigned>(key.value);
    }
}

bool ExchangeKey(CAppSettings& settings, const Key& key, CPersistStore& store, bool save)
{
    if (auto* field = std::get_if<std::string CAppSettings::*>(&key.field))
        return store.ExchangeString(key.name, settings.*(*field), save);
    if (auto* field = std::get_if<int CAppSettings::*>(&key.field))
        return store.ExchangeInt(key.name, settings.*(*field), save);
    return store.ExchangeUInt(key.name, settings.*std::get<unsigned CAppSettings::*>(key.field), save);
}

} // namespace

CAppSettings::CAppSettings()
{
    // The defaults branch returns before the store is looked at, so a null store is fine here. A
    // virtual call in a constructor runs this class's own Exchange.
    Exchange(true, nullptr, false, true);
}

bool CAppSettings::Exchange(bool continueOnError, CPersistStore* store, bool save, bool setDefaults)
{
    if (setDefaults) {
        for (const Key& key : kKeys)
            SetDefault(*this, key);
        return true;
    }
    if (!store)
        return false;
    bool result = true;
    for (const Key& key : kKeys) {
        if (ExchangeKey(*this, key, *store, save))
            continue;
        // Keys before the failing one have already been exchanged and are not rolled back.
        if (!continueOnError)
            return false;
        // A failed save is reported, but the remaining keys are still written. A key that fails to
        // load falls back to its default and does not count as a failure: without a stored Bitrate
        // the field becomes 112 and the result stays true, while TempFolder would keep what it
        // held.
        if (save)
            result = false;
        else
            SetDefault(*this, key);
    }
    return result;
}
