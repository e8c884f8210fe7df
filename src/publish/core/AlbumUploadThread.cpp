/*
 * Uploads an album's files over HTTP on a worker thread. Start copies the request and launches
 * Run, which connects, posts the files one by one under a single upload ID and then sends a
 * closing post that makes the album, or cancels it after a stop; a failed file ends the run
 * without one. The atomic m_stop links the threads: Stop, the destructor and a refusal by the
 * service set it, while the file loop, the send callback and the client's stop check read it. Run
 * leaves through its finish lambda, which publishes the outcome.
 */
#include "publish/core/AlbumUploadThread.h"

#include "app/core/Localisation.h"
#include "platform/core/JobReporter.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/Messages.h"
#include "platform/core/UIServices.h"
#include "publish/core/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

namespace {

long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Reads until the client returns 0. A 2500-byte reply arrives as 1023, 1023 and 454 bytes when
// each read fills its piece; appending by length keeps zero bytes too.
std::string ReadWholeReply(CHttpClient& client)
{
    std::string reply;
    char piece[1024];
    for (std::size_t got; (got = client.ReadResponse(piece, sizeof piece - 1)) > 0;)
        reply.append(piece, got);
    return reply;
}

// The whole wait for the courtesy cancel post, so that Cancel ends within a second.
constexpr long kCancelPostLimitMs = 500;

// rfind limited to position 0 can match only at the start, so this is a prefix test. It is
// case-sensitive: a scheme in capitals is turned down.
bool IsWebLink(const std::string& link)
{
    return link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0;
}

} // namespace

// The worker uses this object's members, so it must have ended before they go; destroying a
// joinable std::thread would also terminate the program.
CAlbumUploadThread::~CAlbumUploadThread()
{
    m_stop = 1;
    Join();
}

void CAlbumUploadThread::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool CAlbumUploadThread::Start(const AlbumUploadRequest& request, AlbumUploadView* view, MessageTarget* notify,
                               JobReporter* reporter)
{
    if (m_running)
        return false;
    // A finished worker still has to be joined: assigning to a joinable std::thread terminates the
    // program.
    Join();
    m_request = request;
    // Kept as plain pointers, so all three must outlive the run. The view is required; notify and
    // reporter may be null.
    m_view = view;
    m_notify = notify;
    m_reporter = reporter;
    m_refused = false;
    m_stop = 0;
    m_outcome = Outcome::kNone;
    // Set before the thread exists, so that a second Start is refused at once and not only when
    // Run gets going.
    m_running = true;
    m_thread = std::thread([this] { Run(); });
    return true;
}

std::string CAlbumUploadThread::MakeUploadId()
{
    static std::mt19937 generator{std::random_device{}()};
    char id[32];
    // The seconds since 1970 in hex, then a random 0 to 999 as three hex digits: 7 gives "007",
    // 999 gives "3e7".
    std::snprintf(id, sizeof id, "%lx%03x", static_cast<unsigned long>(std::time(nullptr)),
                  static_cast<unsigned>(generator() % 1000));
    return id;
}

void CAlbumUploadThread::Run()
{
    // Start has set this already; it matters when Run is called directly on the caller's thread.
    m_running = true;
    const AlbumUploadRequest& request = m_request;
    JobReporter& report = m_reporter ? *m_reporter : JobReporter::None();
    CHttpClient client;
    client.SetLimits(request.limits);
    client.SetStopCheck([this] { return m_stop != 0; });
    bool aborted = false;
    std::string log;
    // The order counts: the outcome is stored before m_running drops, so whoever sees the worker
    // idle reads the final result, and the message goes out last.
    auto finish = [&](Outcome outcome) {
        client.Close();
        m_outcome = outcome;
        m_running = false;
        if (m_notify)
            m_notify->PostMessage(WM_UPLOAD_FINISHED, 0, 0);
    };

    m_view->SetStatus("Connecting...");
    m_view->SetLogText(std::string());
    // A stop during the connection also makes OpenUrl fail; m_stop tells the two apart, and a
    // cancelled run reports no error.
    if (!client.OpenUrl(request.serviceUrl, request.user.c_str(), request.password.c_str(), request.agent)) {
        if (!m_stop)
            report.Error("Connecting to server failed: " + client.GetLastError());
        m_view->SetStatus(m_stop ? "Upload canceled." : "Upload failed.");
        finish(m_stop ? Outcome::kCanceled : Outcome::kConnectFailed);
        return;
    }
    m_view->SetStatus("Connected.");
    m_uploadId = MakeUploadId();
    // Progress counts the files' own bytes, as the total does: a chunk of a body, which also
    // carries the part headers, stands for its share of the file.
    long long sent = 0;
    const long long start = NowMs();
    long long lastShown = 0;

    const int count = int(request.files.size());
    for (int i = 0; i < count && !m_stop; ++i) {
        const std::string& path = request.files[std::size_t(i)];
        client.ClearFields();
        client.AddField("sid", m_uploadId);
        client.AddField("action", "upload");
        client.AddField("filename[]", path, true);
        m_view->SetStatus(ShortenUploadText(FormatLangString(105, i + 1, count, path.c_str())));

        std::vector<char> body;
        try {
            body = client.PrepareMultipart(request.objectPath);
        } catch (const HttpError&) {
            report.Error("Cannot prepare the upload of \"" + path + "\".");
            aborted = true;
            break;
        }
        long long fileBytes = 0;
        const long long fileLength = static_cast<long long>(body.size());
        const long long sentBefore = sent;
        const long long fileSize = SumUploadSizes({path}, nullptr);
        // Scales the body bytes sent to the file's own size. With a 1000-byte file in a 1250-byte
        // body, 625 bytes sent count as 500. The cap keeps the bar within the total, even if a
        // file has grown since that was summed.
        auto shownSent = [&] {
            const long long share = fileLength > 0 ? fileSize * fileBytes / fileLength : 0;
            return std::min(sentBefore + share, request.totalBytes);
        };
        CHttpClient::SendResult result = CHttpClient::SendResult::kConnectionLost;
        try {
            result = client.SendMultipart(body, [&](std::size_t chunk) {
                fileBytes += static_cast<long long>(chunk);
                sent = shownSent();
                const long long now = NowMs();
                // Limits the view to one update in 200 ms, since each call has to be carried to
                // the page's thread.
                if (now - lastShown >= 200) {
                    lastShown = now;
                    m_view->SetProgress(sent, fileBytes, fileLength,
                                        FormatUploadProgress(sent, request.totalBytes, now - start));
                }
                return !m_stop;
            });
        } catch (const HttpError&) {
            result = CHttpClient::SendResult::kConnectionLost;
        }
        // Leaves aborted false, so that the stop branch after the loop handles it and sends the
        // cancel post.
        if (result == CHttpClient::SendResult::kStopped)
            break;
        if (result == CHttpClient::SendResult::kConnectionLost) {
            // The rest would only wait for the same dead server, file after file.
            report.Error("The upload of \"" + path + "\" failed: " + client.GetLastError());
            aborted = true;
            break;
        }
        // The callback may have skipped the last chunks under the 200 ms limit, so the completed
        // file is shown once more, counted in full.
        fileBytes = fileLength;
        sent = shownSent();
        m_view->SetProgress(sent, fileBytes, fileLength,
                            FormatUploadProgress(sent, request.totalBytes, NowMs() - start));

        // The status comes first: an error page may hold anything, a service code included.
        if (client.GetStatus() < 200 || client.GetStatus() > 299) {
            report.Error("The server refused \"" + path + "\" with HTTP status " + std::to_string(client.GetStatus()) +
                         ".");
            aborted = true;
            break;
        }
        const UploadReply reply = ParseUploadReply(ReadWholeReply(client));
        log += FormatUploadLogLine(reply);
        m_view->SetLogText(log);
        // A refusal borrows the stop path: setting m_stop ends the loop and sends the cancel post,
        // and m_refused later turns the outcome into kAborted instead of kCanceled.
        if (reply.code == kUploadRefused) {
            report.Error(reply.first + "\n" + reply.second);
            m_refused = true;
            m_stop = 1;
        }
    }

    // Drops the last file's fields; the upload ID alone carries over, tying the closing post to
    // the files sent before.
    client.ClearFields();
    client.AddField("sid", m_uploadId);
    if (aborted) {
        m_view->SetStatus("Upload failed.");
        m_view->HideProgress();
        finish(Outcome::kAborted);
        return;
    }
    if (m_stop) {
        // Tell the service to drop what it has, briefly: the user is waiting for the stop.
        client.SetStopCheck({});
        HttpLimits limits = request.limits;
        // Limits can only shrink here: 30000 ms becomes 500, while 200 ms stays 200.
        limits.connectTimeoutMs = std::min(limits.connectTimeoutMs, kCancelPostLimitMs);
        limits.requestTimeoutMs = std::min(limits.requestTimeoutMs, kCancelPostLimitMs);
        client.SetLimits(limits);
        client.AddField("action", "canceled");
        (void)client.Request(request.objectPath, CHttpClient::kPostForm);
        m_view->SetStatus("Upload canceled.");
        m_view->HideProgress();
        finish(m_refused ? Outcome::kAborted : Outcome::kCanceled);
        return;
    }
    client.AddField("action", "finished");
    if (!request.title.empty())
        client.AddField("title", request.title);
    if (!request.description.empty())
        client.AddField("description", request.description);
    if (!request.tag.empty())
        client.AddField("tag", request.tag);
    client.AddField("privacy", request.privacy == 1 ? "private" : "public");
    const bool answered = client.Request(request.objectPath, CHttpClient::kPostForm);
    // Only an unanswered post counts as cancelled. Once the service has answered, a late stop is
    // ignored, because the album may already exist.
    if (!answered && m_stop) {
        m_view->SetStatus("Upload canceled.");
        m_view->HideProgress();
        finish(Outcome::kCanceled);
        return;
    }
    const long status = client.GetStatus();
    // The body is parsed only for a 2xx status, for the same reason as in the file loop.
    const UploadReply reply =
        answered && status >= 200 && status <= 299 ? ParseUploadReply(ReadWholeReply(client)) : UploadReply{};
    if (reply.code != kUploadAlbumMade) {
        // No album was made: say so instead of claiming success.
        if (!answered)
            report.Error("Making the album failed: " + client.GetLastError());
        else if (status < 200 || status > 299)
            report.Error("The server refused to make the album with HTTP status " + std::to_string(status) + ".");
        else
            report.Error("The album service did not make the album: " + reply.first + " " + reply.second);
        if (answered && reply.code != 0) {
            log += FormatUploadLogLine(reply);
            m_view->SetLogText(log);
        }
        m_view->SetStatus("Upload failed.");
        m_view->HideProgress();
        finish(Outcome::kAborted);
        return;
    }
    std::string pageLink, movieLink;
    SplitAlbumLinks(reply.first, pageLink, movieLink);
    const std::string entry = FormatUploadLogEntry(pageLink, movieLink);
    // The album exists by now, so a history that cannot be written is a warning and does not
    // change the outcome.
    if (!pageLink.empty() && !entry.empty() && !AppendUploadLog(request.logPath, entry))
        report.Warning("Cannot add the album to the upload history \"" + request.logPath + "\".");
    m_view->ShowAlbumLink(ShortenUploadText(pageLink), pageLink);
    // The link comes from the server's reply, so only http and https links are handed to the
    // desktop to open.
    if (request.openPageLink && IsWebLink(pageLink))
        GetUIServices().OpenUrl(pageLink);
    m_view->SetStatus("Upload successfully.Please click the link below to open.");
    finish(Outcome::kDone);
}
