/*
 * Registers three publish pages under their class names, so that a page can be created from a
 * string; each factory returns a new window under the given parent.
 */
#include "publish/ui/PublishPages.h"

#include "publish/ui/DialogStepPublish.h"
#include "publish/ui/DlgOutputOption.h"
#include "publish/ui/DlgPublish.h"
#include "ui/shell/PageFactory.h"

void RegisterPublishPages()
{
    SetPageFactory("CDialogStepPublish", [](wxWindow* parent) -> wxWindow* { return new CDialogStepPublish(parent); });
    SetPageFactory("CDlgOutputOption", [](wxWindow* parent) -> wxWindow* { return new CDlgOutputOption(parent); });
    SetPageFactory("CDlgPublish", [](wxWindow* parent) -> wxWindow* { return new CDlgPublish(parent); });
}
