#pragma once
#include "ui/shell_core/VersionCheck.h"

#include <string>

// Web addresses the shell opens, all on the product's server (GetProductServer) or the album
// service's.
std::string GetProductWebsiteUrl();
std::string GetUpgradePageUrl();
std::string GetAlbumServiceHomeUrl();
std::string GetAlbumServiceRegistrationUrl();
// A version check for this program with the texts of the current language.
VersionCheckRequest MakeVersionCheckRequest();
// The help page opened for every help request (help/index.html in the data folder).
std::string GetHelpPagePath();
