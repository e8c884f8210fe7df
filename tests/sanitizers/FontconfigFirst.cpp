// Built into every program of the ThreadSanitizer build only (VI_SANITIZE=thread).
//
// At the first window pango starts a thread that sets fontconfig up, while the GUI thread goes
// on and reads fontconfig's tables under fontconfig's own atomics, which the sanitizer cannot
// see. Setting fontconfig up here, on the main thread before the toolkit starts, leaves that
// thread only tables made before it began: nothing is hidden, and no race is made up.

#include <fontconfig/fontconfig.h>

namespace {
const bool g_fontconfigReady = FcInit() == FcTrue;
} // namespace
