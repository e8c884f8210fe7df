/*
 * Copies files from disk into one ZIP archive at a time through minizip. Open obtains the archive
 * handle and settles the folder that relative paths start from, each AddFile call streams one file
 * into a new entry, and Close writes the archive's directory and forgets both. AddFile fails while
 * no archive is open, and the archive is complete only once Close has returned true for it.
 */
#include "theme/pages/ZipArchiveWriter.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <sys/stat.h>
#include <vector>

#include <minizip/zip.h>

namespace {

// "Made by" Unix, ZIP 2.0, so unpackers take the file modes from the external attributes.
constexpr unsigned kVersionMadeByUnix = (3u << 8) | 20u;
constexpr std::size_t kChunkSize = 64 * 1024;

// Builds the stored name from a cleaned folder and the last part of filePath: "\img\big" with
// "/a/b/c.jpg" gives "img/big/c.jpg". An entry name passed by AddFile comes through here too, so a
// folder part inside it is dropped.
std::string EntryName(std::string folder, const std::string& filePath)
{
    for (char& c : folder) {
        if (c == '\\')
            c = '/';
    }
    // Entry names must be relative, so leading slashes go; a folder of just "/" ends up empty and
    // adds nothing.
    while (!folder.empty() && folder.front() == '/')
        folder.erase(0, 1);
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    const std::size_t slash = filePath.find_last_of('/');
    return folder + (slash == std::string::npos ? filePath : filePath.substr(slash + 1));
}

} // namespace

CZipArchiveWriter::CZipArchiveWriter(const std::string& archivePath, const std::optional<std::string>& rootFolder,
                                     bool append)
{
    if (!archivePath.empty())
        (void)Open(archivePath, rootFolder, append); // the caller asks IsOpen()
}

CZipArchiveWriter::~CZipArchiveWriter()
{
    // An archive still open here was given up on; one that matters is closed by its writer,
    // who is told whether it was completed.
    (void)Close();
}

bool CZipArchiveWriter::Open(const std::string& archivePath, const std::optional<std::string>& rootFolder, bool append)
{
    (void)Close(); // a previous archive nobody closed was given up on
    if (archivePath.empty())
        return false;

    struct stat status;
    // Adding needs a file that is already there, so append on a missing archive falls back to
    // creating one. Without append an existing archive is overwritten.
    const bool exists = ::stat(archivePath.c_str(), &status) == 0;
    // Appending adds entries to the existing archive; writing a second archive behind the
    // first would hide the old entries from every unpacker.
    m_zip = zipOpen64(archivePath.c_str(), append && exists ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
    if (!m_zip)
        return false;

    if (rootFolder) {
        m_rootFolder = *rootFolder;
        if (!m_rootFolder.empty() && m_rootFolder.back() != '/')
            m_rootFolder += '/';
    } else {
        // "/out/album.zip" gives "/out/". A bare archive name gives an empty root, which leaves
        // relative paths to the working directory.
        const std::size_t slash = archivePath.find_last_of('/');
        m_rootFolder = slash == std::string::npos ? std::string() : archivePath.substr(0, slash + 1);
    }
    return true;
}

bool CZipArchiveWriter::AddFile(const std::string& filePath, const std::string& folder, const std::string& entryName)
{
    if (!m_zip || folder.find(':') != std::string::npos || filePath.empty())
        return false;
    const std::string path = filePath.front() == '/' ? filePath : m_rootFolder + filePath;

    // The smart pointer closes the file on every return below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    struct stat status;
    // fopen can succeed on a directory, so the type is checked on the opened file itself.
    if (!file || ::fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode))
        return false;

    zip_fileinfo info{};
    std::tm local{};
    const std::time_t modified = status.st_mtime;
    if (localtime_r(&modified, &local)) {
        // ZIP times carry no time zone, hence local time. minizip takes months from 0 as tm does,
        // but wants the full year, so only the year is adjusted.
        info.tmz_date.tm_sec = unsigned(local.tm_sec);
        info.tmz_date.tm_min = unsigned(local.tm_min);
        info.tmz_date.tm_hour = unsigned(local.tm_hour);
        info.tmz_date.tm_mday = unsigned(local.tm_mday);
        info.tmz_date.tm_mon = unsigned(local.tm_mon);
        info.tmz_date.tm_year = unsigned(local.tm_year + 1900);
    }
    // The Unix mode belongs in the upper 16 bits: a regular file with mode 0644 is 0x81A4 and
    // becomes 0x81A40000.
    info.external_fa = (unsigned long)(status.st_mode & 0xFFFF) << 16;

    // Sizes from 0xFFFFFFFF on don't fit the classic 32-bit fields. The choice of ZIP64 must be
    // made before any data is written, because the entry's header comes first.
    const bool large = status.st_size >= 0xFFFFFFFFll;
    const std::string name = EntryName(folder, entryName.empty() ? path : entryName);
    // Negative window bits ask zlib for raw deflate data without its own header, which is what a
    // ZIP entry holds.
    if (zipOpenNewFileInZip4_64(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                kVersionMadeByUnix, 0, large ? 1 : 0) != ZIP_OK)
        return false;

    bool ok = true;
    std::vector<char> buffer(kChunkSize);
    for (;;) {
        const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (read > 0 && zipWriteInFileInZip(m_zip, buffer.data(), unsigned(read)) != ZIP_OK) {
            ok = false;
            break;
        }
        // A short read means the end or an error, and ferror tells which. A file of exactly 64 KiB
        // takes a second pass that reads 0 bytes; an empty file ends on the first pass with an
        // empty entry.
        if (read < buffer.size()) {
            ok = !std::ferror(file.get());
            break;
        }
    }
    // The entry is closed first so that a failed copy cannot skip it through short-circuiting.
    return (zipCloseFileInZip(m_zip) == ZIP_OK) && ok;
}

bool CZipArchiveWriter::Close()
{
    m_rootFolder.clear();
    if (!m_zip)
        return true;
    const bool ok = zipClose(m_zip, nullptr) == ZIP_OK;
    // The handle is dropped even when zipClose fails, so a later Close, such as the destructor's,
    // does not touch it again.
    m_zip = nullptr;
    return ok;
}
