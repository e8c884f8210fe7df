#pragma once
#include "theme/output/AlbumOutputBuilder.h"
#include "theme/output/JobEventSet.h"

#include <wx/dialog.h>

#include <memory>
#include <string>
#include <vector>

class CTextProgressCtrl;
class ViMessageEvent;
class WxMessageTarget;
class wxStaticText;

// Renders the preview data of the current template into the temporary folder with the album
// output builder, showing its progress.
class CDlgPreviewData : public wxDialog, public CJobEventSet {
public:
    static constexpr int kDialogId = 24508;

    explicit CDlgPreviewData(wxWindow* parent);
    ~CDlgPreviewData() override;

    // The quick build without a window; true unless it ended stopped.
    static bool BuildSilently();
    // Whether the project's music list is the one of the last completed preview.
    static bool IsMusicListUnchanged();
    // The last previewed music list (empty at start).
    static std::vector<std::string>& LastMusicList();

    bool WasStopped() const { return m_stopped; }

private:
    static CAlbumOutputJob MakeJob(CJobEventSet& events, MessageTarget* notify, JobReporter* reporter);
    void StartBuild();
    void OnViMessage(ViMessageEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void Finish(int code);

    wxStaticText* m_status = nullptr;
    CTextProgressCtrl* m_progress = nullptr;
    std::shared_ptr<WxMessageTarget> m_target;
    CAlbumOutputBuilder m_builder;
    JobLog m_log;
    bool m_stopped = false;
    bool m_started = false;
    bool m_finished = false;
};
