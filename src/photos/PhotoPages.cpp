/*
 * Registers the photo pages under their class names, each with a factory that creates the page as
 * a child of the given parent.
 */
#include "photos/PhotoPages.h"

#include "photos/DialogAlbumPhoto.h"
#include "photos/DialogPhotoProperties.h"
#include "photos/DialogStepPhoto.h"
#include "ui/PageFactory.h"

#if __has_include("photos/DialogTransitionEffect.h")
#include "photos/DialogTransitionEffect.h"
// Defined only when the header is found at build time; without it the transition page gets no
// factory from here.
#define VI_HAS_TRANSITION_PAGE 1
#endif

void RegisterPhotoPages()
{
    SetPageFactory("CDialogStepPhoto", [](wxWindow* parent) -> wxWindow* { return new CDialogStepPhoto(parent); });
    SetPageFactory("CDialogAlbumPhoto", [](wxWindow* parent) -> wxWindow* { return new CDialogAlbumPhoto(parent); });
    SetPageFactory("CDialogPhotoProperties",
                   [](wxWindow* parent) -> wxWindow* { return new CDialogPhotoProperties(parent); });
#ifdef VI_HAS_TRANSITION_PAGE
    SetPageFactory("CDialogTransitionEffect",
                   [](wxWindow* parent) -> wxWindow* { return new CDialogTransitionEffect(parent); });
#endif
}
