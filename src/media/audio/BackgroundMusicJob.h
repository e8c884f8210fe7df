#pragma once
#include <functional>
#include <string>
#include <vector>

class Event;
class JobReporter;
class MessageTarget;

// What a publish run asks of its soundtrack.
struct BackgroundMusicSettings {
    std::vector<std::string> files; // the project's music list, in order
    bool truncateMusic = false;     // repeat or cut the music to the show's length
    int showSeconds = 0;            // the slideshow's length, used with truncateMusic
    int sampleRate = 44100;
    int channels = 2;
    int bitrate = 128; // kbit/s
    std::string outputPath;
};

enum class BackgroundMusicResult {
    Done,      // the soundtrack was written
    NoMusic,   // no file exists or none yields sound: nothing written
    Cancelled, // the stop event was set
    Failed,    // the soundtrack could not be made
};

// Runs the music job: decoder and encoder threads joined by the PCM pipe. Calls pump (when
// given) about every 20 ms while it waits, so a GUI caller can keep its window alive. A stop
// event that is already set when the job begins cancels it at once. Why it failed goes to the
// reporter (when given).
[[nodiscard]] BackgroundMusicResult RunBackgroundMusicJob(const BackgroundMusicSettings& settings, Event* stop,
                                                          MessageTarget* notify, const std::function<void()>& pump = {},
                                                          JobReporter* reporter = nullptr);
