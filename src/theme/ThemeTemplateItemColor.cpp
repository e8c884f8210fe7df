/*
 * Defines the default constructor outside the class, with no extra work.
 */
#include "theme/ThemeTemplateItemColor.h"

CThemeTemplateItemColor::CThemeTemplateItemColor() = default;
