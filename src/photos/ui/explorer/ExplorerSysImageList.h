#pragma once
#include <map>
#include <memory>
#include <string>

class wxImageList;

// The desktop's icons in two shared image lists, 16 and 32 pixels, as the folder tree and the
// explorer file list show them. Icons come from the icon theme by name; an index, once handed
// out, names the same icon in both lists. A shared variant carries the sharing emblem.
class CSharedSysImageList {
public:
    CSharedSysImageList();
    ~CSharedSysImageList();
    CSharedSysImageList(const CSharedSysImageList&) = delete;
    CSharedSysImageList& operator=(const CSharedSysImageList&) = delete;

    wxImageList* GetSmall() const { return m_small.get(); }
    wxImageList* GetLarge() const { return m_large.get(); }
    // The index of a theme icon ("folder", "image-x-generic", ...); the generic file or folder
    // icon stands in when the theme lacks it.
    int GetIndex(const std::string& iconName, bool shared = false);
    // The icon for a file or folder path.
    int GetPathIndex(const std::string& path, bool shared = false);

private:
    std::unique_ptr<wxImageList> m_small;
    std::unique_ptr<wxImageList> m_large;
    std::map<std::string, int> m_indexes;
};

// The program's one pair of lists; made on first use and freed when the toolkit shuts down.
CSharedSysImageList& GetSharedSysImageList();
