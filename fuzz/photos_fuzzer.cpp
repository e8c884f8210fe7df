// The random transition set as read from the settings file, and thumbnail fitting over any
// sizes: never a crash, a stored text reads back as the same set, and a fitted picture stays
// inside its box.
#include "photos/core/RandomTransitionSet.h"
#include "photos/core/ThumbnailFit.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TransitionChoice choice = ParseTransitionSet(text);
    if (ParseTransitionSet(FormatTransitionSet(choice)) != choice)
        std::abort();

    if (size >= 16) {
        std::int32_t v[4];
        std::memcpy(v, data, sizeof v);
        const ThumbnailPlacement p = FitThumbnail(v[0], v[1], v[2], v[3]);
        if (v[0] > 0 && v[1] > 0 && v[2] > 0 && v[3] > 0 &&
            (p.x < 0 || p.y < 0 || p.width > v[2] || p.height > v[3] || p.x + p.width > v[2] || p.y + p.height > v[3]))
            std::abort();
    }
    return 0;
}
