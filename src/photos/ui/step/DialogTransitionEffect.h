#pragma once
#include "ui/layout/LayoutManager.h"

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

struct _PHOTO_LIST_NODE;
class CShockwaveFlash;
class CSizerBar;
class CTransitionListCtrl;
class ViMessageEvent;
class wxButton;
class wxChoice;
class wxListEvent;
class wxMenu;
class wxStaticText;

// One entry of the transition list: what the list file says about the effect and its picture.
struct TransitionListItem {
    std::string name;
    std::string description;
    std::string picturePath;
    // Read when its card is first drawn: the pane is made at start-up, where most cards are out
    // of sight. Reduced to the card's picture size; invalid when it did not load.
    wxBitmap picture;
    bool pictureRead = false;
};

// The transition pane of the photo step (dialog 320): the effects as a grid of pictures, a
// preview of the selected effect, the transition and show durations, and buttons that apply
// them to the storyboard's selected or to all photos. Registers itself as
// "CDialogTransitionEffect" and its list as "CTransitionListCtrl".
class CDialogTransitionEffect : public wxPanel, public LayoutMessageHandler {
public:
    static constexpr int kDialogId = 320;
    static constexpr int kListLabelId = 1066;
    static constexpr int kTransitionLabelId = 1068;
    static constexpr int kTransitionComboId = 1069;
    static constexpr int kShowLabelId = 1070;
    static constexpr int kShowComboId = 1043;
    static constexpr int kListId = 1190;
    static constexpr int kSplitterId = 1191;
    static constexpr int kPreviewLabelId = 1192;
    static constexpr int kPreviewFrameId = 1193;
    static constexpr int kApplyAllId = 1194;
    static constexpr int kApplySelectedId = 1195;
    static constexpr int kRandomSetId = 1240;
    static constexpr int kMenuId = 368;
    static constexpr int kMenuApplyAll = 32833;
    static constexpr int kMenuApplySelected = 32834;
    static constexpr int kTransitionSecondsMax = 10;
    static constexpr int kShowSecondsMax = 15;

    explicit CDialogTransitionEffect(wxWindow* parent, int id = kDialogId);
    ~CDialogTransitionEffect() override;

    // Shows the photo's durations and selects (and previews) its effect; nothing for null.
    void SelectPhotoTransition(const _PHOTO_LIST_NODE* photo);

    void OnApplyToSelected();
    void OnApplyToAll();
    void OnDefineRandomSet();

    void LoadTransitionList();
    void FitCaptionsToNames();
    void FillDurationCombos();
    // Previews effect n in the preview frame.
    void ShowPreview(int effect);

    // The selected effect, or -1.
    int GetSelectedEffect() const;
    void SelectEffect(int effect);
    int GetTransitionSeconds() const;
    int GetShowSeconds() const;
    void SetDurations(int transitionSeconds, int showSeconds);

    CTransitionListCtrl* GetList() const { return m_list; }
    wxChoice* GetTransitionCombo() const { return m_transitionCombo; }
    wxChoice* GetShowCombo() const { return m_showCombo; }
    CShockwaveFlash* GetPreview() const { return m_flash; }
    const std::vector<TransitionListItem>& GetItems() const { return m_items; }
    // The entry's picture, read on first use; invalid when it does not load.
    const wxBitmap& GetPicture(size_t entry);
    wxMenu* GetContextMenu() const { return m_menu.get(); }
    // The preview's place: frame 1193 deflated by 2 horizontally and 8 vertically.
    wxRect GetPreviewRect() const;

    long OnLayoutMessage(std::uintptr_t wParam, LayoutNotify& notify) override;
    void OnLanguageChanged();

    // The preview movie shipped beside the program.
    static std::string GetPreviewMoviePath();

private:
    void CreatePreviewControl();
    void PlacePreview();
    void LayoutPane();
    bool DrawItem(wxDC& dc, int index, const wxRect& rect, unsigned state);
    wxBitmap MakeFrame(bool selected) const;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnListSelected(wxListEvent& event);
    void OnListActivated(wxListEvent& event);
    void OnListRightClick(wxListEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnMessage(ViMessageEvent& event);

    CLayoutManager m_layout;
    CTransitionListCtrl* m_list = nullptr;
    CSizerBar* m_splitter = nullptr;
    wxStaticText* m_previewFrame = nullptr;
    wxChoice* m_transitionCombo = nullptr;
    wxChoice* m_showCombo = nullptr;
    CShockwaveFlash* m_flash = nullptr;
    std::unique_ptr<wxMenu> m_menu;
    std::vector<TransitionListItem> m_items;
    wxBitmap m_frames[2];
    // Height of the caption under each picture: room for the longest name's lines.
    int m_captionHeight = 36;
    wxBitmap m_background;
    int m_listWidth = -1;
};
