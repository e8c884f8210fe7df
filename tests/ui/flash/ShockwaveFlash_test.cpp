/*
 * Runs the Flash control with a real web view and a small clip, and watches it from outside
 * through page scripts. The clip reports the variable it was given as an fscommand, the page
 * collects these in viPreview, and FsCommands reads them back as JSON, so a value is followed all
 * the way into the movie and out again. Page work is asynchronous, so such checks poll through
 * WaitFor, which also keeps the event loops turning. Path resolution is checked directly, without
 * waiting for a page. The case for background loading has to run before any other creates a
 * control.
 */
#include "ui/flash/ShockwaveFlash.h"

#include "WxTestEnvironment.h"
#include "platform/core/SpecialFolders.h"
#include "support/EventWait.h"
#include "support/TestPaths.h"
#include "ui/flash_view/FlashView.h"

#include <gtest/gtest.h>

#include <wx/webview.h>

#include <dlfcn.h>
#include <glib.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

// The file name is appended directly, so the folder macro must end with a slash.
const std::string kClip = std::string(VI_FLASH_CLIPS) + "variables.swf";

// The web view works in the toolkit's main loop, which tests have to turn themselves.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = kEventWaitMs)
{
    // The steady clock keeps the deadline unaffected by changes to the system time. The condition
    // is tested before the deadline, so one that already holds succeeds whatever the timeout.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        // Handles everything pending in GLib's default context. FALSE makes the call return
        // instead of blocking when nothing is waiting, so the deadline is still looked at.
        while (g_main_context_iteration(nullptr, FALSE)) {}
        PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string FsCommands(CShockwaveFlash& flash)
{
    std::string commands;
    // The guard yields an empty list while the page has not yet created viPreview, so callers can
    // poll from the start without a script error.
    flash.RunScript("JSON.stringify(window.viPreview ? viPreview.fscommands : [])", &commands);
    return commands;
}

// What the page knows, for failure messages.
std::string Debug(CShockwaveFlash& flash)
{
    std::string text;
    bool ok = flash.RunScript(
        "String(location.href) + ' ruffle=' + typeof window.RufflePlayer + ' ' + JSON.stringify(window.viPreview) + ' "
        "rs=' + (window.viPlayer ? window.viPlayer.readyState : 'none')",
        &text);
    return " page state(" + std::to_string(ok) + "): " + text;
}

// First in the suite: the module is not loaded yet.
TEST(ShockwaveFlash, TheModuleReadiedInTheBackgroundServesTheFirstView)
{
    const std::string module = GetExecutableFolder() + kFlashViewModule;
    // RTLD_NOLOAD only asks whether the module is already in the process and never loads it. A
    // successful dlopen still adds a reference, which dlclose gives back, so polling does not
    // change the module's lifetime.
    const auto loaded = [&module] {
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    };
    // If the module were already in memory, the wait below would succeed at once and prove nothing
    // about the background worker.
    ASSERT_FALSE(loaded()) << "run this suite in its own order";
    CShockwaveFlash::PrepareInBackground();
    CShockwaveFlash::PrepareInBackground(); // once per run
    // Loaded by the worker, with the event loop running and no control asking.
    ASSERT_TRUE(WaitFor(loaded));

    TestFrame frame(400, 300);
    auto* flash = new CShockwaveFlash(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(320, 240));
    ASSERT_TRUE(flash->IsOk());
    ASSERT_TRUE(flash->SetMovie(kClip));
    ASSERT_TRUE(WaitFor([&] { return flash->GetReadyState() == CShockwaveFlash::READY_LOADED; }))
        << "state " << flash->GetReadyState() << Debug(*flash);
}

TEST(ShockwaveFlash, LoadsAMovieAndPassesItsVariables)
{
    TestFrame frame(400, 300);
    auto* flash = new CShockwaveFlash(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(320, 240));
    ASSERT_TRUE(flash->IsOk());
    EXPECT_EQ(flash->GetReadyState(), CShockwaveFlash::READY_NONE);

    // These settings are made before SetMovie, so they are in place when the page for the clip is
    // built.
    flash->SetWMode("transparent");
    flash->SetScaleMode(0);
    flash->SetMenu(false);
    ASSERT_TRUE(flash->SetMovie(kClip));
    EXPECT_EQ(flash->GetMovie(), kClip);
    ASSERT_TRUE(WaitFor([&] { return flash->GetReadyState() == CShockwaveFlash::READY_LOADED; }))
        << "state " << flash->GetReadyState() << " page " << flash->GetPageUrl() << Debug(*flash);
    // Being loaded does not mean that the clip's script has run, so its first command needs a wait
    // of its own. The quotes in the search text belong to the JSON: they match a command that ends
    // right after the equals sign, that is, an unset variable.
    ASSERT_TRUE(WaitFor([&] { return FsCommands(*flash).find("\"mask=\"") != std::string::npos; }))
        << FsCommands(*flash);

    // A variable reaches the movie as a start parameter: the movie starts again and sees it.
    flash->SetVariable("preview_mask_id", "37");
    flash->Play();
    EXPECT_EQ(flash->GetVariable("preview_mask_id"), "37");
    ASSERT_TRUE(WaitFor([&] { return FsCommands(*flash).find("mask=37") != std::string::npos; }))
        << FsCommands(*flash) << " page " << flash->GetPageUrl();
    EXPECT_EQ(flash->GetReadyState(), CShockwaveFlash::READY_LOADED);
    EXPECT_TRUE(WaitFor([&] { return flash->IsPlaying(); }));

    // Text with the characters of URLs, scripts and markup arrives as it was set.
    const std::string tricky = "a&b=c%20 \"\xC3\xA9\"<x>\\'";
    flash->SetVariable("preview_mask_id", tricky);
    // FsCommands returns JSON, where a quote is written \" and a backslash is doubled. The C++
    // literal escapes both once more, which is why one backslash of the value appears as four
    // here.
    ASSERT_TRUE(WaitFor([&] {
        return FsCommands(*flash).find("mask=a&b=c%20 \\\"\xC3\xA9\\\"<x>\\\\'") != std::string::npos;
    })) << FsCommands(*flash);

    // Stop and Play change the playing state at once, with no wait, and keep the movie.
    flash->Stop();
    EXPECT_FALSE(flash->IsPlaying());
    flash->Play();
    EXPECT_TRUE(flash->IsPlaying());

    // Unlike Stop, StopPlay lets go of the movie, so the path is empty and the ready state is back
    // at its starting value.
    flash->StopPlay();
    EXPECT_TRUE(flash->GetMovie().empty());
    EXPECT_EQ(flash->GetReadyState(), CShockwaveFlash::READY_NONE);
}

TEST(ShockwaveFlash, SeveralControlsEachShowTheirOwnMovie)
{
    TestFrame frame(400, 300);
    // A control made and destroyed before others must not take the player's files with it.
    delete new CShockwaveFlash(frame.get());
    auto* first = new CShockwaveFlash(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(160, 120));
    auto* second = new CShockwaveFlash(frame.get(), wxID_ANY, wxPoint(170, 0), wxSize(160, 120));
    ASSERT_TRUE(first->SetMovie(kClip));
    first->SetVariable("preview_mask_id", "1");
    ASSERT_TRUE(second->SetMovie(kClip));
    // Both controls play the same clip, so the variable is all that tells them apart. A shared
    // page or shared parameters would show the same mask in both.
    second->SetVariable("preview_mask_id", "2&x=\xC3\xA9 <y>");
    ASSERT_TRUE(WaitFor([&] {
        return FsCommands(*first).find("mask=1") != std::string::npos &&
               FsCommands(*second).find("mask=2&x=\xC3\xA9 <y>") != std::string::npos;
    })) << FsCommands(*first)
        << FsCommands(*second);
}

TEST(ShockwaveFlash, AControlOutOfSightPlaysOnceShown)
{
    TestFrame frame(400, 300);
    auto* page = new wxPanel(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(320, 240));
    // The panel is hidden before the control is created, so the control is never visible on screen
    // until Show below.
    page->Hide();
    auto* flash = new CShockwaveFlash(page, wxID_ANY, wxPoint(0, 0), wxSize(320, 240));
    ASSERT_TRUE(flash->IsOk());
    ASSERT_TRUE(flash->SetMovie(kClip));
    flash->SetVariable("preview_mask_id", "5");
    flash->Play();
    // Lets pending events run first. Without this the missing web view could merely mean that its
    // creation was still queued.
    PumpEvents();
    // A page not yet seen starts no browser engine.
    EXPECT_EQ(flash->GetWebView(), nullptr);
    EXPECT_EQ(flash->GetReadyState(), CShockwaveFlash::READY_NONE);

    // The movie, the variable and the play request were all given while hidden. Seeing mask=5
    // shows that they were kept and used once the view was created.
    page->Show();
    ASSERT_TRUE(WaitFor([&] { return FsCommands(*flash).find("mask=5") != std::string::npos; }))
        << FsCommands(*flash) << " page " << flash->GetPageUrl();
    EXPECT_TRUE(WaitFor([&] { return flash->IsPlaying(); }));
}

TEST(ShockwaveFlash, AMissingMovieLoadsNothing)
{
    TestFrame frame(200, 200);
    auto* flash = new CShockwaveFlash(frame.get());
    EXPECT_FALSE(flash->SetMovie("/nonexistent/folder/movie.swf"));
    EXPECT_TRUE(flash->GetMovie().empty());
    EXPECT_EQ(flash->GetReadyState(), CShockwaveFlash::READY_NONE);
}

TEST(ShockwaveFlash, RequestPathsStayInsideTheServedFolders)
{
    TestFrame frame(200, 200);
    auto* flash = new CShockwaveFlash(frame.get());
    // Paths resolve as soon as SetMovie returns, so this case does not wait for loading. The
    // clip's folder becomes the root for /movie/.
    ASSERT_TRUE(flash->SetMovie(kClip));
    const std::string data = GetDataFolder();
    const std::string movies = VI_FLASH_CLIPS;
    // An empty file means that the request is refused. Escapes are decoded before the check, so
    // %20 finds a name with a space and %2E%2E is treated like two dots. Subfolders are allowed
    // under /movie/ but not under /ruffle/. The last path begins with the movie folder's name but
    // lacks the slash after it, so a bare prefix comparison would wrongly accept it.
    const struct {
        std::string path;
        std::string file;
    } cases[] = {
        {"/preview.html", data + "web/preview.html"},
        {"/ruffle/ruffle.js", data + "web/ruffle/ruffle.js"},
        {"/movie/variables.swf", movies + "variables.swf"},
        {"/movie/photos/a%20b.jpg", movies + "photos/a b.jpg"},
        {"/movie/../secret.txt", ""},
        {"/movie/%2E%2E/secret.txt", ""},
        {"/movie/photos/..%2F..%2Fsecret", ""},
        {"/ruffle/../../etc/passwd", ""},
        {"/ruffle/sub/file.js", ""},
        {"/etc/passwd", ""},
        {"/movie/", ""},
        {"/movie/a%00b", ""},
        // A preview names its pictures by absolute path: only those inside the movie folder.
        {(movies + "slides/p_0001.jpg"), movies + "slides/p_0001.jpg"},
        {(movies + "../outside.jpg"), ""},
        {(movies.substr(0, movies.size() - 1) + "-other/p.jpg"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flash->ResolveRequestPath(c.path), c.file) << c.path;

    // Without a movie there is no folder to serve from, so a path that resolved a moment ago now
    // gives nothing.
    flash->StopPlay();
    EXPECT_EQ(flash->ResolveRequestPath("/movie/variables.swf"), "");
}

} // namespace

TEST(ShockwaveFlash, APageIsServedFromItsOwnFolderOnly)
{
    TestFrame frame(200, 200);
    auto* flash = new CShockwaveFlash(frame.get());
    const std::string movies = VI_FLASH_CLIPS;
    EXPECT_FALSE(flash->ShowPage(movies + "no such page.html"));
    ASSERT_TRUE(flash->ShowPage(kClip)); // any file stands for the page here
    EXPECT_EQ(flash->GetPage(), kClip);
    EXPECT_NE(flash->GetPageUrl().find("/page/variables.swf"), std::string::npos) << flash->GetPageUrl();
    // Under /page/ the escapes %23 and %C3%85 turn into a number sign and a two-byte letter. While
    // a page is shown there is no movie folder, so the /movie/ path is refused even though the
    // clip exists.
    const struct {
        std::string path;
        std::string file;
    } cases[] = {
        {"/page/ruffle/ruffle.js", movies + "ruffle/ruffle.js"},
        {"/page/trip%20%232%20%C3%85sa.swf", movies + "trip #2 \xC3\x85sa.swf"},
        {"/page/../secret.txt", ""},
        {"/page/%2E%2E/secret.txt", ""},
        {"/movie/variables.swf", ""},
        {"/page/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flash->ResolveRequestPath(c.path), c.file) << c.path;

    // A movie set later replaces the page.
    ASSERT_TRUE(flash->SetMovie(kClip));
    // The switch works both ways: the page is forgotten and its /page/ paths stop resolving at
    // once, while the new address may take some turns of the event loop to appear.
    EXPECT_TRUE(flash->GetPage().empty());
    EXPECT_EQ(flash->ResolveRequestPath("/page/variables.swf"), "");
    EXPECT_TRUE(WaitFor([&] {
        return flash->GetPageUrl().find("/preview.html?movie=variables.swf") != std::string::npos;
    })) << flash->GetPageUrl();
}

TEST(ShockwaveFlash, ABigFileArrivesWhole)
{
    // Served as a stream: every byte, in order, of a file far bigger than one read.
    const std::string folder = MakeScratchFolder("flash_big_file");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything requests it. The same holds for big.bin below.
    std::ofstream(folder + "page.html") << "<!DOCTYPE html><html><body>page</body></html>";
    // That is 9437201 bytes. The extra 17 keep the size off any round block length, so the last
    // read is a short one.
    std::string bytes(9 * 1024 * 1024 + 17, '\0');
    // A fixed seed gives the same bytes on every run. The unsigned arithmetic wraps at 32 bits by
    // definition, and the top byte is taken because the low bits of such a generator repeat
    // quickly.
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    std::ofstream(folder + "big.bin", std::ios::binary) << bytes;
    // Each byte is weighted by its position, from 1 to 251 and then from 1 again, so exchanged
    // blocks change the sum as well as lost ones. A block moved by 4096 bytes, for example, meets
    // weights shifted by 80. The cast to unsigned char matches the page's Uint8Array, whose values
    // run from 0 to 255.
    std::uint64_t sum = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        sum = (sum + static_cast<unsigned char>(bytes[i]) * (i % 251 + 1)) % 1000000007;
    const std::string expected = std::to_string(bytes.size()) + ":" + std::to_string(sum);

    TestFrame frame(200, 200);
    auto* flash = new CShockwaveFlash(frame.get());
    ASSERT_TRUE(flash->ShowPage(folder + "page.html"));
    // The script below needs a finished page: its relative name big.bin is resolved against the
    // address of page.html.
    ASSERT_TRUE(WaitFor([&] {
        std::string state;
        return flash->RunScript("document.readyState", &state) && state == "complete";
    }));
    // The fetch finishes long after the script has returned, so the result is left in window.got
    // for polling. A failed fetch writes its error there too, which ends the wait early and
    // appears in the final comparison. The loop must use the same weights and modulus as the C++
    // sum.
    const char* const fetchAndSum = "(function() { window.got = 'waiting';"
                                    " fetch('big.bin').then(r => r.arrayBuffer()).then(b => {"
                                    "  const v = new Uint8Array(b); let s = 0;"
                                    "  for (let i = 0; i < v.length; i++) s = (s + v[i] * (i % 251 + 1)) % 1000000007;"
                                    "  window.got = v.length + ':' + s; }, e => { window.got = 'failed ' + e; });"
                                    " return 'started'; })()";
    std::string started;
    // Repeats until the script is accepted. WaitFor stops at the first success, so a started fetch
    // is not started again.
    ASSERT_TRUE(WaitFor([&] { return flash->RunScript(fetchAndSum, &started); })) << started;
    std::string got;
    EXPECT_TRUE(WaitFor([&] { return flash->RunScript("window.got", &got) && got != "waiting"; })) << got;
    EXPECT_EQ(got, expected);
}
