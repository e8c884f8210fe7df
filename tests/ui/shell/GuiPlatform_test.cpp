/*
 * Tests the layer between the program and wxWidgets: messages and calls handed from workers to the
 * GUI thread, id mapping, picture loading, skin painting, style colours and the help command. In
 * the worker tests a std::thread posts, and the handler runs when the test pumps events on the
 * main thread. The picture tests write images and a language file under DataFolder() and select
 * that file with SetLanguageIni, which outlasts the test, so they end by selecting lang_eng.ini
 * again. Prefetched pictures are shared state as well: a prefetch fills it, the next load of that
 * id takes from it, and DropPrefetchedPictures empties it.
 */
#include "ShellTestEnvironment.h"

#include "platform/core/Event.h"
#include "platform/core/Messages.h"
#include "platform/wx/PumpingWait.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "platform/wx/WxUIServices.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "app/core/Localisation.h"
#include "ui/shell/LangWindow.h"
#include "ui/controls/PicturePrefetch.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/SkinPainter.h"
#include "ui/controls/ControlResources.h"
#include "platform/wx/PaintablePicture.h"
#include "ui/shell/ZortVisualManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/thread.h>

#include <atomic>
#include <memory>
#include <set>
#include <fstream>
#include <thread>

using namespace shelltest;

TEST(GuiPlatform, MessagesFromWorkersArriveInOrderAndStopAfterDetach)
{
    wxEvtHandler handler;
    std::vector<std::pair<unsigned, std::uintptr_t>> received;
    handler.Bind(wxEVT_VI_MESSAGE, [&](ViMessageEvent& event) {
        // The posts come from a worker, so this shows that delivery has moved to the main thread.
        EXPECT_TRUE(wxThread::IsMain());
        received.emplace_back(event.GetMessage(), event.GetWParam());
    });
    auto target = WxMessageTarget::Create(&handler);
    // The worker captures its own copy of the target pointer rather than a reference to the local.
    std::thread worker([target] {
        for (std::uintptr_t i = 0; i < 50; ++i)
            target->PostMessage(WM_PUBLISH_PROGRESS, i, 0);
    });
    // Joining first means all fifty messages are posted before the main thread dispatches one; the
    // handler then fills the vector while PumpUntil runs.
    worker.join();
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 50; }));
    // The index travelled as the WPARAM, so entry i must hold i; a lost or overtaken message would
    // shift the values.
    for (std::uintptr_t i = 0; i < 50; ++i)
        EXPECT_EQ(received[i].second, i);

    target->Detach();
    target->PostMessage(WM_PUBLISH_DONE, 0, 0);
    // Pumping gives a message that slipped past Detach the chance to arrive, so an unchanged count
    // of 50 means something.
    Pump();
    EXPECT_EQ(received.size(), 50u);
    EXPECT_FALSE(target->IsAttached());
}

TEST(GuiPlatform, AMessagesPayloadIsFreedWhetherItsWindowReadsItOrHasGone)
{
    // Each payload is a shared object whose weak twin tells whether anything still holds it.
    struct Token {
        std::string text;
    };
    auto post = [](MessageTarget& target, const std::string& text) {
        auto token = std::make_shared<Token>(Token{text});
        // The weak pointer is taken before the token moves away. After the join neither this
        // lambda nor the worker holds a strong reference, so the watch shows whether the queue or
        // the event still does.
        std::weak_ptr<Token> watch = token;
        // The lambda is mutable because it moves out of its own capture; a const capture would be
        // copied and leave a second owner behind.
        std::thread worker([&target, token = std::move(token)]() mutable {
            target.PostMessageWith(WM_PUBLISH_DONE, 1, 2, std::move(token));
        });
        worker.join();
        return watch;
    };

    // Delivered: the window reads it, and it goes with the event.
    std::vector<std::string> read;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "payloads");
    frame->Bind(wxEVT_VI_MESSAGE, [&](ViMessageEvent& event) {
        // The payload is stored as the shared pointer itself, so that exact type is asked for and
        // a pointer to it comes back. A failed ASSERT here leaves the handler, not the test.
        const auto* token = event.GetPayload<std::shared_ptr<Token>>();
        ASSERT_TRUE(token);
        read.push_back((*token)->text);
        EXPECT_EQ(event.GetPayload<std::string>(), nullptr); // another type reads as none
    });
    auto target = WxMessageTarget::Create(frame);
    std::weak_ptr<Token> delivered = post(*target, "delivered");
    ASSERT_TRUE(PumpUntil([&] { return !read.empty(); }));
    EXPECT_EQ(read, std::vector<std::string>{"delivered"});
    // The text is read while the event still exists, so the loop turns once more before the
    // payload is expected to be gone.
    Pump();
    EXPECT_TRUE(delivered.expired());

    // The window destroyed with the message still queued: never read, still freed.
    std::weak_ptr<Token> queued = post(*target, "queued");
    // The payload has to be alive at this point, or its expiry after the delete would prove
    // nothing.
    EXPECT_FALSE(queued.expired());
    target->Detach(); // as the window's destructor does
    // Deleted directly, as Destroy() puts off the deletion of a top-level window until the loop is
    // idle. The wxEvtHandler destructor discards the events still pending for it, and the payload
    // goes with them.
    delete frame;
    EXPECT_TRUE(queued.expired());

    // Posted after the window has gone: dropped at once.
    std::weak_ptr<Token> late = post(*target, "late");
    // No pumping comes before this check: with no handler to queue for, the payload must be
    // released within the post itself.
    EXPECT_TRUE(late.expired());
    Pump();
    EXPECT_EQ(read, std::vector<std::string>{"delivered"});

    // A handler that is no window, deleted before the loop runs.
    auto* handler = new wxEvtHandler;
    auto plain = WxMessageTarget::Create(handler);
    std::weak_ptr<Token> pending = post(*plain, "pending");
    plain->Detach();
    delete handler;
    // The loop has not run since the post, so the release has to come from the detach and delete
    // alone.
    EXPECT_TRUE(pending.expired());
}

TEST(GuiPlatform, WaitWhilePumpingKeepsTheWindowsAnswering)
{
    Event done;
    int handled = 0;
    wxEvtHandler handler;
    handler.Bind(wxEVT_VI_MESSAGE, [&](ViMessageEvent&) {
        ++handled;
        // A nested wait while the outer one dispatches must not dispatch again.
        EXPECT_FALSE(WaitWhilePumping([] { return false; }, 20, 5));
    });
    auto target = WxMessageTarget::Create(&handler);
    std::thread worker([&] {
        target->PostMessage(WM_PUBLISH_PROGRESS, 1, 0);
        target->PostMessage(WM_PUBLISH_PROGRESS, 2, 0);
        // The pause holds the event back after both posts, which gives the outer wait time to
        // dispatch the two messages before it is told to end.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        done.Set();
    });
    // The wait comes before the join because the messages need a main thread that is pumping while
    // the worker runs.
    EXPECT_TRUE(WaitWhilePumping(done, kEventWaitMs, 20));
    worker.join();
    EXPECT_EQ(handled, 2);
    EXPECT_FALSE(WaitWhilePumping(Event(), 60, 20)); // times out
    target->Detach();
}

TEST(GuiPlatform, WorkerCallsRunOnTheGuiThread)
{
    // Atomic, since one thread writes these flags while the other may read them.
    std::atomic<bool> ranOnMain{false};
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        RunOnGuiThread([&] { ranOnMain = wxThread::IsMain(); });
        finished = true;
    });
    // The pumping has to come before the join: the call runs on this thread, and a worker waiting
    // for it would otherwise never finish. As finished is set after RunOnGuiThread returns, the
    // call must have run by that return.
    EXPECT_TRUE(PumpUntil([&] { return finished.load(); }));
    worker.join();
    EXPECT_TRUE(ranOnMain);
}

TEST(GuiPlatform, ReservedAndLargeIdsMapBothWays)
{
    // The flag says whether ToWx must change the id: 1190 is kept as it is, while 4999 has to
    // move.
    struct Case {
        int id;
        bool moved;
    } cases[] = {{1, true},     {2, true},     {1190, false},  {4999, true},  {5101, true},
                 {5999, true},  {6000, false}, {24540, false}, {32771, true}, {48000, true},
                 {48120, true}, {57616, true}, {57670, true},  {60067, true}};
    // Holds the mapped ids, so that two program ids landing on the same wx id show up as a failed
    // insert.
    std::set<int> seen;
    for (const Case& c : cases) {
        const int mapped = wxids::ToWx(c.id);
        EXPECT_EQ(mapped != c.id, c.moved) << c.id;
        EXPECT_EQ(wxids::FromWx(mapped), c.id) << c.id;
        // Id 1 becomes wxID_OK, which lies inside the range 4999 to 5999 that wx keeps for itself,
        // so 1 and 2 are left out of the range check.
        if (c.id > 2) {
            EXPECT_TRUE(mapped < 4999 || mapped > 5999) << c.id;
            // The limit is 32767, so 32771 and the ids above it have to come down below it and
            // still map back.
            EXPECT_LT(mapped, 0x7FFF) << c.id;
        }
        EXPECT_TRUE(seen.insert(mapped).second) << c.id;
    }
    EXPECT_EQ(wxids::ToWx(1), wxID_OK);
    // Consecutive ids stay consecutive, so a range of commands maps to a range.
    EXPECT_EQ(wxids::ToWx(57631) - wxids::ToWx(57616), 15);
}

TEST(GuiPlatform, ShippedBitmapsHaveTheirSizes)
{
    // The main window's nine-part skin and the step bar's four states depend on these sizes.
    struct Case {
        int id, width, height;
    } cases[] = {{345, 1015, 694}, {325, 529, 47},  {327, 529, 47},  {322, 529, 47},
                 {326, 529, 47},   {347, 990, 304}, {166, 480, 300}, {128, 64, 64}};
    for (const Case& c : cases) {
        const wxBitmap bitmap = LoadResourceBitmap(c.id);
        // Stops at a bitmap that did not load, since asking an invalid bitmap for its size is an
        // error in wx.
        ASSERT_TRUE(bitmap.IsOk()) << c.id;
        EXPECT_EQ(bitmap.GetSize(), wxSize(c.width, c.height)) << c.id;
    }
}

TEST(GuiPlatform, LanguageFileMayReplaceABitmap)
{
    wxBitmap bitmap;
    // Taken before the language changes, so the 480 by 300 result is known to be the shipped
    // picture.
    ASSERT_TRUE(LoadLangBitmap(bitmap, 166));
    EXPECT_EQ(bitmap.GetSize(), wxSize(480, 300));

    // The test language names a file for bitmap 166, and one that does not exist for 345.
    const std::string replacement = DataFolder() + "UI/replacement.png";
    // A size of 12 by 8 differs from the shipped one, so the size alone tells which picture was
    // loaded.
    wxImage(12, 8).SaveFile(wxString::FromUTF8(replacement), wxBITMAP_TYPE_PNG);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // SetLanguageIni names the file.
    std::ofstream(DataFolder() + "qxw_lang/lang_bmp.ini")
        << "[General]\nLanguage=Bitmaps\n[BITMAP]\n166=UI/replacement.png\n345=UI/missing.png\n";
    SetLanguageIni("lang_bmp.ini");
    EXPECT_TRUE(LoadLangBitmap(bitmap, 166));
    EXPECT_EQ(bitmap.GetSize(), wxSize(12, 8));
    EXPECT_TRUE(LoadLangBitmap(bitmap, 345)); // falls back to the shipped bitmap
    EXPECT_EQ(bitmap.GetSize(), wxSize(1015, 694));
    EXPECT_FALSE(LoadLangBitmap(bitmap, 999)); // nothing anywhere
    SetLanguageIni("lang_eng.ini");
}

TEST(GuiPlatform, PrefetchedBitmapsAreTakenOnceEach)
{
    // Loaded before any prefetch of this test, to serve as the reference for the bytes compared
    // below.
    const wxImage decoded = LoadLangImage(166);
    ASSERT_TRUE(decoded.IsOk());
    // Id 999 has no picture. Asking for it must not disturb 166, and loading it afterwards must
    // still give an invalid image.
    PrefetchLangImages({166, 999});
    const wxImage prefetched = LoadLangImage(166);
    ASSERT_TRUE(prefetched.IsOk());
    EXPECT_EQ(prefetched.GetSize(), decoded.GetSize());
    // wxImage keeps three bytes per pixel, so this compares 480 * 300 * 3 = 432000 bytes.
    EXPECT_EQ(0, memcmp(prefetched.GetData(), decoded.GetData(), 3u * 480u * 300u));
    EXPECT_FALSE(LoadLangImage(999).IsOk());

    // Taken once: what comes next follows the language file as it is then.
    const std::string replacement = DataFolder() + "UI/replacement.png";
    wxImage(12, 8).SaveFile(wxString::FromUTF8(replacement), wxBITMAP_TYPE_PNG);
    std::ofstream(DataFolder() + "qxw_lang/lang_bmp.ini")
        << "[General]\nLanguage=Bitmaps\n[BITMAP]\n166=UI/replacement.png\n";
    PrefetchLangImages({166});
    // The picture was prefetched under the earlier language file. Were it still held after the
    // switch, the load below would give 480 by 300 instead of 12 by 8.
    DropPrefetchedPictures();
    SetLanguageIni("lang_bmp.ini");
    wxBitmap bitmap;
    EXPECT_TRUE(LoadLangBitmap(bitmap, 166));
    EXPECT_EQ(bitmap.GetSize(), wxSize(12, 8));
    SetLanguageIni("lang_eng.ini");
}

// A prefetched picture is the decoded one in every respect the program draws from: pixels,
// alpha and the mask colour of a picture whose transparency is all or nothing.
TEST(GuiPlatform, PrefetchedPicturesKeepAlphaAndMask)
{
    wxImage withAlpha(6, 4);
    // InitAlpha makes the image opaque; row 1 then gets 0, 40, 80, 120, 160 and 200. Such partial
    // values cannot be expressed by a mask colour.
    withAlpha.InitAlpha();
    for (int x = 0; x < 6; ++x)
        withAlpha.SetAlpha(x, 1, static_cast<unsigned char>(40 * x));
    withAlpha.SetRGB(2, 3, 10, 200, 30);
    wxImage withMask(5, 3);
    // A new wxImage is black, so this is the one pixel that matches the mask colour and counts as
    // transparent.
    withMask.SetRGB(1, 1, 255, 0, 255);
    withMask.SetMaskColour(255, 0, 255);
    withAlpha.SaveFile(wxString::FromUTF8(DataFolder() + "UI/alpha.png"), wxBITMAP_TYPE_PNG);
    withMask.SaveFile(wxString::FromUTF8(DataFolder() + "UI/mask.png"), wxBITMAP_TYPE_PNG);
    std::ofstream(DataFolder() + "qxw_lang/lang_bmp.ini")
        << "[General]\nLanguage=Bitmaps\n[BITMAP]\n166=UI/alpha.png\n345=UI/mask.png\n";
    SetLanguageIni("lang_bmp.ini");
    for (int id : {166, 345}) {
        // Decoded before the prefetch, so the two loads take different paths to the same file.
        const wxImage decoded = LoadLangImage(id);
        ASSERT_TRUE(decoded.IsOk()) << id;
        PrefetchLangImages({id});
        const wxImage prefetched = LoadLangImage(id);
        ASSERT_EQ(prefetched.GetSize(), decoded.GetSize()) << id;
        const size_t count = static_cast<size_t>(decoded.GetWidth()) * decoded.GetHeight();
        EXPECT_EQ(0, memcmp(prefetched.GetData(), decoded.GetData(), 3 * count)) << id;
        // Presence is asserted first, because GetAlpha() returns null for an image without alpha
        // and memcmp must not be given that.
        ASSERT_EQ(prefetched.HasAlpha(), decoded.HasAlpha()) << id;
        if (decoded.HasAlpha()) {
            EXPECT_EQ(0, memcmp(prefetched.GetAlpha(), decoded.GetAlpha(), count)) << id;
        }
        ASSERT_EQ(prefetched.HasMask(), decoded.HasMask()) << id;
        if (decoded.HasMask()) {
            EXPECT_EQ(wxColour(prefetched.GetMaskRed(), prefetched.GetMaskGreen(), prefetched.GetMaskBlue()),
                      wxColour(decoded.GetMaskRed(), decoded.GetMaskGreen(), decoded.GetMaskBlue()))
                << id;
        }
    }
    EXPECT_TRUE(LoadLangImage(166).HasAlpha());
    // Full transparency may come back in either form, so both are accepted here; the loop has
    // already checked that the two paths agree on which.
    EXPECT_TRUE(LoadLangImage(345).HasAlpha() || LoadLangImage(345).HasMask());
    SetLanguageIni("lang_eng.ini");
}

// The worker hands each picture over while the GUI thread may already be using it: nothing the
// two share may be counted by both (the ThreadSanitizer build sees such a count).
TEST(GuiPlatform, PrefetchedPicturesAreHandedOverWholeRoundAfterRound)
{
    const wxImage decoded = LoadLangImage(128);
    ASSERT_TRUE(decoded.IsOk());
    // Repeated so that the load meets the worker at different moments: before, during and after
    // its decoding.
    for (int round = 0; round < 100; ++round) {
        PrefetchLangImages({128, 166});
        PrefetchControlBitmaps({325});
        const wxImage first = LoadLangImage(128);
        // Copying a wxImage shares the pixels and raises a plain, non-atomic reference count. A
        // worker still holding a reference to the same data could change that count at the same
        // time.
        const wxImage copy = first;
        ASSERT_EQ(copy.GetSize(), decoded.GetSize()) << round;
        EXPECT_TRUE(LoadLangImage(166).IsOk()) << round;
        EXPECT_TRUE(LoadControlBitmap(325).IsOk()) << round;
    }
    DropPrefetchedPictures();
}

TEST(GuiPlatform, PrefetchedControlBitmapsMatchTheirFiles)
{
    // Converted to an image because a wxBitmap gives no portable access to its bytes.
    const wxImage decoded = LoadControlBitmap(325).ConvertToImage();
    ASSERT_TRUE(decoded.IsOk());
    PrefetchControlBitmaps({325, 999999});
    const wxImage prefetched = LoadControlBitmap(325).ConvertToImage();
    ASSERT_EQ(prefetched.GetSize(), decoded.GetSize());
    EXPECT_EQ(0, memcmp(prefetched.GetData(), decoded.GetData(), 3u * decoded.GetWidth() * decoded.GetHeight()));
    EXPECT_FALSE(LoadControlBitmap(999999).IsOk());
}

// The main window paints its skin from a picture made on a worker; it must come out exactly as
// the bitmap path paints it: colours, alpha, stretched bands and the device origin.
TEST(GuiPlatform, SkinPaintsTheSameFromAPictureAsFromABitmap)
{
    wxImage skin(40, 30);
    skin.InitAlpha();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // Red reaches 39 * 6 = 234 and green 29 * 8 = 232, so both fit a byte; x * y reaches
            // 1131 and is wrapped. Neighbouring pixels differ, which makes a shifted or badly
            // stretched band visible.
            skin.SetRGB(x, y, static_cast<unsigned char>(x * 6), static_cast<unsigned char>(y * 8),
                        static_cast<unsigned char>((x * y) % 256));
            // Ten opaque columns on the left, then alpha from 70 at (10, 0) to 244 at (39, 29), so
            // opaque and blended pixels are both compared.
            skin.SetAlpha(x, y, static_cast<unsigned char>(x < 10 ? 255 : 40 + (x + y) * 3));
        }
    const CPaintablePicture picture(skin);
    ASSERT_TRUE(picture.IsOk());
    ASSERT_EQ(picture.GetSize(), wxSize(40, 30));

    struct Case {
        wxSize area;
        wxPoint origin;
        bool middle;
    };
    // The first two areas are larger than the 40 by 30 skin and the third is smaller. The second
    // also shifts the origin and leaves the middle out.
    for (const Case& c : {Case{{90, 70}, {0, 0}, true}, Case{{90, 70}, {7, 5}, false}, Case{{30, 20}, {0, 0}, true}}) {
        const auto paint = [&](bool fromPicture) {
            wxBitmap target(100, 80, 24);
            wxMemoryDC dc(target);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            // The negated origin moves the drawing left and up, as in a scrolled or partly
            // repainted window.
            dc.SetDeviceOrigin(-c.origin.x, -c.origin.y);
            if (fromPicture)
                DrawSkinNineParts(dc, picture, c.area.x, c.area.y, 12, 9, c.middle);
            else
                DrawSkinNineParts(dc, wxBitmap(skin), c.area.x, c.area.y, 12, 9, c.middle);
            // The bitmap is released from the DC before it is read, since its contents are not
            // dependable while still selected.
            dc.SelectObject(wxNullBitmap);
            return target.ConvertToImage();
        };
        const wxImage expected = paint(false);
        const wxImage actual = paint(true);
        // Keeps the largest difference over all 24000 colour bytes, so one wrong pixel is enough
        // to fail.
        int worst = 0;
        for (int i = 0; i < 100 * 80 * 3; ++i)
            worst = std::max(worst, std::abs(int(expected.GetData()[i]) - int(actual.GetData()[i])));
        // Alpha is multiplied in once either way; rounding may differ by one step.
        EXPECT_LE(worst, 1) << "area " << c.area.x << "x" << c.area.y << " origin " << c.origin.x;
        // Two untouched white bitmaps would also match each other.
        EXPECT_NE(actual.GetRed(1, 1), 255); // the corner was painted at all
    }
    EXPECT_FALSE(CPaintablePicture(wxImage()).IsOk());
}

TEST(GuiPlatform, VisualStylePaletteFollowsItsFixedInputs)
{
    CZortVisualManager& style = CZortVisualManager::Get();
    style.OnUpdateSystemColors(24, false);
    EXPECT_EQ(style.GetButtonFace(), wxColour(168, 190, 216));
    // The expected shades fit fixed multiples of the face 168, 190, 216: 0.7 gives 118, 133, 151
    // here, 0.5 the dark shadow and 1.1 the light. The highlight fits 1.3, where blue would come
    // to 281 and is held at 255.
    EXPECT_EQ(style.GetButtonShadow(), wxColour(118, 133, 151));
    EXPECT_EQ(style.GetButtonHighlight(), wxColour(218, 247, 255)); // clamped
    EXPECT_EQ(style.GetButtonDarkShadow(), wxColour(84, 95, 108));
    EXPECT_EQ(style.GetButtonLight(), wxColour(185, 209, 238));
    EXPECT_EQ(style.GetBarFace(), wxColour(191, 190, 193));
    EXPECT_EQ(style.GetBarLightest(), wxColour(244, 244, 244)); // weight above 1 overshoots
    EXPECT_EQ(CZortVisualManager::GetTabEdgeColor(), wxColour(184, 207, 237));
    // A display of 8 bits takes the system's colours instead.
    style.OnUpdateSystemColors(8, false);
    EXPECT_NE(style.GetButtonFace(), wxColour(168, 190, 216));
    // The manager is a single shared object, so the 24-bit palette is put back for whatever runs
    // next.
    style.OnUpdateSystemColors(24, false);
}

TEST(GuiPlatform, HelpOpensTheShippedPagesWhateverTheTopic)
{
    // Passed to nothing: it has to exist before the commands run, so that they record their URL
    // with it.
    FakeUIServices ui;
    MainWindow()->RunCommand(shellid::kOnlineHelp);
    MainWindow()->RunCommand(shellid::kHelp);
    ASSERT_EQ(ui.CallsOf("OpenUrl").size(), 2u);
    const std::string url = ui.CallsOf("OpenUrl")[0].text;
    // rfind with position 0 can match at the start alone, which makes it a prefix test.
    EXPECT_EQ(url.rfind("file://", 0), 0u) << url;
    EXPECT_NE(url.find(DataFolder() + "help/index.html"), std::string::npos) << url;
    EXPECT_EQ(ui.CallsOf("OpenUrl")[1].text, ui.CallsOf("OpenUrl")[0].text);
    EXPECT_TRUE(std::ifstream(DataFolder() + "help/index.html").good());
}
