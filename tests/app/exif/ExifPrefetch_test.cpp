#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/exif/ExifPrefetch.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// A folder of photos as a camera leaves them: turned ones, plain ones, and among them a file
// that is no picture and one that has gone.
class ExifPrefetchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = MakeScratchFolder("exif-prefetch");
        const std::string plain = folder + "plain.jpg";
        ASSERT_EQ(std::system(("vips black '" + plain + "[strip]' 16 12 2>/dev/null").c_str()), 0);
        const std::string turned = folder + "turned.jpg";
        fs::copy_file(plain, turned, fs::copy_options::overwrite_existing);
        ASSERT_EQ(std::system(("exiftool -q -overwrite_original -n -Orientation=6 -Make=Kamera '" + turned + "'")
                                  .c_str()),
                  0);
        std::ofstream(folder + "text.jpg") << "not a picture";
    }

    static std::vector<std::string> Folder(int copies)
    {
        std::vector<std::string> paths;
        for (int i = 0; i < copies; ++i)
            for (const char* name : {"turned.jpg", "plain.jpg", "text.jpg", "gone.jpg"})
                paths.push_back(folder + name);
        return paths;
    }

    static inline std::string folder;
};

TEST_F(ExifPrefetchTest, GivesEachFileWhatReadingItThenGives)
{
    ASSERT_TRUE(ReadPhotoExif(folder + "turned.jpg"));
    EXPECT_EQ(ReadPhotoExif(folder + "turned.jpg")->orientation, 6);
    EXPECT_EQ(ReadPhotoExif(folder + "turned.jpg")->camera_maker, "Kamera");
    for (const char* none : {"plain.jpg", "text.jpg", "gone.jpg"})
        EXPECT_FALSE(ReadPhotoExif(folder + none)) << none;

    // Asked in order, some before the worker got there and some after.
    const std::vector<std::string> paths = Folder(50);
    ExifPrefetch prefetch(paths);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::optional<ExifInfoRecord> expected = ReadPhotoExif(paths[i]);
        EXPECT_EQ(prefetch.Get(i), expected) << i << " " << paths[i];
    }
    EXPECT_TRUE(prefetch.IsRead(paths.size()));
    EXPECT_FALSE(prefetch.Get(paths.size()));
}

TEST_F(ExifPrefetchTest, WaitsForTheWorkerOrStopsItEarly)
{
    const std::vector<std::string> paths = Folder(20);
    {
        ExifPrefetch prefetch(paths);
        while (!prefetch.IsRead(paths.size() - 1))
            std::this_thread::yield();
        for (std::size_t i = 0; i < paths.size(); ++i)
            EXPECT_TRUE(prefetch.IsRead(i));
        ASSERT_TRUE(prefetch.Get(4));
        EXPECT_EQ(prefetch.Get(4)->orientation, 6) << "asked again, the same record";
    }
    // Dropped with most of a big folder unread: the worker stops without reading on.
    ExifPrefetch dropped(Folder(5000));
}

} // namespace
