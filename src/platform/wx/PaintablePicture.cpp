#include "platform/wx/PaintablePicture.h"

#include <cairo.h>

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cstdint>

CPaintablePicture::CPaintablePicture(const wxImage& image)
{
    if (!image.IsOk())
        return;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const bool alpha = image.HasAlpha();
    cairo_surface_t* surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alphas = alpha ? image.GetAlpha() : nullptr;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
        for (int x = 0; x < width; ++x, rgb += 3) {
            // The library wants native-endian words with the colour multiplied by alpha.
            const std::uint32_t a = alphas ? *alphas++ : 255u;
            const auto scale = [a](unsigned char c) { return (static_cast<std::uint32_t>(c) * a + 127u) / 255u; };
            row[x] = a << 24 | scale(rgb[0]) << 16 | scale(rgb[1]) << 8 | scale(rgb[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    m_surface = std::shared_ptr<void>(surface, [](void* s) { cairo_surface_destroy(static_cast<cairo_surface_t*>(s)); });
    m_size = wxSize(width, height);
}

bool CPaintablePicture::Draw(wxDC& dc, const wxRect& target, const wxRect& source) const
{
    if (!m_surface || target.IsEmpty() || source.IsEmpty())
        return true;
    wxGraphicsContext* context = dc.GetGraphicsContext();
    auto* cr = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr;
    if (!cr)
        return false;
    // The context already carries the DC's origin and scale, so logical units work as they are.
    // The whole picture is the source, not a part of it, so that the copy the library keeps for
    // the screen is made once; nearest-pixel sampling keeps a stretched part from taking colour
    // from its neighbours.
    cairo_save(cr);
    cairo_rectangle(cr, target.x, target.y, target.width, target.height);
    cairo_clip(cr);
    cairo_translate(cr, target.x, target.y);
    cairo_scale(cr, static_cast<double>(target.width) / source.width, static_cast<double>(target.height) / source.height);
    cairo_set_source_surface(cr, static_cast<cairo_surface_t*>(m_surface.get()), -source.x, -source.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}
