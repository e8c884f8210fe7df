#pragma once
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include <string>

// A small picture of an image file for a property's value cell, read again only when the path
// changes. Files that are not readable images leave it empty.
class CPropThumbnail {
public:
    // Whether the path names a picture the editor previews (jpg, jpeg, gif, png).
    static bool IsImagePath(const std::string& path);

    void SetPath(const std::string& path);
    bool IsOk() const { return m_bitmap.IsOk(); }
    // Draws the picture fitted into rect, keeping its proportions.
    void Draw(wxDC& dc, const wxRect& rect) const;

private:
    std::string m_path;
    wxImage m_image;
    mutable wxBitmap m_bitmap;
    mutable wxSize m_drawnSize;
};
