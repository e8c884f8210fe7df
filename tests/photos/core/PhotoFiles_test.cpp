/*
 * Checks the rules for photo files: which names count as images, what a folder listing returns,
 * and how display names, folders and album titles come from a path. The path helpers are tested on
 * plain strings, while the listing runs on a scratch folder filled with real files.
 */
#include "photos/core/PhotoFiles.h"

#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(PhotoFiles, TakesTheSevenImageExtensionsInAnyCase)
{
    for (const char* yes : {"a.JPG", "/x/b.jpeg", "c.Tif", "d.TIFF", "e.bmp", "f.PCX", "g.png", "beach.day.jpg"})
        EXPECT_TRUE(IsStoryboardImageFile(yes)) << yes;
    // Only the end of the last path part counts: "jpg" has no dot, and in "/photos.jpg/readme" the
    // extension belongs to a folder.
    for (const char* no : {"b.gif", "c.txt", "song.mp3", "jpg", "/photos.jpg/readme", "x.jpg~", ""})
        EXPECT_FALSE(IsStoryboardImageFile(no)) << no;
}

TEST(PhotoFiles, ListsTheImagesOfOneFolderSortedWithoutSubfolders)
{
    const std::string folder = MakeScratchFolder("folder_images");
    for (const char* name : {"b.JPG", "a.png", "c.gif", "notes.txt", ".hidden.jpg"})
        std::ofstream(folder + name) << "x";
    // A folder named like an image shows that the listing checks the file type as well as the
    // name, and the photo inside it that it does not descend.
    std::filesystem::create_directories(folder + "sub.jpg");
    std::ofstream(folder + "sub.jpg/inner.jpg") << "x";
    EXPECT_EQ(ListFolderImages(folder), (std::vector<std::string>{folder + "a.png", folder + "b.JPG"}));
    EXPECT_TRUE(ListFolderImages(folder + "missing/").empty());
    EXPECT_TRUE(ListFolderImages("").empty());
}

TEST(PhotoFiles, DefaultAlbumTitleTakesThePhotosFolderName)
{
    EXPECT_EQ(AlbumTitleAfterAdding("/trips/Rome/a.jpg", "My Album"), "Rome");
    EXPECT_EQ(AlbumTitleAfterAdding("/trips/Rome/a.jpg", "MY ALBUM"), "Rome");
    EXPECT_EQ(AlbumTitleAfterAdding("/trips/Rome/a.jpg", "Holiday"), "Holiday");
    // A photo in the root or without a folder offers no name to take, so the default title stays.
    EXPECT_EQ(AlbumTitleAfterAdding("/a.jpg", "My Album"), "My Album");
    EXPECT_EQ(AlbumTitleAfterAdding("a.jpg", "My Album"), "My Album");
}

TEST(PhotoFiles, NamesAndFolders)
{
    EXPECT_EQ(PhotoDisplayName("/pics/beach.day.jpg"), "beach.day");
    EXPECT_EQ(PhotoDisplayName("/pics/.profile"), ".profile");
    EXPECT_EQ(PhotoFolderOf("/pics/beach.jpg"), "/pics/");
    EXPECT_EQ(PhotoFolderOf("beach.jpg"), "");
}

} // namespace
