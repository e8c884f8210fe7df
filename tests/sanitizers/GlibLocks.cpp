// Built into every program of the ThreadSanitizer build only (VI_SANITIZE=thread).
//
// GLib locks with futexes of its own, which the sanitizer cannot see. The toolkit's libraries
// (pango sets up and matches fonts on threads it starts through GLib) hand their results over
// under GLib's mutexes and conditions, so without this every such hand-over looks raced. These
// definitions take the place of GLib's for the libraries that call them, call GLib's own, and
// tell the sanitizer what each lock orders. GLib's calls inside itself stay unseen; the
// suppression file covers those.

#include <glib.h>

#include <dlfcn.h>
#include <sanitizer/tsan_interface.h>

namespace {

template <class Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

void g_mutex_lock(GMutex* mutex)
{
    static const auto next = Next<void (*)(GMutex*)>("g_mutex_lock");
    next(mutex);
    __tsan_acquire(mutex);
}

gboolean g_mutex_trylock(GMutex* mutex)
{
    static const auto next = Next<gboolean (*)(GMutex*)>("g_mutex_trylock");
    const gboolean locked = next(mutex);
    if (locked)
        __tsan_acquire(mutex);
    return locked;
}

void g_mutex_unlock(GMutex* mutex)
{
    static const auto next = Next<void (*)(GMutex*)>("g_mutex_unlock");
    __tsan_release(mutex);
    next(mutex);
}

void g_rec_mutex_lock(GRecMutex* mutex)
{
    static const auto next = Next<void (*)(GRecMutex*)>("g_rec_mutex_lock");
    next(mutex);
    __tsan_acquire(mutex);
}

void g_rec_mutex_unlock(GRecMutex* mutex)
{
    static const auto next = Next<void (*)(GRecMutex*)>("g_rec_mutex_unlock");
    __tsan_release(mutex);
    next(mutex);
}

void g_cond_wait(GCond* cond, GMutex* mutex)
{
    static const auto next = Next<void (*)(GCond*, GMutex*)>("g_cond_wait");
    __tsan_release(mutex);
    next(cond, mutex);
    __tsan_acquire(mutex);
}

gboolean g_cond_wait_until(GCond* cond, GMutex* mutex, gint64 endTime)
{
    static const auto next = Next<gboolean (*)(GCond*, GMutex*, gint64)>("g_cond_wait_until");
    __tsan_release(mutex);
    const gboolean signalled = next(cond, mutex, endTime);
    __tsan_acquire(mutex);
    return signalled;
}

} // extern "C"
