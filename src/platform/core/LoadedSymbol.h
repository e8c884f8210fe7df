#pragma once
#include <dlfcn.h>

#include <string>

// For the libraries the program loads on first use rather than links.

// Looks up a function in a library opened with dlopen (null when the library did not open).
template <typename Function>
bool FindSymbol(void* library, const char* name, Function& function)
{
    function = library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
    return function != nullptr;
}

// Opens a module built with the program at path and returns the table of functions its entry
// function gives, when the table's version is the one the program was built with; otherwise
// null with the reason in error. The module stays open for the rest of the run: what its
// libraries made (threads, global state, pictures) may live until the end.
template <typename Api>
const Api* OpenModuleApi(const std::string& path, const char* entryName, int version, std::string* error)
{
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        *error = reason ? reason : path + ": cannot be opened";
        return nullptr;
    }
    const Api* (*entry)() = nullptr;
    const Api* table = FindSymbol(module, entryName, entry) ? entry() : nullptr;
    if (!table || table->version != version) {
        *error = path + " does not fit this program";
        return nullptr;
    }
    return table;
}
