#pragma once
#include <string>

// Folders the program reads from and writes to. Every result ends in '/'.
// Shipped data: $VUVEDIZARAZIDE_DATA, else the folder of the executable.
std::string GetExecutableFolder();
std::string GetDataFolder();
// XDG user folders; the XDG_* variables win over the defaults under $HOME.
std::string GetDocumentsFolder();
std::string GetPicturesFolder();
std::string GetMusicFolder();
std::string GetConfigHome();
std::string GetCacheHome();
std::string GetDataHome();
// The program's own subfolders of the XDG folders ("Quenmark/VuvedIzarazide/"), created on
// demand; an empty string when they cannot be created.
std::string GetAppConfigFolder();
std::string GetAppCacheFolder();
std::string GetAppDataHomeFolder();
// Creates every missing folder of path. Returns false when one cannot be created.
[[nodiscard]] bool CreateFolders(const std::string& path);
