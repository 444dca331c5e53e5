// Built into a program only under the thread sanitizer (cmake/Sanitizers.cmake):
// GLib's locks as the other GUI libraries call them, shown to the sanitizer.
// A program defines these names before GLib does, so every library that calls
// them through its own symbol table comes here; each one calls GLib's own.
//
// GMutex is a futex of GLib's own, not a pthread mutex the sanitizer
// intercepts: GObject's type system copies its interface tables under one
// (on the GUI thread making a file chooser's classes, on a GIO worker reading
// a file's details) and the copies looked unordered. The acquire and release
// below give the order the lock gives.
//
// GRecMutex and GRWLock are pthread ones, and the sanitizer sees their calls
// unless they come from a library tsan.supp lists with called_from_lib. GObject
// ends functions with a jump to g_rec_mutex_unlock (g_type_add_interface_static
// as GTK's type registration calls it), so the unlock returned straight to GTK
// and went unseen while its lock was seen: the next thread to take the lock
// was told it was held already. Called from here, the sanitizer sees both (an
// instrumented function ends with the sanitizer's own call, so its call of
// GLib's is never turned into a jump).
#include <dlfcn.h>

#include <glib.h>
#include <sanitizer/tsan_interface.h>

namespace
{
/// GLib's own definition of `name`, the one this file's stands before.
template <typename Function>
Function Glib(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C"
{
    void g_mutex_lock(GMutex* mutex)
    {
        static const auto glib = Glib<void (*)(GMutex*)>("g_mutex_lock");
        glib(mutex);
        __tsan_acquire(mutex);
    }

    gboolean g_mutex_trylock(GMutex* mutex)
    {
        static const auto glib = Glib<gboolean (*)(GMutex*)>("g_mutex_trylock");
        const gboolean locked = glib(mutex);
        if (locked)
            __tsan_acquire(mutex);
        return locked;
    }

    void g_mutex_unlock(GMutex* mutex)
    {
        static const auto glib = Glib<void (*)(GMutex*)>("g_mutex_unlock");
        __tsan_release(mutex);
        glib(mutex);
    }

    // GLib's wait unlocks and locks the mutex inside GLib, out of this file's reach.
    void g_cond_wait(GCond* cond, GMutex* mutex)
    {
        static const auto glib = Glib<void (*)(GCond*, GMutex*)>("g_cond_wait");
        __tsan_release(mutex);
        glib(cond, mutex);
        __tsan_acquire(mutex);
    }

    gboolean g_cond_wait_until(GCond* cond, GMutex* mutex, gint64 endTime)
    {
        static const auto glib = Glib<gboolean (*)(GCond*, GMutex*, gint64)>("g_cond_wait_until");
        __tsan_release(mutex);
        const gboolean signalled = glib(cond, mutex, endTime);
        __tsan_acquire(mutex);
        return signalled;
    }

    void g_rec_mutex_lock(GRecMutex* mutex)
    {
        static const auto glib = Glib<void (*)(GRecMutex*)>("g_rec_mutex_lock");
        glib(mutex);
    }

    gboolean g_rec_mutex_trylock(GRecMutex* mutex)
    {
        static const auto glib = Glib<gboolean (*)(GRecMutex*)>("g_rec_mutex_trylock");
        return glib(mutex);
    }

    void g_rec_mutex_unlock(GRecMutex* mutex)
    {
        static const auto glib = Glib<void (*)(GRecMutex*)>("g_rec_mutex_unlock");
        glib(mutex);
    }

    void g_rw_lock_writer_lock(GRWLock* lock)
    {
        static const auto glib = Glib<void (*)(GRWLock*)>("g_rw_lock_writer_lock");
        glib(lock);
    }

    gboolean g_rw_lock_writer_trylock(GRWLock* lock)
    {
        static const auto glib = Glib<gboolean (*)(GRWLock*)>("g_rw_lock_writer_trylock");
        return glib(lock);
    }

    void g_rw_lock_writer_unlock(GRWLock* lock)
    {
        static const auto glib = Glib<void (*)(GRWLock*)>("g_rw_lock_writer_unlock");
        glib(lock);
    }

    void g_rw_lock_reader_lock(GRWLock* lock)
    {
        static const auto glib = Glib<void (*)(GRWLock*)>("g_rw_lock_reader_lock");
        glib(lock);
    }

    gboolean g_rw_lock_reader_trylock(GRWLock* lock)
    {
        static const auto glib = Glib<gboolean (*)(GRWLock*)>("g_rw_lock_reader_trylock");
        return glib(lock);
    }

    void g_rw_lock_reader_unlock(GRWLock* lock)
    {
        static const auto glib = Glib<void (*)(GRWLock*)>("g_rw_lock_reader_unlock");
        glib(lock);
    }
}
