#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class BytePipe;
class Event;

// One file of the music list, decoded to 16-bit stereo PCM at the soundtrack's rate with the
// soundtrack's fades. The running byte count belongs to the whole soundtrack, so fades and the
// length limit span every track of a list.
class CAudioTrack {
public:
    CAudioTrack() = default;
    virtual ~CAudioTrack() = default;

    void SetPath(const std::string& path) { m_path = path; }
    const std::string& GetPath() const { return m_path; }
    void SetFade(int fade, int fadeSeconds)
    {
        m_fade = fade;
        m_fadeSeconds = fadeSeconds;
    }

    // Returns 1 when the file was used up or could not be read (go on with the next file) and 0
    // when decoding must end: stopped, limit reached, a write or the converter failed, or the
    // extension is not a music one. targetRate 0 keeps the file's rate; limit 0 means none.
    int DecodeToHandle(const std::string& path, const Event* stop, BytePipe* output, int targetRate,
                       std::uint64_t limit, std::uint64_t* runningBytes);

    // Fades a block of stereo 16-bit frames in place, advances *runningBytes and writes the
    // block. Returns 0 without writing once a non-zero limit has been reached, else whether the
    // write succeeded.
    int WriteWithFade(BytePipe* output, std::uint8_t* buffer, std::size_t bytes, std::size_t* written,
                      std::uint64_t limit, std::uint64_t* runningBytes, int sampleRate, const Event* stop = nullptr);

private:
    int m_fade = 1;
    int m_fadeSeconds = 4;
    std::string m_path;
};
