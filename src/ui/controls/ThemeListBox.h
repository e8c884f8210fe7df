#pragma once
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/vscroll.h>

#include <cstdint>
#include <string>
#include <vector>

// The basic theme page's list of theme pictures: cards in columns of the column width that wrap
// with the list's width, each showing the theme's preview scaled to 160 x 120 and the caption
// "NN.Name" (1-based number, translated name) under it. A click or an arrow key selects a card
// and sends wxEVT_LISTBOX with the card's index.
class CThemeListBox : public wxVScrolledWindow {
public:
    static const wxColour kSelected;
    static const wxColour kBackground;

    CThemeListBox() = default;
    CThemeListBox(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    void SetItemSize(int height, int width);
    void SetColumnWidth(int width);
    int GetItemHeight() const { return m_itemHeight; }
    int GetItemWidth() const { return m_itemWidth; }
    int GetColumnWidth() const { return m_columnWidth; }
    // Cards side by side at the list's current width (at least one).
    int GetColumnCount() const;

    // A theme: its English name, its preview picture and the owner's data.
    int AddTheme(const std::string& name, const wxImage& preview, std::uintptr_t data = 0);
    // A theme whose preview is read from a picture file when the item is first drawn ("" or an
    // unreadable file: no picture).
    int AddTheme(const std::string& name, const std::string& previewPath, std::uintptr_t data = 0);
    void ClearThemes();
    size_t GetItemCount() const { return m_themes.size(); }
    std::uintptr_t GetThemeData(int index) const;
    // The caption of an item: "%02d.%s" with the 1-based number and the translated name.
    std::string GetItemCaption(int index) const;

    int GetSelection() const { return m_selection; }
    // Selects (and scrolls to) an item; -1 selects none. Sends no event.
    void SetSelection(int index);
    bool IsSelected(size_t n) const { return static_cast<int>(n) == m_selection; }
    // Where an item lies in the list's client area (scrolled); empty when it is out of range.
    wxRect GetItemRect(int index) const;
    // The item under a client point, or -1.
    int HitTest(const wxPoint& point) const;

    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const;

protected:
    wxCoord OnGetRowHeight(size_t row) const override;

private:
    struct Theme {
        std::string name;
        wxImage preview;
        std::uintptr_t data;
        std::string previewPath; // read on first draw when set
        wxBitmap drawn;          // the preview at its drawn size, made on first draw
    };
    const wxBitmap& DrawnPreview(size_t n) const;
    void UpdateRows();
    // Scrolls the selected card into view.
    void ShowSelection();
    void SelectByUser(int index);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    mutable std::vector<Theme> m_themes;
    int m_itemHeight = 120;
    int m_itemWidth = 90;
    int m_columnWidth = 90;
    int m_selection = -1;
};
