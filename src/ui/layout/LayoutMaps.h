#pragma once
#include "ui/layout/LayoutRect.h"

#include <vector>

// The layout maps of the program's resizable pages, by the page's dialog id (292 main window,
// 296 photo step, 308 storyboard host, 130 storyboard, 299 explorer, 320 transitions, 297 basic
// theme step, 311 theme list, 312 theme music, 24501..24512 template theme pages, 298 publish).
// Each call gives a fresh copy for one page's CLayoutManager; an unknown id gives an empty map.
std::vector<LayoutRect> MakePageLayoutMap(unsigned dialogId);

// The dialog ids that have a map, in the order above.
std::vector<unsigned> PageLayoutMapIds();
