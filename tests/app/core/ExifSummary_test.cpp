/*
 * Checks the text block that FormatExifSummary builds from an ExifInfoRecord. The record is filled
 * by hand, so no image is read, and the text is compared line by line, including the blank line at
 * its end. One record shows nearly everything, a sparse one shows which lines drop out, and a
 * table of extreme numbers checks the conversions to whole numbers.
 */
#include "app/core/ExifSummary.h"
#include "app/exif/ExifInfo.h"

#include <gtest/gtest.h>

namespace {

// camera_model is left empty and still gets its line, unlike the date and version, which the
// sparse record shows being dropped.
TEST(ExifSummary, FullRecordInOrder)
{
    ExifInfoRecord exif;
    exif.camera_maker = "Maker";
    exif.date_time = "2020:01:02 03:04:05";
    exif.exif_version = "0220";
    exif.width = 640;
    exif.height = 480;
    exif.resolution_unit = 1;
    exif.x_resolution = 72;
    exif.orientation = 6;
    // A colour picture gets no Color/bw line; the line appears only in the sparse record, where
    // this stays unset.
    exif.is_color = 1;
    exif.flash_used = 1;
    exif.focal_length = 5.8f;
    // The equivalent is focal length / sensor width * 36: 5.8 / 5.27 * 36 is about 39.6, which is
    // rounded to 40.
    exif.ccd_width = 5.27f;
    // The fraction is the reciprocal of the time: 1 / 0.004 gives 250.
    exif.exposure_time = 0.004f;
    exif.aperture = 2.8f;
    // A negative distance means infinity, not a length to print.
    exif.focus_distance = -1;
    exif.iso_equiv = 100;
    exif.white_balance = 9;
    exif.metering_mode = 5;
    exif.exposure_program = 2;
    exif.jpeg_quality = 4;
    exif.encoding = 0xC2;
    EXPECT_EQ(FormatExifSummary(exif), "Camera maker : Maker\n"
                                       "Camera model : \n"
                                       "Date/Time    : 2020:01:02 03:04:05\n"
                                       "Exif version : 0220\n"
                                       "Width x Height   : 640 x 480\n"
                                       "X resolution (dpi) :  72.0\n"
                                       "Orientation  : 6\n"
                                       "Flash used   : Yes\n"
                                       "Focal length :  5.8mm  (35mm equivalent: 40mm)\n"
                                       "CCD width    : 5.27mm\n"
                                       "Exposure time: 0.004 s  (1/250)\n"
                                       "Aperture     : f/2.8\n"
                                       "Focus dist.  : Infinite\n"
                                       "ISO equiv.   : 100\n"
                                       "Whitebalance : cloudy\n"
                                       "Metering Mode: matrix\n"
                                       "Exposure     : program (auto)\n"
                                       "Jpeg Quality : fine\n"
                                       "Encoding      : Progressive\n"
                                       "\n");
}

TEST(ExifSummary, SparseRecordAndLongExposure)
{
    ExifInfoRecord exif;
    // The lone byte DF is not valid UTF-8, so it is read as Latin-1 and becomes C3 9F.
    exif.camera_maker = "Gro\xDF";   // Latin-1 from the camera
    exif.camera_model = "M\xC3\xBC"; // already UTF-8
    // Above a second the 1/n part is left out, but the space before it stays in the line.
    exif.exposure_time = 1.5f;
    exif.focus_distance = 2.5f;
    exif.encoding = 0x42;
    EXPECT_EQ(FormatExifSummary(exif), "Camera maker : Gro\xC3\x9F\n"
                                       "Camera model : M\xC3\xBC\n"
                                       "Width x Height   : 0 x 0\n"
                                       "Color/bw     : Black and white\n"
                                       "Flash used   : No\n"
                                       "Exposure time: 1.500 s \n"
                                       "Focus dist.  : 2.50m\n"
                                       "Encoding      : Unknown\n"
                                       "\n");
}

} // namespace

namespace {

// Camera values are outside input: extreme ones give bounded numbers, never an overflowed
// conversion (a negative fraction or a garbage equivalent).
TEST(ExifSummary, ExtremeCameraValuesStayInRange)
{
    // The first reciprocal is about 4294967295, twice what an int holds, and 50 / 1e-30 * 36 is
    // about 1.8e33. Both stop at 2147483647, and the negative focal length stops at the lowest
    // int. A zero in the table switches off the lines a case is not about.
    struct Case {
        float exposure, focal, ccd;
        const char* line;
    } cases[] = {
        {1.0f / 4294967295.0f, 0, 0, "Exposure time: 0.000 s  (1/2147483647)\n"},
        {1e-38f, 0, 0, "Exposure time: 0.000 s  (1/2147483647)\n"},
        {0, 50.0f, 1e-30f, "Focal length : 50.0mm  (35mm equivalent: 2147483647mm)\n"},
        {0, -50.0f, 1e-30f, "Focal length : -50.0mm  (35mm equivalent: -2147483648mm)\n"},
    };
    for (const Case& c : cases) {
        ExifInfoRecord exif;
        exif.exposure_time = c.exposure;
        exif.focal_length = c.focal;
        exif.ccd_width = c.ccd;
        EXPECT_NE(FormatExifSummary(exif).find(c.line), std::string::npos) << c.line << " in\n"
                                                                           << FormatExifSummary(exif);
    }
}

} // namespace
