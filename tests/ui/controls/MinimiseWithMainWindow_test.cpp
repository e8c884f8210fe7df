#include "WxTestEnvironment.h"
#include "ui/controls/MinimiseWithMainWindow.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/frame.h>

#include <vector>

namespace {

// Top-level windows that record what they were asked to do instead of asking the window manager.
struct RecordingFrame : wxFrame {
    RecordingFrame() : wxFrame(nullptr, wxID_ANY, "main") {}
    void Iconize(bool iconize) override { calls.push_back(iconize); }
    std::vector<bool> calls;
};

struct RecordingDialog : wxDialog {
    explicit RecordingDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, "run") {}
    void Iconize(bool iconize) override { calls.push_back(iconize); }
    std::vector<bool> calls;
    CMinimiseWithMainWindow minimise{this};
};

void SendIconize(wxWindow* window, bool iconized)
{
    wxIconizeEvent event(window->GetId(), iconized);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

TEST(MinimiseWithMainWindow, DialogAndMainWindowGoDownAndComeBackTogether)
{
    auto* main = new RecordingFrame;
    auto* dialog = new RecordingDialog(main);
    SendIconize(dialog, true);
    EXPECT_EQ(main->calls, std::vector<bool>{true});
    // Restoring the main window from the task bar brings the dialog back.
    SendIconize(main, false);
    EXPECT_EQ(dialog->calls, std::vector<bool>{false});
    // Restoring the dialog restores the main window.
    SendIconize(dialog, false);
    EXPECT_EQ(main->calls, (std::vector<bool>{true, false}));
    // Once the dialog is gone the main window minimises and restores alone.
    dialog->Destroy();
    PumpEvents();
    SendIconize(main, false);
    main->Destroy();
    PumpEvents();
}

} // namespace
