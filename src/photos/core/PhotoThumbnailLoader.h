#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Decoded pixels of a thumbnail: 8-bit RGB rows, and the alpha plane when the picture has one.
struct ThumbnailPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    std::vector<unsigned char> alpha;
    bool IsOk() const { return width > 0 && height > 0; }
};

// Decodes an image file reduced to fit a maxSize x maxSize box (never enlarged), without turning
// it by its EXIF orientation (the photo record carries its own rotation). A missing, unreadable
// or non-regular file gives an empty result.
ThumbnailPixels DecodeThumbnail(const std::string& path, int maxSize);

// Decodes thumbnails on a worker thread, one file at a time in the order asked, each file once
// while it waits. Done is called on the worker thread with the path and the pixels (empty when
// the file does not decode); it must not call back into the loader.
class CPhotoThumbnailLoader {
public:
    using Done = std::function<void(const std::string& path, ThumbnailPixels pixels)>;

    CPhotoThumbnailLoader(int maxSize, Done done);
    // Drops the waiting files and waits for the file in hand.
    ~CPhotoThumbnailLoader();
    CPhotoThumbnailLoader(const CPhotoThumbnailLoader&) = delete;
    CPhotoThumbnailLoader& operator=(const CPhotoThumbnailLoader&) = delete;

    void Request(const std::string& path);
    // Forgets the waiting files (the one being decoded still completes).
    void CancelPending();
    // True while files wait or one is being decoded.
    bool IsBusy() const;

private:
    void Run();

    const int m_maxSize;
    const Done m_done;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::string> m_queue;
    std::set<std::string> m_waiting;
    bool m_working = false;
    bool m_stop = false;
    std::thread m_thread;
};
