#pragma once
#include <soxr.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// One track's sample-rate conversion, fed block by block: libsoxr at its very-high quality
// (a linear-phase sinc of the same class as libsamplerate's best, at a fraction of its cost).
// The output is aligned with the input: the converter's delay is taken out.
class TrackResampler {
public:
    TrackResampler();
    ~TrackResampler();
    TrackResampler(const TrackResampler&) = delete;
    TrackResampler& operator=(const TrackResampler&) = delete;

    bool Init(int channels, int inputRate, int outputRate);
    // Takes interleaved 16-bit frames; Output() then holds the interleaved float frames made
    // from them (and from earlier input the converter still held). With endOfInput it also
    // drains the converter.
    bool Process(const std::int16_t* samples, std::size_t frames, bool endOfInput);
    const std::vector<float>& Output() const { return m_out; }

private:
    struct Deleter {
        void operator()(soxr* converter) const;
    };

    std::unique_ptr<soxr, Deleter> m_converter;
    std::size_t m_channels = 2;
    double m_ratio = 1.0;
    std::vector<float> m_in;
    std::vector<float> m_chunk;
    std::vector<float> m_out;
};
