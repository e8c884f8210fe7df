#pragma once
#include <memory>
#include <string>
#include <vector>

class CNetworkBrowser;

// Photos on a share nobody mounted are copied into a folder of the program's own before they
// join the project, so the storyboard, the photo editor, previews and publishing read an
// ordinary file, and a saved project still has its photos when the share is gone.

// The folder the copies go to: "shares/" in the program's data folder; empty when it cannot be
// made.
std::string GetNetworkPhotoFolder();

// Where the copy of the photo at url lives: below folder, as server/share/folders/name, so the
// copy keeps the photo's own file and folder names, and adding the same photo again replaces
// its copy instead of adding another. Server and share names are taken in lower case, as the
// network compares them without regard to case. Empty when url is not a file inside a share or
// one of its parts is empty, "." or "..".
std::string NetworkPhotoCopyPath(const std::string& url, const std::string& folder);

// Copies the file at url to target (making its folders) through a temporary file beside it: on
// success target holds the whole file; on any failure target is as it was, nothing of the copy
// is left and error says why.
[[nodiscard]] bool CopyNetworkPhoto(CNetworkBrowser& network, const std::string& url, const std::string& target,
                                    std::string& error);

// Brings the photos the explorer hands over into the project: a local file as it is, a photo on
// a share nobody mounted as its copy, made when it is added. Keeps what could not be copied, so
// the user is told once.
class CNetworkPhotoImporter {
public:
    // Copies go below folder; GetNetworkPhotoFolder() when it is empty.
    explicit CNetworkPhotoImporter(std::string folder = {});
    ~CNetworkPhotoImporter();
    CNetworkPhotoImporter(const CNetworkPhotoImporter&) = delete;
    CNetworkPhotoImporter& operator=(const CNetworkPhotoImporter&) = delete;

    // The path to add: path itself when it is not on the network, else its fresh copy; empty
    // when the copy failed (the failure is kept).
    std::string Import(const std::string& path);
    // The photo files (by extension) directly inside a folder on the network, by name; none
    // when it cannot be read.
    std::vector<std::string> ListFolderPhotos(const std::string& url);
    // "address: reason" of each failure since the last call.
    std::vector<std::string> TakeFailures();

private:
    CNetworkBrowser& Network();

    std::string m_folder;
    std::unique_ptr<CNetworkBrowser> m_network;
    std::vector<std::string> m_failures;
};
