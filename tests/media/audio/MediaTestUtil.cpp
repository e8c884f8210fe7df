/*
 * Shared helpers for the audio tests: they locate fixtures, collect decoded bytes, view them as
 * 16-bit samples, measure levels and capture the output of command line tools.
 */
#include "MediaTestUtil.h"

#include "media/audio/AudioDecoderModule.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

std::string Fixture(const std::string& name)
{
    return std::string(MEDIA_FIXTURES) + name;
}

std::vector<std::uint8_t> DecodeAll(AudioDecoderModule& module, std::size_t blockBytes)
{
    std::vector<std::uint8_t> all;
    std::vector<std::uint8_t> block(blockBytes);
    while (true) {
        // ReadBlock takes the buffer size in count and leaves the number of bytes delivered there.
        // The bytes are appended before the result is tested, since the last block can still carry
        // sound.
        std::size_t count = blockBytes;
        const int more = module.ReadBlock(block.data(), &count);
        all.insert(all.end(), block.begin(), block.begin() + static_cast<long>(count));
        if (!more || count == 0)
            break;
    }
    return all;
}

std::vector<std::int16_t> AsSamples(const std::vector<std::uint8_t>& bytes)
{
    // An odd last byte is dropped.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

std::string RunCommand(const std::string& command)
{
    std::string output;
    // A command that cannot be started yields an empty string, and the exit status is ignored.
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

double StereoRms(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t count)
{
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = 2 * first; i < 2 * (first + count) && i < samples.size(); ++i, ++n)
        sum += static_cast<double>(samples[i]) * samples[i];
    // The mean covers the samples found, so a range past the end gives 0.
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
