// A module whose start-up code opens a module, as libsoup's does. The test that loads it holds
// that code until another thread is waiting to open a library.
#include <gmodule.h>

extern "C" void ViModuleConstructorHook() __attribute__((weak));

extern "C" int vi_opening_module_entry()
{
    return 1;
}

__attribute__((constructor)) static void OpenAModuleWhileStarting()
{
    if (ViModuleConstructorHook)
        ViModuleConstructorHook();
    if (GModule* self = g_module_open(nullptr, G_MODULE_BIND_LOCAL))
        g_module_close(self);
}
