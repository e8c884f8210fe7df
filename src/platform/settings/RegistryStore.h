#pragma once
#include "platform/core/PersistStore.h"

#include <memory>
#include <string>

class wxFileConfig;

// The settings store: one INI-style file in the user's config folder
// ($XDG_CONFIG_HOME/Quenmark/VuvedIzarazide.ini), each sub-key a group of it. Values that do not
// parse, do not fit their type, or come from an unreadable or oversized file fail to read.
class CRegistryStore : public CPersistStore {
public:
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

    // The program's settings file.
    static std::string GetSettingsFilePath();

    explicit CRegistryStore(std::string filePath = GetSettingsFilePath(), std::string group = {});
    ~CRegistryStore() override;

    std::unique_ptr<CPersistStore> CreateChild(const std::string& name) override;
    bool ContinueOnError() override { return true; }
    bool BeginWrite() override;
    bool EndWrite() override;
    bool BeginRead() override;
    bool EndRead() override;

protected:
    bool ExchangeRawString(const std::string& name, std::string& value, bool save) override;
    bool ExchangeRawUInt32(const std::string& name, uint32_t& value, bool save) override;
    bool ExchangeRawInt32(const std::string& name, int32_t& value, bool save) override;

private:
    bool Open(bool forWriting);
    bool ReadText(const std::string& name, std::string& text);
    bool WriteText(const std::string& name, const std::string& text);

    std::string m_filePath;
    std::string m_group;
    std::unique_ptr<wxFileConfig> m_config;
    bool m_writing = false;
};

// One text value of the program's settings (used for the album account name): empty when it
// is missing. Set reports whether the value was stored.
void GetRegistryString(const std::string& name, std::string& value);
bool SetRegistryString(const std::string& name, const std::string& value);
