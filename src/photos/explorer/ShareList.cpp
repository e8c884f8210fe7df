/*
 * Collects the folders this computer offers on the network so that a path can be tested against
 * them. Enumerate, run by the constructor, fills m_shares from the Samba configuration text first
 * and then from one small file per user share. ParseConfig and ParseUserShare work on text alone
 * and touch no members. Paths are stored absolute and without trailing slashes, and IsShared trims
 * its argument the same way, so a plain string comparison decides.
 */
#include "photos/explorer/ShareList.h"

#include "platform/core/IniFile.h"

#include <dirent.h>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <strings.h>
#include <unistd.h>

namespace {

// A file that cannot be opened and one larger than 4 MiB both come back as empty text, so the
// callers see a source without shares.
std::string ReadSmallFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    if (content.size() > 4 * 1024 * 1024)
        return {};
    return content;
}

// Turns "/srv/photos//" into "/srv/photos"; the size test keeps the root "/" from becoming empty.
std::string TrimPath(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool IsNo(const std::string& value)
{
    return strcasecmp(value.c_str(), "no") == 0 || strcasecmp(value.c_str(), "false") == 0 || value == "0";
}

bool IsYes(const std::string& value)
{
    return strcasecmp(value.c_str(), "yes") == 0 || strcasecmp(value.c_str(), "true") == 0 || value == "1";
}

// smb.conf continues a line that ends in '\' and takes '#' as a comment as well as ';'.
std::string NormaliseConfig(const std::string& text)
{
    std::string out;
    std::istringstream in(text);
    std::string line;
    std::string pending;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.back() == '\\') {
            line.pop_back();
            // Pieces are joined without a separator: "path = /srv/\" followed by "photos" becomes
            // "path = /srv/photos".
            pending += line;
            continue;
        }
        line = pending + line;
        pending.clear();
        const auto first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] == '#')
            continue;
        out += line;
        out += '\n';
    }
    // When the text ends in the middle of a continued line, the part gathered so far is still in
    // pending and is added here.
    return out + pending;
}

// Fills in %H, %U, %u and %S; another code stays in the text as it is. With section "photos",
// "/srv/%S" gives "/srv/photos". Inserted text is not searched for codes again.
std::string Substitute(const std::string& value, const std::string& home, const std::string& user,
                       const std::string& section)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 1 < value.size()) {
            const char code = value[i + 1];
            if (code == 'H') {
                out += home;
                ++i;
                continue;
            }
            if (code == 'U' || code == 'u') {
                out += user;
                ++i;
                continue;
            }
            if (code == 'S') {
                out += section;
                ++i;
                continue;
            }
        }
        out += value[i];
    }
    return out;
}

// The user name comes from the account entry only, while a non-empty HOME overrides the home
// folder of that entry.
void CurrentUser(std::string& home, std::string& user)
{
    if (const passwd* entry = getpwuid(getuid())) {
        user = entry->pw_name ? entry->pw_name : "";
        home = entry->pw_dir ? entry->pw_dir : "";
    }
    if (const char* env = getenv("HOME"); env && *env)
        home = env;
}

} // namespace

CNetShareList::CNetShareList() : CNetShareList("/etc/samba/smb.conf", "/var/lib/samba/usershares") {}

CNetShareList::CNetShareList(std::string configPath, std::string userShareFolder)
    : m_configPath(std::move(configPath)), m_userShareFolder(std::move(userShareFolder))
{
    Enumerate();
}

std::vector<CNetShareList::Share> CNetShareList::ParseConfig(const std::string& text, const std::string& home,
                                                             const std::string& user)
{
    CIniFile ini;
    ini.LoadFromString(NormaliseConfig(text));
    std::vector<Share> shares;
    for (const std::string& section : ini.GetSections()) {
        if (strcasecmp(section.c_str(), "global") == 0)
            continue;
        if (IsNo(ini.GetString(section, "available", "yes")))
            continue;
        Share share;
        share.name = section;
        const bool homes = strcasecmp(section.c_str(), "homes") == 0;
        share.printer = strcasecmp(section.c_str(), "printers") == 0 ||
                        IsYes(ini.GetString(section, "printable", "no")) ||
                        IsYes(ini.GetString(section, "print ok", "no"));
        std::string path = ini.GetString(section, "path");
        if (path.empty() && homes)
            path = home;
        // In [homes] the code %S stands for the user, not the section: "/data/%S" for user "guest"
        // gives "/data/guest".
        path = Substitute(path, home, user, homes ? user : section);
        // A section without an absolute path is left out, since it could not match a folder of the
        // tree.
        if (path.empty() || path.front() != '/')
            continue;
        share.path = TrimPath(path);
        shares.push_back(std::move(share));
    }
    return shares;
}

CNetShareList::Share CNetShareList::ParseUserShare(const std::string& name, const std::string& text)
{
    Share share;
    share.name = name;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("path=", 0) == 0) {
            const std::string path = line.substr(5);
            if (!path.empty() && path.front() == '/')
                share.path = TrimPath(path);
            // The first "path=" line decides. If its path is not absolute, the share keeps an
            // empty path and Enumerate drops it.
            break;
        }
    }
    return share;
}

// A repeated call starts from an empty list. A folder named by both sources appears twice, which
// does not change the answer of IsShared.
void CNetShareList::Enumerate()
{
    m_shares.clear();
    std::string home;
    std::string user;
    CurrentUser(home, user);
    if (!m_configPath.empty())
        m_shares = ParseConfig(ReadSmallFile(m_configPath), home, user);
    if (m_userShareFolder.empty())
        return;
    DIR* dir = opendir(m_userShareFolder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name.front() == '.')
            continue;
        Share share = ParseUserShare(name, ReadSmallFile(m_userShareFolder + "/" + name));
        if (!share.path.empty())
            m_shares.push_back(std::move(share));
    }
    closedir(dir);
}

bool CNetShareList::IsShared(const std::string& path) const
{
    if (path.empty())
        return false;
    const std::string wanted = TrimPath(path);
    for (const Share& share : m_shares)
        if (share.path == wanted)
            return true;
    return false;
}

CNetShareList& GetNetShareList()
{
    // Built on the first call, which reads the share files there and then; later changes on disk
    // show only after Enumerate.
    static CNetShareList list;
    return list;
}
