/*
 * Starts wxWidgets for a test binary and gives its tests windows, mouse input and screen reads
 * driven by hand. No main loop runs, so queued events, layout and drawing wait until a test calls
 * PumpEvents or PumpDrawing. WaitForScreenPixel repeats PumpDrawing and CaptureOnScreen until a
 * colour appears, which allows for a display that answers late. ScopedDataFolder changes a
 * process-wide environment variable and puts it back when it goes.
 */
#include "WxTestEnvironment.h"
#include "WxAssert.h"

#include "EventWait.h"
#include "platform/imaging/VipsStartup.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <chrono>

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
        // As the program does: the image library starts here, on the GUI thread, before any
        // worker could start it while the toolkit reads the environment.
        ASSERT_TRUE(EnsureVipsStarted());
    }
    void TearDown() override { wxEntryCleanup(); }
};

// Registered during static initialization, before main runs the tests, so linking this object in
// is enough. GoogleTest owns the environment and deletes it.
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
    // Destroy defers the deletion to idle time, so the pump that follows is what frees the frame
    // before the next test.
    m_frame->Destroy();
    PumpEvents();
}

void PumpEvents()
{
    // Handlers and idle work can queue new events, so one pass is not enough; a chain longer than
    // five rounds may still leave some waiting.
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
    // The handlers have run by the time this returns. The event does not go through the display,
    // so the real pointer and button state stay as they were.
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

void PumpDrawing()
{
    // Windows are laid out and drawn in GTK's own main loop, which the tests do not run.
    PumpEvents();
    // FALSE means do not block: the loop ends as soon as GTK has nothing ready.
    while (g_main_context_iteration(nullptr, FALSE)) {}
    PumpEvents();
}

wxImage CaptureOnScreen(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    GdkWindow* drawing = window->GTKGetDrawingWindow();
    // A window without a drawing window of its own is read through the one its widget sits in.
    if (!drawing)
        drawing = gtk_widget_get_window(window->GetHandle());
    if (!window->IsShownOnScreen() || !drawing || size.x <= 0 || size.y <= 0)
        return {};
    GdkPixbuf* pixels = gdk_pixbuf_get_from_window(drawing, 0, 0, size.x, size.y);
    if (!pixels)
        return {};
    const int channels = gdk_pixbuf_get_n_channels(pixels);
    const int stride = gdk_pixbuf_get_rowstride(pixels);
    const guchar* data = gdk_pixbuf_get_pixels(pixels);
    // The false skips clearing the image, as the loops below write every pixel.
    wxImage image(gdk_pixbuf_get_width(pixels), gdk_pixbuf_get_height(pixels), false);
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // Rows can be padded and pixels can carry alpha, so both steps come from the pixbuf:
            // five RGB pixels take 15 bytes, yet the stride may be 16.
            const guchar* p = data + y * stride + x * channels;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    g_object_unref(pixels);
    return image;
}

wxColour WaitForScreenPixel(wxWindow* window, int x, int y, const wxColour& colour)
{
    // Stays an invalid colour if no capture ever covers the point.
    wxColour seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEventWaitMs);
    do {
        PumpDrawing();
        const wxImage image = CaptureOnScreen(window);
        if (image.IsOk() && x < image.GetWidth() && y < image.GetHeight()) {
            seen = wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
            if (seen == colour)
                return seen;
        }
        wxMilliSleep(20);
    } while (std::chrono::steady_clock::now() < deadline);
    return seen;
}

ScopedDataFolder::ScopedDataFolder(const std::string& folder)
{
    const char* previous = std::getenv("VUVEDIZARAZIDE_DATA");
    // The flag keeps an unset variable apart from one set to an empty string. The value is copied
    // because setenv may invalidate the pointer from getenv.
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
