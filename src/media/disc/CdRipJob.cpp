/*
 * Copies audio CD tracks to WAV files, one track at a time, with a reader thread and a writer
 * thread joined by a pipe. The reader fetches sectors from the drive and closes the write end when
 * it is done, which the writer sees as the end of the data. The writer closes the read end when it
 * stops, which makes the reader's next write fail, so neither side is left waiting for the other.
 * Both watch the same cancel event and post to the same dialog, and the rip goes on to the next
 * track only when both halves returned 0.
 */
#include "media/disc/CdRipJob.h"

#include "media/disc/OpticalDriveManager.h"
#include "platform/core/BytePipe.h"
#include "platform/core/Event.h"
#include "platform/core/JobReporter.h"
#include "platform/core/MessageTarget.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {
constexpr std::uint32_t kSectorsPerRead = 10;
constexpr std::size_t kReadBytes = kSectorsPerRead * kCdAudioSectorBytes; // 23520

void Post(MessageTarget* target, unsigned message, std::uintptr_t wParam, std::intptr_t lParam = 0)
{
    if (target)
        target->PostMessage(message, wParam, lParam);
}

void ReportError(JobReporter* reporter, const std::string& text)
{
    if (reporter)
        reporter->Error(text);
}

// An error of 0 means no reason was recorded; strerror would turn it into a text that reads like
// success.
std::string FileError(const char* what, const std::string& path, int error)
{
    return std::string(what) + " " + path + ": " + (error ? std::strerror(error) : "unknown error");
}

std::string TrackName(const CdRipTrack& track)
{
    // Rows count from 0 and the shown number from 1, so an untitled track in row 4 is called
    // "track 5".
    return track.title.empty() ? "track " + std::to_string(track.row + 1) : "\"" + track.title + "\"";
}

void PutLe32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

void PutLe16(std::vector<unsigned char>& out, std::size_t at, std::uint16_t value)
{
    out[at] = static_cast<unsigned char>(value);
    out[at + 1] = static_cast<unsigned char>(value >> 8);
}

// Writer half of a rip: pipe to WAV file. Returns 0 when all data arrived and was written.
int WriteWavFromPipe(const std::string& path, BytePipe* pipe, Event* cancel, MessageTarget* dialog, int row,
                     JobReporter* reporter)
{
    std::error_code error;
    // A failure here is not reported by itself: without the folder the fopen below fails and gives
    // the reason.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        ReportError(reporter, FileError("Cannot create the file", path, errno));
        Post(dialog, WM_CDRIP_ERROR, static_cast<std::uintptr_t>(row));
        // Releases the reader, which would otherwise fill the pipe and wait for someone to empty
        // it.
        pipe->CloseRead();
        return -1;
    }
    // Holds the place of the final header, since the data size is known only at the end. Both
    // headers are 44 bytes, so the second one covers the first exactly.
    std::vector<unsigned char> header = MakeCdWavHeader(0);
    bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    std::uint64_t dataSize = 0;
    std::vector<unsigned char> buffer(kReadBytes);
    int result = 0;
    while (ok) {
        if (cancel && cancel->IsSet()) {
            result = -1;
            break;
        }
        const std::size_t n = pipe->Read(buffer.data(), buffer.size(), cancel);
        if (n == 0)
            break;
        if (std::fwrite(buffer.data(), 1, n, file) != n)
            ok = false;
        dataSize += n;
    }
    // Taken at once, because the seek, write and close below can change errno. The later steps
    // keep the first error found.
    int writeError = ok ? 0 : errno;
    // A read broken off by the cancel can return 0 just like the end of the data, so the event is
    // asked once more. A reader that failed also looks like a normal end here; RipCdTracks learns
    // of that from the reader's own result.
    if (cancel && cancel->IsSet())
        result = -1;
    // The header always describes the data written, also after a stop.
    header = MakeCdWavHeader(static_cast<std::uint32_t>(dataSize));
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fwrite(header.data(), 1, header.size(), file) != header.size()) {
        ok = false;
        writeError = writeError ? writeError : errno;
    }
    // Buffered data may reach the disk only now, so a full disk can first show up in fclose.
    if (std::fclose(file) != 0) {
        ok = false;
        writeError = writeError ? writeError : errno;
    }
    if (!ok) {
        ReportError(reporter, FileError("Cannot write the file", path, writeError));
        Post(dialog, WM_CDRIP_ERROR, static_cast<std::uintptr_t>(row));
        result = -1;
    }
    pipe->CloseRead();
    return result;
}
} // namespace

// For "/tmp/", 0x7A0B2C0D and "AC/DC: Live" the result is "/tmp/AudioCD/DISC#7A0B2C0D/AC_DC_
// Live.wav". The ID is written without leading zeros.
std::string MakeRipWavPath(const std::string& tempFolder, std::uint32_t discId, const std::string& title)
{
    std::string folder = tempFolder;
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    char disc[32];
    std::snprintf(disc, sizeof(disc), "DISC#%X", discId);
    std::string name = title;
    for (char& c : name) {
        switch (c) {
        case '*':
        case ':':
        case '?':
        case '|':
        case '/':
        case '\\':
        case '<':
        case '>':
        case '"': c = '_'; break;
        default: break;
        }
    }
    return folder + "/AudioCD/" + disc + "/" + name + ".wav";
}

std::vector<unsigned char> MakeCdWavHeader(std::uint32_t dataSize)
{
    std::vector<unsigned char> header(44, 0);
    std::copy_n("RIFF", 4, header.begin());
    // The RIFF size leaves out its own first 8 bytes, so it is 44 - 8 = 36 more than the samples:
    // one second of audio, 176400 bytes, gives 176436.
    PutLe32(header, 4, dataSize + 36);
    std::copy_n("WAVEfmt ", 8, header.begin() + 8);
    PutLe32(header, 16, 16);
    PutLe16(header, 20, 1);
    PutLe16(header, 22, 2);
    PutLe32(header, 24, 44100);
    // Bytes per second: 44100 frames of 4 bytes, two channels of 16 bits each.
    PutLe32(header, 28, 176400);
    PutLe16(header, 32, 4);
    PutLe16(header, 34, 16);
    std::copy_n("data", 4, header.begin() + 36);
    PutLe32(header, 40, dataSize);
    return header;
}

int ReadCdTrackToPipe(COpticalDriveManager* manager, const CdRipTrack& track, bool preview, BytePipe* pipe,
                      Event* cancel, MessageTarget* dialog, JobReporter* reporter)
{
    const auto row = static_cast<std::uintptr_t>(track.row);
    CdIo_t* device = nullptr;
    if (!manager || !manager->OpenSelectedDevice(&device)) {
        ReportError(reporter, "The drive cannot be opened to read " + TrackName(track) + ".");
        Post(dialog, WM_CDRIP_ERROR, row);
        // The other end of the pipe is already reading, so each way out of this function has to
        // close the write end.
        pipe->CloseWrite();
        return -1;
    }
    std::vector<unsigned char> buffer(kReadBytes);
    int result = -1;
    // A warm-up read lets the drive settle and chooses the read command.
    const std::uint32_t warmUp = track.first_sector <= kSectorsPerRead ? 0 : track.first_sector - kSectorsPerRead;
    if (!manager->ReadAudioSectors(device, AudioReadRequest{warmUp, kSectorsPerRead, buffer.size(), buffer.data()})) {
        ReportError(reporter, "The disc cannot be read at sector " + std::to_string(warmUp) + " before " +
                                  TrackName(track) + ".");
        Post(dialog, WM_CDRIP_ERROR, row);
    } else {
        // An empty or reversed range gives 0: the loop is skipped, the result is 0, and the
        // division by total is not reached.
        const std::uint32_t total = track.end_sector > track.first_sector ? track.end_sector - track.first_sector : 0;
        std::uint32_t done = 0;
        result = 0;
        while (done < total) {
            if (cancel && cancel->IsSet()) {
                Post(dialog, WM_CDRIP_CANCELLED, row);
                result = -1;
                break;
            }
            // A track of 1234 sectors takes 123 reads of 10 and a last one of 4.
            const std::uint32_t count = std::min(kSectorsPerRead, total - done);
            if (!manager->ReadAudioSectors(
                    device, AudioReadRequest{track.first_sector + done, count, buffer.size(), buffer.data()})) {
                ReportError(reporter, "The disc cannot be read at sector " + std::to_string(track.first_sector + done) +
                                          " of " + TrackName(track) + ".");
                Post(dialog, WM_CDRIP_ERROR, row);
                result = -1;
                break;
            }
            if (!pipe->Write(buffer.data(), count * kCdAudioSectorBytes, cancel)) {
                // The other end has gone (a stopped writer or player).
                if (cancel && cancel->IsSet())
                    Post(dialog, WM_CDRIP_CANCELLED, row);
                result = -1;
                break;
            }
            done += count;
            // A CD plays 75 sectors a second. As done grows in tens, it meets a multiple of 75
            // every 150 sectors, so a message goes out for every two seconds of audio and one at
            // the end. The per-mille is worked out in 64 bits to keep done * 1000 from
            // overflowing.
            if (done % 75 == 0 || done == total) {
                if (preview)
                    Post(dialog, WM_CDPREVIEW_PROGRESS, row, static_cast<std::intptr_t>(done));
                else
                    Post(dialog, WM_CDRIP_PROGRESS, row,
                         static_cast<std::intptr_t>(std::uint64_t(done) * 1000 / total));
            }
        }
    }
    pipe->CloseWrite();
    COpticalDriveManager::CloseDevice(device);
    return result;
}

int RipCdTracks(COpticalDriveManager* manager, const std::vector<CdRipTrack>& tracks, std::uint32_t discId,
                const std::string& tempFolder, Event* cancel, MessageTarget* dialog, MessageTarget* notify,
                unsigned notifyMessage, JobReporter* reporter)
{
    int ripped = 0;
    for (const CdRipTrack& track : tracks) {
        if (cancel && cancel->IsSet())
            break;
        // A new pipe for each track, since both ends are closed afterwards. Its 1 MiB holds almost
        // six seconds of audio, which evens out pauses of the drive or the disk.
        BytePipe pipe(0x100000);
        const std::string path = MakeRipWavPath(tempFolder, discId, track.title);
        Post(dialog, WM_CDRIP_TRACK_STARTED, static_cast<std::uintptr_t>(track.row));
        int readResult = -1, writeResult = -1;
        std::thread reader(
            [&] { readResult = ReadCdTrackToPipe(manager, track, false, &pipe, cancel, dialog, reporter); });
        std::thread writer([&] { writeResult = WriteWavFromPipe(path, &pipe, cancel, dialog, track.row, reporter); });
        // Both threads use the pipe, the path and the two results by reference, so both must have
        // ended before the results are read or the locals go away.
        reader.join();
        writer.join();
        if (readResult != 0 || writeResult != 0)
            break;
        if (notify)
            notify->PostMessageWith(notifyMessage, 0, 0, path);
        Post(dialog, WM_CDRIP_TRACK_FINISHED, static_cast<std::uintptr_t>(track.row));
        ++ripped;
    }
    Post(dialog, WM_CDRIP_ENDED, 0);
    return ripped;
}
