#pragma once
#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/exif/ExifInfo.h"

// Reads the EXIF blocks of a list of files, in order, on a worker thread, while the caller
// takes them one by one in order: a folder of photos straight from a camera is read from disk at the
// reader's pace and not on the caller's thread. Stops early when destroyed.
class ExifPrefetch {
public:
    explicit ExifPrefetch(std::vector<std::string> paths);
    ~ExifPrefetch();
    ExifPrefetch(const ExifPrefetch&) = delete;
    ExifPrefetch& operator=(const ExifPrefetch&) = delete;

    // True once file index has been read (at once for an index out of range).
    bool IsRead(std::size_t index) const;
    // The file's EXIF block once read; nullopt when it has none or the file's headers could
    // not be read. Reads it on the caller's thread when the worker has not got there yet.
    std::optional<ExifInfoRecord> Get(std::size_t index);

private:
    void ReadAll();

    std::vector<std::string> m_paths;
    std::vector<std::optional<ExifInfoRecord>> m_records;
    mutable std::mutex m_mutex; // guards m_records
    std::atomic<std::size_t> m_read{0};
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

// The file's EXIF block, nullopt when it has none or its headers cannot be read.
std::optional<ExifInfoRecord> ReadPhotoExif(const std::string& path);
