#include "ui/controls/ControlResources.h"

#include "app/core/Localisation.h"
#include "platform/core/SpecialFolders.h"

#include <wx/filename.h>
#include <wx/image.h>

namespace {

void EnsurePngHandler()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

wxBitmap LoadPng(const std::string& path)
{
    const wxString name = ToWx(path);
    if (path.empty() || !wxFileName::FileExists(name))
        return wxBitmap();
    wxImage image;
    if (!image.LoadFile(name, wxBITMAP_TYPE_ANY))
        return wxBitmap();
    return wxBitmap(image);
}

} // namespace

wxString ToWx(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

std::string FromWx(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxBitmap LoadControlBitmap(unsigned id)
{
    EnsurePngHandler();
    // A language file may name a replacement; a file that does not load falls back.
    wxBitmap bitmap = LoadPng(GetLangBitmapPath(static_cast<int>(id)));
    if (bitmap.IsOk())
        return bitmap;
    const std::string data = GetDataFolder();
    for (const char* folder : {"UI/bitmaps/", "UI/controls/"}) {
        bitmap = LoadPng(data + folder + std::to_string(id) + ".png");
        if (bitmap.IsOk())
            return bitmap;
    }
    return wxBitmap();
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
    static const wxCursor cursor = [] {
        const wxBitmap bitmap = LoadControlBitmap(205);
        if (!bitmap.IsOk())
            return wxCursor(wxCURSOR_HAND);
        wxImage image = bitmap.ConvertToImage();
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 1);
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 1);
        return wxCursor(image);
    }();
    return cursor;
}
