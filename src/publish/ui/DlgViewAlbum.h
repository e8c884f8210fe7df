#pragma once
#include <wx/dialog.h>

#include <string>

class CShockwaveFlash;
class wxButton;

// The program's own window for a published album: the album's page, played by the player
// shipped beside it, in a web view that reads the album's folder itself. Browsers refuse to
// start the player for a page opened from a file, and serving it on a port would open the
// album to every local user; this view needs neither.
class CDlgViewAlbum : public wxDialog {
public:
    CDlgViewAlbum(wxWindow* parent, const std::string& pagePath, const std::string& title);

    // False when the page could not be shown (no web view, or no such page).
    bool IsShowing() const { return m_showing; }
    CShockwaveFlash* GetPlayer() const { return m_player; }
    wxButton* GetCloseButton() const { return m_close; }

private:
    CShockwaveFlash* m_player = nullptr;
    wxButton* m_close = nullptr;
    bool m_showing = false;
};
