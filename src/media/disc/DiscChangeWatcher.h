#pragma once
#include "platform/core/Event.h"

#include <mutex>
#include <string>
#include <thread>

class MessageTarget;
struct CdToc;

// What a drive holds, as far as a list of its tracks is concerned: an empty text for no readable
// disc, else the tracks' sectors. Two discs with the same text list the same tracks.
std::string DiscSignature(const CdToc& toc);

// Reads the signature of the disc in a drive (a device path or a CUE/BIN/TOC image). A drive
// that is still spinning a disc up has no answer yet: returns false and leaves signature alone.
bool ReadDiscSignature(const std::string& driveName, std::string& signature);

// Notices a disc being inserted into or removed from one drive. A thread of its own looks at
// the drive every interval, so a slow drive never holds up the window; when what the drive holds
// differs from what the owner last listed, it posts message to the target once.
class CDiscChangeWatcher {
public:
    CDiscChangeWatcher(MessageTarget* target, unsigned message, int intervalMs = 1000);
    ~CDiscChangeWatcher();
    CDiscChangeWatcher(const CDiscChangeWatcher&) = delete;
    CDiscChangeWatcher& operator=(const CDiscChangeWatcher&) = delete;

    // Watches driveName (empty: nothing) whose disc the owner has just listed as known.
    void Watch(const std::string& driveName, const std::string& known);
    // While paused the drive is left alone (a rip or a preview is reading it).
    void Pause(bool paused);

private:
    void Run();

    MessageTarget* m_target;
    const unsigned m_message;
    const int m_intervalMs;
    std::mutex m_mutex;
    std::string m_drive;
    std::string m_known;
    // Bumped by every Watch, so a look begun before it cannot report against the new state.
    unsigned m_generation = 0;
    bool m_paused = false;
    Event m_stop;
    std::thread m_thread;
};
