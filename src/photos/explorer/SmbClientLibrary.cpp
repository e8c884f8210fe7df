/*
 * Loads libsmbclient at run time and gathers the addresses of its functions in one table.
 * SmbClientLibrary::Get hands out that table, or null, and keeps the first answer for the rest of
 * the run.
 */
#include "photos/explorer/SmbClientLibrary.h"
#include "platform/core/LoadedSymbol.h"

#include <dlfcn.h>

namespace {

const SmbClientLibrary* Load()
{
    // Kept open for the rest of the run: contexts made from it may live until the end.
    void* library = dlopen("libsmbclient.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static SmbClientLibrary functions;
    // The chain stops at the first function not found. The table may then be partly filled, but
    // null is returned in its place, so callers do not need to test single pointers.
    const bool found = FindSymbol(library, "smbc_new_context", functions.newContext) &&
                       FindSymbol(library, "smbc_free_context", functions.freeContext) &&
                       FindSymbol(library, "smbc_init_context", functions.initContext) &&
                       FindSymbol(library, "smbc_setFunctionAuthDataWithContext", functions.setAuthFunction) &&
                       FindSymbol(library, "smbc_setTimeout", functions.setTimeout) &&
                       FindSymbol(library, "smbc_setOptionNoAutoAnonymousLogin", functions.setNoAutoAnonymousLogin) &&
                       FindSymbol(library, "smbc_getFunctionOpendir", functions.getOpendir) &&
                       FindSymbol(library, "smbc_getFunctionReaddir", functions.getReaddir) &&
                       FindSymbol(library, "smbc_getFunctionClosedir", functions.getClosedir) &&
                       FindSymbol(library, "smbc_getFunctionReaddirPlus2", functions.getReaddirPlus2) &&
                       FindSymbol(library, "smbc_getFunctionOpen", functions.getOpen) &&
                       FindSymbol(library, "smbc_getFunctionRead", functions.getRead) &&
                       FindSymbol(library, "smbc_getFunctionClose", functions.getClose);
    return found ? &functions : nullptr;
}

} // namespace

const SmbClientLibrary* SmbClientLibrary::Get()
{
    // The language runs this initialisation once even when threads arrive together. A failed load
    // is remembered too.
    static const SmbClientLibrary* library = Load();
    return library;
}
