#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Reads INI files the way the classic profile-string functions do: section and key names are
// not case-sensitive, the first match wins, values are trimmed and one pair of surrounding
// quotes is stripped, values are cut at 10199 characters, and key names may hold '/'.
// Lines starting with ';' are comments. Text is UTF-8 (a byte-order mark is skipped); bytes
// that are not UTF-8 are taken as Latin-1.
class CIniFile {
public:
    static constexpr size_t kMaxValueChars = 10199;
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

    // False when the file cannot be read or is too large; the object is then empty.
    bool Load(const std::string& path);
    void LoadFromString(std::string_view text);
    void Clear();

    bool HasSection(std::string_view section) const;
    bool HasKey(std::string_view section, std::string_view key) const;
    // The value, or defaultValue when the section or key is missing.
    std::string GetString(std::string_view section, std::string_view key,
                          const std::string& defaultValue = std::string()) const;
    // Key names of a section in file order (first spelling of each).
    std::vector<std::string> GetKeys(std::string_view section) const;
    // Section names in file order (first spelling of each).
    std::vector<std::string> GetSections() const;

private:
    struct Section {
        std::string name;
        std::vector<std::string> keys;
        std::unordered_map<std::string, std::string> values; // by lower-case key
    };
    const Section* Find(std::string_view section) const;

    std::vector<Section> m_sections;
    std::unordered_map<std::string, size_t> m_index; // by lower-case section name
};

// One value of an INI file, read afresh (GetPrivateProfileString).
std::string GetIniString(const std::string& path, std::string_view section, std::string_view key,
                         const std::string& defaultValue = std::string());
