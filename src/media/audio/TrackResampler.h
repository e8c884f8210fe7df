#pragma once
#include <samplerate.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// libsamplerate's best sinc converter for one track, fed block by block. Where the two rates
// repeat their sample grid often enough, the stream is cut into segments on that grid and two
// converters work on neighbouring segments at once; each segment starts with enough of the
// stream before it, and leaves enough of its end to the next one, that the joins cannot be
// told apart from one long conversion.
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
    bool IsParallel() const { return m_period != 0; }

private:
    struct StateDeleter {
        void operator()(SRC_STATE* state) const { src_delete(state); }
    };
    using State = std::unique_ptr<SRC_STATE, StateDeleter>;

    bool Convert(int which, const float* input, std::size_t frames, bool endOfInput, std::vector<float>* output);
    bool ConvertSegment(int which, std::uint64_t start, std::uint64_t end, bool endOfInput, std::vector<float>* output);
    std::uint64_t OutputFrames(std::uint64_t inputFrames) const;

    std::size_t m_channels = 2;
    double m_ratio = 1.0;
    State m_states[2];
    std::vector<float> m_out;
    std::vector<float> m_chunk[2];
    // Segmented conversion: grid period in input frames (0: one continuous conversion) and the
    // output frames per period.
    std::uint64_t m_period = 0;
    std::uint64_t m_outputPerPeriod = 0;
    std::uint64_t m_segment = 0; // input frames per segment
    std::uint64_t m_held = 0;    // input frames a segment leaves to the next one
    std::uint64_t m_lead = 0;    // input frames before the held part that a segment reads first
    std::vector<float> m_fifo;   // input from stream frame m_fifoStart on
    std::uint64_t m_fifoStart = 0;
    std::uint64_t m_nextSegment = 0;
    std::vector<float> m_segmentOut[2];
};
