/*
 * Registers a factory that builds the burn-disc page under its parent window.
 */
#include "media/ui/DiscPages.h"

#include "media/ui/DlgBurnDisc.h"
#include "ui/shell/PageFactory.h"

void RegisterDiscPages()
{
    SetPageFactory("CDlgBurnDisc", [](wxWindow* parent) -> wxWindow* { return new CDlgBurnDisc(parent); });
}
