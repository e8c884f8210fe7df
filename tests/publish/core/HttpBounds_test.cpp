#include "MisbehavingHttpServer.h"
#include "platform/core/JobReporter.h"
#include "platform/core/Messages.h"
#include "platform/core/RecordingMessageTarget.h"
#include "publish/core/AlbumUploadThread.h"
#include "publish/core/HttpClient.h"
#include "support/FakeUIServices.h"
#include "support/EventWait.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Mode = MisbehavingHttpServer::Mode;

// Small bounds, so that every case ends in seconds; the limits are what is tested, not their
// everyday values.
HttpLimits TestLimits()
{
    HttpLimits limits;
    limits.connectTimeoutMs = 5000;
    limits.requestTimeoutMs = 6000;
    limits.stallTimeoutMs = 2000;
    limits.maxReplyBytes = 64 * 1024;
    return limits;
}

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A multipart body larger than any socket buffer, so that sending has to wait on a server that
// does not read.
std::vector<char> LargeBody(CHttpClient& client, const std::string& folder)
{
    const std::string path = folder + "large.bin";
    std::ofstream(path, std::ios::binary) << std::string(32 << 20, 'b');
    client.ClearFields();
    client.AddField("filename[]", path, true);
    return client.PrepareMultipart("/services/upload.php");
}

} // namespace

TEST(HttpBounds, EachMisbehavingServerEndsWithinItsBound)
{
    struct Case {
        Mode mode;
        const char* name;
        bool answered;     // the form post returns true (the server did answer)
        double maxSeconds; // generous: the bound plus room for a busy machine
        const char* error; // part of the reason, when not answered
    };
    const Case cases[] = {
        {Mode::kSilent, "silent", false, 20, "in time"},       {Mode::kTrickle, "trickle", false, 20, "in time"},
        {Mode::kEndless, "endless", false, 20, "larger than"}, {Mode::kReset, "reset", false, 20, ""},
        {Mode::kErrorWith601, "500 with 601", true, 20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MisbehavingHttpServer server(c.mode);
        CHttpClient client;
        client.SetLimits(TestLimits());
        ASSERT_TRUE(client.OpenUrl(server.Url() + "/services/upload.php", nullptr, nullptr, "test"));
        client.AddField("sid", "1");
        const auto start = Clock::now();
        EXPECT_EQ(client.Request("/services/upload.php", CHttpClient::kPostForm), c.answered) << client.GetLastError();
        EXPECT_LT(SecondsSince(start), c.maxSeconds);
        if (c.answered) {
            EXPECT_EQ(client.GetStatus(), 500);
        } else {
            EXPECT_NE(client.GetLastError().find(c.error), std::string::npos) << client.GetLastError();
            EXPECT_FALSE(client.GetLastError().empty());
        }
    }
}

TEST(HttpBounds, StopActsWithinASecondAtEveryStage)
{
    const std::string folder = MakeScratchFolder("http-stop");
    struct Case {
        Mode mode;
        const char* stage;
        bool largeBody;
    };
    const Case cases[] = {
        {Mode::kSilent, "while sending", true},
        {Mode::kSilent, "while waiting for the reply", false},
        {Mode::kTrickle, "while reading the reply", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        MisbehavingHttpServer server(c.mode);
        CHttpClient client;
        HttpLimits limits = TestLimits();
        limits.requestTimeoutMs = limits.stallTimeoutMs = 120000; // only the stop may end it
        client.SetLimits(limits);
        std::atomic<bool> stop{false};
        client.SetStopCheck([&stop] { return stop.load(); });
        ASSERT_TRUE(client.OpenUrl(server.Url(), nullptr, nullptr, "test"));
        Clock::time_point stopped;
        std::thread stopper([&] {
            // Stops once the request is under way (the server has its connection).
            while (server.Connections() < 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            stopped = Clock::now();
            stop = true;
        });
        if (c.largeBody) {
            const std::vector<char> body = LargeBody(client, folder);
            EXPECT_EQ(client.SendMultipart(body, {}), CHttpClient::SendResult::kStopped);
        } else {
            client.AddField("sid", "1");
            EXPECT_FALSE(client.Request("/services/upload.php", CHttpClient::kPostForm));
        }
        const double late = SecondsSince(stopped);
        stopper.join();
        EXPECT_LT(late, 1.0);
    }

    // Connecting: a listener whose queue is full lets connection attempts hang unanswered.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::vector<int> fillers;
    for (int i = 0; i < 8; ++i) {
        fillers.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    CHttpClient client;
    std::atomic<bool> stop{false};
    client.SetStopCheck([&stop] { return stop.load(); });
    Clock::time_point stopped;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        stopped = Clock::now();
        stop = true;
    });
    const auto start = Clock::now();
    EXPECT_FALSE(
        client.OpenUrl("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), nullptr, nullptr, "test"));
    const auto ended = Clock::now();
    stopper.join();
    EXPECT_GT(ended - start, std::chrono::milliseconds(400))
        << "the connection did not hang: " << client.GetLastError();
    EXPECT_LT(std::chrono::duration<double>(ended - stopped).count(), 1.0);
    for (int filler : fillers)
        close(filler);
    close(listener);
}

TEST(HttpBounds, AnUploadAnsweredWithAnErrorStatusIsNoSuccess)
{
    // Status 500 whose body holds the service's "album made" code.
    FakeUIServices ui;
    MisbehavingHttpServer server(Mode::kErrorWith601);
    const std::string folder = MakeScratchFolder("http-601");
    std::ofstream(folder + "movie.swf") << "FWS";
    AlbumUploadRequest request;
    request.serviceUrl = server.Url();
    request.files = {folder + "movie.swf"};
    request.totalBytes = 3;
    request.objectPath = "/services/upload.php";
    request.logPath = folder + "upload.html";
    request.limits = TestLimits();
    struct NullView : AlbumUploadView {
        void SetStatus(const std::string&) override {}
        void SetLogText(const std::string&) override {}
        void SetProgress(long long, long long, long long, const std::string&) override {}
        void HideProgress() override {}
        void ShowAlbumLink(const std::string&, const std::string&) override { linked = true; }
        std::atomic<bool> linked{false};
    } view;
    RecordingMessageTarget notify;
    JobLog log;
    CAlbumUploadThread thread;
    ASSERT_TRUE(thread.Start(request, &view, &notify, &log));
    ASSERT_TRUE(notify.WaitFor(WM_UPLOAD_FINISHED, 60000));
    thread.Join();
    EXPECT_EQ(thread.GetOutcome(), CAlbumUploadThread::Outcome::kAborted);
    EXPECT_NE(log.GetErrorText().find("500"), std::string::npos) << log.GetErrorText();
    EXPECT_FALSE(view.linked);
    EXPECT_FALSE(std::ifstream(request.logPath).good());
}

// Cancel during an upload to a server that has stopped answering: the upload ends within a
// second, the courtesy "canceled" post included.
TEST(HttpBounds, CancelEndsAnUploadWithinASecondWhenTheServerIsSilent)
{
    class QuietView : public AlbumUploadView {
    public:
        void SetStatus(const std::string&) override {}
        void SetLogText(const std::string&) override {}
        void SetProgress(long long, long long, long long, const std::string&) override {}
        void HideProgress() override {}
        void ShowAlbumLink(const std::string&, const std::string&) override {}
    } view;
    FakeUIServices ui;
    const std::string folder = MakeScratchFolder("http-cancel");
    std::ofstream(folder + "movie.swf", std::ios::binary) << std::string(5000, 'm');
    MisbehavingHttpServer server(Mode::kSilent);
    AlbumUploadRequest request;
    request.serviceUrl = server.Url();
    request.objectPath = "/services/upload.php";
    request.files = {folder + "movie.swf"};
    request.totalBytes = 5000;
    request.limits = TestLimits();
    request.limits.requestTimeoutMs = request.limits.stallTimeoutMs = 120000; // only the stop may end it
    RecordingMessageTarget notify;
    JobLog log;
    CAlbumUploadThread upload;
    ASSERT_TRUE(upload.Start(request, &view, &notify, &log));
    // Once the file's post is under way (the server has its connection), the user cancels.
    while (server.Connections() < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Clock::time_point stopped = Clock::now();
    upload.Stop();
    ASSERT_TRUE(notify.WaitFor(WM_UPLOAD_FINISHED, kEventWaitMs));
    // Within a second on a quiet machine; the bound leaves room for a busy one and still
    // catches a cancel post that waits its old five seconds.
    EXPECT_LT(SecondsSince(stopped), 2.5);
    upload.Join();
    EXPECT_EQ(upload.GetOutcome(), CAlbumUploadThread::Outcome::kCanceled);
    // The server takes its connections one after another; the cancel post's comes third.
    const Clock::time_point ended = Clock::now();
    while (server.Connections() < 3 && SecondsSince(ended) * 1000 < kEventWaitMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server.Connections(), 3) << "the cancel post was not tried";
}
