#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/writer/SWFInput.h"

// An MP3 file streamed with a timeline: one SoundStreamHead2 where it is attached and one
// SoundStreamBlock per frame holding the MP3 frames that the frame's time span needs.
class SWFSoundStream {
public:
    // Parses the MP3 frames (an ID3v2 tag in front and stray bytes between frames are
    // skipped). Null with an error text when there is no MPEG Layer III audio or its sample
    // rate is not one SWF can stream (11025, 22050, 44100 Hz).
    static std::shared_ptr<SWFSoundStream> FromInput(const SWFInput& input, std::string& error);

    int GetSampleRate() const { return m_sampleRate; }
    bool IsStereo() const { return m_stereo; }
    int GetSamplesPerFrame() const { return m_samplesPerFrame; }
    std::size_t GetMp3FrameCount() const { return m_frames.size(); }
    // Length in seconds of the whole stream.
    double GetDuration() const;

    std::vector<std::uint8_t> GetHeadBody(double frameRate) const;
    // The block of the next SWF frame at this frame rate; false when the stream is used up
    // or the frame's time span needs no new MP3 frame.
    bool NextBlock(double frameRate, std::vector<std::uint8_t>& body);

private:
    struct Mp3Frame {
        std::size_t offset;
        std::size_t size;
    };
    SWFSoundStream() = default;

    SWFInput m_input;
    std::vector<Mp3Frame> m_frames;
    int m_sampleRate = 0;
    bool m_stereo = false;
    int m_samplesPerFrame = 0;
    std::size_t m_nextFrame = 0;
    std::uint64_t m_blocksServed = 0;
};
