#pragma once
#include "ui/controls/CardGridCtrl.h"

// The storyboard's list of photo cards. Remembers whether the last left press landed on an
// item's picture (the storyboard draws a selected item differently then) and shows a hint while
// it is empty.
class CTimelineListCtrl : public CCardGridCtrl {
public:
    static constexpr unsigned kEmptyHintString = 57490;

    CTimelineListCtrl() = default;
    CTimelineListCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0);

    // Set by a left press inside the picture box of an item, cleared by any other press.
    bool m_pictureHit = false;

    // The picture box of an item's bounds: from (left + 2, top + 40) to (left + 60, top + 83).
    static wxRect PictureBox(const wxRect& bounds);

    // Re-reads the hint text from the current language.
    void OnLanguageChanged();

protected:
    void OnItemLeftDown(int index, const wxPoint& clientPoint) override;
};
