#include "photos/core/PhotoEdits.h"

#include "platform/core/Utf8.h"

void RotatePhotoClockwise(_PHOTO_LIST_NODE& photo)
{
    int angle = ((photo.rotate_angle % 360) + 360) % 360;
    photo.rotate_angle = (angle + 90) % 360;
    photo.needs_redraw = 1;
}

void RotatePhotoCounterclockwise(_PHOTO_LIST_NODE& photo)
{
    int angle = ((photo.rotate_angle % 360) + 360) % 360;
    photo.rotate_angle = angle == 0 ? 270 : angle - 90;
    photo.needs_redraw = 1;
}

bool SetPhotoTransition(_PHOTO_LIST_NODE& photo, int effect, int transitionSeconds, int showSeconds)
{
    if (effect < 0 || effect >= kTransitionEffectCount)
        return false;
    photo.transition_effect = effect;
    photo.transition_duration = transitionSeconds;
    photo.show_duration = showSeconds;
    return true;
}

void SetPhotoTitle(_PHOTO_LIST_NODE& photo, const std::string& title)
{
    photo.title = Utf8Truncate(title, kPhotoTitleMaxChars);
}

void SetPhotoDescription(_PHOTO_LIST_NODE& photo, const std::string& description)
{
    photo.description = Utf8Truncate(description, kPhotoDescriptionMaxChars);
}

void SetPhotoLink(_PHOTO_LIST_NODE& photo, const std::string& link)
{
    photo.link = Utf8Truncate(link, kPhotoLinkMaxChars);
}

int EffectiveSeconds(int photoSeconds, int albumSeconds)
{
    return photoSeconds > 0 ? photoSeconds : albumSeconds;
}
