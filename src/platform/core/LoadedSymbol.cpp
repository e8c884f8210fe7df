/*
 * Opens a module with dlopen, on request after GLib has loaded it, and returns the dlopen handle
 * either way. A failure writes its reason through error, which must point to a string.
 */
#include "platform/core/LoadedSymbol.h"

#include <gmodule.h>

void* OpenProgramModule(const std::string& path, ModuleOpening opening, std::string* error)
{
    if (opening == ModuleOpening::ThroughGLib) {
        GModule* module = g_module_open(path.c_str(), G_MODULE_BIND_LOCAL);
        if (!module) {
            const gchar* reason = g_module_error();
            *error = reason ? reason : path + ": cannot be opened";
            return nullptr;
        }
        // The GLib handle is not kept, so the module is pinned in memory here.
        g_module_make_resident(module);
    }
    // Already loaded when opened through GLib: this only gives the system loader's handle.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        *error = reason ? reason : path + ": cannot be opened";
    }
    return module;
}
