/*
 * Edits single photo records through Change, which marks the project as modified only when a value
 * really differs.
 */
#include "photos/core/PhotoEdits.h"

#include "app/core/AppData.h"
#include "platform/core/Utf8.h"

namespace {

// Every photo of the project lives in its photo list, so a changed record is a changed project.
template <class T>
void Change(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    GetAppData()->SetModified(1);
}

} // namespace

void RotatePhotoClockwise(_PHOTO_LIST_NODE& photo)
{
    // Brings the angle into 0 to 359 even if it was negative: -90 becomes 270, and a clockwise
    // turn then gives 360 % 360 = 0.
    int angle = ((photo.rotate_angle % 360) + 360) % 360;
    Change(photo.rotate_angle, (angle + 90) % 360);
    // Set directly, since a pending redraw is not a change to the project.
    photo.needs_redraw = 1;
}

void RotatePhotoCounterclockwise(_PHOTO_LIST_NODE& photo)
{
    int angle = ((photo.rotate_angle % 360) + 360) % 360;
    Change(photo.rotate_angle, angle == 0 ? 270 : angle - 90);
    photo.needs_redraw = 1;
}

bool SetPhotoTransition(_PHOTO_LIST_NODE& photo, int effect, int transitionSeconds, int showSeconds)
{
    // The effect is checked first, so a refused one leaves the durations as they were.
    if (!SetPhotoEffect(photo, effect))
        return false;
    Change(photo.transition_duration, transitionSeconds);
    Change(photo.show_duration, showSeconds);
    return true;
}

bool SetPhotoEffect(_PHOTO_LIST_NODE& photo, int effect)
{
    if (effect < 0 || effect >= kTransitionEffectCount)
        return false;
    Change(photo.transition_effect, effect);
    return true;
}

void SetPhotoTitle(_PHOTO_LIST_NODE& photo, const std::string& title)
{
    // Cut before the comparison, so a title that differs only beyond the limit does not count as a
    // change.
    Change(photo.title, Utf8Truncate(title, kPhotoTitleMaxChars));
}

void SetPhotoDescription(_PHOTO_LIST_NODE& photo, const std::string& description)
{
    Change(photo.description, Utf8Truncate(description, kPhotoDescriptionMaxChars));
}

void SetPhotoLink(_PHOTO_LIST_NODE& photo, const std::string& link)
{
    Change(photo.link, Utf8Truncate(link, kPhotoLinkMaxChars));
}

void SetPhotoEditData(_PHOTO_LIST_NODE& photo, const PhotoEditData& edit)
{
    Change(photo.edit, edit);
}
