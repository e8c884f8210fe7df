/*
 * Registers a factory that builds the theme container page by name for a given parent window.
 */
#include "theme/ThemePages.h"

#include "theme/DialogStepThemeContainer.h"
#include "ui/PageFactory.h"

void RegisterThemePages()
{
    SetPageFactory("CDialogStepThemeContainer",
                   [](wxWindow* parent) -> wxWindow* { return new CDialogStepThemeContainer(parent); });
}
