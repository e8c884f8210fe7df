#pragma once
#include "app/core/AppData.h"

#include <cstdint>

// One row of the built-in basic themes: the frame clip the movie is built into and the colour
// of the movie's HTML page. The names users see come from the theme list file.
struct BasicThemeRecord {
    const char* name;
    int frameClip;            // clip number of <data>/theme/clips/<number>.swf
    std::uint32_t pageColour; // 0xRRGGBB
};

// One row of the built-in decorations laid over the photos.
struct DecorationRecord {
    int nameStringId; // display name through the language file
    int decorateClip; // clip number, 0 = none
    double alpha;     // 0..1 multiplier of the clip
};

extern const BasicThemeRecord kBasicThemeRecords[kBasicThemeCount];
extern const DecorationRecord kDecorationRecords[kDecorationCount];

// The row a stored id selects; any id, negative ones included, picks a valid row.
int BasicThemeIndex(int themeId);
const BasicThemeRecord& BasicThemeRow(int themeId);
// The decoration row of a stored id, 0 when the id means none (row 0 or the stored -1).
int DecorationIndex(int decorationId);
