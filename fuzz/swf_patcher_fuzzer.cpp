// The network-flag patcher over arbitrary files, in memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "publish/patcher/SwfPatcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The patcher's notes would drown the fuzzer's own output.
    static std::FILE* const quiet = std::fopen("/dev/null", "w");
    CSwfPatcher patcher;
    patcher.SetDiagnosticStreams(quiet, quiet);
    patcher.LoadBytes(std::vector<std::uint8_t>(data, data + size), "fuzz.swf");
    if (!patcher.ReadHeader() || !patcher.SetNetworkFlag())
        return 0;
    std::vector<std::uint8_t> out;
    patcher.BuildOutput(out);
    return 0;
}
