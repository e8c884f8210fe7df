// JPEG and MP3 data as the writer takes it in; the first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "swf/writer/SWFBitmap.h"
#include "swf/writer/SWFMovie.h"
#include "swf/writer/SWFMovieClip.h"
#include "swf/writer/SWFSoundStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const SWFInput input = SWFInput::FromBuffer(data + 1, size - 1);
    std::string error;
    SWFMovie movie;
    movie.SetRate(data[0] & 0x3F);
    if (data[0] & 0x80) {
        auto stream = SWFSoundStream::FromInput(input, error);
        if (!stream)
            return 0;
        auto clip = std::make_shared<SWFMovieClip>();
        clip->SetSoundStream(stream, 25);
        for (int i = 0; i < 8; ++i)
            clip->NextFrame();
        movie.Add(clip);
        movie.SetSoundStream(stream);
        movie.NextFrame();
        movie.NextFrame();
    } else {
        auto bitmap = SWFBitmap::FromInput(input, error);
        if (!bitmap)
            return 0;
        movie.Add(bitmap);
    }
    std::vector<std::uint8_t> bytes;
    (void)movie.SaveToBuffer(bytes, error); // the fuzzer looks for crashes, not for refusals
    return 0;
}
