#include "platform/core/LoadedSymbol.h"

#include <gmodule.h>

void* OpenProgramModule(const std::string& path, std::string* error)
{
    GModule* module = g_module_open(path.c_str(), G_MODULE_BIND_LOCAL);
    if (!module) {
        const gchar* reason = g_module_error();
        *error = reason ? reason : path + ": cannot be opened";
        return nullptr;
    }
    g_module_make_resident(module);
    return module;
}

void* ProgramModuleSymbol(void* module, const char* name)
{
    gpointer symbol = nullptr;
    if (!module || !g_module_symbol(static_cast<GModule*>(module), name, &symbol))
        return nullptr;
    return symbol;
}
