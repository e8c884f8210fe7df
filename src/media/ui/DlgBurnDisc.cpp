/*
 * Shows the burn-disc page, finds the recorders in the background and passes a burn request to the
 * main window. The first time the page is shown, a thread starts the libraries and lists the
 * drives into m_scanned, then posts a message; OnScanFinished joins the thread and moves the
 * result into m_manager, so the controls and m_manager are used on the user-interface thread.
 * Options flow from the application data into the controls until that scan is done, and back again
 * when a burn starts.
 */
#include "media/ui/DlgBurnDisc.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "media/disc/DiscCheck.h"
#include "media/disc/OpticalDriveManager.h"
#include "platform/core/Messages.h"
#include "platform/core/UIServices.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/shell/LangWindow.h"
#include "ui/shell/SkinPainter.h"
#include "ui/shell/UIRegistry.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>

namespace {
// Posted by the scan thread to the page when the recorders are listed; wParam the result.
constexpr unsigned WM_BURN_SCAN_DONE = WM_USER + 1024;
// The strip's click, wParam the button's command id.
constexpr unsigned WM_BURN_STRIP_COMMAND = WM_USER + 1023;
// The value crosses from the scan thread as the message's wParam. With kScanNoDevice a manager
// still arrives, only an empty one; with kScanEngineError none was made.
enum ScanResult { kScanOk = 0, kScanEngineError = 1, kScanNoDevice = 2 };

wxString ToWx(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

std::string RecorderText(const OpticalDeviceRecord& record)
{
    // Three fields of at most 99 characters, two blanks and the final zero need 300 bytes, so the
    // text is not cut.
    char text[320];
    std::snprintf(text, sizeof(text), "%s %s %s", record.vendor, record.product, record.revision);
    return text;
}
} // namespace

CDlgBurnDisc::CDlgBurnDisc(wxWindow* parent)
    : wxPanel(parent, kDialogId, wxDefaultPosition, wxSize(640, 270), wxBORDER_NONE | wxTAB_TRAVERSAL)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style. It leaves the background to the paint
    // handler, which therefore has to clear the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxColour(0xEE, 0xEE, 0xEE));
    LoadLangBitmap(m_background, 358);
    m_target = WxMessageTarget::Create(this);

    auto* grid = new wxFlexGridSizer(2, 6, 10);
    grid->AddGrowableCol(1);
    auto label = [&](int id, const char* text) {
        grid->Add(new wxStaticText(this, id, text), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    };
    label(1111, "CD/DVD Recorder:");
    m_recorders = new wxChoice(this, kRecorderCombo, wxDefaultPosition, wxSize(340, -1));
    grid->Add(m_recorders, 1, wxEXPAND);
    label(1112, "Speed:");
    m_speed = new wxChoice(this, kSpeedCombo, wxDefaultPosition, wxSize(160, -1));
    for (const char* entry :
         {"1x        speed", "2(2.4x) speed", "4x        speed", "8x        speed", "Max.    speed"})
        m_speed->Append(entry);
    grid->Add(m_speed, 0);
    label(1116, "Label:");
    m_label = new wxTextCtrl(this, kLabelEdit, wxString(), wxDefaultPosition, wxSize(340, -1));
    m_label->SetMaxLength(255);
    grid->Add(m_label, 1, wxEXPAND);
    grid->AddSpacer(0);
    m_includePhotos = new wxCheckBox(this, kIncludePhotos, "Save the original photos on the disc");
    grid->Add(m_includePhotos, 0);
    grid->AddSpacer(0);
    m_testBurn = new wxCheckBox(this, kTestBurn, "Test burning");
    grid->Add(m_testBurn, 0);

    m_strip = new CImageButtonStrip(this, kStripPlace, wxDefaultPosition, wxSize(282, 43));
    const ImageButtonRecord burnButton{1, 0, 0, 0, 282, 43, 57484};
    const unsigned burnBitmaps[4] = {367, 366, 364, 365};
    m_strip->SetButtons(1, &burnButton, burnBitmaps);
    m_strip->SetNotify(this, WM_BURN_STRIP_COMMAND);
    m_strip->CreateToolTips(0);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 18);
    column->AddSpacer(8);
    column->AddStretchSpacer();
    column->Add(m_strip, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 14);
    SetSizer(column);
    TranslateDialog(this, kDialogId);
    Layout();

    Bind(wxEVT_VI_MESSAGE, &CDlgBurnDisc::OnViMessage, this);
    Bind(wxEVT_PAINT, &CDlgBurnDisc::OnPaint, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnStartBurn(); }, kStartBurn);
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            const int index = m_recorders->GetSelection();
            if (m_manager && index != wxNOT_FOUND)
                m_manager->SelectDevice(index);
        },
        kRecorderCombo);
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            StartEngineInit();
    });
}

CDlgBurnDisc::~CDlgBurnDisc()
{
    m_target->Detach();
    // The thread uses this object and writes m_scanned, so it has to end before any member goes;
    // destroying a std::thread that is still joinable would also terminate the program.
    if (m_scan.joinable())
        m_scan.join();
    COpticalDriveManager* ours = m_manager.get();
    // Withdraws the program-wide pointer only if it still refers to this page's manager; one
    // published by someone else stays in place.
    CurrentOpticalDriveManager.compare_exchange_strong(ours, nullptr);
    m_manager.reset();
    m_scanned.reset();
    // Comes last, after both managers are gone and the scan thread can no longer start the engine.
    ShutdownBurningEngine();
}

void CDlgBurnDisc::StartEngineInit()
{
    // exchange returns the previous value, so only the first showing starts a scan; later ones go
    // straight on to the options.
    if (!m_scanStarted.exchange(true)) {
        wxBeginBusyCursor();
        m_scan = std::thread([this] { ListRecorders(1); });
    }
    // Only until the first scan has finished does the page take the stored options.
    if (m_scanDone)
        return;
    const BurnOptions* options = GetAppData()->GetBurnOptions();
    // An index outside 0 to 4 falls back to 4, the "Max." entry. That covers the -1 which
    // StoreOptions saves when no speed is selected.
    m_speed->SetSelection(options->speed_index >= 0 && options->speed_index < 5 ? options->speed_index : 4);
    m_testBurn->SetValue(options->test_burn != 0);
    m_includePhotos->SetValue(options->include_photos != 0);
    m_label->ChangeValue(ToWx(options->volume_label));
}

// Runs on the scan thread: the slow part (starting the libraries, opening every drive). The
// page's controls are filled on the user-interface thread when the result arrives.
void CDlgBurnDisc::ListRecorders(int mode)
{
    int result = kScanOk;
    if (!IsBurningEngineStarted() && !InitBurningEngine()) {
        result = kScanEngineError;
    } else {
        auto manager = std::make_unique<COpticalDriveManager>();
        manager->SetDriveLetterMode(mode != 0 && mode != 2 ? 1 : 0);
        if (manager->EnumerateDevices() == 0)
            result = kScanNoDevice;
        // Needs no lock: it is written before the message is posted, and the user-interface thread
        // touches it only after joining this thread.
        m_scanned = std::move(manager);
    }
    m_target->PostMessage(WM_BURN_SCAN_DONE, static_cast<std::uintptr_t>(result), 0);
}

void CDlgBurnDisc::OnScanFinished(int result)
{
    // Posting the message is the thread's last step, so this wait is short.
    if (m_scan.joinable())
        m_scan.join();
    // Ends the busy cursor that StartEngineInit began; the test avoids an end call without a
    // matching begin.
    if (wxIsBusy())
        wxEndBusyCursor();
    if (result == kScanEngineError) {
        GetUIServices().MessageBox(TranslateWord("Init burning engine error"), "", UIServices::OK);
    } else {
        m_kitStarted = true;
        if (m_manager) {
            COpticalDriveManager* old = m_manager.get();
            // The old manager is destroyed by the move below, so the shared pointer must stop
            // referring to it first.
            CurrentOpticalDriveManager.compare_exchange_strong(old, nullptr);
        }
        m_manager = std::move(m_scanned);
        m_recorders->Clear();
        if (result == kScanNoDevice || !m_manager || m_manager->GetDeviceCount() == 0) {
            GetUIServices().MessageBox(TranslateWord("No device found"), "", UIServices::OK);
        } else {
            // Entries are appended in the manager's order, so an index in the choice is also the
            // device index that SelectDevice takes.
            for (int i = 0; i < m_manager->GetDeviceCount(); ++i)
                m_recorders->Append(ToWx(RecorderText(*m_manager->GetDevice(i))));
            m_recorders->SetSelection(0);
            m_manager->SelectDevice(0);
            CurrentOpticalDriveManager = m_manager.get();
        }
    }
    // Set after a failure too. From now on showing the page again leaves the controls as the user
    // left them.
    m_scanDone = true;
}

void CDlgBurnDisc::StoreOptions()
{
    BurnOptions* options = GetAppData()->GetBurnOptions();
    options->speed_index = m_speed->GetSelection();
    options->test_burn = m_testBurn->GetValue() ? 1 : 0;
    options->include_photos = m_includePhotos->GetValue() ? 1 : 0;
    std::string label = m_label->GetValue().ToStdString(wxConvUTF8);
    // The text control limits characters, while this limit counts UTF-8 bytes. The loop steps back
    // from byte 255 over continuation bytes so that no character is split: 200 two-byte characters
    // make 400 bytes, byte 255 is the second half of a character, and the cut falls at 254,
    // leaving 127 whole characters.
    if (label.size() > 255) {
        std::size_t end = 255;
        while (end > 0 && (static_cast<unsigned char>(label[end]) & 0xC0) == 0x80)
            --end;
        label.resize(end);
    }
    options->volume_label = label;
}

void CDlgBurnDisc::OnStartBurn()
{
    // The check below reads the stored options rather than the controls, so they have to be saved
    // first.
    StoreOptions();
    if (!CheckDiscForBurn(m_manager.get(), GetAppData()->GetBurnOptions()))
        return;
    // The check may have turned test burning off.
    m_testBurn->SetValue(GetAppData()->GetBurnOptions()->test_burn != 0);
    if (wxWindow* main = LookupUIWindow("CMarquillDialog")) {
        WxMessageTarget target(main);
        // Only a raw pointer travels in the message; the page keeps ownership, so the receiver may
        // use it only while this page holds the manager. Without a registered main window nothing
        // is sent.
        target.PostMessage(WM_START_BURN, reinterpret_cast<std::uintptr_t>(m_manager.get()), 0);
    }
}

void CDlgBurnDisc::OnViMessage(ViMessageEvent& event)
{
    switch (event.GetMessage()) {
    case WM_BURN_SCAN_DONE: OnScanFinished(static_cast<int>(event.GetWParam())); return;
    case WM_BURN_STRIP_COMMAND:
        if (event.GetWParam() == 0)
            OnStartBurn();
        return;
    case WM_LANGUAGE_CHANGED:
        TranslateDialog(this, kDialogId);
        // Translated texts can differ in width, so the sizers have to place the controls anew
        // before the repaint.
        Layout();
        Refresh();
        return;
    default: event.Skip();
    }
}

void CDlgBurnDisc::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // The page's framed background; the middle keeps the fill.
    const wxSize size = GetClientSize();
    if (m_background.IsOk())
        DrawSkinNineParts(dc, m_background, size.x, size.y, 200, 100, false);
}
