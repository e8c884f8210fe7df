#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A failure inside a request; the public operations that do not pass it on catch it themselves.
class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HttpFormField {
    std::string name;
    std::string value; // for a file part: the local file path
    bool isFile = false;
};

// Splits a URL into its parts. A URL without "scheme://" is taken as http. Without a port:
// 443 for https, 21 for ftp, else 80; without a path: "/". False for an empty host or a port
// that is no number in 1..65535.
bool ParseUrl(const std::string& url, std::string& scheme, std::string& user, std::string& password, std::string& host,
              int& port, std::string& path);

// Whether a password may travel to this server: only encrypted, or to this machine itself (the
// tests' servers). Basic credentials over plain http would be readable on the way.
bool MaySendCredentials(int scheme, const std::string& host);

// Bounds of every request, so that a server that never answers, trickles or never stops cannot
// hold the caller.
struct HttpLimits {
    long connectTimeoutMs = 30000;
    long requestTimeoutMs = 15 * 60 * 1000; // a whole request, a 10 MiB body on a slow line included
    long stallTimeoutMs = 60000;            // no byte moved for this long ends the request
    std::size_t maxReplyBytes = 64 * 1024;  // the service's replies are a few lines
};

// A field or file name as it stands between the quotes of a multipart part header: '"', CR and
// LF are percent-encoded, as forms send them (RFC 7578), everything else is kept (UTF-8 too).
std::string QuoteMultipartName(const std::string& name);
// The file name a multipart file part carries for a local path: its last component.
std::string MultipartFileName(const std::string& path);

// application/x-www-form-urlencoded: letters, digits and "-_.*" kept, blank as "+", every other
// byte as "%XX" (upper-case hex); fields joined by "&".
std::string EncodeFormBody(const std::vector<HttpFormField>& fields);

// A small HTTP client for one server at a time (over libcurl): form fields, URL-encoded form
// posts and multipart posts whose body is sent in chunks, so that the caller can show progress
// and stop between chunks. The reply of the last request is read in pieces. Not shared between
// threads.
class CHttpClient {
public:
    enum Scheme : int { kFtp = 0, kHttp = 1, kHttps = 2 };
    enum RequestKind : int { kPostForm = 1 };
    enum class SendResult { kSent, kStopped, kConnectionLost };
    static constexpr std::size_t kChunkSize = 1400;
    static constexpr const char* kBoundary = "--MULTI-PARTS-FORM-DATA-BOUNDARY";

    CHttpClient();
    virtual ~CHttpClient();
    CHttpClient(const CHttpClient&) = delete;
    CHttpClient& operator=(const CHttpClient&) = delete;

    // Parses the URL (its path becomes the object path; user and password come from the URL
    // when null) and connects. False when the URL is bad, the server cannot be reached or the
    // credentials may not go there (MaySendCredentials); GetLastError says why.
    bool OpenUrl(const std::string& url, const char* user, const char* password, const std::string& agent);
    // Stores the server and credentials and checks that a connection can be made; clears the
    // fields. False when no connection could be made.
    virtual bool Connect(const std::string& host, int port, const std::string& user, const std::string& password,
                         int scheme, const std::string& agent);
    void Close();
    bool IsOpen() const { return m_open; }

    void SetLimits(const HttpLimits& limits) { m_limits = limits; }
    // Asked about every 100 ms while a request runs (connecting, sending, waiting, reading); true
    // ends the request at once.
    void SetStopCheck(std::function<bool()> stop) { m_stop = std::move(stop); }
    // Why the last operation failed, in words for the user.
    const std::string& GetLastError() const { return m_lastError; }

    int AddField(const std::string& name, const std::string& value, bool isFile = false);
    void ClearFields();
    const std::vector<HttpFormField>& GetFields() const { return m_fields; }

    // Kind 1 posts the fields as a URL-encoded form. True when the server answered (whatever
    // its status: see GetStatus) with a reply within the bound; the object is remembered then.
    bool Request(const std::string& object, int kind, const std::string& referrer = std::string());

    // The multipart body of the fields for a post to object (boundary kBoundary); a file part
    // names the file by its own name, not its local path. A file that cannot be read contributes
    // its part header only. Throws HttpError when no connection is
    // open.
    std::vector<char> PrepareMultipart(const std::string& object);
    // Posts the prepared body in chunks of at most kChunkSize bytes; after each chunk
    // onChunk(bytes) is told, and a false answer stops the send. Throws HttpError when the
    // request cannot be made at all.
    SendResult SendMultipart(const std::vector<char>& body, const std::function<bool(std::size_t)>& onChunk);

    // Copies up to size bytes of the last reply; 0 at its end or when there is none.
    std::size_t ReadResponse(char* buffer, std::size_t size);
    // HTTP status of the last reply, 0 when there was none.
    long GetStatus() const { return m_status; }
    std::string GetObjectPath() const { return m_object; }
    std::string GetHost() const { return m_host; }
    int GetPort() const { return m_port; }
    int GetScheme() const { return m_scheme; }

protected:
    virtual bool PostForm(const std::string& object, const std::string& referrer);

private:
    std::string BaseUrl() const;
    void* NewRequest(const std::string& object, const std::string& referrer);
    void SetBounds(void* curl);
    // Records why a transfer ended with code; true when it was stopped by the stop check.
    bool NoteFailure(int code, const char* errorText);
    // Runs the transfer to its end or until the stop check says stop; the CURLcode.
    int Perform(void* curl);
    static std::size_t OnReply(char* data, std::size_t size, std::size_t count, void* client);
    std::string m_host;
    std::string m_user;
    std::string m_password;
    std::string m_agent;
    std::string m_object = "/";
    std::string m_pendingObject;
    int m_port = 80;
    int m_scheme = kHttp;
    bool m_open = false;
    std::vector<HttpFormField> m_fields;
    HttpLimits m_limits;
    std::function<bool()> m_stop;
    bool m_stopped = false;
    bool m_replyTooLarge = false;
    std::string m_lastError;
    std::string m_response;
    std::size_t m_responseRead = 0;
    long m_status = 0;
};
