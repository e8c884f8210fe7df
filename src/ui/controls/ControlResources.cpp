/*
 * Finds control pictures by id, converts text between UTF-8 and wxString, and forwards string
 * lookups to the localisation code. LoadControlBitmap() first asks for a picture that
 * PrefetchControlBitmaps() may have had decoded and otherwise reads the files itself; both ways
 * share LoadControlImage() and the key made by PrefetchKey().
 */
#include "ui/controls/ControlResources.h"

#include "app/core/Localisation.h"
#include "platform/core/SpecialFolders.h"
#include "ui/controls/PicturePrefetch.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

namespace {

void EnsurePngHandler()
{
    // Checked first so that repeated calls do not add a second handler; wxImage owns the one
    // added.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

wxImage LoadPng(const std::string& path)
{
    const wxString name = ToWx(path);
    if (path.empty() || !wxFileName::FileExists(name))
        return wxImage();
    wxImage image;
    // Suppresses log messages while loading: a file that fails is an expected case, and the caller
    // just tries the next place.
    wxLogNull quiet;
    if (!image.LoadFile(name, wxBITMAP_TYPE_ANY))
        return wxImage();
    return image;
}

// Any thread, once the image handlers are set up.
wxImage LoadControlImage(unsigned id)
{
    // A language file may name a replacement; a file that does not load falls back.
    wxImage image = LoadPng(GetLangBitmapPath(static_cast<int>(id)));
    if (image.IsOk())
        return image;
    const std::string data = GetDataFolder();
    for (const char* folder : {"UI/bitmaps/", "UI/controls/"}) {
        image = LoadPng(data + folder + std::to_string(id) + ".png");
        if (image.IsOk())
            return image;
    }
    return wxImage();
}

std::string PrefetchKey(unsigned id)
{
    return "control:" + std::to_string(id);
}

} // namespace

wxString ToWx(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

std::string FromWx(const wxString& text)
{
    // Kept in a named variable because the pointer and the length must come from the same living
    // buffer.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxBitmap LoadControlBitmap(unsigned id)
{
    EnsurePngHandler();
    const std::optional<PrefetchedPicture> prefetched = TakePrefetchedPicture(PrefetchKey(id));
    // A prefetched picture is final: even if it holds no valid image, the files are not tried
    // again.
    const wxImage image = prefetched ? ImageOfPicture(*prefetched) : LoadControlImage(id);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

void PrefetchControlBitmaps(const std::vector<unsigned>& ids)
{
    // Done here, before any decoding is handed over, because LoadControlImage() needs the handler
    // and does not add it.
    EnsurePngHandler();
    std::vector<std::string> keys;
    for (unsigned id : ids)
        keys.push_back(PrefetchKey(id));
    PrefetchPictures(std::move(keys), [](const std::string& key) {
        // Skips the eight characters of "control:", so "control:205" gives 205. A change to the
        // prefix in PrefetchKey() must be matched here.
        return PictureOfImage(LoadControlImage(static_cast<unsigned>(std::stoul(key.substr(8)))));
    });
}

std::string LoadControlString(unsigned id)
{
    return LoadLangString(static_cast<int>(id));
}

std::string TranslateControlWord(const std::string& english)
{
    return TranslateWord(english);
}

const wxCursor& GetDropCursor()
{
    // Built on the first call and kept, so the returned reference stays valid and the bitmap is
    // loaded once.
    static const wxCursor cursor = [] {
        const wxBitmap bitmap = LoadControlBitmap(205);
        if (!bitmap.IsOk())
            return wxCursor(wxCURSOR_HAND);
        wxImage image = bitmap.ConvertToImage();
        // The hot spot options have to be on the image before the cursor is made from it.
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 1);
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 1);
        return wxCursor(image);
    }();
    return cursor;
}
