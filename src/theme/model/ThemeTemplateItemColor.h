#pragma once
#include "theme/model/ThemeTemplateItemLong.h"

// A colour item: an integer holding a colour (0x00BBGGRR), 0xFFFFFFFF meaning no colour.
class CThemeTemplateItemColor : public CThemeTemplateItemLong {
public:
    CThemeTemplateItemColor();
};
