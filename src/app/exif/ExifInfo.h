#pragma once
#include <string>

// Camera data of a JPEG file's EXIF block and the size and coding of its frame header. A field
// whose tag does not occur stays 0 (or empty). Text is UTF-8: bytes that are not valid UTF-8 are
// read as Latin-1.
struct ExifInfoRecord {
    std::string exif_version; // at most 4 characters
    std::string camera_maker; // at most 31 characters
    std::string camera_model; // at most 39 characters
    std::string date_time;    // at most 19 characters
    int height = 0;
    int width = 0;
    int orientation = 0; // 1..8, else 0
    int is_color = 0;
    int encoding = 0; // the frame header's marker code, 0xC0..0xCF
    int flash_used = 0;
    float focal_length = 0;   // mm
    float exposure_time = 0;  // s
    float aperture = 0;       // f-number
    float focus_distance = 0; // m; negative means infinite
    float ccd_width = 0;      // mm
    float exposure_bias = 0;
    int white_balance = 0;
    int metering_mode = 0;
    int exposure_program = 0;
    int iso_equiv = 0;
    int jpeg_quality = 0;
    float focal_plane_x_res = 0;
    float focal_plane_unit = 0; // inches per unit
    float x_resolution = 0;
    float y_resolution = 0;
    float resolution_unit = 0; // inches per unit
    float brightness = 0;
    bool is_exif = false; // an EXIF block was parsed

    bool operator==(const ExifInfoRecord&) const = default;
};

// Reads the headers of a JPEG file (never its pixels). Returns 0 when record is null or the file
// cannot be opened (record untouched); otherwise resets the record and returns 1 when the
// headers up to the start of the image data were read, else 0. Only is_exif says whether an
// EXIF block was found.
int ReadExifInfo(const std::string& path, ExifInfoRecord* record);

// The clockwise turn (0, 90, 180 or 270 degrees) that shows a picture with this EXIF orientation
// upright. Mirrored orientations get the turn of their rotation part; the mirror itself has no
// place in a photo's rotation.
int RotationForExifOrientation(int orientation);
