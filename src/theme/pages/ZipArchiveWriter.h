#pragma once
#include <optional>
#include <string>

// Writes a ZIP archive file by file (deflate at the default level). Entry names use '/', as the
// format requires, whatever separator the caller's folder names use.
class CZipArchiveWriter {
public:
    CZipArchiveWriter() = default;
    // Opens at once when archivePath is not empty.
    CZipArchiveWriter(const std::string& archivePath, const std::optional<std::string>& rootFolder, bool append);
    ~CZipArchiveWriter();
    CZipArchiveWriter(const CZipArchiveWriter&) = delete;
    CZipArchiveWriter& operator=(const CZipArchiveWriter&) = delete;

    // Closes a previous archive, then creates the archive, or adds to it when append is set and
    // it exists. Relative file paths are taken against rootFolder (the archive's own folder
    // when none is given). True when the archive is open.
    [[nodiscard]] bool Open(const std::string& archivePath, const std::optional<std::string>& rootFolder, bool append);
    // Stores the file under folder/name, name being the file's own name unless entryName is
    // given; an empty folder stores the bare name. A folder holding ':' is refused. True when
    // the whole file was stored.
    [[nodiscard]] bool AddFile(const std::string& filePath, const std::string& folder,
                               const std::string& entryName = std::string());
    // True when nothing was open or the archive was completed without error.
    [[nodiscard]] bool Close();

    bool IsOpen() const { return m_zip != nullptr; }
    const std::string& GetRootFolder() const { return m_rootFolder; }

private:
    void* m_zip = nullptr;
    std::string m_rootFolder;
};
