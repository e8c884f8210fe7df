#pragma once
#include <wx/dialog.h>

#include <array>
#include <string>

class CDlgOptBackgroundMusic;
class CDlgOptGeneral;
class CDlgOptImage;
class CGradientCaption;
class COptionCategoryListBox;
class wxWindow;

// The Options dialog: a category list on the left, one of three pages on the right under a
// gradient caption. OK applies all three pages.
class CDlgOptions : public wxDialog {
public:
    static constexpr int kDialogId = 353;

    explicit CDlgOptions(wxWindow* parent);
    ~CDlgOptions() override;

    void ShowPage(int index);
    int GetCurrentPage() const { return m_current; }
    std::string GetCaptionText() const;
    CDlgOptGeneral* GetGeneralPage() const { return m_general; }
    CDlgOptBackgroundMusic* GetMusicPage() const { return m_music; }
    CDlgOptImage* GetImagePage() const { return m_image; }
    COptionCategoryListBox* GetCategoryList() const { return m_categories; }

    // OK: every page stores its values, then the dialog closes; a typed folder that cannot be
    // made keeps the dialog open with nothing stored.
    void ApplyAndClose();

private:
    void OnCategory(wxCommandEvent& event);

    COptionCategoryListBox* m_categories = nullptr;
    CGradientCaption* m_caption = nullptr;
    wxWindow* m_frame = nullptr;
    CDlgOptGeneral* m_general = nullptr;
    CDlgOptBackgroundMusic* m_music = nullptr;
    CDlgOptImage* m_image = nullptr;
    std::array<std::string, 3> m_captions;
    int m_current = -1;
};
