// Whole SWF files read as prebuilt clips and written into a movie again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "swf/writer/SWFMovie.h"
#include "swf/writer/SWFPrebuiltClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    auto clip = SWFPrebuiltClip::FromInput(SWFInput::FromBuffer(data, size), error);
    if (!clip)
        return 0;
    SWFMovie movie;
    movie.Add(clip).SetName("clip");
    movie.Add(clip);
    movie.NextFrame();
    std::vector<std::uint8_t> bytes;
    (void)movie.SaveToBuffer(bytes, error); // the fuzzer looks for crashes, not for refusals
    return 0;
}
