/*
 * Registers the factory that creates CExplorerBar under its class name.
 */
#include "photos/ExplorerPages.h"

#include "photos/ExplorerBar.h"
#include "ui/PageFactory.h"

void RegisterExplorerPages()
{
    SetPageFactory("CExplorerBar", [](wxWindow* parent) -> wxWindow* { return new CExplorerBar(parent); });
}
