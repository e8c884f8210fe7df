/*
 * Posts forms and files to a web server through libcurl. Connect, called directly or by OpenUrl,
 * checks the address and makes a trial connection; it also empties the field list, so fields are
 * added after it. Request then sends them as a plain form, or PrepareMultipart builds a body that
 * SendMultipart sends. NewRequest sets up a new handle for each post, Perform drives it, OnReply
 * collects the reply and ReadResponse hands it out. These methods share the open flag and the last
 * status, reply and error without a lock, so one client serves one thread at a time.
 */
#include "publish/core/HttpClient.h"

#include "platform/net/CurlLibrary.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

// libcurl's functions; only called once LoadedCurl has answered, before a request's first handle.
const CurlModuleApi& Curl()
{
    return *LoadedCurl();
}

struct CurlDeleter {
    void operator()(CURL* curl) const { Curl().easyCleanup(curl); }
};
using CurlPtr = std::unique_ptr<CURL, CurlDeleter>;

struct SlistDeleter {
    void operator()(curl_slist* list) const { Curl().slistFreeAll(list); }
};
using SlistPtr = std::unique_ptr<curl_slist, SlistDeleter>;

int DefaultPort(const std::string& scheme)
{
    if (scheme == "https")
        return 443;
    if (scheme == "ftp")
        return 21;
    return 80;
}

bool IsFormSafe(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '*';
}

void AppendFormEncoded(std::string& out, const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    // The bytes are taken as unsigned so that the shift gives 0 to 15 for UTF-8 bytes too. A space
    // becomes +, & becomes %26 and byte 0xE9 becomes %E9.
    for (unsigned char c : text) {
        if (IsFormSafe(c)) {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

struct SendState {
    const std::vector<char>* body = nullptr;
    std::size_t position = 0;
    const std::function<bool(std::size_t)>* onChunk = nullptr;
    bool stopped = false;
};

size_t ReadChunk(char* buffer, size_t size, size_t count, void* user)
{
    auto* state = static_cast<SendState*>(user);
    const std::size_t remaining = state->body->size() - state->position;
    // The smallest of what is left, libcurl's buffer and kChunkSize, so onChunk hears of
    // kChunkSize bytes at most in one call. Behind the last byte this is 0, which libcurl takes as
    // the end of the data.
    const std::size_t chunk = std::min({remaining, size * count, CHttpClient::kChunkSize});
    if (chunk == 0)
        return 0;
    std::memcpy(buffer, state->body->data() + state->position, chunk);
    state->position += chunk;
    // The chunk is reported once copied, before libcurl has sent it. A false answer ends the
    // transfer, and stopped lets SendMultipart tell this from a network failure.
    if (*state->onChunk && !(*state->onChunk)(chunk)) {
        state->stopped = true;
        return CURL_READFUNC_ABORT;
    }
    return chunk;
}

bool IsLoopback(const std::string& host)
{
    if (host == "localhost" || host == "::1" || host == "[::1]")
        return true;
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

} // namespace

bool MaySendCredentials(int scheme, const std::string& host)
{
    // Basic authentication sends the password in readable form, so a plain http connection may
    // carry it just to this machine itself.
    return scheme == CHttpClient::kHttps || IsLoopback(host);
}

// Splits off scheme, path, credentials and port in turn, and the rest is the host. A false result
// can leave the outputs partly filled, so callers should use them only after true.
bool ParseUrl(const std::string& url, std::string& scheme, std::string& user, std::string& password, std::string& host,
              int& port, std::string& path)
{
    scheme = "http";
    user.clear();
    password.clear();
    host.clear();
    path = "/";
    std::size_t start = 0;
    const std::size_t colon = url.find(':');
    // A colon counts as the end of a scheme only when a slash follows; otherwise it is left for
    // the port or the credentials, and the scheme stays http.
    if (colon != std::string::npos && colon + 1 < url.size() && url[colon + 1] == '/') {
        scheme = url.substr(0, colon);
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        start = colon + 1;
        while (start < url.size() && url[start] == '/')
            ++start;
    }
    const std::size_t slash = url.find('/', start);
    std::string authority = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (slash != std::string::npos)
        path = url.substr(slash);
    // The last @ divides, so a password may contain one; the first colon then ends the user name:
    // u:p@q@h gives user u, password p@q and host h.
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos) {
        const std::string credentials = authority.substr(0, at);
        const std::size_t split = credentials.find(':');
        user = credentials.substr(0, split);
        if (split != std::string::npos)
            password = credentials.substr(split + 1);
        authority = authority.substr(at + 1);
    }
    const std::size_t portColon = authority.find(':');
    port = DefaultPort(scheme);
    if (portColon != std::string::npos) {
        const std::string digits = authority.substr(portColon + 1);
        // Five digits at most keep std::stoi inside the range of an int; the range check then
        // refuses 0 and 65536 to 99999.
        if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
            return false;
        port = std::stoi(digits);
        if (port < 1 || port > 65535)
            return false;
        authority.resize(portColon);
    }
    host = authority;
    return !host.empty();
}

std::string EncodeFormBody(const std::vector<HttpFormField>& fields)
{
    std::string body;
    for (const HttpFormField& field : fields) {
        if (!body.empty())
            body += '&';
        AppendFormEncoded(body, field.name);
        body += '=';
        AppendFormEncoded(body, field.value);
    }
    return body;
}

CHttpClient::CHttpClient() = default;

CHttpClient::~CHttpClient() = default;

bool CHttpClient::OpenUrl(const std::string& url, const char* user, const char* password, const std::string& agent)
{
    std::string scheme, urlUser, urlPassword, host, path;
    int port = 0;
    if (!ParseUrl(url, scheme, urlUser, urlPassword, host, port, path))
        return false;
    const int kind = scheme == "https" ? kHttps : scheme == "ftp" ? kFtp : kHttp;
    if (kind == kFtp)
        return false; // posts need an HTTP server
    m_object = path;
    // Credentials given by the caller win over those in the address, each on its own; an empty
    // string counts as given, a null does not.
    return Connect(host, port, user ? user : urlUser, password ? password : urlPassword, kind, agent);
}

std::string CHttpClient::BaseUrl() const
{
    std::string host = m_host;
    // An IPv6 address needs brackets in a URL, or its colons would run into the port: ::1 becomes
    // [::1].
    if (host.find(':') != std::string::npos && host.front() != '[')
        host = "[" + host + "]";
    return std::string(m_scheme == kHttps ? "https" : "http") + "://" + host + ":" + std::to_string(m_port);
}

bool CHttpClient::Connect(const std::string& host, int port, const std::string& user, const std::string& password,
                          int scheme, const std::string& agent)
{
    // Closing first leaves m_open false on every early return below, so a failed attempt cannot go
    // on using the previous server.
    Close();
    m_host = host;
    m_port = port > 0 ? port : (scheme == kHttps ? 443 : scheme == kFtp ? 21 : 80);
    m_scheme = scheme;
    m_user = user;
    m_password = password;
    m_agent = agent;
    ClearFields();
    m_lastError.clear();
    if (scheme == kFtp || host.empty()) {
        m_lastError = "The address names no web server.";
        return false;
    }
    if ((!user.empty() || !password.empty()) && !MaySendCredentials(scheme, host)) {
        m_lastError = "The server " + host +
                      " is reached over plain http, which would show the password to anyone on the way. "
                      "Use an https address.";
        return false;
    }
    if (!LoadedCurl()) {
        m_lastError = kCurlMissingMessage;
        return false;
    }
    CurlPtr curl(Curl().easyInit());
    if (!curl) {
        m_lastError = "The network library could not start.";
        return false;
    }
    const std::string url = BaseUrl() + "/";
    Curl().easySetopt(curl.get(), CURLOPT_URL, url.c_str());
    // libcurl just connects, with the TLS handshake for https, and sends no request. The handle
    // ends with this function, so each later post makes its own connection.
    Curl().easySetopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    SetBounds(curl.get());
    char errorText[CURL_ERROR_SIZE] = {};
    Curl().easySetopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = CURLcode(Perform(curl.get()));
    m_open = code == CURLE_OK;
    if (!m_open)
        NoteFailure(code, errorText);
    return m_open;
}

void CHttpClient::Close()
{
    m_open = false;
    m_response.clear();
    m_responseRead = 0;
    m_status = 0;
}

int CHttpClient::AddField(const std::string& name, const std::string& value, bool isFile)
{
    m_fields.push_back(HttpFormField{name, value, isFile});
    return int(m_fields.size());
}

void CHttpClient::ClearFields()
{
    m_fields.clear();
}

// The caller owns the handle returned and has to clean it up; both exceptions are thrown before
// there is one to lose. The previous reply is dropped, so it must be read before the next post.
void* CHttpClient::NewRequest(const std::string& object, const std::string& referrer)
{
    if (!m_open)
        throw HttpError("handle not opened...");
    CURL* curl = Curl().easyInit();
    if (!curl)
        throw HttpError("request failed...");
    const std::string url = BaseUrl() + (object.empty() || object.front() != '/' ? "/" : "") + object;
    Curl().easySetopt(curl, CURLOPT_URL, url.c_str());
    Curl().easySetopt(curl, CURLOPT_POST, 1L);
    Curl().easySetopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    Curl().easySetopt(curl, CURLOPT_USERAGENT, m_agent.c_str());
    SetBounds(curl);
    if (!referrer.empty())
        Curl().easySetopt(curl, CURLOPT_REFERER, referrer.c_str());
    if (!m_user.empty() && MaySendCredentials(m_scheme, m_host)) {
        Curl().easySetopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        Curl().easySetopt(curl, CURLOPT_USERNAME, m_user.c_str());
        Curl().easySetopt(curl, CURLOPT_PASSWORD, m_password.c_str());
    }
    m_response.clear();
    m_responseRead = 0;
    m_status = 0;
    m_lastError.clear();
    Curl().easySetopt(curl, CURLOPT_WRITEFUNCTION, &CHttpClient::OnReply);
    Curl().easySetopt(curl, CURLOPT_WRITEDATA, this);
    return curl;
}

void CHttpClient::SetBounds(void* handle)
{
    CURL* curl = static_cast<CURL*>(handle);
    Curl().easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    Curl().easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_limits.connectTimeoutMs);
    Curl().easySetopt(curl, CURLOPT_TIMEOUT_MS, m_limits.requestTimeoutMs);
    // A server that stops moving bytes ends the request instead of holding the upload.
    Curl().easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // The time is counted in whole seconds and 0 would switch the check off, so 500 ms is raised
    // to 1 second; 2500 ms becomes 2.
    Curl().easySetopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, m_limits.stallTimeoutMs / 1000));
    m_stopped = false;
    m_replyTooLarge = false;
}

int CHttpClient::Perform(void* handle)
{
    // Driven here rather than by curl_easy_perform, so that a stop is seen within a tenth of a
    // second whatever the transfer is waiting for.
    CURL* curl = static_cast<CURL*>(handle);
    CURLM* multi = Curl().multiInit();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    Curl().multiAddHandle(multi, curl);
    CURLcode result = CURLE_OK;
    for (int running = 1; running;) {
        if (m_stop && m_stop()) {
            m_stopped = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (Curl().multiPerform(multi, &running) != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            break;
        }
        if (!running) {
            int left = 0;
            // multiPerform tells only that nothing runs any more; the transfer's own result comes
            // with the DONE message, and has to be read before the handle is removed.
            while (CURLMsg* message = Curl().multiInfoRead(multi, &left))
                if (message->msg == CURLMSG_DONE)
                    result = message->data.result;
            break;
        }
        Curl().multiPoll(multi, nullptr, 0, 100, nullptr);
    }
    // The caller's handle is detached first and lives on, since PostForm and SendMultipart still
    // ask it for the status.
    Curl().multiRemoveHandle(multi, curl);
    Curl().multiCleanup(multi);
    return result;
}

std::size_t CHttpClient::OnReply(char* data, std::size_t size, std::size_t count, void* client)
{
    auto* self = static_cast<CHttpClient*>(client);
    const std::size_t bytes = size * count;
    if (self->m_response.size() + bytes > self->m_limits.maxReplyBytes) {
        self->m_replyTooLarge = true;
        return 0; // ends the transfer with a write error
    }
    self->m_response.append(data, bytes);
    return bytes;
}

// Returns true only for a stop. The two flags are asked before the code, because the transfer they
// ended would otherwise be described by libcurl's general text.
bool CHttpClient::NoteFailure(int code, const char* errorText)
{
    if (m_stopped) {
        m_lastError = "Stopped.";
        return true;
    }
    if (m_replyTooLarge)
        m_lastError = "The server's reply was larger than " + std::to_string(m_limits.maxReplyBytes / 1024) +
                      " KB; it is not the album service.";
    else if (code == CURLE_OPERATION_TIMEDOUT)
        m_lastError = "The server did not answer in time.";
    else
        m_lastError = errorText && *errorText ? errorText : Curl().easyStrerror(CURLcode(code));
    return false;
}

bool CHttpClient::Request(const std::string& object, int kind, const std::string& referrer)
{
    if (kind != kPostForm)
        return false;
    try {
        if (!PostForm(object, referrer))
            return false;
    } catch (const HttpError&) {
        return false;
    }
    m_object = object;
    return true;
}

bool CHttpClient::PostForm(const std::string& object, const std::string& referrer)
{
    CurlPtr curl(static_cast<CURL*>(NewRequest(object, referrer)));
    const std::string body = EncodeFormBody(m_fields);
    SlistPtr headers(Curl().slistAppend(nullptr, "Accept: */*"));
    Curl().slistAppend(headers.get(), "Content-Type: application/x-www-form-urlencoded");
    Curl().easySetopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    // libcurl keeps pointers to the form text and the header list instead of copying them, so both
    // have to live until Perform returns.
    Curl().easySetopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    Curl().easySetopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    char errorText[CURL_ERROR_SIZE] = {};
    Curl().easySetopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = CURLcode(Perform(curl.get()));
    if (code != CURLE_OK) {
        m_response.clear();
        NoteFailure(code, errorText);
        throw HttpError("request failed...");
    }
    // Any HTTP status counts as success here, 404 and 500 too; m_status keeps it.
    Curl().easyGetinfo(curl.get(), CURLINFO_RESPONSE_CODE, &m_status);
    return true;
}

std::string QuoteMultipartName(const std::string& name)
{
    // A quote or line break would end the header's quoted name early. Other bytes, the percent
    // sign included, pass unchanged.
    std::string quoted;
    for (char c : name) {
        switch (c) {
        case '"': quoted += "%22"; break;
        case '\r': quoted += "%0D"; break;
        case '\n': quoted += "%0A"; break;
        default: quoted += c;
        }
    }
    return quoted;
}

std::string MultipartFileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Builds the whole body in memory, file contents included, and remembers the object that
// SendMultipart posts to, so this call has to come first.
std::vector<char> CHttpClient::PrepareMultipart(const std::string& object)
{
    if (!m_open)
        throw HttpError("handle not opened...");
    m_pendingObject = object;
    std::vector<char> body;
    auto append = [&body](const std::string& text) { body.insert(body.end(), text.begin(), text.end()); };
    for (const HttpFormField& field : m_fields) {
        if (!field.isFile) {
            append(std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"" +
                   QuoteMultipartName(field.name) + "\"\r\n\r\n" + field.value + "\r\n");
            continue;
        }
        append(std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"" +
               QuoteMultipartName(field.name) + "\"; filename=\"" + QuoteMultipartName(MultipartFileName(field.value)) +
               "\"\r\n\r\n");
        std::ifstream file(field.value, std::ios::binary);
        if (!file)
            continue;
        char buffer[1024];
        // The last read of a file is usually short and fails, yet gcount still has its bytes: 2500
        // bytes arrive as 1024, 1024 and 452, and the next read ends the loop with 0.
        while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
            body.insert(body.end(), buffer, buffer + file.gcount());
        append("\r\n");
    }
    append(std::string("--") + kBoundary + "--\r\n");
    return body;
}

CHttpClient::SendResult CHttpClient::SendMultipart(const std::vector<char>& body,
                                                   const std::function<bool(std::size_t)>& onChunk)
{
    CurlPtr curl(static_cast<CURL*>(NewRequest(m_pendingObject, std::string())));
    SlistPtr headers(Curl().slistAppend(nullptr, "Accept: */*"));
    Curl().slistAppend(headers.get(), (std::string("Content-Type: multipart/form-data; boundary=") + kBoundary).c_str());
    // A header without a value makes libcurl leave it out, so the body is sent without waiting for
    // a 100 Continue.
    Curl().slistAppend(headers.get(), "Expect:");
    Curl().easySetopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    SendState state;
    state.body = &body;
    state.onChunk = &onChunk;
    Curl().easySetopt(curl.get(), CURLOPT_READFUNCTION, &ReadChunk);
    Curl().easySetopt(curl.get(), CURLOPT_READDATA, &state);
    Curl().easySetopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    char errorText[CURL_ERROR_SIZE] = {};
    Curl().easySetopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);
    const CURLcode result = CURLcode(Perform(curl.get()));
    // Tested before the result, because a stop by the callback also reaches this point as an error
    // code.
    if (state.stopped)
        return SendResult::kStopped;
    if (result != CURLE_OK) {
        m_response.clear();
        if (NoteFailure(result, errorText))
            return SendResult::kStopped;
        // Failing to reach the server throws, while any other failure is returned as
        // kConnectionLost, so the caller can tell the two apart.
        if (result == CURLE_COULDNT_CONNECT || result == CURLE_COULDNT_RESOLVE_HOST)
            throw HttpError("request failed");
        return SendResult::kConnectionLost;
    }
    Curl().easyGetinfo(curl.get(), CURLINFO_RESPONSE_CODE, &m_status);
    m_object = m_pendingObject;
    return SendResult::kSent;
}

std::size_t CHttpClient::ReadResponse(char* buffer, std::size_t size)
{
    // Copies on from where the last call ended; with a buffer that has room, 0 means that the
    // reply is used up.
    const std::size_t count = std::min(size, m_response.size() - m_responseRead);
    std::memcpy(buffer, m_response.data() + m_responseRead, count);
    m_responseRead += count;
    return count;
}
