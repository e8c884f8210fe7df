/*
 * Drives the edits of one photo record (turning, transition, texts, effect, editor data) and reads
 * the fields back. Each test starts from a freshly built record, so no photo state passes between
 * them. The last test also watches the modified flag of the object that GetAppData returns; that
 * flag outlives a single edit, so it is cleared before each one in the table and again at the end.
 */
#include "photos/core/PhotoEdits.h"

#include "app/core/AppData.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

TEST(PhotoEdits, QuarterTurnsWrapAround)
{
    _PHOTO_LIST_NODE photo;
    for (int expected : {90, 180, 270, 0}) {
        RotatePhotoClockwise(photo);
        EXPECT_EQ(photo.rotate_angle, expected);
    }
    EXPECT_EQ(photo.needs_redraw, 1);
    for (int expected : {270, 180, 90, 0}) {
        RotatePhotoCounterclockwise(photo);
        EXPECT_EQ(photo.rotate_angle, expected);
    }
    // A negative stored angle is brought back into range too: a turn from -90 ends at 0.
    photo.rotate_angle = -90;
    RotatePhotoClockwise(photo);
    EXPECT_EQ(photo.rotate_angle, 0);
}

TEST(PhotoEdits, TransitionOutsideTheTableIsRefused)
{
    _PHOTO_LIST_NODE photo;
    EXPECT_TRUE(SetPhotoTransition(photo, 52, 0, 3));
    EXPECT_EQ(photo.transition_effect, 52);
    EXPECT_EQ(photo.transition_duration, 0);
    EXPECT_EQ(photo.show_duration, 3);
    // A refused call must change nothing, the durations included: the show time stays 3 and does
    // not become 5.
    EXPECT_FALSE(SetPhotoTransition(photo, 68, 5, 5));
    EXPECT_FALSE(SetPhotoTransition(photo, -1, 5, 5));
    EXPECT_EQ(photo.transition_effect, 52);
    EXPECT_EQ(photo.show_duration, 3);
}

TEST(PhotoEdits, TextsAreCutToTheirLimitsOnCharacterBoundaries)
{
    _PHOTO_LIST_NODE photo;
    SetPhotoTitle(photo, std::string(120, 'a'));
    EXPECT_EQ(photo.title, std::string(100, 'a'));
    std::string umlauts;
    // Each of these characters takes two bytes in UTF-8. The limit counts characters, so 300 are
    // cut to 255, which is 510 bytes; a cut at 255 bytes would split one.
    for (int i = 0; i < 300; ++i)
        umlauts += "\xC3\xA4";
    SetPhotoLink(photo, umlauts);
    EXPECT_EQ(photo.link.size(), 255u * 2);
    SetPhotoDescription(photo, std::string(1001, 'd'));
    EXPECT_EQ(photo.description.size(), 1000u);
}

} // namespace

// The records are the project's: an edit that changes one marks the project, one that changes
// nothing does not.
TEST(PhotoEdits, ChangesMarkTheProjectModified)
{
    _PHOTO_LIST_NODE photo;
    CAppData* app = GetAppData();
    PhotoEditData crop;
    crop.crop_left = 0.25;
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"title", [&] { SetPhotoTitle(photo, "Pier"); }},
        {"description", [&] { SetPhotoDescription(photo, "At noon"); }},
        {"link", [&] { SetPhotoLink(photo, "https://example.org"); }},
        {"transition", [&] { SetPhotoTransition(photo, 12, 3, 4); }},
        {"effect", [&] { SetPhotoEffect(photo, 52); }},
        {"photo editor", [&] { SetPhotoEditData(photo, crop); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        app->SetModified(0);
        edit();
        EXPECT_EQ(app->IsModified(), 1);
        app->SetModified(0);
        // The photo still holds the value from the first run, so this call has nothing to change.
        edit();
        EXPECT_EQ(app->IsModified(), 0) << "the same value again";
    }
    // Turning is kept out of the table because a second turn is a new change, never the same value
    // again.
    RotatePhotoClockwise(photo);
    EXPECT_EQ(app->IsModified(), 1);
    app->SetModified(0);
}
