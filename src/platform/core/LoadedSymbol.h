#pragma once
#include "platform/core/SpecialFolders.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

// For the libraries the program loads on first use rather than links.

// Looks up a function in a library opened with dlopen (null when the library did not open).
template <typename Function>
bool FindSymbol(void* library, const char* name, Function& function)
{
    function = library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
    return function != nullptr;
}

// How a module is opened. Plainly, with the system loader. Through GLib's module loader, which
// holds its own lock around the system loader's: the toolkit opens modules that way, and a
// library whose start-up code opens a module itself (libsoup's does) deadlocks against it when
// loaded plainly on another thread. Plain is the default since GLib's lock, held for the whole
// load, also stalls the toolkit whenever it makes a control from a template meanwhile.
enum class ModuleOpening { Plain, ThroughGLib };

// Opens a module built with the program (its symbols bound now and kept to itself) and never
// closes it; returns the system loader's handle, or null with the reason in error.
void* OpenProgramModule(const std::string& path, ModuleOpening opening, std::string* error);

// Opens a module built with the program at path and returns the table of functions its entry
// function gives, when the table's version is the one the program was built with; otherwise
// null with the reason in error. The module stays open for the rest of the run: what its
// libraries made (threads, global state, pictures) may live until the end.
template <typename Api>
const Api* OpenModuleApi(const std::string& path, const char* entryName, int version, std::string* error,
                         ModuleOpening opening = ModuleOpening::Plain)
{
    void* module = OpenProgramModule(path, opening, error);
    if (!module)
        return nullptr;
    const Api* (*entry)() = nullptr;
    const Api* table = FindSymbol(module, entryName, entry) ? entry() : nullptr;
    if (!table || table->version != version) {
        *error = path + " does not fit this program";
        return nullptr;
    }
    return table;
}

// Opens the module file beside the program with open (one of the functions above, bound to its
// table's entry and version); when it cannot, writes "<missing>: <reason>" to the error output
// once and gives null.
template <typename Open>
auto OpenModuleBesideProgram(Open open, const char* file, const char* missing)
{
    std::string error;
    const auto table = open(GetExecutableFolder() + file, &error);
    if (!table)
        std::fprintf(stderr, "%s: %s\n", missing, error.c_str());
    return table;
}
