#pragma once
#include "platform/core/PagePlayerFiles.h"

#include <string>

// What every page the program publishes shares: the Flash player shipped beside it, and the
// escaping of the album's texts and file names written into the page.

// The page with the player's loader added at the end of its head (or at its start when it has
// no head): the loader turns the page's object and embed elements into players, so the markup
// for a Flash plug-in stays as it is.
std::string AddPlayerToPage(const std::string& page);

// Text for HTML element content and quoted attribute values.
std::string EscapeHtml(const std::string& text);

// A file name or query value for a URL: everything but letters, digits and "-._~" is
// percent-encoded (UTF-8 bytes one by one), so '#', '?', '%', '+' and blanks stay in the name.
std::string EncodeUrlPart(const std::string& text);
