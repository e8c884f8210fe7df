#pragma once
#include "app/core/Localisation.h"

#include <wx/string.h>

#include <string>

// Text helpers of the publish windows: core texts are UTF-8.
inline wxString ToWx(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

inline std::string FromWx(const wxString& text)
{
    return std::string(text.utf8_str());
}

inline wxString LangText(int stringId)
{
    return ToWx(LoadLangString(stringId));
}

// The page background of the publish pages.
constexpr unsigned long kPublishPageColour = 0xEEEEEE;

// Messages of the publish page's button strips and of the run dialog's pages.
constexpr unsigned WM_PUBLISH_STRIP_COMMAND = 0x0400 + 1020;
