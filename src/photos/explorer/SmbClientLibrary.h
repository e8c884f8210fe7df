#pragma once
#include <libsmbclient.h>

// The functions of libsmbclient the network browser calls, found when the network is first
// browsed: the library pulls in some seventy further libraries, which a start that never
// browses the network should not load.
struct SmbClientLibrary {
    decltype(&smbc_new_context) newContext = nullptr;
    decltype(&smbc_free_context) freeContext = nullptr;
    decltype(&smbc_init_context) initContext = nullptr;
    decltype(&smbc_setFunctionAuthDataWithContext) setAuthFunction = nullptr;
    decltype(&smbc_setTimeout) setTimeout = nullptr;
    decltype(&smbc_setOptionNoAutoAnonymousLogin) setNoAutoAnonymousLogin = nullptr;
    decltype(&smbc_getFunctionOpendir) getOpendir = nullptr;
    decltype(&smbc_getFunctionReaddir) getReaddir = nullptr;
    decltype(&smbc_getFunctionClosedir) getClosedir = nullptr;
    decltype(&smbc_getFunctionReaddirPlus2) getReaddirPlus2 = nullptr;
    decltype(&smbc_getFunctionOpen) getOpen = nullptr;
    decltype(&smbc_getFunctionRead) getRead = nullptr;
    decltype(&smbc_getFunctionClose) getClose = nullptr;

    // The library, loaded on the first call (from any thread); null when it or one of its
    // functions is missing.
    static const SmbClientLibrary* Get();
};
