#pragma once
#include <string>
#include <vector>

// The computer's own shared folders, read from Samba's share configuration (smb.conf and the
// user shares folder), so the folder tree can mark them. Printer spools count as shared like
// folders; shares switched off ("available = no") and the [global] section do not.
class CNetShareList {
public:
    struct Share {
        std::string name;
        std::string path; // without a trailing '/'
        bool printer = false;
    };

    // Reads the default places: /etc/samba/smb.conf and /var/lib/samba/usershares.
    CNetShareList();
    // Reads the given places (tests); an empty text skips that place.
    CNetShareList(std::string configPath, std::string userShareFolder);

    // (Re)reads the share list. A missing or unreadable configuration gives no shares.
    void Enumerate();
    // True when a share's path is this path (a trailing '/' does not count).
    bool IsShared(const std::string& path) const;
    const std::vector<Share>& GetShares() const { return m_shares; }

    // The shares of one smb.conf text; home and user fill %H and %U.
    static std::vector<Share> ParseConfig(const std::string& text, const std::string& home, const std::string& user);
    // The share of one user-share file, or none (empty path).
    static Share ParseUserShare(const std::string& name, const std::string& text);

private:
    std::string m_configPath;
    std::string m_userShareFolder;
    std::vector<Share> m_shares;
};

// The program's one share list; the folder tree re-reads it on every rebuild.
CNetShareList& GetNetShareList();
