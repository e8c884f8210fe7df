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

// Opens a module built with the program (its symbols bound now and kept to itself) and never
// closes it; null with the reason in error. It goes through GLib's module loader, which holds
// its own lock around the system loader: the toolkit and libvips open their modules that way,
// and a library whose start-up code opens a module itself (libsoup's does) deadlocks against
// them when it is loaded on another thread without that lock.
void* OpenProgramModule(const std::string& path, std::string* error);
// A function or variable of a module that OpenProgramModule opened; null when it has none.
void* ProgramModuleSymbol(void* module, const char* name);

// Opens a module built with the program at path and returns the table of functions its entry
// function gives, when the table's version is the one the program was built with; otherwise
// null with the reason in error. The module stays open for the rest of the run: what its
// libraries made (threads, global state, pictures) may live until the end.
template <typename Api>
const Api* OpenModuleApi(const std::string& path, const char* entryName, int version, std::string* error)
{
    void* module = OpenProgramModule(path, error);
    if (!module)
        return nullptr;
    using Entry = const Api* (*)();
    const auto entry = reinterpret_cast<Entry>(ProgramModuleSymbol(module, entryName));
    const Api* table = entry ? entry() : nullptr;
    if (!table || table->version != version) {
        *error = path + " does not fit this program";
        return nullptr;
    }
    return table;
}
