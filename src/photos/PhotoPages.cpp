#include "photos/PhotoPages.h"

#include "photos/DialogAlbumPhoto.h"
#include "photos/DialogPhotoProperties.h"
#include "photos/DialogStepPhoto.h"
#include "ui/PageFactory.h"

void RegisterPhotoPages()
{
    SetPageFactory("CDialogStepPhoto", [](wxWindow* parent) -> wxWindow* { return new CDialogStepPhoto(parent); });
    SetPageFactory("CDialogAlbumPhoto", [](wxWindow* parent) -> wxWindow* { return new CDialogAlbumPhoto(parent); });
    SetPageFactory("CDialogPhotoProperties",
                   [](wxWindow* parent) -> wxWindow* { return new CDialogPhotoProperties(parent); });
}
