#include "media/audio/TrackResampler.h"

#include "media/audio/AudioLibraries.h"

namespace {

// Maps the 65536 sample values symmetrically onto [-1, 1].
inline float ToFloat(std::int16_t s)
{
    return static_cast<float>((s + 0.5) / 32767.5);
}

constexpr std::size_t kChunkFrames = 16384;

} // namespace

TrackResampler::TrackResampler() = default;
TrackResampler::~TrackResampler() = default;

void TrackResampler::Deleter::operator()(soxr* converter) const
{
    Audio().soxr_delete(converter);
}

bool TrackResampler::Init(int channels, int inputRate, int outputRate)
{
    if (channels < 1 || channels > 2 || inputRate <= 0 || outputRate <= 0 || !LoadedAudioLibraries())
        return false;
    m_channels = static_cast<std::size_t>(channels);
    m_ratio = static_cast<double>(outputRate) / inputRate;
    const soxr_io_spec_t io = Audio().soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = Audio().soxr_quality_spec(SOXR_VHQ, 0);
    // One thread: the music job's decoder already runs beside the encoder.
    const soxr_runtime_spec_t runtime = Audio().soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    m_converter.reset(
        Audio().soxr_create(inputRate, outputRate, static_cast<unsigned>(channels), &error, &io, &quality, &runtime));
    if (error || !m_converter)
        return false;
    m_chunk.resize(kChunkFrames * m_channels);
    m_out.clear();
    return true;
}

bool TrackResampler::Process(const std::int16_t* samples, std::size_t frames, bool endOfInput)
{
    m_out.clear();
    if (!m_converter)
        return false;
    m_in.resize(frames * m_channels);
    for (std::size_t i = 0; i < m_in.size(); ++i)
        m_in[i] = ToFloat(samples[i]);
    m_out.reserve(static_cast<std::size_t>(static_cast<double>(frames) * m_ratio + 64) * m_channels);

    // The converter keeps whatever input it takes; it is called on while it fills the whole
    // chunk, since more output may then be waiting.
    const float* input = m_in.data();
    std::size_t left = frames;
    std::size_t made = 0;
    do {
        std::size_t used = 0;
        if (Audio().soxr_process(m_converter.get(), input, left, &used, m_chunk.data(), kChunkFrames, &made) != nullptr)
            return false;
        if (used == 0 && made == 0 && left > 0)
            return false; // neither takes nor gives: would never end
        input += used * m_channels;
        left -= used;
        m_out.insert(m_out.end(), m_chunk.begin(), m_chunk.begin() + static_cast<long>(made * m_channels));
    } while (left > 0 || made == kChunkFrames);

    if (endOfInput) {
        // A null input tells the converter the stream has ended: it gives out its tail.
        do {
            if (Audio().soxr_process(m_converter.get(), nullptr, 0, nullptr, m_chunk.data(), kChunkFrames, &made) != nullptr)
                return false;
            m_out.insert(m_out.end(), m_chunk.begin(), m_chunk.begin() + static_cast<long>(made * m_channels));
        } while (made > 0);
    }
    return true;
}
