#pragma once
#include <wx/panel.h>

#include <functional>
#include <string>
#include <vector>

class wxListCtrl;
class ViMessageEvent;

// What the two music panes share: the list of music files with their lengths, the checks a file
// must pass, adding, deleting, and the copy to and from the project. Every change the user makes
// goes into the project at once (SaveMusicList), so both panes and the project always agree.
class CMusicListPane : public wxPanel {
public:
    CMusicListPane(wxWindow* parent, int id, int dialogId);

    // Index of the new item, or 0 when the file was refused (with a warning for a bad file).
    // Only the pane's list changes; the callers that add for the user save it to the project.
    int AddMusicFile(const std::string& path);
    void LoadMusicList();
    void SaveMusicList();
    // The file dialog; every chosen file goes through AddMusicFile.
    void AddMusic();
    // Replaces the file dialog of AddMusic (tests drive the panes as a user would); an empty
    // function restores the dialog.
    using MusicFileChooser = std::function<std::vector<std::string>(wxWindow* parent)>;
    static void SetMusicFileChooser(MusicFileChooser chooser);
    void DeleteSelected();
    // Runs the audio-CD import dialog; every ripped track is added as it arrives.
    void GetMusicFromCD();

    std::vector<std::string> GetPaths() const;
    int GetSelection() const;
    wxListCtrl* GetList() const { return m_list; }

protected:
    // Called after the selection or the list changed.
    virtual void OnListChanged() {}
    // The list control, created by the pane in its own layout.
    void CreateList(wxWindow* parent, int id);
    void SetColumnTitles();
    void Select(int index);
    void OnTrackImported(ViMessageEvent& event);

    int m_dialogId;
    wxListCtrl* m_list = nullptr;
    std::vector<std::string> m_paths;
};
