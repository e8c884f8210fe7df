#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Messages.h"

class COpticalDriveManager;
class Event;
class JobReporter;
class MessageTarget;

// Messages of a rip or preview to the import dialog; wParam the list row unless stated.
constexpr unsigned WM_CDRIP_PROGRESS = WM_USER + 918; // lParam per-mille of the track
constexpr unsigned WM_CDRIP_ERROR = WM_USER + 919;
constexpr unsigned WM_CDRIP_TRACK_STARTED = WM_USER + 920;
constexpr unsigned WM_CDRIP_TRACK_FINISHED = WM_USER + 921;
constexpr unsigned WM_CDRIP_ENDED = WM_USER + 924; // wParam 0
constexpr unsigned WM_CDRIP_CANCELLED = WM_USER + 925;
constexpr unsigned WM_CDPREVIEW_PROGRESS = WM_USER + 926; // lParam sectors read
constexpr unsigned WM_CDPREVIEW_STARTED = WM_USER + 927;
constexpr unsigned WM_CDPREVIEW_FINISHED = WM_USER + 928;
constexpr unsigned WM_CDPREVIEW_ENDED = WM_USER + 929;

// One track to rip: its list row, sectors first .. end - 1, and its title.
struct CdRipTrack {
    int row = 0;
    std::uint32_t first_sector = 0;
    std::uint32_t end_sector = 0;
    std::string title;
};

// Where a track's WAV file goes: <temp>/AudioCD/DISC#<ID>/<title>.wav, with the characters that
// a file name cannot hold replaced by '_'.
std::string MakeRipWavPath(const std::string& tempFolder, std::uint32_t discId, const std::string& title);
// The 44-byte header of 16-bit stereo 44100 Hz PCM with dataSize bytes of samples.
std::vector<unsigned char> MakeCdWavHeader(std::uint32_t dataSize);

// Rips the tracks in order, each by a reader thread (disc to pipe) and a writer thread (pipe to
// WAV file), reporting to dialog and announcing every finished file to notify with its path as
// a std::string payload. Stops at the first failed or cancelled
// track. Posts WM_CDRIP_ENDED at the end. Returns the number of tracks ripped. What failed goes
// to the reporter as an error naming the track or file and the reason; a cancel is no error.
int RipCdTracks(COpticalDriveManager* manager, const std::vector<CdRipTrack>& tracks, std::uint32_t discId,
                const std::string& tempFolder, Event* cancel, MessageTarget* dialog, MessageTarget* notify,
                unsigned notifyMessage, JobReporter* reporter = nullptr);

// Reads a track's audio into a pipe for playing (the reader half of a preview).
class BytePipe;
int ReadCdTrackToPipe(COpticalDriveManager* manager, const CdRipTrack& track, bool preview, BytePipe* pipe,
                      Event* cancel, MessageTarget* dialog, JobReporter* reporter = nullptr);
