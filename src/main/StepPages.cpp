#include "main/StepPages.h"

// Each subsystem's GUI library offers one registration call.
#include "photos/ui/step/PhotoPages.h"
#include "photos/ui/explorer/ExplorerPages.h"
#include "theme/ui/ThemePages.h"
#include "media/ui/DiscPages.h"
#include "publish/ui/PublishPages.h"

void RegisterStepPages()
{
    RegisterPhotoPages();
    RegisterExplorerPages();
    RegisterThemePages();
    RegisterDiscPages();
    RegisterPublishPages();
}
