#include "media/audio/Mp3DecoderModule.h"

#include <cstdint>
#include <cstdio>
#include <vector>

// MPEG streams from anywhere: the frame scan, the Xing header and the refills of the input
// buffer must cope with any bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> copy(data, data + size);
    std::FILE* file = fmemopen(copy.data(), copy.size(), "rb");
    if (!file)
        return 0;
    Mp3DecoderModule module;
    if (module.OpenStream(file)) {
        std::vector<std::uint8_t> block(8191);
        for (int i = 0; i < 256; ++i) {
            std::size_t count = block.size();
            if (!module.ReadBlock(block.data(), &count) || count > block.size())
                break;
        }
        AudioFileInfo info;
        module.GetInfo(&info);
    }
    return 0;
}
