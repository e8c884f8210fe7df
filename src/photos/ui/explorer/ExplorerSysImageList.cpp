/*
 * Builds icon pairs on demand and caches their list index by icon name. A lookup that misses loads
 * the theme icon at 16 and 32 pixels, lays the emblem over both for a shared folder, and adds each
 * to its own list. One pair of lists serves the program through a global pointer that a toolkit
 * module clears on exit.
 */
#include "photos/ui/explorer/ExplorerSysImageList.h"

#include "photos/explorer/ExplorerFolderListing.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/module.h>

#include <sys/stat.h>

namespace {

CSharedSysImageList* g_sharedSysImageList = nullptr;

// Falls back in steps so that callers get a usable bitmap: the theme icon, then the generic folder
// or file icon by name prefix ("folder-remote" counts as a folder), then a transparent square. A
// bitmap of another size is rescaled, as the image lists expect one fixed size.
wxBitmap LoadThemeIcon(const std::string& name, int size)
{
    wxBitmap bitmap = wxArtProvider::GetBitmap(wxString::FromUTF8(name), wxART_OTHER, wxSize(size, size));
    if (!bitmap.IsOk())
        bitmap = wxArtProvider::GetBitmap(name == "folder" || name.rfind("folder", 0) == 0 ? wxART_FOLDER
                                                                                           : wxART_NORMAL_FILE,
                                          wxART_OTHER, wxSize(size, size));
    if (bitmap.IsOk() && (bitmap.GetWidth() != size || bitmap.GetHeight() != size)) {
        wxImage image = bitmap.ConvertToImage();
        bitmap = wxBitmap(image.Rescale(size, size, wxIMAGE_QUALITY_HIGH));
    }
    if (!bitmap.IsOk()) {
        wxImage blank(size, size);
        // InitAlpha starts out opaque, so each pixel is cleared to make the blank invisible.
        blank.InitAlpha();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                blank.SetAlpha(x, y, 0);
        bitmap = wxBitmap(blank);
    }
    return bitmap;
}

// The sharing emblem in the lower left corner, as the desktop marks shared folders.
wxBitmap AddSharedEmblem(const wxBitmap& icon, int size)
{
    // For a 16 pixel icon the emblem is 8 pixels wide and covers rows 8 to 15 and columns 0 to 7.
    const int emblemSize = size / 2;
    const wxBitmap emblem = LoadThemeIcon("emblem-shared", emblemSize);
    wxImage base = icon.ConvertToImage();
    if (!base.HasAlpha())
        base.InitAlpha();
    const wxImage mark = emblem.ConvertToImage();
    const int top = size - emblemSize;
    for (int y = 0; y < emblemSize; ++y)
        for (int x = 0; x < emblemSize; ++x) {
            const int alpha = mark.HasAlpha() ? mark.GetAlpha(x, y) : 255;
            if (alpha == 0)
                continue;
            const int bx = x;
            const int by = top + y;
            // Weighted mean of emblem and icon: at alpha 128, white (255) over black (0) gives 255
            // * 128 / 255 = 128.
            const auto blend = [alpha](int over, int under) { return (over * alpha + under * (255 - alpha)) / 255; };
            base.SetRGB(bx, by, blend(mark.GetRed(x, y), base.GetRed(bx, by)),
                        blend(mark.GetGreen(x, y), base.GetGreen(bx, by)),
                        blend(mark.GetBlue(x, y), base.GetBlue(bx, by)));
            base.SetAlpha(bx, by, std::max<int>(base.GetAlpha(bx, by), alpha));
        }
    return wxBitmap(base);
}

class SharedSysImageListModule : public wxModule {
public:
    bool OnInit() override { return true; }
    // Runs at toolkit shutdown, so the lists are not left to static destruction after the toolkit
    // has gone.
    void OnExit() override
    {
        delete g_sharedSysImageList;
        g_sharedSysImageList = nullptr;
    }

private:
    wxDECLARE_DYNAMIC_CLASS(SharedSysImageListModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(SharedSysImageListModule, wxModule);

} // namespace

CSharedSysImageList::CSharedSysImageList()
    : m_small(std::make_unique<wxImageList>(16, 16, true)), m_large(std::make_unique<wxImageList>(32, 32, true))
{
}

CSharedSysImageList::~CSharedSysImageList() = default;

int CSharedSysImageList::GetIndex(const std::string& iconName, bool shared)
{
    // The suffix keeps the plain and the shared variant of one icon as separate entries.
    const std::string key = shared ? iconName + "#shared" : iconName;
    const auto found = m_indexes.find(key);
    if (found != m_indexes.end())
        return found->second;
    wxBitmap small = LoadThemeIcon(iconName, 16);
    wxBitmap large = LoadThemeIcon(iconName, 32);
    if (shared) {
        small = AddSharedEmblem(small, 16);
        large = AddSharedEmblem(large, 32);
    }
    // Both lists receive one picture per new key in the same order, so the index from the small
    // list is valid for the large one too.
    const int index = m_small->Add(small);
    m_large->Add(large);
    m_indexes[key] = index;
    return index;
}

int CSharedSysImageList::GetPathIndex(const std::string& path, bool shared)
{
    // stat follows links, so a link to a folder gets the folder icon. A path that cannot be read
    // is judged by its file name.
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return GetIndex("folder", shared);
    return GetIndex(IsExplorerImageFile(path) ? "image-x-generic" : "text-x-generic", shared);
}

CSharedSysImageList& GetSharedSysImageList()
{
    if (!g_sharedSysImageList)
        g_sharedSysImageList = new CSharedSysImageList;
    return *g_sharedSysImageList;
}
