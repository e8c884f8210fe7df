#include "ui/flash_view/FlashView.h"

#include <wx/webview.h>

#include <webkit2/webkit2.h>

#include <cctype>
#include <set>
#include <utility>

namespace {

constexpr const char* kScheme = kFlashViewScheme;

std::string (*g_resolve)(const std::string& uri, const std::string& path) = nullptr;
bool (*g_pending)(const std::string& file) = nullptr;

// How often a request for a file still being written looks again.
constexpr guint kPendingRetryMs = 100;

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string ContentType(const std::string& path)
{
    static const std::pair<const char*, const char*> kTypes[] = {
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".swf", "application/x-shockwave-flash"},
        {".xml", "text/xml; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".png", "image/png"},
        {".gif", "image/gif"},
        {".mp3", "audio/mpeg"},
    };
    std::string lower = path;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [extension, type] : kTypes)
        if (EndsWith(lower, extension))
            return type;
    return "application/octet-stream";
}

// The file opened as a stream and its size; WebKit reads the stream off the GUI thread, so a big
// movie, its pictures or the player's code never hold the windows up.
GInputStream* OpenFileStream(const std::string& path, goffset& size)
{
    GFile* file = g_file_new_for_path(path.c_str());
    GFileInputStream* stream = g_file_read(file, nullptr, nullptr);
    g_object_unref(file);
    if (!stream)
        return nullptr;
    GFileInfo* info = g_file_input_stream_query_info(
        stream, G_FILE_ATTRIBUTE_STANDARD_SIZE "," G_FILE_ATTRIBUTE_STANDARD_TYPE, nullptr, nullptr);
    const bool regular = info && g_file_info_get_file_type(info) == G_FILE_TYPE_REGULAR;
    size = regular ? g_file_info_get_size(info) : 0;
    if (info)
        g_object_unref(info);
    if (!regular) {
        g_object_unref(stream);
        return nullptr;
    }
    return G_INPUT_STREAM(stream);
}

void FinishNotFound(WebKitURISchemeRequest* request)
{
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

void FinishWithFile(WebKitURISchemeRequest* request, const std::string& file, GInputStream* stream, goffset size)
{
    const std::string type = ContentType(file);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
    webkit_uri_scheme_response_set_status(response, 200, "OK");
    webkit_uri_scheme_response_set_content_type(response, type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", type.c_str());
    soup_message_headers_append(headers, "Content-Length", std::to_string(size).c_str());
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
    soup_message_headers_append(headers, "Cache-Control", "no-store");
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
}

// A request for a file still being written, asked again on a timer of the GUI thread.
struct WaitingRequest {
    WebKitURISchemeRequest* request;
    std::string file;
};

gboolean RetryWaitingRequest(gpointer data)
{
    auto* waiting = static_cast<WaitingRequest*>(data);
    goffset size = 0;
    if (GInputStream* stream = OpenFileStream(waiting->file, size)) {
        FinishWithFile(waiting->request, waiting->file, stream, size);
    } else if (g_pending && g_pending(waiting->file)) {
        return G_SOURCE_CONTINUE;
    } else {
        FinishNotFound(waiting->request);
    }
    g_object_unref(waiting->request);
    delete waiting;
    return G_SOURCE_REMOVE;
}

void OnSchemeRequest(WebKitURISchemeRequest* request, gpointer)
{
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const char* path = webkit_uri_scheme_request_get_path(request);
    const std::string file = g_resolve && uri && path ? g_resolve(uri, path) : std::string();
    goffset size = 0;
    GInputStream* stream = file.empty() ? nullptr : OpenFileStream(file, size);
    if (stream) {
        FinishWithFile(request, file, stream, size);
        return;
    }
    // A picture not rendered yet is answered once it is there, never as missing for good.
    if (!file.empty() && g_pending && g_pending(file)) {
        g_object_ref(request);
        g_timeout_add(kPendingRetryMs, RetryWaitingRequest, new WaitingRequest{request, file});
        return;
    }
    FinishNotFound(request);
}

// Registering the scheme twice on a context aborts, and per-view handlers die with their view:
// the scheme goes on each web context once, for the whole run.
void RegisterSchemeOnce(WebKitWebView* view)
{
    static std::set<WebKitWebContext*> registered;
    WebKitWebContext* context = webkit_web_view_get_context(view);
    if (!context || registered.count(context))
        return;
    registered.insert(context);
    webkit_web_context_register_uri_scheme(context, kScheme, OnSchemeRequest, nullptr, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
    // The player needs a valid language tag, which a C locale does not give.
    const gchar* languages[] = {"en-US", nullptr};
    webkit_web_context_set_preferred_languages(context, languages);
}

void SetResolver(std::string (*resolve)(const std::string& uri, const std::string& path))
{
    g_resolve = resolve;
}

void SetPendingCheck(bool (*pending)(const std::string& file))
{
    g_pending = pending;
}

wxWindow* MakeView(wxWindow* parent, int width, int height)
{
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        return nullptr;
    wxWebView* view = wxWebView::New(parent, wxID_ANY, wxWebViewDefaultURLStr, wxPoint(0, 0), wxSize(width, height));
    if (!view)
        return nullptr;
    auto* native = static_cast<WebKitWebView*>(view->GetNativeBackend());
    if (!native) {
        view->Destroy();
        return nullptr;
    }
    RegisterSchemeOnce(native);
    // Black while a page loads, as the movie's frame around it.
    const GdkRGBA black = {0, 0, 0, 1};
    webkit_web_view_set_background_color(native, &black);
    // A movie with a soundtrack must start without a click, or the player stalls.
    webkit_settings_set_media_playback_requires_user_gesture(webkit_web_view_get_settings(native), FALSE);
    view->EnableContextMenu(false);
    view->EnableAccessToDevTools(false);
    return view;
}

void LoadUrl(wxWindow* view, const std::string& url)
{
    static_cast<wxWebView*>(view)->LoadURL(wxString::FromUTF8(url));
}

bool RunScript(wxWindow* view, const std::string& script, std::string* result)
{
    wxString output;
    if (!static_cast<wxWebView*>(view)->RunScript(wxString::FromUTF8(script), &output))
        return false;
    if (result)
        *result = output.utf8_string();
    return true;
}

bool IsBusy(wxWindow* view)
{
    return static_cast<wxWebView*>(view)->IsBusy();
}

const FlashViewApi kApi = {kFlashViewApiVersion, SetResolver, SetPendingCheck, MakeView, LoadUrl, RunScript, IsBusy};

} // namespace

extern "C" __attribute__((visibility("default"))) const FlashViewApi* vi_flash_view_api()
{
    return &kApi;
}
