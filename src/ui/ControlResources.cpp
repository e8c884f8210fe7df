#include "ui/ControlResources.h"

#include "platform/SpecialFolders.h"

#include <wx/filename.h>
#include <wx/image.h>

#include <map>

namespace {

void EnsurePngHandler()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

// English texts of the strings the shared controls show themselves.
const std::map<unsigned, std::string>& BuiltInStrings()
{
    static const std::map<unsigned, std::string> strings = {
        {57490, "Please double-click here or click the \"Add\" button to get started."},
    };
    return strings;
}

} // namespace

wxString ToWx(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

std::string FromWx(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxBitmap LoadControlBitmap(unsigned id)
{
    EnsurePngHandler();
    const std::string data = GetDataFolder();
    for (const char* folder : {"UI/bitmaps/", "UI/controls/"}) {
        const wxString path = ToWx(data + folder + std::to_string(id) + ".png");
        if (!wxFileName::FileExists(path))
            continue;
        wxImage image;
        if (image.LoadFile(path, wxBITMAP_TYPE_PNG))
            return wxBitmap(image);
    }
    return wxBitmap();
}

std::string LoadControlString(unsigned id)
{
    const auto& strings = BuiltInStrings();
    const auto found = strings.find(id);
    return found == strings.end() ? std::string() : found->second;
}

std::string TranslateControlWord(const std::string& english) { return english; }
