/*
 * A worker thread reads the files in order and reports its progress through m_read; Get returns
 * the stored record below that mark and reads the file itself above it.
 */
#include "app/exif/ExifPrefetch.h"

#include <system_error>

std::optional<ExifInfoRecord> ReadPhotoExif(const std::string& path)
{
    ExifInfoRecord record;
    if (ReadExifInfo(path, &record) == 0 || !record.is_exif)
        return std::nullopt;
    return record;
}

ExifPrefetch::ExifPrefetch(std::vector<std::string> paths) : m_paths(std::move(paths)), m_records(m_paths.size())
{
    try {
        m_worker = std::thread([this] { ReadAll(); });
    } catch (const std::system_error&) {
        // No thread to spare: Get reads each file itself.
    }
}

ExifPrefetch::~ExifPrefetch()
{
    // The flag is checked between files, so destruction waits for the file being read.
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

void ExifPrefetch::ReadAll()
{
    for (std::size_t i = 0; i < m_paths.size() && !m_stop; ++i) {
        std::optional<ExifInfoRecord> record = ReadPhotoExif(m_paths[i]);
        {
            std::lock_guard lock(m_mutex);
            m_records[i] = std::move(record);
        }
        // Raised only after the record is stored, so an index below m_read has its final entry in
        // m_records.
        m_read = i + 1;
    }
}

bool ExifPrefetch::IsRead(std::size_t index) const
{
    return index >= m_paths.size() || index < m_read;
}

std::optional<ExifInfoRecord> ExifPrefetch::Get(std::size_t index)
{
    if (index >= m_paths.size())
        return std::nullopt;
    if (index >= m_read)
        return ReadPhotoExif(m_paths[index]);
    std::lock_guard lock(m_mutex);
    return m_records[index];
}
