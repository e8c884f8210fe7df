#include "photos/explorer/SmbClientLibrary.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const SmbClientLibrary* Load()
{
    // Kept open for the rest of the run: contexts made from it may live until the end.
    void* library = dlopen("libsmbclient.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static SmbClientLibrary functions;
    const bool found = Find(library, "smbc_new_context", functions.newContext) &&
                       Find(library, "smbc_free_context", functions.freeContext) &&
                       Find(library, "smbc_init_context", functions.initContext) &&
                       Find(library, "smbc_setFunctionAuthDataWithContext", functions.setAuthFunction) &&
                       Find(library, "smbc_setTimeout", functions.setTimeout) &&
                       Find(library, "smbc_setOptionNoAutoAnonymousLogin", functions.setNoAutoAnonymousLogin) &&
                       Find(library, "smbc_getFunctionOpendir", functions.getOpendir) &&
                       Find(library, "smbc_getFunctionReaddir", functions.getReaddir) &&
                       Find(library, "smbc_getFunctionClosedir", functions.getClosedir) &&
                       Find(library, "smbc_getFunctionReaddirPlus2", functions.getReaddirPlus2) &&
                       Find(library, "smbc_getFunctionOpen", functions.getOpen) &&
                       Find(library, "smbc_getFunctionRead", functions.getRead) &&
                       Find(library, "smbc_getFunctionClose", functions.getClose);
    return found ? &functions : nullptr;
}

} // namespace

const SmbClientLibrary* SmbClientLibrary::Get()
{
    static const SmbClientLibrary* library = Load();
    return library;
}
