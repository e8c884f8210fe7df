// Renders photos the way publishing does, one after another, for timing against other tools:
//   bench_imaging_render WIDTH HEIGHT OUTPUT_FOLDER PHOTO...
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/imaging/ImageObj.h"

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT OUTPUT_FOLDER PHOTO...\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const std::string folder = std::string(argv[3]) + "/";
    int failures = 0;
    for (int i = 4; i < argc; ++i) {
        _PHOTO_LIST_NODE node;
        node.path = argv[i];
        const std::string out = folder + "render_" + std::to_string(i - 4) + ".jpg";
        if (CImageObj::SaveNodeToFile(node, out, width, height, 85, kScaleFit, 0) < 0) {
            std::fprintf(stderr, "failed: %s\n", argv[i]);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
