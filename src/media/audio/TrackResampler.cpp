#include "media/audio/TrackResampler.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <thread>

namespace {

// Maps the 65536 sample values symmetrically onto [-1, 1].
inline float ToFloat(std::int16_t s)
{
    return static_cast<float>((s + 0.5) / 32767.5);
}

// Grids that repeat more rarely than this are converted in one piece.
constexpr std::uint64_t kMaxPeriod = 4096;
constexpr std::uint64_t kSegmentFrames = 32768;
// Comfortably more than the best sinc filter's reach (under 200 input frames when not
// downsampling); scaled up when downsampling widens the filter.
constexpr double kReachFrames = 1024;

std::uint64_t RoundUp(std::uint64_t value, std::uint64_t step)
{
    return (value + step - 1) / step * step;
}

} // namespace

TrackResampler::TrackResampler() = default;
TrackResampler::~TrackResampler() = default;

bool TrackResampler::Init(int channels, int inputRate, int outputRate)
{
    if (channels < 1 || channels > 2 || inputRate <= 0 || outputRate <= 0)
        return false;
    m_channels = static_cast<std::size_t>(channels);
    m_ratio = static_cast<double>(outputRate) / inputRate;
    const std::uint64_t divisor =
        std::gcd(static_cast<std::uint64_t>(inputRate), static_cast<std::uint64_t>(outputRate));
    const std::uint64_t period = static_cast<std::uint64_t>(inputRate) / divisor;
    m_period = period <= kMaxPeriod ? period : 0;
    for (int i = 0; i < (m_period ? 2 : 1); ++i) {
        int error = 0;
        m_states[i].reset(src_new(SRC_SINC_BEST_QUALITY, channels, &error));
        if (!m_states[i] || src_set_ratio(m_states[i].get(), m_ratio) != 0)
            return false;
        m_chunk[i].resize(m_channels * 8192);
    }
    if (m_period) {
        m_outputPerPeriod = static_cast<std::uint64_t>(outputRate) / divisor;
        m_segment = RoundUp(kSegmentFrames, m_period);
        const double reach = kReachFrames / std::min(m_ratio, 1.0);
        m_held = RoundUp(static_cast<std::uint64_t>(reach), m_period);
        m_lead = m_held;
        m_fifo.clear();
        m_fifoStart = 0;
        m_nextSegment = 0;
    }
    return true;
}

std::uint64_t TrackResampler::OutputFrames(std::uint64_t inputFrames) const
{
    return inputFrames / m_period * m_outputPerPeriod;
}

bool TrackResampler::Convert(int which, const float* input, std::size_t frames, bool endOfInput,
                             std::vector<float>* output)
{
    SRC_STATE* state = m_states[which].get();
    std::vector<float>& chunk = m_chunk[which];
    SRC_DATA data{};
    data.data_in = input;
    data.input_frames = static_cast<long>(frames);
    data.end_of_input = endOfInput ? 1 : 0;
    data.src_ratio = m_ratio;
    // The converter takes in more than fits into one output chunk: call on until it leaves the
    // chunk part empty (and, at the end, until it has nothing more).
    while (true) {
        data.data_out = chunk.data();
        data.output_frames = static_cast<long>(chunk.size() / m_channels);
        if (src_process(state, &data) != 0)
            return false;
        output->insert(output->end(), chunk.begin(),
                       chunk.begin() + data.output_frames_gen * static_cast<long>(m_channels));
        data.data_in += data.input_frames_used * static_cast<long>(m_channels);
        data.input_frames -= data.input_frames_used;
        if (data.input_frames == 0 && data.output_frames_gen < data.output_frames &&
            (!data.end_of_input || data.output_frames_gen == 0))
            return true;
    }
}

// Converts the stream's frames [start, end) with a fresh converter. The segment answers for the
// output of input frames [start - held, end - held) (from 0 for the first, to the end of the
// stream for the last); it reads lead frames before that so the filter is already full there.
bool TrackResampler::ConvertSegment(int which, std::uint64_t start, std::uint64_t end, bool endOfInput,
                                    std::vector<float>* output)
{
    output->clear();
    const std::uint64_t answerFrom = start > m_held ? start - m_held : 0;
    const std::uint64_t feedFrom = answerFrom > m_lead ? answerFrom - m_lead : 0;
    src_reset(m_states[which].get());
    std::vector<float> made;
    const float* input = m_fifo.data() + (feedFrom - m_fifoStart) * m_channels;
    if (!Convert(which, input, static_cast<std::size_t>(end - feedFrom), endOfInput, &made))
        return false;
    const std::uint64_t skip = OutputFrames(answerFrom - feedFrom);
    const std::uint64_t available = made.size() / m_channels;
    std::uint64_t keep;
    if (endOfInput) {
        keep = available > skip ? available - skip : 0;
    } else {
        keep = OutputFrames(end - m_held - answerFrom);
        // The converter holds back less than the held part, so this much is always there.
        if (skip + keep > available)
            return false;
    }
    output->assign(made.begin() + static_cast<long>(skip * m_channels),
                   made.begin() + static_cast<long>((skip + keep) * m_channels));
    return true;
}

bool TrackResampler::Process(const std::int16_t* samples, std::size_t frames, bool endOfInput)
{
    m_out.clear();
    if (!m_period) {
        std::vector<float> input(frames * m_channels);
        for (std::size_t i = 0; i < input.size(); ++i)
            input[i] = ToFloat(samples[i]);
        return Convert(0, input.data(), frames, endOfInput, &m_out);
    }

    const std::size_t before = m_fifo.size();
    m_fifo.resize(before + frames * m_channels);
    for (std::size_t i = 0; i < frames * m_channels; ++i)
        m_fifo[before + i] = ToFloat(samples[i]);
    const std::uint64_t streamEnd = m_fifoStart + m_fifo.size() / m_channels;

    // Two segments at a time, one on a helper thread.
    while (true) {
        std::uint64_t firstEnd = m_nextSegment + m_segment;
        std::uint64_t secondEnd = firstEnd + m_segment;
        bool last = false;
        if (secondEnd > streamEnd) {
            if (!endOfInput)
                break;
            // The rest of the stream: the second segment (or the only one) drains the converter.
            last = true;
            secondEnd = streamEnd;
            if (firstEnd >= streamEnd)
                firstEnd = m_nextSegment;
        }
        bool secondOk = true;
        std::thread helper([&] { secondOk = ConvertSegment(1, firstEnd, secondEnd, last, &m_segmentOut[1]); });
        bool firstOk = true;
        if (firstEnd > m_nextSegment)
            firstOk = ConvertSegment(0, m_nextSegment, firstEnd, false, &m_segmentOut[0]);
        else
            m_segmentOut[0].clear();
        helper.join();
        if (!firstOk || !secondOk)
            return false;
        m_out.insert(m_out.end(), m_segmentOut[0].begin(), m_segmentOut[0].end());
        m_out.insert(m_out.end(), m_segmentOut[1].begin(), m_segmentOut[1].end());
        m_nextSegment = secondEnd;
        if (last)
            break;
    }

    // Keep only what later segments still read.
    const std::uint64_t answerFrom = m_nextSegment > m_held ? m_nextSegment - m_held : 0;
    const std::uint64_t keepFrom = answerFrom > m_lead ? answerFrom - m_lead : 0;
    if (keepFrom > m_fifoStart) {
        const std::size_t drop = static_cast<std::size_t>((keepFrom - m_fifoStart) * m_channels);
        m_fifo.erase(m_fifo.begin(), m_fifo.begin() + static_cast<long>(drop));
        m_fifoStart = keepFrom;
    }
    return true;
}
