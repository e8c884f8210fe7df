#pragma once
#include <string>

// A path as the explorer shows it: its parts, its type name and whether it exists.
class CExplorerFileItem {
public:
    explicit CExplorerFileItem(std::string path);

    const std::string& GetPath() const { return m_path; }
    // The folder part with its trailing '/', the name with its extension, the extension with
    // its dot (empty when there is none).
    std::string GetFolder() const;
    std::string GetName() const;
    std::string GetExtension() const;

    // The desktop's description of the file type ("JPEG image", "Folder"); empty when unknown.
    std::string GetTypeName() const;
    // The desktop's description of a folder, for folders that cannot be looked at first (those
    // on the network).
    static std::string FolderTypeName();
    // True when the path names anything that exists; a trailing '/' is ignored.
    bool Exists() const;

private:
    std::string m_path;
};
