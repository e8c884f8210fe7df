#pragma once
#include <cstddef>
#include <string>

// Writes a whole file through a temporary file in the same folder and a rename, so readers see
// either the old file or the complete new one. Returns false (and leaves no temporary file)
// on any failure.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size);
