#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/imaging/ImageObj.h"
#include "theme/output/AlbumImages.h"

// The preview's photos after the first few, rendered in show order while the movie already
// plays. The movie asks for photo n only after n-1 has shown, so a render ahead of it in order
// keeps it fed; the threads run at a lower priority than the window and the player. The slide
// and thumbnail folders stay marked pending (PendingFiles.h) until the run ends, so the player's
// request for a picture not yet made waits for it. Holds copies of the records, never the
// project's. Start, Stop and the destructor belong to one thread; GetProgress to any.
class CPreviewImageRender {
public:
    struct Progress {
        int done = 0;  // photos made, counting the ones made before the run
        int total = 0; // the album's photos
        bool running = false;
        bool failed = false;
        std::string error; // why it failed
    };

    CPreviewImageRender() = default;
    ~CPreviewImageRender();
    CPreviewImageRender(const CPreviewImageRender&) = delete;
    CPreviewImageRender& operator=(const CPreviewImageRender&) = delete;

    // Stops a run still going, then renders photos first.. of photos with the plan.
    void Start(const AlbumImagePlan& plan, std::vector<_PHOTO_LIST_NODE> photos, int first);
    // Stops the run and waits for its threads; true when it had made every photo.
    bool Stop();
    Progress GetProgress() const;

private:
    void Work();
    void Finish();

    AlbumImagePlan m_plan;
    std::vector<_PHOTO_LIST_NODE> m_photos;
    mutable std::mutex m_lock;
    int m_next = 0;
    int m_done = 0;
    int m_running = 0;
    bool m_marked = false;
    std::string m_error;
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

// The one run of the program's preview.
CPreviewImageRender& PreviewImageRender();
