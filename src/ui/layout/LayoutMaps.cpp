/*
 * Describes as plain data how each resizable page arranges its controls, and finds a map by dialog
 * id. In each list a group entry opens a level, R::EndGroup() closes it and R::EndMap() ends the
 * list; a missing closer makes CLayoutManager drop the whole map. Ids inside a map are controls,
 * while the keys of kMaps are dialogs, and a number can be both: 311 selects ThemeTemplateMap and
 * is also a control in StepThemeMap.
 */
#include "ui/layout/LayoutMaps.h"

namespace {

using R = LayoutRect;

// In a height of 600 the fixed parts take 67 + 14 + 34 = 115, so the column group with 294 gets
// 485.
std::vector<LayoutRect> MainDialogMap()
{
    return {R::Rows(LAYOUT_REST), R::Space(67), R::Columns(LAYOUT_REST), R::Space(15),  R::Rest(294), R::Space(14),
            R::EndGroup(),        R::Space(14), R::Fixed(1214, 34),      R::EndGroup(), R::EndMap()};
}

// 300 takes the height left below 301, which keeps the height stored by InitToFitSizes.
std::vector<LayoutRect> StepPhotoMap()
{
    return {R::Rows(LAYOUT_REST), R::Space(40),  R::Fit(301), R::Fixed(1177, 10),
            R::Rest(300),         R::EndGroup(), R::EndMap()};
}

std::vector<LayoutRect> AlbumPhotoMap()
{
    return {R::Columns(LAYOUT_REST), R::Rest(130), R::EndGroup(), R::EndMap()};
}

// The margins 8 and 0 inset both controls at the sides only; in a height of 400, 1004 gets 400 -
// 35 = 365.
std::vector<LayoutRect> EditorMap()
{
    return {R::Rows(LAYOUT_REST, 8, 0), R::Fixed(1056, 31), R::Space(4), R::Rest(1004), R::EndGroup(), R::EndMap()};
}

// The left column is fitted, so its width comes from the current rectangles of its children.
// Moving 1174 by 30 through MoveRect widens 1173 from 200 to 230, and the next layout measures 230
// and keeps it, space permitting.
std::vector<LayoutRect> ExplorerMap()
{
    return {R::Rows(LAYOUT_REST),  R::Columns(LAYOUT_REST, 8, 0),
            R::Rows(LAYOUT_TOFIT), R::Space(12),
            R::Rest(1173),         R::Space(6),
            R::EndGroup(),         R::Fixed(1174, 9),
            R::Rows(LAYOUT_REST),  R::Space(12),
            R::Rest(1175),         R::Space(6),
            R::EndGroup(),         R::EndGroup(),
            R::EndGroup(),         R::EndMap()};
}

// On the left, 1190 takes the height that 1066 and the fitted block below it leave. In that block
// two rows of controls stand beside 1240; with controls 24 high the two rows need 2 + 24 + 6 + 24
// + 2, plus 16 for margins, or 74.
std::vector<LayoutRect> TransitionEffectMap()
{
    return {R::Columns(LAYOUT_REST, 10, 0),
            R::Rows(LAYOUT_TOFIT, 8, 8),
            R::Fixed(1066, 20),
            R::Rest(1190),
            R::Columns(LAYOUT_TOFIT),
            R::Rows(LAYOUT_TOFIT, 8, 8),
            R::Space(2),
            R::Columns(LAYOUT_TOFIT),
            R::Space(2),
            R::Fit(1068),
            R::Space(2),
            R::Fit(1069),
            R::Space(2),
            R::Fit(1195),
            R::EndGroup(),
            R::Space(6),
            R::Columns(LAYOUT_TOFIT),
            R::Space(2),
            R::Fit(1070),
            R::Space(2),
            R::Fit(1043),
            R::Space(2),
            R::Fit(1194),
            R::EndGroup(),
            R::Space(2),
            R::EndGroup(),
            R::Space(40),
            R::Rows(LAYOUT_TOFIT, 8, 8),
            R::Space(12),
            R::Fit(1240),
            R::EndGroup(),
            R::EndGroup(),
            R::EndGroup(),
            R::Fixed(1191, 9),
            R::Rows(LAYOUT_REST, 8, 8),
            R::Fixed(1192, 20),
            R::Rest(1193),
            R::EndGroup(),
            R::EndGroup(),
            R::EndMap()};
}

// A height of 600 loses 20 to margins and 298 to the fixed entries, which leaves 282 for 311.
std::vector<LayoutRect> StepThemeMap()
{
    return {R::Rows(LAYOUT_REST, 10, 10), R::Fixed(310, 160), R::Space(4), R::Rest(311), R::Space(4),
            R::Fixed(312, 130),           R::EndGroup(),      R::EndMap()};
}

// The outer group has an id of its own, so a control 1104 is given the whole group rectangle while
// the entries inside are inset by 8 and 12.
std::vector<LayoutRect> ThemeTemplateMap()
{
    return {R::Rows(LAYOUT_REST, 8, 12, 1104),
            R::Space(8),
            R::Columns(LAYOUT_TOFIT, 18, 4),
            R::Fit(1095),
            R::Space(10),
            R::Fit(1072),
            R::Space(3),
            R::EndGroup(),
            R::Space(8),
            R::Rest(1098),
            R::EndGroup(),
            R::EndMap()};
}

// The right column is as wide as its widest control plus 40 for margins: 90 gives 130. The left
// column takes the rest.
std::vector<LayoutRect> ThemeMusicMap()
{
    return {R::Columns(LAYOUT_REST, 8, 8, 1145),
            R::Rows(LAYOUT_REST, 8, 8),
            R::Space(10),
            R::Rest(1146),
            R::EndGroup(),
            R::Space(4),
            R::Rows(LAYOUT_TOFIT, 20, 0),
            R::Space(14),
            R::Fit(1009),
            R::Space(2),
            R::Fit(1021),
            R::Space(2),
            R::Fit(1150),
            R::Space(2),
            R::Fit(1149),
            R::EndGroup(),
            R::EndGroup(),
            R::EndMap()};
}

std::vector<LayoutRect> ThemeContainerMap()
{
    return {R::Rows(LAYOUT_REST), R::Space(40), R::Rest(24528), R::EndGroup(), R::EndMap()};
}

// 24506 comes first but, as the rest entry, grows last, so 24504 gets its width before it: 900
// wide with 24504 at 250 leaves 900 - 8 - 250 = 642.
std::vector<LayoutRect> ThemeNewMap()
{
    return {R::Rows(LAYOUT_REST), R::Space(1),   R::Columns(LAYOUT_REST), R::Rest(24506), R::Fixed(24502, 8),
            R::Fit(24504),        R::EndGroup(), R::EndGroup(),           R::EndMap()};
}

std::vector<LayoutRect> ThemeNewPresetPanelMap()
{
    return {R::Rows(LAYOUT_REST, 2, 2),
            R::Space(2),
            R::Fixed(24538, 20),
            R::Space(2),
            R::Fit(24505),
            R::Space(2),
            R::Rest(24507),
            R::Space(4),
            R::Fit(24533),
            R::Space(2),
            R::EndGroup(),
            R::EndMap()};
}

std::vector<LayoutRect> ThemeNewPropertyPanelMap()
{
    return {R::Rows(LAYOUT_REST), R::Space(4), R::Rest(24503), R::Space(4),
            R::Fit(24535),        R::Space(4), R::EndGroup(),  R::EndMap()};
}

std::vector<LayoutRect> ThemeNewOperMap()
{
    return {R::Rows(LAYOUT_REST, 2, 2), R::Rest(24521), R::Fit(24510), R::EndGroup(), R::EndMap()};
}

std::vector<LayoutRect> ThemeNewRightPanelMap()
{
    return {R::Rows(LAYOUT_REST, 8, 2),
            R::Space(2),
            R::Fit(24511),
            R::Space(6),
            R::Rest(24512),
            R::Space(2),
            R::Fit(24516),
            R::EndGroup(),
            R::EndMap()};
}

// Two rest groups are nested here: 24522 frames the inner rows, and 24523 takes the height left
// over above 24525.
std::vector<LayoutRect> ThemeNewBkMusicMap()
{
    return {R::Rows(LAYOUT_REST, 4, 4),
            R::Fit(24531),
            R::Space(3),
            R::Rows(LAYOUT_REST, 4, 2, 24522),
            R::Rows(LAYOUT_REST, 2, 4),
            R::Space(14),
            R::Rest(24523),
            R::EndGroup(),
            R::Fit(24525),
            R::EndGroup(),
            R::EndGroup(),
            R::EndMap()};
}

std::vector<LayoutRect> StepPublishMap()
{
    return {R::Rows(LAYOUT_REST), R::Fixed(357, 220), R::Space(8), R::Rest(314), R::EndGroup(), R::EndMap()};
}

struct MapSource {
    unsigned dialogId;
    std::vector<LayoutRect> (*make)();
};

// PageLayoutMapIds returns the keys in this order. Each dialog id stands here once; with a
// duplicate, MakePageLayoutMap would use only the first.
const MapSource kMaps[] = {
    {292, MainDialogMap},
    {296, StepPhotoMap},
    {308, AlbumPhotoMap},
    {130, EditorMap},
    {299, ExplorerMap},
    {320, TransitionEffectMap},
    {297, StepThemeMap},
    {311, ThemeTemplateMap},
    {312, ThemeMusicMap},
    {24512, ThemeContainerMap},
    {24501, ThemeNewMap},
    {24502, ThemeNewPresetPanelMap},
    {24503, ThemeNewPropertyPanelMap},
    {24504, ThemeNewOperMap},
    {24506, ThemeNewRightPanelMap},
    {24510, ThemeNewBkMusicMap},
    {298, StepPublishMap},
};

} // namespace

std::vector<LayoutRect> MakePageLayoutMap(unsigned dialogId)
{
    for (const MapSource& source : kMaps) {
        if (source.dialogId == dialogId)
            return source.make();
    }
    // An empty map fails IsWellFormed, so a manager built from it places nothing.
    return {};
}

std::vector<unsigned> PageLayoutMapIds()
{
    std::vector<unsigned> ids;
    for (const MapSource& source : kMaps)
        ids.push_back(source.dialogId);
    return ids;
}
