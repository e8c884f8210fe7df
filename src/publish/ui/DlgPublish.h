#pragma once
#include <wx/bitmap.h>
#include "platform/core/Event.h"
#include "publish/core/OutputNames.h"

#include <wx/panel.h>

#include <cstdint>

class CImageButtonStrip;
class ViMessageEvent;
class wxStaticText;
class wxTextCtrl;

// The publish page: output folder and file names, "Publish Now!".
class CDlgPublish : public wxPanel {
public:
    static constexpr int kDialogId = 132;
    static constexpr int kPublishNow = 1006;
    static constexpr int kBrowse = 1029;

    explicit CDlgPublish(wxWindow* parent);
    ~CDlgPublish() override;

    void LoadOutputNames();
    // Completes the names in the controls; always 1.
    int ValidateOutputNames();
    void StoreOutputNames();
    // 1 when the user declines to overwrite, else 0.
    int ConfirmOverwriteFiles();
    int ConfirmOverwriteFolder();
    void PublishToDisc(std::uintptr_t recorder);
    void OnPublishNow();
    void EnableXmlName(bool enable);
    OutputNames ReadControls() const;
    // The "XML file name" row belongs to template themes only.
    void UpdateXmlRow();

private:
    void WriteControls(const OutputNames& names);
    void Browse();
    void OpenOutputFolder();
    void OnViMessage(ViMessageEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxTextCtrl* m_folder = nullptr;
    wxTextCtrl* m_html = nullptr;
    wxTextCtrl* m_swf = nullptr;
    wxTextCtrl* m_xml = nullptr;
    wxStaticText* m_xmlLabel = nullptr;
    CImageButtonStrip* m_publishStrip = nullptr;
    CImageButtonStrip* m_folderStrip = nullptr;
    Event m_cancel;
    std::uintptr_t m_recorder = 0;
    wxBitmap m_background;
};
