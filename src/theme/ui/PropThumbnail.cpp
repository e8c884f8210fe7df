/*
 * Loads a picture when its path changes, keeps it reduced to a width of 200 and draws it fitted
 * into a rectangle. SetPath fills m_image; Draw scales from that and keeps the result in m_bitmap
 * with its size in m_drawnSize, so repainting at the same size needs no new scaling.
 */
#include "theme/ui/PropThumbnail.h"

#include "theme/model/TemplatePaths.h"

#include <wx/log.h>

bool CPropThumbnail::IsImagePath(const std::string& path)
{
    return HasExtensionIn(path, {"jpg", "jpeg", "gif", "png"}) && IsRegularFile(path);
}

void CPropThumbnail::SetPath(const std::string& path)
{
    if (path == m_path)
        return;
    m_path = path;
    // Cleared before loading, so a path that fails leaves no old picture; the reset size makes the
    // next fitted Draw scale afresh.
    m_image = wxImage();
    m_bitmap = wxBitmap();
    m_drawnSize = wxSize();
    if (!IsImagePath(path))
        return;
    wxLogNull quiet; // a broken picture simply has no thumbnail
    wxImage image;
    if (image.LoadFile(wxString::FromUTF8(path)) && image.GetWidth() > 0 && image.GetHeight() > 0) {
        // 800 by 600 becomes 200 by 150. For 1000 by 3 the height works out as 0 and is raised to
        // 1.
        if (image.GetWidth() > 200 || (m_exactWidth && image.GetWidth() != 200))
            image.Rescale(200, std::max(1, image.GetHeight() * 200 / image.GetWidth()), wxIMAGE_QUALITY_HIGH);
        m_image = image;
        // Set here already because IsOk tests the bitmap, even before the first Draw.
        m_bitmap = wxBitmap(m_image);
    }
}

void CPropThumbnail::Draw(wxDC& dc, const wxRect& rect, bool enlarge) const
{
    if (!m_image.IsOk() || rect.width <= 0 || rect.height <= 0)
        return;
    if (!enlarge && m_image.GetWidth() <= rect.width && m_image.GetHeight() <= rect.height) {
        // Uses a temporary bitmap, so the cached one still matches m_drawnSize.
        dc.DrawBitmap(wxBitmap(m_image), rect.x + (rect.width - m_image.GetWidth()) / 2,
                      rect.y + (rect.height - m_image.GetHeight()) / 2);
        return;
    }
    // Fits the width first: 200 by 150 in a 100 by 50 rectangle gives a height of 75, which is too
    // tall, so it becomes 66 by 50.
    int width = rect.width, height = m_image.GetHeight() * rect.width / m_image.GetWidth();
    if (height > rect.height) {
        height = rect.height;
        width = std::max(1, m_image.GetWidth() * rect.height / m_image.GetHeight());
    }
    height = std::max(1, height);
    if (m_drawnSize != wxSize(width, height)) {
        m_bitmap = wxBitmap(m_image.Scale(width, height, wxIMAGE_QUALITY_HIGH));
        m_drawnSize = wxSize(width, height);
    }
    dc.DrawBitmap(m_bitmap, rect.x + (rect.width - width) / 2, rect.y + (rect.height - height) / 2);
}
