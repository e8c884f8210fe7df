/*
 * Polls one optical drive from a background thread and posts a message when its track list differs
 * from the one last passed to Watch. Each round copies the drive name and generation under the
 * mutex, reads the disc with the mutex free, then locks again to compare. Discs are compared as
 * text built from their track sectors.
 */
#include "media/disc/DiscChangeWatcher.h"

#include "media/disc/OpticalDriveManager.h"
#include "platform/core/MessageTarget.h"

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class DriveState { kDisc, kNoDisc, kNotReady };

// A device's own idea of its tray, asked without opening the disc: the kernel's drive status
// neither spins the disc nor closes an open tray. Images and other files always count as a disc.
DriveState ReadDriveState(const std::string& driveName)
{
    struct stat info {};
    if (stat(driveName.c_str(), &info) != 0)
        return DriveState::kNoDisc;
    if (!S_ISBLK(info.st_mode))
        return DriveState::kDisc;
    // O_NONBLOCK lets the open succeed without a disc in the drive, so its status can still be
    // asked.
    const int fd = open(driveName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return DriveState::kNoDisc;
    const int status = ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
    close(fd);
    switch (status) {
    case CDS_DISC_OK: return DriveState::kDisc;
    case CDS_DRIVE_NOT_READY: return DriveState::kNotReady;
    case CDS_NO_INFO: return DriveState::kDisc; // the drive cannot tell: read the disc itself
    default: return DriveState::kNoDisc;
    }
}

} // namespace

// Two tracks covering sectors 0 to 15000 and 15000 to 32000 give "0-15000;15000-32000;".
std::string DiscSignature(const CdToc& toc)
{
    std::string text;
    for (const CdTocTrack& track : toc.tracks)
        text += std::to_string(track.first_sector) + '-' + std::to_string(track.end_sector) + ';';
    return text;
}

bool ReadDiscSignature(const std::string& driveName, std::string& signature)
{
    switch (ReadDriveState(driveName)) {
    case DriveState::kNotReady: return false;
    case DriveState::kNoDisc: signature.clear(); return true;
    case DriveState::kDisc: break;
    }
    CdToc toc;
    // A disc whose track list cannot be read gets the same empty signature as an empty drive, so
    // swapping one for the other is not a change.
    if (!ReadDriveToc(driveName, &toc))
        toc.tracks.clear();
    signature = DiscSignature(toc);
    return true;
}

CDiscChangeWatcher::CDiscChangeWatcher(MessageTarget* target, unsigned message, int intervalMs)
    : m_target(target), m_message(message), m_intervalMs(intervalMs)
{
    m_thread = std::thread([this] { Run(); });
}

CDiscChangeWatcher::~CDiscChangeWatcher()
{
    // The thread uses the members, so it must end before they are destroyed; a read in progress is
    // finished first.
    m_stop.Set();
    m_thread.join();
}

void CDiscChangeWatcher::Watch(const std::string& driveName, const std::string& known)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_drive = driveName;
    m_known = known;
    ++m_generation;
}

void CDiscChangeWatcher::Pause(bool paused)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paused = paused;
    // Makes Run drop a look that was already under way when the pause state changed.
    ++m_generation;
}

void CDiscChangeWatcher::Run()
{
    while (!m_stop.Wait(m_intervalMs)) {
        std::string drive;
        unsigned generation = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_paused || m_drive.empty())
                continue;
            drive = m_drive;
            generation = m_generation;
        }
        std::string signature;
        // No answer yet: m_known stays as it is and the next interval tries again.
        if (!ReadDiscSignature(drive, signature))
            continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation != m_generation || signature == m_known)
            continue;
        // Told once: the owner lists the new disc and calls Watch with what it found.
        m_known = signature;
        if (m_target)
            m_target->PostMessage(m_message, 0, 0);
    }
}
