// "View" after a publish shows the album playing: the test follows the success page's button
// into the window it opens and watches the screen, as a user would.
#include "WxTestEnvironment.h"
#include "app/core/AppData.h"
#include "publish/ui/DlgPublish.h"
#include "publish/ui/DlgPublishOK.h"
#include "publish/ui/DlgPublishRunAdvanced.h"
#include "publish/ui/DlgViewAlbum.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "theme/model/ThemeTemplateManager.h"
#include "ui/flash/ShockwaveFlash.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

const wxColour kPhotoColours[] = {{210, 40, 40}, {40, 180, 60}, {40, 70, 210}};

template <class T>
T* FindTopLevel()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<T*>(window))
            return found;
    return nullptr;
}

void Click(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// A picture of what the web view shows, taken by the view itself (asynchronously).
struct Snapshot {
    bool done = false;
    cairo_surface_t* surface = nullptr;
};

void OnSnapshot(GObject* source, GAsyncResult* result, gpointer data)
{
    auto* snapshot = static_cast<Snapshot*>(data);
    snapshot->surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
    snapshot->done = true;
}

// Pixels of the picture near each photo colour.
std::vector<int> PhotoPixels(cairo_surface_t* surface)
{
    std::vector<int> counts(std::size(kPhotoColours), 0);
    if (!surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return counts;
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Native-endian ARGB words: blue, green, red, alpha bytes on this machine.
            const unsigned char* p = data + y * stride + x * 4;
            for (size_t k = 0; k < counts.size(); ++k)
                if (std::abs(p[2] - kPhotoColours[k].Red()) <= 24 && std::abs(p[1] - kPhotoColours[k].Green()) <= 24 &&
                    std::abs(p[0] - kPhotoColours[k].Blue()) <= 24)
                    ++counts[k];
        }
    return counts;
}

// Calls step every 200 ms while it returns false; re-entry from the web view's own waits is
// refused, and the watch gives up at its bound.
class Watch : public wxTimer {
public:
    Watch(std::function<bool()> step, int seconds, std::function<void()> giveUp)
        : m_step(std::move(step)), m_giveUp(std::move(giveUp)), m_seconds(seconds)
    {
        m_start = std::chrono::steady_clock::now();
        Start(200);
    }
    void Notify() override
    {
        if (m_busy)
            return;
        m_busy = true;
        const bool done = m_step();
        m_busy = false;
        if (done) {
            Stop();
        } else if (std::chrono::steady_clock::now() - m_start > std::chrono::seconds(m_seconds)) {
            timedOut = true;
            Stop();
            m_giveUp();
        }
    }
    bool timedOut = false;

private:
    std::function<bool()> m_step;
    std::function<void()> m_giveUp;
    int m_seconds;
    bool m_busy = false;
    std::chrono::steady_clock::time_point m_start;
};

} // namespace

TEST(ViewAlbum, ViewShowsThePublishedAlbumPlaying)
{
    FakeUIServices ui;
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxPNGHandler);
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    const std::string photos = MakeScratchFolder("view_photos");
    for (size_t i = 0; i < std::size(kPhotoColours); ++i) {
        wxImage image(320, 240);
        image.SetRGB(wxRect(0, 0, 320, 240), kPhotoColours[i].Red(), kPhotoColours[i].Green(), kPhotoColours[i].Blue());
        const std::string path = photos + "p" + std::to_string(i) + ".jpg";
        image.SetOption(wxIMAGE_OPTION_QUALITY, 95);
        ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_JPEG));
        data->AddPhoto(data->CreatePhotoNode(path));
    }
    data->SetMusicList({});
    data->SetTitle("Trip #2 to Rome? \xC3\x85sa");
    data->SetDurations(1, 3);
    data->SetThemeMode(1);
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    manager->LoadClassList(CThemeTemplateManager::kClassListFile, false);
    ASSERT_EQ(manager->LoadCurrentTemplate(), 1);
    const std::string out = MakeScratchFolder("view_out");
    data->SetOutputFolder(out);
    data->SetOutputMode(0);

    TestFrame frame(900, 600);
    auto* publish = new CDlgPublish(frame.get());
    publish->LoadOutputNames();

    // The run dialog's success page: press "View", then close the run once the viewer is done.
    bool viewed = false, closed = false;
    std::string pageUrl;
    int firstPhoto = -1, laterPhoto = -1;
    std::unique_ptr<Snapshot> snapshot;
    bool loaded = false;
    Watch run(
        [&] {
            auto* dialog = FindTopLevel<CDlgPublishRunAdvanced>();
            if (!dialog || !dialog->IsModal() || !dialog->GetOkPage()->IsShown())
                return false;
            if (!viewed) {
                viewed = true;
                dialog->CallAfter([dialog] { Click(dialog->GetOkPage(), CDlgPublishOK::kView); });
                return false;
            }
            if (FindTopLevel<CDlgViewAlbum>())
                return false;
            closed = true;
            Click(dialog, wxID_OK);
            return true;
        },
        300,
        [] {
            if (auto* dialog = FindTopLevel<CDlgPublishRunAdvanced>(); dialog && dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
    // The viewer: the page's player loads the movie, a photo shows, then another one.
    Watch viewer(
        [&] {
            auto* view = FindTopLevel<CDlgViewAlbum>();
            if (!view || !view->IsModal())
                return false;
            CShockwaveFlash* player = view->GetPlayer();
            pageUrl = player->GetPageUrl();
            if (!loaded) {
                std::string state;
                loaded =
                    player->RunScript("(function(){const p = document.querySelector('ruffle-object, ruffle-embed');"
                                      "const a = p && (typeof p.ruffle === 'function' ? p.ruffle() : p);"
                                      "return a && a.metadata ? 1 : 0;})()",
                                      &state) &&
                    state == "1";
                return false;
            }
            // One picture at a time: ask for one, look at it once the view has made it.
            if (!snapshot) {
                snapshot = std::make_unique<Snapshot>();
                webkit_web_view_get_snapshot(static_cast<WebKitWebView*>(player->GetWebView()->GetNativeBackend()),
                                             WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
                                             OnSnapshot, snapshot.get());
                return false;
            }
            if (!snapshot->done)
                return false;
            const std::vector<int> counts = PhotoPixels(snapshot->surface);
            const int area = snapshot->surface ? cairo_image_surface_get_width(snapshot->surface) *
                                                     cairo_image_surface_get_height(snapshot->surface)
                                               : 0;
            if (snapshot->surface)
                cairo_surface_destroy(snapshot->surface);
            snapshot.reset();
            // A photo counts as shown once it covers a twentieth of the view.
            for (size_t k = 0; k < counts.size(); ++k) {
                if (area == 0 || counts[k] * 20 < area)
                    continue;
                if (firstPhoto < 0)
                    firstPhoto = int(k);
                else if (int(k) != firstPhoto)
                    laterPhoto = int(k);
            }
            if (laterPhoto < 0)
                return false;
            view->EndModal(wxID_OK);
            return true;
        },
        240,
        [] {
            if (auto* view = FindTopLevel<CDlgViewAlbum>(); view && view->IsModal())
                view->EndModal(wxID_CANCEL);
        });
    publish->OnPublishNow();

    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_TRUE(viewed);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(viewer.timedOut) << "loaded " << loaded << " first photo " << firstPhoto;
    EXPECT_TRUE(loaded);
    EXPECT_GE(firstPhoto, 0);
    EXPECT_GE(laterPhoto, 0);
    // The window shows the published page itself, named as it is on disk.
    EXPECT_NE(pageUrl.find("/page/trip%20%232%20to%20rome-%20%C3%85sa.html"), std::string::npos) << pageUrl;
}

// The window closes without a window manager's title bar: with Escape, wherever the keyboard
// focus is (the web view keeps the keys it is given), and with its own Close button.
TEST(ViewAlbum, ClosesWithEscapeAndWithItsOwnButton)
{
    FakeUIServices ui;
    const std::string folder = MakeScratchFolder("view_close");
    std::ofstream(folder + "album.html") << "<html><body style=\"background:#208020\"><p>album</p></body></html>";
    TestFrame frame(500, 400);
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Close button");
        CDlgViewAlbum view(frame.get(), folder + "album.html", "Album");
        ASSERT_NE(view.GetCloseButton(), nullptr);
        bool pressed = false, keysToWebView = false;
        Watch user(
            [&] {
                if (!view.IsModal())
                    return false;
                if (!escape) {
                    pressed = true;
                    Click(view.GetCloseButton(), wxID_CLOSE);
                    return true;
                }
                // The keys go where the web view has the focus, once it is on the screen.
                wxWindow* target = view.GetPlayer()->GetWebView();
                if (!target)
                    target = view.GetCloseButton();
                if (wxWindow::FindFocus() != target) {
                    target->SetFocus();
                    return false;
                }
                pressed = true;
                keysToWebView = target == view.GetPlayer()->GetWebView();
                wxUIActionSimulator keys;
                keys.MouseMove(view.GetScreenPosition() + wxPoint(40, 40));
                keys.Char(WXK_ESCAPE);
                return true;
            },
            120, [] {});
        Watch safety([] { return false; }, 150,
                     [&] {
                         if (view.IsModal())
                             view.EndModal(wxID_ABORT);
                     });
        EXPECT_EQ(view.ShowModal(), wxID_CLOSE);
        EXPECT_TRUE(pressed);
        if (escape && view.GetPlayer()->IsOk()) {
            EXPECT_TRUE(keysToWebView) << "Escape was not tried where the page has the focus";
        }
    }
}
