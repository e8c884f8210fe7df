#pragma once
#include <wx/bitmap.h>
#include <wx/listbase.h>
#include <wx/scrolwin.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// An owner-drawn, scrolled grid of cards (a picture with a caption under it), wrapping to the
// width of the window: the storyboard, the transition icons and the explorer's thumbnails.
// It reports as a list control does, with wxListEvent: wxEVT_LIST_ITEM_SELECTED and _DESELECTED
// per item whose selection changed, _ITEM_ACTIVATED (double-click, Enter), _BEGIN_DRAG,
// _ITEM_RIGHT_CLICK (index -1 on empty space) and _KEY_DOWN for keys it does not use itself.
// A double-click on empty space goes on as a plain wxEVT_LEFT_DCLICK.
class CCardGridCtrl : public wxScrolledCanvas {
public:
    // Item states handed to painters.
    enum State : unsigned {
        STATE_SELECTED = 1,
        STATE_FOCUSED = 2,
        STATE_DROPHILITED = 4,
        STATE_HASFOCUS = 8, // the control has the keyboard focus
    };

    // Draws one item; returns false to let the grid draw it the default way.
    using ItemPainter = std::function<bool(wxDC& dc, int index, const wxRect& rect, unsigned state)>;

    CCardGridCtrl() = default;
    CCardGridCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = 0);
    // style: wxLC_SINGLE_SEL for single selection.
    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0);

    // Geometry: each card's size, the gap between cards and the margin around the grid.
    void SetCardSize(const wxSize& size);
    wxSize GetCardSize() const { return m_card; }
    void SetSpacing(const wxSize& spacing);
    void SetMargin(int margin);
    // The caption band at the bottom of a card, in pixels.
    void SetCaptionHeight(int height);
    int GetCaptionHeight() const { return m_captionHeight; }

    // Pictures by index, shared by the items (an image list).
    void SetImages(std::vector<wxBitmap> images);
    const std::vector<wxBitmap>& GetImages() const { return m_images; }
    void SetImage(int imageIndex, const wxBitmap& bitmap);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    int InsertItem(int index, const std::string& text, int image = -1, std::uintptr_t data = 0);
    int AppendItem(const std::string& text, int image = -1, std::uintptr_t data = 0);
    bool DeleteItem(int index);
    void DeleteAllItems();

    std::string GetItemText(int index) const;
    void SetItemText(int index, const std::string& text);
    std::uintptr_t GetItemData(int index) const;
    void SetItemData(int index, std::uintptr_t data);
    int GetItemImage(int index) const;
    void SetItemImage(int index, int image);

    bool IsSelected(int index) const;
    // Selects or deselects one item; the others keep their state.
    void SelectItem(int index, bool select = true);
    void SelectAll();
    void ClearSelection();
    std::vector<int> GetSelectedItems() const;
    int GetSelectedCount() const;
    int GetFocusedItem() const { return m_focus; }
    void SetFocusedItem(int index);
    void SetDropHighlight(int index);
    int GetDropHighlight() const { return m_dropHighlight; }

    // Index of the card under a client point, or -1.
    int HitTest(const wxPoint& clientPoint) const;
    // The card's rectangle in client coordinates.
    wxRect GetItemRect(int index) const;
    int GetColumnCount() const;
    // The client height that shows one whole row of cards.
    int GetOneRowHeight() const { return 2 * m_margin + m_card.y; }
    void EnsureVisible(int index);
    void RefreshItem(int index);

    void SetItemPainter(ItemPainter painter) { m_painter = std::move(painter); }
    // A grey hint drawn centred while the grid is empty.
    void SetEmptyText(const std::string& text);
    const std::string& GetEmptyText() const { return m_emptyText; }
    void SetHintColour(const wxColour& colour) { m_hintColour = colour; }

    // Paints the visible part (what the paint handler does) into dc, in client coordinates.
    void Draw(wxDC& dc);
    // The default look of one card.
    virtual void DrawDefaultItem(wxDC& dc, int index, const wxRect& rect, unsigned state);

protected:
    void SendListEvent(wxEventType type, int index, const wxPoint& point = wxPoint(), int key = 0);
    virtual void OnItemLeftDown(int index, const wxPoint& clientPoint);

private:
    struct Item {
        std::string text;
        int image = -1;
        std::uintptr_t data = 0;
        bool selected = false;
    };

    void UpdateVirtualSize();
    void ChangeSelection(int index, bool select);
    void SelectOnly(int index);
    void SelectRange(int from, int to);
    void MoveFocusTo(int index, bool extend);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocusChange(wxFocusEvent& event);

    std::vector<Item> m_items;
    std::vector<wxBitmap> m_images;
    wxSize m_card{110, 120};
    wxSize m_spacing{6, 6};
    int m_margin = 6;
    int m_captionHeight = 36;
    bool m_single = false;
    int m_focus = -1;
    int m_anchor = -1;
    int m_dropHighlight = -1;
    ItemPainter m_painter;
    std::string m_emptyText;
    wxColour m_hintColour{153, 153, 153};

    // Press state: a press on a selected item keeps the selection until release (for dragging).
    int m_pressItem = -1;
    wxPoint m_pressPoint;
    bool m_pressPending = false;
    bool m_dragSent = false;
};
