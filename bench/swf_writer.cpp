// SWF writing throughput: a movie of 100 photo clips (JPEG bitmaps) and a 5-minute MP3
// soundtrack streamed in a clip, built and saved per iteration.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "swf/writer/SWFBitmap.h"
#include "swf/writer/SWFMovie.h"
#include "swf/writer/SWFMovieClip.h"
#include "swf/writer/SWFSoundStream.h"

namespace {
// Loaded once by GetMedia and handed to the writers by const reference, so each iteration starts
// from the same input.
struct Media {
    SWFInput photo;
    SWFInput music;
};

// Turns FromFile's false and error text into an exception. Nothing in this program catches it, so
// an unreadable input ends the run instead of giving a figure.
SWFInput ReadInput(const std::string& path)
{
    SWFInput input;
    std::string error;
    if (!SWFInput::FromFile(path, input, error))
        throw std::runtime_error(error);
    return input;
}

const Media& GetMedia()
{
    // The static is filled on the first call only. Both benchmarks call GetMedia before their
    // timed loop, which keeps the making and loading of the media out of the results.
    static const Media media = [] {
        const std::string folder = "/tmp/vi-bench-swf";
        // The -s tests make a file only when it is absent or empty, so later runs reuse it. After
        // changing the convert or ffmpeg options, delete the old file or the change has no effect.
        const std::string script =
            "mkdir -p " + folder + " && cd " + folder +
            " && { [ -s photo.jpg ] || convert -seed 7 -size 800x600 plasma:fractal -quality 85 -interlace none"
            " photo.jpg; } && { [ -s music.mp3 ] || ffmpeg -loglevel error -y -f lavfi -i"
            " 'sine=frequency=440:duration=300' -ac 2 -ar 44100 -c:a libmp3lame -b:a 128k music.mp3; }";
        if (std::system(script.c_str()) != 0)
            throw std::runtime_error("making the benchmark media failed");
        return Media{ReadInput(folder + "/photo.jpg"), ReadInput(folder + "/music.mp3")};
    }();
    return media;
}

std::vector<std::uint8_t> WriteMovie(const Media& media, int compression)
{
    std::string error;
    SWFMovie movie;
    movie.SetDimension(800, 600);
    movie.SetRate(25);
    movie.SetCompression(compression);
    // Two NextFrame calls come before the content, one follows each photo and two close the movie:
    // 2 + 100 + 2 = 104 in the main timeline.
    movie.NextFrame();
    movie.NextFrame();
    auto stream = SWFSoundStream::FromInput(media.music, error);
    if (!stream)
        throw std::runtime_error(error);
    auto music = std::make_shared<SWFMovieClip>();
    music->SetSoundStream(stream, 25);
    // 25 frames a second for 300 seconds is 7500 frames, enough for the whole soundtrack. Keep it
    // in step with the rate given to SetSoundStream and the duration in GetMedia's script.
    for (int i = 0; i < 25 * 300; ++i)
        music->NextFrame();
    movie.Add(music).SetName("music_mc");
    for (int n = 0; n < 100; ++n) {
        // The bitmap is made anew from the same JPEG in every pass, so the cost of making 100
        // bitmaps is part of the measured time.
        auto bitmap = SWFBitmap::FromInput(media.photo, error);
        if (!bitmap)
            throw std::runtime_error(error);
        auto clip = std::make_shared<SWFMovieClip>();
        clip->Add(bitmap).MoveTo(0, 0);
        clip->NextFrame();
        SWFDisplayItem item = movie.Add(clip);
        item.SetName("mc_" + std::to_string(n));
        // This offset equals the movie's size, so a clip whose bitmap starts at 0,0 lies just
        // beyond the bottom right corner, out of view.
        item.MoveTo(800, 600);
        movie.NextFrame();
    }
    movie.NextFrame();
    movie.NextFrame();
    std::vector<std::uint8_t> bytes;
    if (!movie.SaveToBuffer(bytes, error))
        throw std::runtime_error(error);
    return bytes;
}

void BM_WriteMovie(benchmark::State& state)
{
    const Media& media = GetMedia();
    const int compression = static_cast<int>(state.range(0));
    std::size_t written = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = WriteMovie(media, compression);
        written = bytes.size();
        // Keeps the compiler from dropping the result as unused.
        benchmark::DoNotOptimize(bytes.data());
    }
    // Throughput counts the media that went in, so the FWS and CWS rows compare directly.
    const auto input = static_cast<std::int64_t>(media.photo.Size() * 100 + media.music.Size());
    state.SetBytesProcessed(state.iterations() * input);
    state.counters["file_MB"] = static_cast<double>(written) / 1e6;
}

// The soundtrack alone in the main timeline, as ffmpeg's SWF muxer writes it (bench/swf.sh).
std::vector<std::uint8_t> WriteStreamMovie(const SWFInput& music)
{
    std::string error;
    SWFMovie movie;
    movie.SetDimension(320, 240);
    movie.SetRate(25);
    auto stream = SWFSoundStream::FromInput(music, error);
    if (!stream)
        throw std::runtime_error(error);
    movie.SetSoundStream(stream);
    // The cast cuts off a fraction and the extra frame covers it: 300.02 seconds gives 7500.5, cut
    // to 7500, plus 1 is 7501 frames.
    const int frames = static_cast<int>(stream->GetDuration() * 25) + 1;
    for (int i = 0; i < frames; ++i)
        movie.NextFrame();
    std::vector<std::uint8_t> bytes;
    if (!movie.SaveToBuffer(bytes, error))
        throw std::runtime_error(error);
    return bytes;
}

void BM_WriteStreamMovie(benchmark::State& state)
{
    const Media& media = GetMedia();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = WriteStreamMovie(media.music);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(media.music.Size()));
}
} // namespace

// Each Arg makes one row; the value reaches SetCompression through state.range(0).
BENCHMARK(BM_WriteMovie)->Arg(-1)->Arg(6)->ArgName("compression")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteStreamMovie)->Unit(benchmark::kMillisecond);

// "--stream IN.mp3 OUT.swf" writes the stream movie to a file, for timing against ffmpeg.
int main(int argc, char** argv)
{
    // Checked before the benchmark library sees the arguments, so this mode runs no benchmarks and
    // does not make the media in GetMedia.
    if (argc == 4 && std::string(argv[1]) == "--stream") {
        const std::vector<std::uint8_t> bytes = WriteStreamMovie(ReadInput(argv[2]));
        std::ofstream out(argv[3], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return out ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
