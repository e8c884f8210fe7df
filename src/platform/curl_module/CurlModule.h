#pragma once
#include <curl/curl.h>

// The libcurl functions the program calls, from a module loaded at run time. The module exports
// one C function, named by kCurlModuleEntry, that returns this table; both are built together, so
// the version only catches a stale module file. The functions are libcurl's own, with its rules.
struct CurlModuleApi {
    int version;
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_cleanup) multiCleanup;
};

inline constexpr int kCurlModuleApiVersion = 1;
inline constexpr const char* kCurlModuleEntry = "vi_curl_module_api";
// The module's file name; it lies beside the program.
inline constexpr const char* kCurlModuleFile = "libcurl_module.so";
