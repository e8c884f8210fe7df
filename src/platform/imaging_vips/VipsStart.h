#pragma once

// Starts libvips for this process (called once, by the module's user).
bool StartVips(bool (*vectorCodeSafe)(const char* orcVersion));
