/*
 * Checks in which folder a file dialog opens for photos, music and projects. GetDialogStartFolder
 * tries the remembered folder, then the user's XDG folder of that kind, then the home folder, and
 * passes over those that do not exist. RememberDialogFolder supplies the first of these, and for
 * photos it shares the last folder held in the app data.
 */
#include "app/core/AppData.h"
#include "app/core/DialogFolders.h"

#include "ScopedEnv.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(DialogFolders, StartWhereTheUserLastChoseElseInTheirOwnFolders)
{
    const std::string home = MakeScratchFolder("dialog_folders_home");
    for (const char* folder : {"Bilder", "Musik", "Dokumente", "trip", "songs", "projects"})
        fs::create_directories(home + folder);
    ScopedEnv homeEnv("HOME", home);
    ScopedEnv pictures("XDG_PICTURES_DIR", home + "Bilder");
    ScopedEnv music("XDG_MUSIC_DIR", home + "Musik");
    ScopedEnv documents("XDG_DOCUMENTS_DIR", home + "Dokumente");
    // A last folder that does not exist, so the first photo lookup has to move on to Bilder.
    GetAppData()->SetLastFolder(home + "gone/");

    EXPECT_EQ(GetDialogStartFolder(DialogFolderKind::Photos), home + "Bilder/");
    EXPECT_EQ(GetDialogStartFolder(DialogFolderKind::Music), home + "Musik/");
    EXPECT_EQ(GetDialogStartFolder(DialogFolderKind::Projects), home + "Dokumente/");

    // Whole file paths go in; the folder part comes back, with its trailing slash.
    RememberDialogFolder(DialogFolderKind::Photos, home + "trip/beach.jpg");
    RememberDialogFolder(DialogFolderKind::Music, home + "songs/one.mp3");
    RememberDialogFolder(DialogFolderKind::Projects, home + "projects/album.vqx");
    EXPECT_EQ(GetDialogStartFolder(DialogFolderKind::Photos), home + "trip/");
    EXPECT_EQ(GetAppData()->GetLastFolder(), home + "trip/") << "the explorer shares the photos' folder";
    EXPECT_EQ(GetDialogStartFolder(DialogFolderKind::Music), home + "songs/");
    EXPECT_EQ(GetDialogStartFolder(DialogFolderKind::Projects), home + "projects/");

    // A remembered folder that has gone gives way to the user's folder, and that one to home.
    fs::remove_all(home + "songs");
    EXPECT_EQ(GetDialogStartFolder(DialogFolderKind::Music), home + "Musik/");
    fs::remove_all(home + "Musik");
    EXPECT_EQ(GetDialogStartFolder(DialogFolderKind::Music), home);
}
