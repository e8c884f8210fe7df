/*
 * Parses INI text into a list of sections in file order, with an index from lower-case name to
 * list position. Load checks and reads the file, then hands the text to LoadFromString, which
 * replaces whatever the object held. Lookups lower-case the name they are given, as parsing did
 * with the stored ones, and reach the section through Find.
 */
#include "platform/core/IniFile.h"

#include "platform/core/Utf8.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

bool CIniFile::Load(const std::string& path)
{
    Clear();
    // Only a regular file: opening a pipe or a device would wait or never end.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<unsigned long long>(info.st_size) > kMaxFileBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string text;
    char buffer[65536];
    // The last block is usually short, which makes read fail, so gcount decides whether bytes
    // came.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // The file may have grown since the size check, so the limit is applied again to what was
        // read.
        if (text.size() > kMaxFileBytes)
            return false;
    }
    // Reaching the end also sets the fail state; only bad marks a real read error.
    if (in.bad())
        return false;
    LoadFromString(text);
    return true;
}

void CIniFile::Clear()
{
    m_sections.clear();
    m_index.clear();
}

void CIniFile::LoadFromString(std::string_view text)
{
    Clear();
    // Left in place, the mark would hide a '[' at the start of the first line and that section
    // would be lost.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    Section* current = nullptr; // null before the first section or inside a repeated one
    size_t pos = 0;
    while (pos < text.size()) {
        // Either character ends a line; the empty line found between "\r" and "\n" is skipped
        // below.
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            // "[Main] x" gives "Main": close is 5, so 4 characters are taken. Without a ']' the
            // rest of the line is the name.
            const std::string name =
                ToUtf8FromUtf8OrLatin1(Trim(line.substr(1, close == std::string_view::npos ? line.npos : close - 1)));
            current = nullptr;
            // The index stores the position the new section is about to get. For a repeated name
            // emplace fails, current stays null and the lines below that header are skipped.
            if (m_index.emplace(ToLowerAscii(name), m_sections.size()).second) {
                m_sections.push_back(Section{name, {}, {}});
                current = &m_sections.back();
            }
            continue;
        }
        const size_t equals = line.find('=');
        if (!current || equals == std::string_view::npos)
            continue;
        const std::string key = ToUtf8FromUtf8OrLatin1(Trim(line.substr(0, equals)));
        std::string_view value = Trim(line.substr(equals + 1));
        // Trimming came first, so blanks inside the quotes stay. The size check keeps a lone quote
        // character as it is.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // Only the first of several equal keys is stored, and only its spelling enters the key
        // list.
        if (current->values.emplace(ToLowerAscii(key), Utf8Truncate(ToUtf8FromUtf8OrLatin1(value), kMaxValueChars))
                .second)
            current->keys.push_back(key);
    }
}

const CIniFile::Section* CIniFile::Find(std::string_view section) const
{
    // The pointer given back holds until the sections are next cleared or loaded.
    const auto it = m_index.find(ToLowerAscii(section));
    return it == m_index.end() ? nullptr : &m_sections[it->second];
}

bool CIniFile::HasSection(std::string_view section) const
{
    return Find(section) != nullptr;
}

bool CIniFile::HasKey(std::string_view section, std::string_view key) const
{
    const Section* found = Find(section);
    return found && found->values.count(ToLowerAscii(key)) != 0;
}

// A key that is present with nothing after '=' gives an empty string, not the default.
std::string CIniFile::GetString(std::string_view section, std::string_view key, const std::string& defaultValue) const
{
    const Section* found = Find(section);
    if (!found)
        return defaultValue;
    const auto it = found->values.find(ToLowerAscii(key));
    return it == found->values.end() ? defaultValue : it->second;
}

std::vector<std::string> CIniFile::GetKeys(std::string_view section) const
{
    const Section* found = Find(section);
    return found ? found->keys : std::vector<std::string>();
}

std::vector<std::string> CIniFile::GetSections() const
{
    std::vector<std::string> names;
    for (const Section& s : m_sections)
        names.push_back(s.name);
    return names;
}

std::string GetIniString(const std::string& path, std::string_view section, std::string_view key,
                         const std::string& defaultValue)
{
    // The result of Load can be ignored: a failed load leaves no sections, so the default comes
    // back.
    CIniFile file;
    file.Load(path);
    return file.GetString(section, key, defaultValue);
}
