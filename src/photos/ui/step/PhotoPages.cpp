/*
 * Ties four page class names to functions that create the page under a given parent, so that a
 * page can be asked for by its name. Registering builds no page itself; each lambda does so when
 * it is called, with a new object per call.
 */
#include "photos/ui/step/PhotoPages.h"

#include "photos/ui/step/DialogAlbumPhoto.h"
#include "photos/ui/step/DialogPhotoProperties.h"
#include "photos/ui/step/DialogStepPhoto.h"
#include "ui/shell/PageFactory.h"

#include "photos/ui/step/DialogTransitionEffect.h"

void RegisterPhotoPages()
{
    SetPageFactory("CDialogStepPhoto", [](wxWindow* parent) -> wxWindow* { return new CDialogStepPhoto(parent); });
    SetPageFactory("CDialogAlbumPhoto", [](wxWindow* parent) -> wxWindow* { return new CDialogAlbumPhoto(parent); });
    SetPageFactory("CDialogPhotoProperties",
                   [](wxWindow* parent) -> wxWindow* { return new CDialogPhotoProperties(parent); });
    SetPageFactory("CDialogTransitionEffect",
                   [](wxWindow* parent) -> wxWindow* { return new CDialogTransitionEffect(parent); });
}
