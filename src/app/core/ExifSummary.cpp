/*
 * Turns a record of camera data into multi-line text, field by field in a fixed order. Append does
 * the printf-style formatting of the pieces, and RoundedInt makes whole numbers of computed
 * values. A zero in fields such as focal length or aperture means no line for them, but size,
 * flash and encoding are written for every record.
 */
#include "app/core/ExifSummary.h"

#include "app/exif/ExifInfo.h"
#include "platform/core/Utf8.h"

#include <cstdarg>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

void Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void Append(std::string& out, const char* format, ...)
{
    // Longer pieces are cut to this size: vsnprintf returns the length the whole text would have
    // had, so for 600 the append below takes 511 characters, leaving out the terminating null. A
    // negative result, meaning an error, adds nothing.
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length > 0)
        out.append(buffer,
                   static_cast<size_t>(length) < sizeof buffer ? static_cast<size_t>(length) : sizeof buffer - 1);
}

// The integer part of value + 0.5, held within int: camera values are outside input, and a
// tiny exposure time or CCD width would otherwise overflow the conversion.
int RoundedInt(double value)
{
    // Adding 0.5 and cutting off the fraction rounds halves up for values of zero or more: 124.6
    // becomes 125.1 and then 125.
    value += 0.5;
    // NaN fails both limit comparisons below, so without this test it would reach the cast, which
    // is undefined for it.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// The codes are JPEG frame markers; values without a case, such as 0xC4 or 0, come out as
// "Unknown".
const char* EncodingName(int encoding)
{
    switch (encoding) {
    case 0xC0: return "Baseline";
    case 0xC1: return "Extended sequential";
    case 0xC2: return "Progressive";
    case 0xC3: return "Lossless";
    case 0xC5: return "Differential sequential";
    case 0xC6: return "Differential progressive";
    case 0xC7: return "Differential lossless";
    case 0xC9: return "Extended sequential, arithmetic coding";
    case 0xCA: return "Progressive, arithmetic coding";
    case 0xCB: return "Lossless, arithmetic coding";
    case 0xCD: return "Differential sequential, arithmetic coding";
    case 0xCE: return "Differential progressive, arithmetic coding";
    case 0xCF: return "Differential lossless, arithmetic coding";
    default: return "Unknown";
    }
}

} // namespace

std::string FormatExifSummary(const ExifInfoRecord& exif)
{
    // Camera texts are outside input: whatever is not UTF-8 is taken as Latin-1.
    const auto text = [](const std::string& field) { return ToUtf8FromUtf8OrLatin1(field); };
    std::string out;
    // The model is written only along with a maker. Each converted text is a temporary that lives
    // until its Append call has returned, so its c_str() stays valid.
    if (!exif.camera_maker.empty()) {
        Append(out, "Camera maker : %s\n", text(exif.camera_maker).c_str());
        Append(out, "Camera model : %s\n", text(exif.camera_model).c_str());
    }
    if (!exif.date_time.empty())
        Append(out, "Date/Time    : %s\n", text(exif.date_time).c_str());
    if (!exif.exif_version.empty())
        Append(out, "Exif version : %s\n", text(exif.exif_version).c_str());
    Append(out, "Width x Height   : %d x %d\n", exif.width, exif.height);
    if (exif.resolution_unit != 0) {
        if (exif.x_resolution != 0)
            Append(out, "X resolution (dpi) : %5.1f\n", static_cast<double>(exif.x_resolution / exif.resolution_unit));
        if (exif.y_resolution != 0)
            Append(out, "Y resolution (dpi) : %5.1f\n", static_cast<double>(exif.y_resolution / exif.resolution_unit));
    }
    if (exif.orientation > 1)
        Append(out, "Orientation  : %d\n", exif.orientation);
    if (exif.is_color == 0)
        Append(out, "Color/bw     : Black and white\n");
    Append(out, "Flash used   : %s\n", exif.flash_used ? "Yes" : "No");
    if (exif.focal_length != 0) {
        Append(out, "Focal length : %4.1fmm", static_cast<double>(exif.focal_length));
        // Scales to the 36 mm width of a 35mm film frame: a 10 mm lens on an 18 mm wide sensor
        // gives 10 / 18 * 36 = 20. The test also keeps a zero width out of the division.
        if (exif.ccd_width != 0)
            Append(out, "  (35mm equivalent: %dmm)",
                   RoundedInt(static_cast<double>(exif.focal_length) / exif.ccd_width * 36));
        out += "\n";
    }
    if (exif.ccd_width != 0)
        Append(out, "CCD width    : %4.2fmm\n", static_cast<double>(exif.ccd_width));
    if (exif.exposure_time != 0) {
        Append(out, "Exposure time:%6.3f s ", static_cast<double>(exif.exposure_time));
        // Only short times also get a fraction: 0.008 s gives (1/125). For longer ones rounding
        // would distort it, as 0.6 s would turn into 1/2.
        if (exif.exposure_time <= 0.5f)
            Append(out, " (1/%d)", RoundedInt(1.0 / exif.exposure_time));
        out += "\n";
    }
    if (exif.brightness != 0)
        Append(out, "Brightness : %6.3f\n", static_cast<double>(exif.brightness));
    if (exif.aperture != 0)
        Append(out, "Aperture     : f/%3.1f\n", static_cast<double>(exif.aperture));
    if (exif.focus_distance != 0) {
        if (exif.focus_distance > 0)
            Append(out, "Focus dist.  : %4.2fm\n", static_cast<double>(exif.focus_distance));
        else
            out += "Focus dist.  : Infinite\n";
    }
    if (exif.iso_equiv != 0)
        Append(out, "ISO equiv.   : %2d\n", exif.iso_equiv);
    if (exif.exposure_bias != 0)
        Append(out, "Exposure bias:%4.2f\n", static_cast<double>(exif.exposure_bias));
    // Any code other than 0 to 3 is reported as cloudy, whereas the three switches after this one
    // write nothing for codes they do not list.
    switch (exif.white_balance) {
    case 0: break;
    case 1: out += "Whitebalance : sunny\n"; break;
    case 2: out += "Whitebalance : fluorescent\n"; break;
    case 3: out += "Whitebalance : incandescent\n"; break;
    default: out += "Whitebalance : cloudy\n"; break;
    }
    switch (exif.metering_mode) {
    case 2: out += "Metering Mode: center weight\n"; break;
    case 3: out += "Metering Mode: spot\n"; break;
    case 5: out += "Metering Mode: matrix\n"; break;
    default: break;
    }
    switch (exif.exposure_program) {
    case 2: out += "Exposure     : program (auto)\n"; break;
    case 3: out += "Exposure     : aperture priority (semi-auto)\n"; break;
    case 4: out += "Exposure     : shutter priority (semi-auto)\n"; break;
    default: break;
    }
    switch (exif.jpeg_quality) {
    case 1: out += "Jpeg Quality : basic\n"; break;
    case 2: out += "Jpeg Quality : normal\n"; break;
    case 4: out += "Jpeg Quality : fine\n"; break;
    default: break;
    }
    out += "Encoding      : ";
    out += EncodingName(exif.encoding);
    out += "\n\n";
    return out;
}
