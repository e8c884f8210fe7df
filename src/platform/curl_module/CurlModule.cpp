/*
 * Fills a constant table with the addresses of libcurl functions and exports one C function that
 * returns it.
 */
#include "platform/curl_module/CurlModule.h"

namespace {

// The entries are positional and must follow the field order of CurlModuleApi.
const CurlModuleApi kApi = {
    kCurlModuleApiVersion, curl_global_init,       curl_easy_init,           curl_easy_setopt,   curl_easy_perform,
    curl_easy_getinfo,     curl_easy_cleanup,      curl_easy_strerror,       curl_slist_append,  curl_slist_free_all,
    curl_multi_init,       curl_multi_add_handle,  curl_multi_remove_handle, curl_multi_perform, curl_multi_poll,
    curl_multi_info_read,  curl_multi_cleanup,
};

} // namespace

// The name must equal kCurlModuleEntry; extern "C" keeps it unmangled.
extern "C" __attribute__((visibility("default"))) const CurlModuleApi* vi_curl_module_api()
{
    return &kApi;
}
