/*
 * Ties the Theme step's class name to a lambda that creates its container window.
 */
#include "theme/ui/ThemePages.h"

#include "theme/ui/DialogStepThemeContainer.h"
#include "ui/shell/PageFactory.h"

void RegisterThemePages()
{
    SetPageFactory("CDialogStepThemeContainer",
                   [](wxWindow* parent) -> wxWindow* { return new CDialogStepThemeContainer(parent); });
}
