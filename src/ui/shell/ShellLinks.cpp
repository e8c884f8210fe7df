/*
 * Builds the shell's web addresses, the help path and the version check request afresh on each
 * call. The product's addresses start from GetProductServer, while the album service's are fixed
 * strings.
 */
#include "ui/shell/ShellLinks.h"

#include "app/core/Localisation.h"
#include "platform/core/SpecialFolders.h"


std::string GetProductWebsiteUrl()
{
    return GetProductServer() + "/";
}

std::string GetUpgradePageUrl()
{
    return GetProductServer() + "/upgrade.html";
}

std::string GetAlbumServiceHomeUrl()
{
    return "https://www.tessaly.com/";
}

std::string GetAlbumServiceRegistrationUrl()
{
    return "https://www.tessaly.com/register.php";
}

VersionCheckRequest MakeVersionCheckRequest()
{
    VersionCheckRequest request;
    request.version = GetProgramVersion();
    request.url = GetProductServer() + "/vuvedizarazide_version.ini";
    // Without a cache folder the check downloads into a private temporary folder of its own.
    const std::string folder = GetAppCacheFolder();
    // The name is appended without a separator, so the folder has to end in one.
    request.filePath = folder.empty() ? std::string() : folder + "version.ini";
    // Loaded per request, so a check made after a language change carries the new text.
    request.failureFormat = LoadLangString(137);
    request.productName = "VuvedIzarazide Darov Ederizo Duzeduzavaza";
    return request;
}

std::string GetHelpPagePath()
{
    return GetDataFolder() + "help/index.html";
}
