#include "media/audio/WavDecoderModule.h"

#include <cstdint>
#include <cstdio>
#include <vector>

// Whatever the header claims, opening and reading must stay inside the file and the buffers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> copy(data, data + size);
    std::FILE* file = fmemopen(copy.data(), copy.size(), "rb");
    if (!file)
        return 0;
    WavDecoderModule module;
    if (module.OpenStream(file)) {
        AudioFileInfo info;
        module.GetInfo(&info);
        std::vector<std::uint8_t> block(4099);
        for (int i = 0; i < 64; ++i) {
            std::size_t count = block.size();
            if (!module.ReadBlock(block.data(), &count) || count > block.size())
                break;
        }
        module.GetPosition();
    }
    return 0;
}
