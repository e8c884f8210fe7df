/*
 * Registers, under each page's class name, a factory that builds that publish page as a child
 * window; the wxWidgets parent then owns and destroys it.
 */
#include "publish/PublishPages.h"

#include "publish/DialogStepPublish.h"
#include "publish/DlgOutputOption.h"
#include "publish/DlgPublish.h"
#include "ui/PageFactory.h"

void RegisterPublishPages()
{
    SetPageFactory("CDialogStepPublish", [](wxWindow* parent) -> wxWindow* { return new CDialogStepPublish(parent); });
    SetPageFactory("CDlgOutputOption", [](wxWindow* parent) -> wxWindow* { return new CDlgOutputOption(parent); });
    SetPageFactory("CDlgPublish", [](wxWindow* parent) -> wxWindow* { return new CDlgPublish(parent); });
}
