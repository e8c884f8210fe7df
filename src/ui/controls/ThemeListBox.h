#pragma once
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/vlbox.h>

#include <cstdint>
#include <string>
#include <vector>

// The basic theme page's list of theme pictures: each item shows the theme's preview scaled to
// 160 x 120 and the caption "NN.Name" (1-based number, translated name) under it.
class CThemeListBox : public wxVListBox {
public:
    static const wxColour kSelected;
    static const wxColour kBackground;

    CThemeListBox() = default;
    CThemeListBox(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    void SetItemSize(int height, int width);
    int GetItemHeight() const { return m_itemHeight; }
    int GetItemWidth() const { return m_itemWidth; }

    // A theme: its English name, its preview picture and the owner's data.
    int AddTheme(const std::string& name, const wxImage& preview, std::uintptr_t data = 0);
    // A theme whose preview is read from a picture file when the item is first drawn ("" or an
    // unreadable file: no picture).
    int AddTheme(const std::string& name, const std::string& previewPath, std::uintptr_t data = 0);
    void ClearThemes();
    std::uintptr_t GetThemeData(int index) const;
    // The caption of an item: "%02d.%s" with the 1-based number and the translated name.
    std::string GetItemCaption(int index) const;

    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    struct Theme {
        std::string name;
        wxImage preview;
        std::uintptr_t data;
        std::string previewPath; // read on first draw when set
        wxBitmap drawn;          // the preview at its drawn size, made on first draw
    };
    const wxBitmap& DrawnPreview(size_t n) const;
    mutable std::vector<Theme> m_themes;
    int m_itemHeight = 120;
    int m_itemWidth = 90;
};
