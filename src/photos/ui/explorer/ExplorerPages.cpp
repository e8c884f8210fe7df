/*
 * Maps the page name "CExplorerBar" to a function that builds that pane.
 */
#include "photos/ui/explorer/ExplorerPages.h"

#include "photos/ui/explorer/ExplorerBar.h"
#include "ui/shell/PageFactory.h"

void RegisterExplorerPages()
{
    SetPageFactory("CExplorerBar", [](wxWindow* parent) -> wxWindow* { return new CExplorerBar(parent); });
}
