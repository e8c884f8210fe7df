#pragma once
#include <wx/bitmap.h>
#include <wx/imaglist.h>
#include <wx/vlbox.h>

#include <memory>
#include <string>
#include <vector>

// The Options dialog's list of categories: a 32 x 32 icon over a caption per item, 60 pixels
// high, on a cream background; the selected item shows the selection bitmap.
class COptionCategoryListBox : public wxVListBox {
public:
    static constexpr int kItemHeight = 60;
    static const wxColour kBackground;

    COptionCategoryListBox() = default;
    COptionCategoryListBox(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // Builds the icon list from bitmap 362 (32 x 32 cells, magenta transparent).
    bool CreateImageList();
    wxImageList* GetImageList() const { return m_images.get(); }

    // An item with its caption and icon index.
    int AddItem(const std::string& text, int icon);
    void SetItemText(int index, const std::string& text);
    std::string GetItemText(int index) const;
    int GetItemIcon(int index) const;

    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    struct Item {
        std::string text;
        int icon;
    };
    std::vector<Item> m_items;
    std::unique_ptr<wxImageList> m_images;
    wxBitmap m_selection;
};
