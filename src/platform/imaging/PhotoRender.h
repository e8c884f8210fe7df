#pragma once
#include <cstdint>
#include <string>

struct _PHOTO_LIST_NODE;

// Renders a photo record to a JPEG file (see CImageObj::SaveNodeToFile). Returns false on any
// failure, including an unreadable, corrupt or truncated source; the target is then untouched.
bool RenderPhotoToJpeg(const _PHOTO_LIST_NODE& node, const std::string& path, int width, int height, int quality,
                       int scaleMode, std::uint32_t backgroundColor);
