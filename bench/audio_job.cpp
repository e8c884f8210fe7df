// Runs the background-music job once over the files given: audio_job OUT.mp3 RATE BITRATE FILE...
#include "media/audio/BackgroundMusicJob.h"
#include "platform/core/Event.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // The program name and four arguments are the least accepted, so the file list below holds at
    // least one entry; bad usage exits with 2, a job that did not finish with 1.
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s OUT.mp3 RATE BITRATE FILE...\n", argv[0]);
        return 2;
    }
    BackgroundMusicSettings settings;
    settings.outputPath = argv[1];
    settings.sampleRate = std::atoi(argv[2]);
    settings.bitrate = std::atoi(argv[3]);
    settings.channels = 2;
    for (int i = 4; i < argc; ++i)
        settings.files.push_back(argv[i]);
    // Nothing here sets this event, so the run is not cancelled from this side.
    Event stop;
    const BackgroundMusicResult result = RunBackgroundMusicJob(settings, &stop, nullptr);
    return result == BackgroundMusicResult::Done ? 0 : 1;
}
