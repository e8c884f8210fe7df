#pragma once
#include <wx/colour.h>

#include <cstdint>

// Template colours are kept with red in the low byte (blue, green, red from the top).
inline wxColour ColourFromTemplate(std::uint32_t colour)
{
    return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
inline std::uint32_t TemplateFromColour(const wxColour& colour)
{
    return static_cast<std::uint32_t>(colour.Red()) | (static_cast<std::uint32_t>(colour.Green()) << 8) |
           (static_cast<std::uint32_t>(colour.Blue()) << 16);
}
