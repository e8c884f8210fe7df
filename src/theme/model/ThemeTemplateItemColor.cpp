/*
 * Starts with the integer item's state, its default bounds included.
 */
#include "theme/model/ThemeTemplateItemColor.h"

CThemeTemplateItemColor::CThemeTemplateItemColor() = default;
