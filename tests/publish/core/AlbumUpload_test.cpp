/*
 * Tests the album upload at two levels: the helpers that parse replies and format log and progress
 * text, and the upload thread itself, run against a local HTTP server. The fixture prepares two
 * small files and a request; a test may change them, then starts the thread with a recording view,
 * a message target and a log. It waits for WM_UPLOAD_FINISHED, joins the thread, and compares the
 * outcome with what the server and the recorders kept. The recorders are read without locking, so
 * the join has to come first.
 */
#include "LocalHttpServer.h"
#include "platform/core/JobReporter.h"
#include "platform/core/Messages.h"
#include "platform/core/RecordingMessageTarget.h"
#include "publish/core/AlbumUploadThread.h"
#include "publish/core/UploadReply.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "support/EventWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Keeps what the upload would show. The worker thread makes these calls, so each one adds its data
// under the mutex.
class RecordingView : public AlbumUploadView {
public:
    void SetStatus(const std::string& text) override { Add(&statuses, text); }
    void SetLogText(const std::string& text) override { Add(&logs, text); }
    void SetProgress(long long sent, long long, long long, const std::string& text) override
    {
        std::lock_guard lock(mutex);
        lastSent = sent;
        // The highest value catches a count that overshoots and then drops back, which lastSent
        // alone would miss.
        maxSent = std::max(maxSent, sent);
        // FormatUploadProgress gives an empty text while no time has passed; leaving those out
        // keeps back() on the last real progress line.
        if (!text.empty())
            progressTexts.push_back(text);
    }
    void HideProgress() override { Add(&events, "hide"); }
    void ShowAlbumLink(const std::string& text, const std::string& url) override
    {
        Add(&events, "link " + text + " " + url);
    }

    std::vector<std::string> statuses, logs, events, progressTexts;
    long long lastSent = 0, maxSent = 0;
    std::mutex mutex;

private:
    void Add(std::vector<std::string>* list, const std::string& text)
    {
        std::lock_guard lock(mutex);
        list->push_back(text);
    }
};

// The text fields of a form or multipart body, in order ("name=value").
std::string Field(const LocalHttpServer::Request& request, const std::string& name)
{
    // In a multipart body the value lies between the blank line after its name and the next line
    // break: name="sid", blank line, "abc", line break gives "abc".
    if (request.Header("Content-Type").rfind("multipart", 0) == 0) {
        const std::string key = "name=\"" + name + "\"\r\n\r\n";
        const std::size_t at = request.body.find(key);
        return at == std::string::npos
                   ? "<none>"
                   : request.body.substr(at + key.size(), request.body.find("\r\n", at + key.size()) - at - key.size());
    }
    // Form values are returned still encoded, so a space shows up as "+". The name has to start
    // the pair, so looking for "id" does not match "sid=...".
    std::istringstream pairs(request.body);
    for (std::string pair; std::getline(pairs, pair, '&');)
        if (pair.rfind(name + "=", 0) == 0)
            return pair.substr(name.size() + 1);
    return "<none>";
}

struct UploadFixture : ::testing::Test {
    void SetUp() override
    {
        folder = MakeScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Both streams are temporaries and close at the end of their statements, so the sizes
        // summed below are complete: 100 + 5000 = 5100 bytes.
        std::ofstream(folder + "thumb.jpg") << std::string(100, 't');
        std::ofstream(folder + "movie.swf") << std::string(5000, 'm');
        request.files = {folder + "thumb.jpg", folder + "movie.swf"};
        request.totalBytes = SumUploadSizes(request.files, nullptr);
        request.objectPath = "/services/upload.php";
        request.user = "anna";
        request.password = "secret";
        request.privacy = -1;
        request.logPath = folder + "upload.html";
    }
    // Runs one whole upload and leaves its result in outcome. A failed ASSERT leaves only this
    // function, not the calling test, which then goes on to its own checks.
    void RunAgainst(LocalHttpServer& server)
    {
        request.serviceUrl = server.Url();
        CAlbumUploadThread thread;
        ASSERT_TRUE(thread.Start(request, &view, &notify, &log));
        ASSERT_TRUE(notify.WaitFor(WM_UPLOAD_FINISHED, kEventWaitMs));
        // The message is only a signal; after Join the worker has ended and its outcome and the
        // recorders no longer change.
        thread.Join();
        outcome = thread.GetOutcome();
    }
    JobLog log;
    std::string folder;
    AlbumUploadRequest request;
    RecordingView view;
    RecordingMessageTarget notify;
    FakeUIServices ui;
    CAlbumUploadThread::Outcome outcome{};
};

} // namespace

TEST(UploadReply, ParsesAndFormatsLogLines)
{
    // The lines of a reply are code, file name and message; both CRLF and plain LF end a line, and
    // the message may be absent.
    const UploadReply stored = ParseUploadReply("200\r\nphoto.swf\r\n");
    EXPECT_EQ(stored.code, 200);
    EXPECT_EQ(FormatUploadLogLine(stored), "File photo.swf  ...  OK.\n");
    EXPECT_EQ(FormatUploadLogLine(ParseUploadReply("500\nx.swf\ndisk full")), "Failed: x.swf, [disk full]\n");
    // An empty reply gives code 0, which differs from the success codes 200 and 601 used below.
    EXPECT_EQ(ParseUploadReply("").code, 0);

    std::string page, movie;
    SplitAlbumLinks("http://a/p,http://a/m.swf", page, movie);
    EXPECT_EQ(page, "http://a/p");
    EXPECT_EQ(movie, "http://a/m.swf");
    // Without a comma there is no page link. page still holds the value of the call before, so
    // this also shows that it is cleared.
    SplitAlbumLinks("http://a/p", page, movie);
    EXPECT_EQ(page, "");
}

TEST(UploadReply, LogEntryFillsEscapedLinksAndAppends)
{
    const std::string entry = FormatUploadLogEntry("http://a/p?x=1&y=<b>", "http://a/m.swf");
    // The address is escaped in both places, in the attribute and in the visible text.
    EXPECT_NE(entry.find("<a href=\"http://a/p?x=1&amp;y=&lt;b&gt;\">http://a/p?x=1&amp;y=&lt;b&gt;</a>"),
              std::string::npos);
    EXPECT_NE(entry.find("<a href=\"http://a/m.swf\">http://a/m.swf</a>"), std::string::npos);
    // The placeholders must be gone from the finished entry.
    EXPECT_EQ(entry.find("HTML_LINK"), std::string::npos);
    EXPECT_EQ(entry.find("SWF_LINK"), std::string::npos);

    const std::string path = MakeScratchFolder("upload_log") + "upload.html";
    ASSERT_TRUE(AppendUploadLog(path, "one\n"));
    ASSERT_TRUE(AppendUploadLog(path, "two\n"));
    EXPECT_EQ(ReadFile(path), "one\ntwo\n");
}

TEST(UploadReply, SizesAndProgressText)
{
    const std::string folder = MakeScratchFolder("upload_sizes");
    std::ofstream(folder + "a") << std::string(10, 'a');
    std::vector<std::string> unreadable;
    // A missing file and a folder add nothing to the sum and are listed in the order given; the 10
    // bytes all come from "a".
    EXPECT_EQ(SumUploadSizes({folder + "a", folder + "none", folder}, &unreadable), 10);
    EXPECT_EQ(unreadable, (std::vector<std::string>{folder + "none", folder}));

    // With no time elapsed there is no speed to work out, so the line stays empty.
    EXPECT_EQ(FormatUploadProgress(10, 20, 0), "");
    // 3725000 ms are 1 h 2 min 5 s. A third of the bytes is sent, so the estimated total is three
    // times that, 11175 s or 3:06:15. The speed is about 27 bytes a second, which rounds to 0.0.
    EXPECT_EQ(FormatUploadProgress(1024 * 100, 1024 * 300, 3725000),
              "Bytes: 100 / 300 kb   Speed: 0.0 kb/s   Time: 01:02:05 / 03:06:15");
    // Amounts are divided by 1024 and the speed by 1000, so the same 2048000 bytes appear as 2000
    // kb and, in one second, as 2048.0 kb/s.
    EXPECT_EQ(FormatUploadProgress(2048000, 4096000, 1000),
              "Bytes: 2000 / 4000 kb   Speed: 2048.0 kb/s   Time: 00:00:01 / 00:00:02");
    // Up to 70 characters are kept. The dots come on top of those, so a shortened text is 73
    // characters long.
    EXPECT_EQ(ShortenUploadText(std::string(69, 'x')), std::string(69, 'x'));
    EXPECT_EQ(ShortenUploadText(std::string(71, 'x')), std::string(70, 'x') + "...");
}

TEST_F(UploadFixture, UploadsEachFileThenMakesTheAlbum)
{
    request.title = "Sommer am See";
    request.tag = "see";
    LocalHttpServer server([](const LocalHttpServer::Request& r) {
        // Only the final post gets the reply with the album links; each file gets a plain 200.
        if (r.body.find("action=finished") != std::string::npos)
            return std::string("601\nhttp://albums/p1,http://albums/m1.swf\n");
        return std::string("200\nstored.bin\n");
    });
    RunAgainst(server);
    EXPECT_EQ(outcome, CAlbumUploadThread::Outcome::kDone);

    const auto requests = server.Requests();
    // Two files and the final post.
    ASSERT_EQ(requests.size(), 3u);
    // The request sets no sid, so the upload makes one itself; it must be the same in all three
    // posts to tie them to one album.
    const std::string sid = Field(requests[0], "sid");
    EXPECT_FALSE(sid.empty());
    for (const auto& r : requests) {
        EXPECT_EQ(r.path, "/services/upload.php");
        EXPECT_EQ(r.Header("Authorization"), "Basic YW5uYTpzZWNyZXQ=");
        EXPECT_EQ(Field(r, "sid"), sid);
    }
    EXPECT_EQ(Field(requests[0], "action"), "upload");
    // The service learns the file's name, not where it lies on this computer.
    EXPECT_NE(requests[1].body.find("filename=\"movie.swf\"\r\n\r\n" + std::string(5000, 'm')), std::string::npos);
    EXPECT_EQ(requests[1].body.find(folder), std::string::npos);
    EXPECT_EQ(Field(requests[2], "action"), "finished");
    EXPECT_EQ(Field(requests[2], "title"), "Sommer+am+See");
    // The description was never set, so the field is left out altogether; the privacy of -1 from
    // SetUp goes out as "public".
    EXPECT_EQ(Field(requests[2], "description"), "<none>");
    EXPECT_EQ(Field(requests[2], "tag"), "see");
    EXPECT_EQ(Field(requests[2], "privacy"), "public");

    // Each log text holds all lines so far, so the last one has both files.
    EXPECT_EQ(view.logs.back(), "File stored.bin  ...  OK.\nFile stored.bin  ...  OK.\n");
    // The page link is shown, as text and as target; the movie link goes only to the log file
    // checked below.
    EXPECT_EQ(view.events.back(), "link http://albums/p1 http://albums/p1");
    EXPECT_EQ(view.statuses.back(), "Upload successfully.Please click the link below to open.");
    EXPECT_GE(view.lastSent, request.totalBytes); // the bars reached their end
    EXPECT_NE(ReadFile(request.logPath).find("<a href=\"http://albums/m1.swf\">"), std::string::npos);
}

TEST_F(UploadFixture, ProgressNeverShowsMoreSentThanTheTotal)
{
    // Just under 25 KB of files: the parts' headers would tip a count of the bodies over.
    std::ofstream(folder + "movie.swf") << std::string(24 * 1024 + 900 - 100, 'm');
    // SetUp's total no longer fits: the movie now has 25376 bytes, which with the thumbnail's 100
    // makes 25476.
    request.totalBytes = SumUploadSizes(request.files, nullptr);
    ASSERT_EQ(request.totalBytes, 24 * 1024 + 900);
    LocalHttpServer server([](const LocalHttpServer::Request& r) {
        // Some time passes, so that the progress line has a speed to show.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (r.body.find("action=finished") != std::string::npos)
            return std::string("601\nhttp://albums/p1,http://albums/m1.swf\n");
        return std::string("200\nstored.bin\n");
    });
    RunAgainst(server);
    ASSERT_EQ(outcome, CAlbumUploadThread::Outcome::kDone);
    // Equality proves both halves: the count reached the total and at no moment passed it.
    EXPECT_EQ(view.maxSent, request.totalBytes);
    EXPECT_EQ(view.lastSent, request.totalBytes);
    ASSERT_FALSE(view.progressTexts.empty());
    for (const std::string& text : view.progressTexts) {
        // Both numbers must be parsed for sscanf to return 2; a line of another form fails here
        // instead of being compared.
        long sentKb = -1, totalKb = -1;
        ASSERT_EQ(std::sscanf(text.c_str(), "Bytes: %ld / %ld kb", &sentKb, &totalKb), 2) << text;
        EXPECT_LE(sentKb, totalKb) << text;
    }
    // 25476 bytes are 24.9 kb and are cut to 24. A count that included 124 bytes of headers or
    // more would reach 25600 and show 25 of 24.
    EXPECT_EQ(view.progressTexts.back().rfind("Bytes: 24 / 24 kb", 0), 0u) << view.progressTexts.back();
}

TEST_F(UploadFixture, RefusedFileStopsAndCancelsTheAlbum)
{
    request.privacy = 1;
    // The first file is already refused, so the second is not sent; the other request is the post
    // that cancels the album.
    LocalHttpServer server([](const LocalHttpServer::Request&) { return std::string("704\nquota\nno space left\n"); });
    RunAgainst(server);
    EXPECT_EQ(outcome, CAlbumUploadThread::Outcome::kAborted);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(Field(requests[1], "action"), "canceled");
    // The error text holds the reply's second and third lines, without the code.
    EXPECT_EQ(log.GetErrorText(), "quota\nno space left");
    EXPECT_TRUE(ui.CallsOf("MessageBox").empty()) << "the worker showed a message box itself";
    EXPECT_EQ(view.logs.back(), "Failed: quota, [no space left]\n");
    EXPECT_EQ(view.statuses.back(), "Upload canceled.");
    // The log file is written only for a finished album.
    EXPECT_FALSE(std::ifstream(request.logPath).good());
}

TEST_F(UploadFixture, LostConnectionEndsTheUploadWithAMessage)
{
    LocalHttpServer server([](const LocalHttpServer::Request&) { return std::string("200\nok\n"); });
    // The connection breaks while the first file is on its way. Unlike a refused file, this does
    // not bring a cancel post either.
    server.DropDuringBody(0);
    RunAgainst(server);
    EXPECT_EQ(outcome, CAlbumUploadThread::Outcome::kAborted);
    EXPECT_EQ(server.Requests().size(), 1u); // no further file, no final post
    EXPECT_NE(log.GetErrorText().find("thumb.jpg"), std::string::npos) << log.GetErrorText();
    EXPECT_EQ(view.statuses.back(), "Upload failed.");
    // The progress display is taken away and no album link follows it.
    EXPECT_EQ(view.events.back(), "hide");
}

TEST_F(UploadFixture, FinalReplyWithoutAlbumIsNoSuccess)
{
    LocalHttpServer server([](const LocalHttpServer::Request& r) {
        // Both files are accepted and only the final post is turned down, so the outcome must
        // depend on that last reply and not on the files alone.
        return std::string(r.body.find("action=finished") != std::string::npos ? "500\nbusy\nlater\n" : "200\nok\n");
    });
    RunAgainst(server);
    EXPECT_EQ(outcome, CAlbumUploadThread::Outcome::kAborted);
    EXPECT_EQ(view.statuses.back(), "Upload failed.");
    EXPECT_NE(log.GetErrorText().find("busy"), std::string::npos) << log.GetErrorText();
    EXPECT_FALSE(std::ifstream(request.logPath).good());
}

TEST_F(UploadFixture, UnreachableServerIsReported)
{
    // The port comes from a server that lives only for the inner block, so afterwards nobody is
    // expected to listen on it and the connection fails.
    int port;
    {
        LocalHttpServer gone([](const LocalHttpServer::Request&) { return std::string(); });
        port = gone.Port();
    }
    request.serviceUrl = "http://127.0.0.1:" + std::to_string(port);
    CAlbumUploadThread thread;
    ASSERT_TRUE(thread.Start(request, &view, &notify, &log));
    ASSERT_TRUE(notify.WaitFor(WM_UPLOAD_FINISHED, kEventWaitMs));
    thread.Join();
    EXPECT_EQ(thread.GetOutcome(), CAlbumUploadThread::Outcome::kConnectFailed);
    // rfind at position 0 is a starts-with test: the message opens with this text and the reason
    // follows.
    EXPECT_EQ(log.GetErrorText().rfind("Connecting to server failed: ", 0), 0u) << log.GetErrorText();
    EXPECT_TRUE(ui.CallsOf("MessageBox").empty());
}

TEST_F(UploadFixture, ThePasswordGoesOnlyOverHttpsOrToThisMachine)
{
    // Refused before any connection is tried, so no network is needed.
    request.serviceUrl = "http://albums.example.invalid";
    CAlbumUploadThread thread;
    ASSERT_TRUE(thread.Start(request, &view, &notify, &log));
    ASSERT_TRUE(notify.WaitFor(WM_UPLOAD_FINISHED, 20000));
    thread.Join();
    EXPECT_EQ(thread.GetOutcome(), CAlbumUploadThread::Outcome::kConnectFailed);
    EXPECT_NE(log.GetErrorText().find("https"), std::string::npos) << log.GetErrorText();
    // Over https any host will do; plain http is limited to the local machine: the whole 127
    // range, ::1 and localhost.
    EXPECT_TRUE(MaySendCredentials(CHttpClient::kHttps, "albums.example"));
    EXPECT_TRUE(MaySendCredentials(CHttpClient::kHttp, "127.0.0.1"));
    EXPECT_TRUE(MaySendCredentials(CHttpClient::kHttp, "127.8.9.10"));
    EXPECT_TRUE(MaySendCredentials(CHttpClient::kHttp, "::1"));
    EXPECT_TRUE(MaySendCredentials(CHttpClient::kHttp, "localhost"));
    EXPECT_FALSE(MaySendCredentials(CHttpClient::kHttp, "albums.example"));
    EXPECT_FALSE(MaySendCredentials(CHttpClient::kHttp, "128.0.0.1"));
    EXPECT_FALSE(MaySendCredentials(CHttpClient::kHttp, "127.0.0.1.example"));
}
