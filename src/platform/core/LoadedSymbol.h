#pragma once
#include <dlfcn.h>

// Looks up a function in a library opened with dlopen (null when the library did not open),
// for the libraries the program loads on first use rather than links.
template <typename Function>
bool FindSymbol(void* library, const char* name, Function& function)
{
    function = library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
    return function != nullptr;
}
