#pragma once
#include <string>

struct ExifInfoRecord;

// The camera summary that becomes a new photo's description: one "Label : value" line per
// known field, each ending in a line break, and an empty line at the end.
std::string FormatExifSummary(const ExifInfoRecord& exif);
