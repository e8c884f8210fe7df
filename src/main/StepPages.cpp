#include "StepPages.h"

// Each subsystem's GUI library offers one registration call; a subsystem not built into this
// program leaves its step with the shell's empty page.
#if __has_include("photos/PhotoPages.h")
#include "photos/PhotoPages.h"
#define VI_HAS_PHOTO_PAGES 1
#endif
#if __has_include("photos/ExplorerPages.h")
#include "photos/ExplorerPages.h"
#define VI_HAS_EXPLORER_PAGES 1
#endif
#if __has_include("theme/ThemePages.h")
#include "theme/ThemePages.h"
#define VI_HAS_THEME_PAGES 1
#endif
#if __has_include("media/DiscPages.h")
#include "media/DiscPages.h"
#define VI_HAS_DISC_PAGES 1
#endif
#if __has_include("publish/PublishPages.h")
#include "publish/PublishPages.h"
#define VI_HAS_PUBLISH_PAGES 1
#endif

void RegisterStepPages()
{
#ifdef VI_HAS_PHOTO_PAGES
    RegisterPhotoPages();
#endif
#ifdef VI_HAS_EXPLORER_PAGES
    RegisterExplorerPages();
#endif
#ifdef VI_HAS_THEME_PAGES
    RegisterThemePages();
#endif
#ifdef VI_HAS_DISC_PAGES
    RegisterDiscPages();
#endif
#ifdef VI_HAS_PUBLISH_PAGES
    RegisterPublishPages();
#endif
}
