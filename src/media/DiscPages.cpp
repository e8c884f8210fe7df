/*
 * Registers a factory that builds CDlgBurnDisc pages under that name.
 */
#include "media/DiscPages.h"

#include "media/DlgBurnDisc.h"
#include "ui/PageFactory.h"

void RegisterDiscPages()
{
    SetPageFactory("CDlgBurnDisc", [](wxWindow* parent) -> wxWindow* { return new CDlgBurnDisc(parent); });
}
