#include "WxTestEnvironment.h"
#include "WxAssert.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdlib>

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        FailTestsOnWxAssert();
        static int argc = 1;
        static char name[] = "vuvedizarazide_tests";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new TestApp);
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxInitAllImageHandlers();
    }
    void TearDown() override { wxEntryCleanup(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

TestFrame::TestFrame(int width, int height)
    : m_frame(new wxFrame(nullptr, wxID_ANY, "test", wxPoint(20, 20), wxSize(width, height)))
{
    m_frame->Show();
    PumpEvents();
}

TestFrame::~TestFrame()
{
    m_frame->Destroy();
    PumpEvents();
}

void PumpEvents()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }
}

void SendMouse(wxWindow* window, wxEventType type, int x, int y, bool leftDown)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = leftDown;
    window->GetEventHandler()->ProcessEvent(event);
}

bool WriteSolidBitmap(const std::string& dataFolder, unsigned id, int width, int height, const wxColour& colour)
{
    const wxString folder = wxString::FromUTF8(dataFolder) + "UI/controls/";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return image.SaveFile(folder + wxString::Format("%u.png", id), wxBITMAP_TYPE_PNG);
}

wxColour PixelAt(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

ScopedDataFolder::ScopedDataFolder(const std::string& folder)
{
    const char* previous = std::getenv("VUVEDIZARAZIDE_DATA");
    m_hadPrevious = previous != nullptr;
    m_previous = previous ? previous : "";
    setenv("VUVEDIZARAZIDE_DATA", folder.c_str(), 1);
}

ScopedDataFolder::~ScopedDataFolder()
{
    if (m_hadPrevious)
        setenv("VUVEDIZARAZIDE_DATA", m_previous.c_str(), 1);
    else
        unsetenv("VUVEDIZARAZIDE_DATA");
}
