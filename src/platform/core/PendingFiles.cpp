/*
 * Keeps a count for each marked folder, under one lock, and a separate atomic flag for the movie.
 * Folder names are stored with a closing slash, so "/out/a" and "/out/a/" share a mark and
 * "/out/ab/x" does not match it.
 */
#include "platform/core/PendingFiles.h"

#include <atomic>
#include <map>
#include <mutex>

namespace {

std::mutex g_lock;
std::map<std::string, int>& Marks()
{
    static std::map<std::string, int> marks;
    return marks;
}

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::atomic<bool> g_moviePlaying{false};

} // namespace

void MarkFolderPending(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(g_lock);
    ++Marks()[WithSlash(folder)];
}

void ClearFolderPending(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(g_lock);
    const auto found = Marks().find(WithSlash(folder));
    // Two marks need two clears before the entry goes; clearing an unmarked folder does nothing.
    if (found != Marks().end() && --found->second <= 0)
        Marks().erase(found);
}

bool IsFilePending(const std::string& path)
{
    std::lock_guard<std::mutex> guard(g_lock);
    // A path with "/../" may lead out of the folder, so it never counts as pending.
    for (const auto& [folder, count] : Marks())
        if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path.find("/../") == std::string::npos)
            return true;
    return false;
}

void SetPreviewMoviePlaying(bool playing)
{
    g_moviePlaying = playing;
}

bool IsPreviewMoviePlaying()
{
    return g_moviePlaying;
}
