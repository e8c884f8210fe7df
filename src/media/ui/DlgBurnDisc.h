#pragma once
#include <wx/bitmap.h>
#include <wx/panel.h>

#include <atomic>
#include <memory>
#include <thread>

class COpticalDriveManager;
class ViMessageEvent;
class CImageButtonStrip;
class WxMessageTarget;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

// The Publish step's page for disc output: lists the recorders on a worker thread the first time
// it is shown, takes the burn options, checks the disc and asks the main window to publish.
class CDlgBurnDisc : public wxPanel {
public:
    static constexpr int kDialogId = 229;
    static constexpr int kRecorderCombo = 1110;
    static constexpr int kSpeedCombo = 1113;
    static constexpr int kLabelEdit = 1005;
    static constexpr int kIncludePhotos = 1114;
    static constexpr int kTestBurn = 1118;
    static constexpr int kStartBurn = 1115;
    static constexpr int kStripPlace = 1221;

    explicit CDlgBurnDisc(wxWindow* parent);
    ~CDlgBurnDisc() override;

    // Lists the recorders once (in the background) and loads the burn options into the page.
    void StartEngineInit();
    bool IsScanDone() const { return m_scanDone; }
    COpticalDriveManager* GetDriveManager() const { return m_manager.get(); }
    void OnStartBurn();

private:
    void ListRecorders(int mode);
    void OnScanFinished(int result);
    void StoreOptions();
    void OnViMessage(ViMessageEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxChoice* m_recorders = nullptr;
    wxChoice* m_speed = nullptr;
    wxTextCtrl* m_label = nullptr;
    wxCheckBox* m_includePhotos = nullptr;
    wxCheckBox* m_testBurn = nullptr;
    CImageButtonStrip* m_strip = nullptr;
    std::unique_ptr<COpticalDriveManager> m_manager;
    std::unique_ptr<COpticalDriveManager> m_scanned; // handed over by the scan thread
    std::shared_ptr<WxMessageTarget> m_target;
    std::thread m_scan;
    std::atomic<bool> m_scanStarted{false};
    std::atomic<bool> m_scanDone{false};
    bool m_kitStarted = false;
    wxBitmap m_background;
};
