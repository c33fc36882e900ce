// Preloaded into a copy of the drill (LD_PRELOAD) to end or freeze it at a chosen step of its
// work on the shared folder, whatever the lock and the saves do inside: every call that
// changes a file there (an open for writing, a write, a sync, a close of such a file, a link,
// a rename, an unlink, a folder made or removed) is one step, counted from the moment the copy
// arms the shim (drill_shim_arm, once its screens are set up).
//
//   DRILL_SHIM_KILL_AT=N           SIGKILL just before step N, so the folder is as step N - 1
//                                  left it
//   DRILL_SHIM_STOP_AFTER_READ=F   SIGSTOP once the copy has read the file F (the close of a
//                                  file F opened for reading), before it writes anything back
//   DRILL_SHIM_LOG=PATH            where it writes "steps N" as the copy ends, or the step it
//                                  was killed before
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Size of the tables indexed by descriptor. A descriptor of 4096 or more passes straight to the
// real call, with no step counted and no freeze at its close.
constexpr int trackedFds = 4096;

// The state the wrappers below share. Arming sets the folder, an open marks its descriptor in one
// of the two tables, and later writes, syncs and closes look only at those marks, since they get
// no path.
struct Shim {
    // Held while a step is counted and, at the chosen one, while the log line is written. It is
    // not recursive, so nothing done under it may come back into step().
    std::mutex mutex;
    bool armed = false;
    std::string folder; // the working folder when armed: the shared folder
    long steps = 0;
    // 0 means no kill. Steps count from 1, so no step ever matches it.
    long killAt = 0;
    std::string stopAfterRead;
    // Set at the first freeze, so a copy that is continued runs on without being frozen again.
    bool stopped = false;
    // Set by an open made after arming and cleared by the close. A file opened before arming stays
    // unmarked, and writes to it are not steps.
    bool writing[trackedFds] = {};
    bool reading[trackedFds] = {};
};

// Built on first use, because a wrapper can be called by other code's start-up before this
// library's own globals are made.
Shim &shim()
{
    static Shim instance;
    return instance;
}

// RTLD_NEXT searches the libraries after this one, so it finds the function that the wrapper of
// the same name hides. An ordinary lookup could return the wrapper itself, which would then call
// itself without end.
template <class F> F next(const char *name) { return reinterpret_cast<F>(dlsym(RTLD_NEXT, name)); }

void writeLog(const std::string &line)
{
    const char *path = std::getenv("DRILL_SHIM_LOG");
    if (!path) return;
    // The real calls are used so that logging is neither counted as a step nor led back into
    // step(), which already holds the mutex when it logs a kill.
    static auto realOpen = next<int (*)(const char *, int, ...)>("open");
    static auto realWrite = next<ssize_t (*)(int, const void *, size_t)>("write");
    static auto realClose = next<int (*)(int)>("close");
    const int fd = realOpen(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::string text = line + "\n";
    (void)!realWrite(fd, text.data(), text.size());
    realClose(fd);
}

bool inFolder(const char *path)
{
    if (!path) return false;
    const Shim &s = shim();
    // A relative path counts as inside the folder without being resolved.
    if (path[0] != '/') return true;
    // The character after the prefix must end a path component: with the folder /tmp/a, /tmp/a/x
    // is inside and /tmp/ab is not. It is looked at only once the prefix matches, so the index
    // stays within the path.
    return std::strncmp(path, s.folder.c_str(), s.folder.size()) == 0 &&
           (path[s.folder.size()] == '/' || path[s.folder.size()] == '\0');
}

const char *baseName(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// One step: counted, and the kill comes before it when it is the one chosen.
void step(const char *call, const char *what)
{
    Shim &s = shim();
    const std::lock_guard guard(s.mutex);
    if (!s.armed) return;
    // Counted before the comparison and before the caller makes its real call: with a kill at 3,
    // the third call is counted, logged and never made.
    ++s.steps;
    if (s.killAt != 0 && s.steps == s.killAt) {
        // Logged before the signal, as SIGKILL lets no destructor run and ~Setup would not get to
        // write.
        writeLog("killed before step " + std::to_string(s.steps) + ": " + call + " " + what);
        ::raise(SIGKILL);
    }
}

// Returns whether the descriptor is marked as writing, which close() uses to know that it has a
// mark to clear.
bool fdStep(const char *call, int fd)
{
    Shim &s = shim();
    if (fd < 0 || fd >= trackedFds || !s.writing[fd]) return false;
    step(call, ("fd " + std::to_string(fd)).c_str());
    return true;
}

// O_RDONLY has no bit of its own, so the flags that change something are tested instead. O_TMPFILE
// shares a bit with O_DIRECTORY and needs all its bits compared, or opening a folder to list it
// would count.
bool opensForWriting(int flags)
{
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0 ||
           (flags & O_TMPFILE) == O_TMPFILE;
}

// Runs before the real open, so a kill here leaves the file neither made nor truncated. An open
// that then fails has still been counted.
void beforeOpen(const char *path, int flags)
{
    if (shim().armed && inFolder(path) && opensForWriting(flags)) step("open", path);
}

int afterOpen(const char *path, int flags, int fd)
{
    Shim &s = shim();
    if (fd < 0 || fd >= trackedFds || !s.armed || !inFolder(path)) return fd;
    s.writing[fd] = opensForWriting(flags);
    // Matched by the last part of the path alone, and only for an open that cannot write.
    s.reading[fd] = !s.writing[fd] && !s.stopAfterRead.empty() && !s.stopped &&
                    s.stopAfterRead == baseName(path);
    return fd;
}

// The mode argument is fetched only when the flags say the caller passed one. Fetching an absent
// argument is undefined behaviour.
mode_t modeOf(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

struct Setup {
    Setup()
    {
        if (const char *at = std::getenv("DRILL_SHIM_KILL_AT")) shim().killAt = std::atol(at);
        if (const char *file = std::getenv("DRILL_SHIM_STOP_AFTER_READ"))
            shim().stopAfterRead = file;
    }
    // Runs at a normal exit. A copy that never armed writes nothing; one that armed and changed
    // nothing writes "steps 0".
    ~Setup()
    {
        if (shim().armed) writeLog("steps " + std::to_string(shim().steps));
    }
} setup;

} // namespace

extern "C" {

void drill_shim_arm()
{
    Shim &s = shim();
    char here[4096];
    if (!getcwd(here, sizeof here)) return;
    // The folder is filled in before the flag, since inFolder() compares against it as soon as the
    // wrappers see the shim armed. If getcwd fails, the shim stays unarmed.
    s.folder = here;
    s.armed = true;
}

int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static auto real = next<int (*)(const char *, int, ...)>("open");
    beforeOpen(path, flags);
    return afterOpen(path, flags, real(path, flags, mode));
}

int open64(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static auto real = next<int (*)(const char *, int, ...)>("open64");
    beforeOpen(path, flags);
    return afterOpen(path, flags, real(path, flags, mode));
}

int openat(int dir, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static auto real = next<int (*)(int, const char *, int, ...)>("openat");
    beforeOpen(path, flags);
    return afterOpen(path, flags, real(dir, path, flags, mode));
}

int openat64(int dir, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static auto real = next<int (*)(int, const char *, int, ...)>("openat64");
    beforeOpen(path, flags);
    return afterOpen(path, flags, real(dir, path, flags, mode));
}

// glibc's fortified headers can turn an open without a mode into this call, so it needs its own
// wrapper to be counted.
int __open_2(const char *path, int flags)
{
    static auto real = next<int (*)(const char *, int)>("__open_2");
    beforeOpen(path, flags);
    return afterOpen(path, flags, real(path, flags));
}

int __open64_2(const char *path, int flags)
{
    static auto real = next<int (*)(const char *, int)>("__open64_2");
    beforeOpen(path, flags);
    return afterOpen(path, flags, real(path, flags));
}

ssize_t write(int fd, const void *data, size_t size)
{
    static auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    // Each call is its own step, so a file saved in two writes can be left with only the first.
    // Unmarked descriptors, such as a terminal's, go through uncounted.
    fdStep("write", fd);
    return real(fd, data, size);
}

ssize_t pwrite64(int fd, const void *data, size_t size, off_t offset)
{
    static auto real = next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite64");
    fdStep("pwrite", fd);
    return real(fd, data, size, offset);
}

ssize_t pwrite(int fd, const void *data, size_t size, off_t offset)
{
    static auto real = next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    fdStep("pwrite", fd);
    return real(fd, data, size, offset);
}

int fsync(int fd)
{
    static auto real = next<int (*)(int)>("fsync");
    fdStep("fsync", fd);
    return real(fd);
}

int fdatasync(int fd)
{
    static auto real = next<int (*)(int)>("fdatasync");
    fdStep("fdatasync", fd);
    return real(fd);
}

int ftruncate(int fd, off_t length)
{
    static auto real = next<int (*)(int, off_t)>("ftruncate");
    fdStep("ftruncate", fd);
    return real(fd, length);
}

int close(int fd)
{
    static auto real = next<int (*)(int)>("close");
    Shim &s = shim();
    // Noted before the real close, after which the system may give the same number to another
    // open.
    const bool wasRead = fd >= 0 && fd < trackedFds && s.reading[fd];
    if (fdStep("close", fd)) s.writing[fd] = false;
    const int result = real(fd);
    if (wasRead) {
        s.reading[fd] = false;
        if (!s.stopped) {
            // Set before the signal, since the process halts inside raise() until it is continued.
            // By then the file is really closed, and the caller gets its result only afterwards.
            s.stopped = true;
            ::raise(SIGSTOP);
        }
    }
    return result;
}

int link(const char *from, const char *to)
{
    static auto real = next<int (*)(const char *, const char *)>("link");
    // The new name alone decides whether this is a step; the renames below do the same.
    if (inFolder(to)) step("link", to);
    return real(from, to);
}

int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    static auto real = next<int (*)(int, const char *, int, const char *, int)>("linkat");
    if (inFolder(to)) step("link", to);
    return real(fromDir, from, toDir, to, flags);
}

int rename(const char *from, const char *to)
{
    static auto real = next<int (*)(const char *, const char *)>("rename");
    if (inFolder(to)) step("rename", to);
    return real(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    static auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    if (inFolder(to)) step("rename", to);
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    static auto real = next<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
    if (inFolder(to)) step("rename", to);
    return real(fromDir, from, toDir, to, flags);
}

int unlink(const char *path)
{
    static auto real = next<int (*)(const char *)>("unlink");
    if (inFolder(path)) step("unlink", path);
    return real(path);
}

int unlinkat(int dir, const char *path, int flags)
{
    static auto real = next<int (*)(int, const char *, int)>("unlinkat");
    // With AT_REMOVEDIR this call removes a folder, and it is still logged as "unlink".
    if (inFolder(path)) step("unlink", path);
    return real(dir, path, flags);
}

int mkdir(const char *path, mode_t mode)
{
    static auto real = next<int (*)(const char *, mode_t)>("mkdir");
    if (inFolder(path)) step("mkdir", path);
    return real(path, mode);
}

int rmdir(const char *path)
{
    static auto real = next<int (*)(const char *)>("rmdir");
    if (inFolder(path)) step("rmdir", path);
    return real(path);
}

} // extern "C"
