#include "publish/core/AlbumUploadThread.h"

#include "app/core/Localisation.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/Messages.h"
#include "platform/core/UIServices.h"
#include "publish/core/HttpClient.h"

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

std::string ReadWholeReply(CHttpClient& client)
{
    std::string reply;
    char piece[1024];
    for (std::size_t got; (got = client.ReadResponse(piece, sizeof piece - 1)) > 0;)
        reply.append(piece, got);
    return reply;
}

bool IsWebLink(const std::string& link)
{
    return link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0;
}

} // namespace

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

bool CAlbumUploadThread::Start(const AlbumUploadRequest& request, AlbumUploadView* view, MessageTarget* notify)
{
    if (m_running)
        return false;
    Join();
    m_request = request;
    m_view = view;
    m_notify = notify;
    m_stop = 0;
    m_outcome = Outcome::kNone;
    m_running = true;
    m_thread = std::thread([this] { Run(); });
    return true;
}

std::string CAlbumUploadThread::MakeUploadId()
{
    static std::mt19937 generator{std::random_device{}()};
    char id[32];
    std::snprintf(id, sizeof id, "%lx%03x", static_cast<unsigned long>(std::time(nullptr)),
                  static_cast<unsigned>(generator() % 1000));
    return id;
}

void CAlbumUploadThread::Run()
{
    m_running = true;
    const AlbumUploadRequest& request = m_request;
    CHttpClient client;
    bool aborted = false;
    std::string log;

    m_view->SetStatus("Connecting...");
    m_view->SetLogText(std::string());
    if (!client.OpenUrl(request.serviceUrl, request.user.c_str(), request.password.c_str(), request.agent)) {
        GetUIServices().MessageBox("Connecting to server failed", "Upload", UIServices::OK | UIServices::ICONERROR);
        m_view->SetStatus("Upload failed.");
        m_outcome = Outcome::kConnectFailed;
        m_running = false;
        if (m_notify)
            m_notify->PostMessage(WM_UPLOAD_FINISHED, 0, 0);
        return;
    }
    m_view->SetStatus("Connected.");
    m_uploadId = MakeUploadId();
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
        char status[1024];
        std::snprintf(status, sizeof status, LoadLangFormat(105).c_str(), i + 1, count, path.c_str());
        m_view->SetStatus(ShortenUploadText(status));

        std::vector<char> body;
        try {
            body = client.PrepareMultipart(request.objectPath);
        } catch (const HttpError&) {
            aborted = true;
            break;
        }
        long long fileBytes = 0;
        const long long fileLength = static_cast<long long>(body.size());
        CHttpClient::SendResult result = CHttpClient::SendResult::kConnectionLost;
        try {
            result = client.SendMultipart(body, [&](std::size_t chunk) {
                fileBytes += static_cast<long long>(chunk);
                sent += static_cast<long long>(chunk);
                const long long now = NowMs();
                if (now - lastShown >= 200) {
                    lastShown = now;
                    m_view->SetProgress(std::min(sent, request.totalBytes), fileBytes, fileLength,
                                        FormatUploadProgress(sent, request.totalBytes, now - start));
                }
                return !m_stop;
            });
        } catch (const HttpError&) {
            m_stop = 1;
        }
        if (result == CHttpClient::SendResult::kConnectionLost) {
            aborted = true;
            continue;
        }
        if (result != CHttpClient::SendResult::kSent)
            break;
        m_view->SetProgress(std::min(sent, request.totalBytes), fileBytes, fileLength,
                            FormatUploadProgress(sent, request.totalBytes, NowMs() - start));

        const UploadReply reply = ParseUploadReply(ReadWholeReply(client));
        log += FormatUploadLogLine(reply);
        m_view->SetLogText(log);
        if (reply.code == kUploadRefused) {
            GetUIServices().MessageBox(reply.first + "\n" + reply.second, "Upload Failed",
                                       UIServices::OK | UIServices::ICONERROR);
            m_stop = 1;
        }
    }

    client.ClearFields();
    client.AddField("sid", m_uploadId);
    if (aborted) {
        m_view->SetStatus("Upload failed.");
        m_view->HideProgress();
        m_outcome = Outcome::kAborted;
    } else if (m_stop) {
        client.AddField("action", "canceled");
        client.Request(request.objectPath, CHttpClient::kPostForm);
        m_view->SetStatus("Upload canceled.");
        m_view->HideProgress();
        m_outcome = Outcome::kCanceled;
    } else {
        client.AddField("action", "finished");
        if (!request.title.empty())
            client.AddField("title", request.title);
        if (!request.description.empty())
            client.AddField("description", request.description);
        if (!request.tag.empty())
            client.AddField("tag", request.tag);
        client.AddField("privacy", request.privacy == 1 ? "private" : "public");
        if (!client.Request(request.objectPath, CHttpClient::kPostForm)) {
            m_view->SetStatus("Upload failed.");
            m_view->HideProgress();
            m_outcome = Outcome::kAborted;
        } else {
            const UploadReply reply = ParseUploadReply(ReadWholeReply(client));
            if (reply.code == kUploadAlbumMade) {
                std::string pageLink, movieLink;
                SplitAlbumLinks(reply.first, pageLink, movieLink);
                const std::string entry = FormatUploadLogEntry(pageLink, movieLink);
                if (!pageLink.empty() && !entry.empty())
                    AppendUploadLog(request.logPath, entry);
                m_view->ShowAlbumLink(ShortenUploadText(pageLink), pageLink);
                if (request.openPageLink && IsWebLink(pageLink))
                    GetUIServices().OpenUrl(pageLink);
                m_view->SetStatus("Upload successfully.Please click the link below to open.");
                m_outcome = Outcome::kDone;
            } else {
                // No album was made: say so instead of claiming success.
                log += FormatUploadLogLine(reply);
                m_view->SetLogText(log);
                m_view->SetStatus("Upload failed.");
                m_outcome = Outcome::kAborted;
            }
        }
    }
    client.Close();
    m_running = false;
    if (m_notify)
        m_notify->PostMessage(WM_UPLOAD_FINISHED, 0, 0);
}
