/*
 * Holds the built-in theme and decoration rows and maps stored ids onto them. An id is a row's
 * position, so inserting or reordering rows changes what saved ids select. Out-of-range ids wrap
 * around instead of failing, which lets callers index the tables without a range check of their
 * own.
 */
#include "theme/step/BasicThemeTables.h"

// Names repeat ("Vacation-2", "Thumbnail at bottom"), so a name cannot identify a row. Clip
// numbers have gaps and cannot be computed from the index. If the declared count exceeded the rows
// listed, the remaining rows would be zero-filled, with null names.
const BasicThemeRecord kBasicThemeRecords[kBasicThemeCount] = {
    {"Black", 157, 0xC2CECE},
    {"Page", 158, 0xFFFFFF},
    {"Paper", 159, 0xFFFFFF},
    {"White", 160, 0xFFFFFF},
    {"Stamp", 161, 0xFFFFFF},
    {"Tech", 162, 0xEFEFEF},
    {"Point", 163, 0xFFFFFF},
    {"Pixel", 164, 0xFFFFFF},
    {"Hole", 196, 0xFFFFFF},
    {"Cool", 197, 0xEFEFEF},
    {"Elegance", 198, 0xFFFFFF},
    {"Film", 199, 0xFFFFFF},
    {"Frame", 200, 0xFFFFFF},
    {"Heart", 214, 0xFFFFFF},
    {"Holiday", 215, 0xFFFFFF},
    {"Photo Only", 216, 0xFFFFFF},
    {"Photo w/ Title", 222, 0xFFFFFF},
    {"Control Panel", 223, 0xFFFFFF},
    {"Simple", 235, 0xC2CECE},
    {"Thumbnail Roll", 236, 0xC2CECE},
    {"Leaves", 237, 0xE6DAA6},
    {"Thumbnail at bottom", 240, 0xC2CECE},
    {"Thumbnail Style 2", 241, 0xFFFFFF},
    {"Page with all thumbnail", 243, 0xFFFFFF},
    {"Navigator Icon", 244, 0xFFFFFF},
    {"Photo Album", 245, 0xFFFFFF},
    {"Diao", 246, 0xFFFFFF},
    {"Thumbnail at bottom", 247, 0xFFFFFF},
    {"Home", 249, 0xFFFFFF},
    {"Old Book", 250, 0xFFFFFF},
    {"Specialty", 251, 0xFFFFFF},
    {"Advance Guard", 252, 0xFFFFFF},
    {"Advance Guard1", 253, 0xFFFFFF},
    {"Advance Guard2", 254, 0xFFFFFF},
    {"basketball", 255, 0xFFFFFF},
    {"Ball 2", 256, 0xFFFFFF},
    {"Youth", 257, 0xFFFFFF},
    {"Christmas-2", 258, 0xFFFFFF},
    {"Christmas", 259, 0xFFFFFF},
    {"Decoration", 260, 0xFFFFFF},
    {"Easter", 261, 0xFFFFFF},
    {"Football 1", 262, 0xFFFFFF},
    {"Graduation", 263, 0xFFFFFF},
    {"Happy New Year", 264, 0xFFFFFF},
    {"Vacation-2", 265, 0xFFFFFF},
    {"Vacation-2", 266, 0xFFFFFF},
    {"Heart Frame", 267, 0xFFFFFF},
    {"easter-1", 268, 0xFFFFFF},
    {"wedding4", 269, 0xFFFFFF},
    {"wedding5", 270, 0xFFFFFF},
    {"Sunflower", 271, 0xFFFFFF},
    {"Christmas 3", 272, 0xFFFFFF},
    {"Valentine 5", 273, 0xFFFFFF},
    {"Sky", 274, 0xFFFFFF},
    {"Thanksgiving", 275, 0xFFFFFF},
    {"Wedding3", 277, 0xFFFFFF},
    {"Halo Border", 278, 0x000000},
};

// Row 0 must stay the "none" row, since DecorationIndex returns 0 for no decoration. The string
// ids are not one continuous run: the last row jumps to 57630.
const DecorationRecord kDecorationRecords[kDecorationCount] = {
    {57510, 0, 0.0},    // "No decoration"
    {57511, 184, 0.25}, // "Camera"
    {57512, 185, 0.3},  // "Circle"
    {57513, 180, 1.0},  // "Red Heart"
    {57514, 182, 0.4},  // "Line"
    {57515, 181, 0.4},  // "Jumping Line"
    {57516, 183, 0.6},  // "Snow Dropping"
    {57517, 186, 0.3},  // "Arrow Bar"
    {57518, 188, 1.0},  // "Dropping leaves"
    {57519, 189, 1.0},  // "Gifts"
    {57630, 383, 1.0},  // "star"
};

int BasicThemeIndex(int themeId)
{
    // The C++ remainder keeps the dividend's sign, so the count is added and the remainder taken
    // again. With 10 rows, -3 stays -3, becomes 7 and selects row 7; 12 becomes 2, then 12, then
    // 2.
    return ((themeId % kBasicThemeCount) + kBasicThemeCount) % kBasicThemeCount;
}

const BasicThemeRecord& BasicThemeRow(int themeId)
{
    return kBasicThemeRecords[BasicThemeIndex(themeId)];
}

int DecorationIndex(int decorationId)
{
    // A pane left without a choice stores -1: no decoration rather than the last row.
    if (decorationId == -1)
        return 0;
    // Other ids wrap as in BasicThemeIndex, so -2 selects the last row but one.
    return ((decorationId % kDecorationCount) + kDecorationCount) % kDecorationCount;
}
