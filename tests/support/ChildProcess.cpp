/*
 * Runs test bodies in forked children and limits what such a child can do. inChildProcess is the
 * base: it forks, runs the function and turns its end into one number; inASmallFileSystem mounts a
 * private tmpfs before the function starts. Dropped rights and installed filters last for the rest
 * of the calling process, so those helpers belong inside the function handed to the child, not in
 * the test itself.
 */
#include "support/ChildProcess.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace calyx::test {

namespace {

// Uses a single write because the kernel takes a uid or gid map in one piece; a short write counts
// as failure.
bool writeProcFile(const char *path, const std::string &text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// An exception leaving the child's branch would unwind into its copy of the test runner, which
// would go on running tests there.
int runGuarded(const std::function<int()> &f) {
    try {
        return f();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "exception\n");
    }
    return 99;
}

// Retries when a signal interrupts the wait. A child killed by signal 9 gives 137.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

#if defined(__x86_64__)
constexpr unsigned kThisArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kThisArchitecture = AUDIT_ARCH_AARCH64;
#else
// Zero makes filterSystemCalls return false, since call numbers differ between architectures.
constexpr unsigned kThisArchitecture = 0;
#endif

// Has the kernel answer the given system calls with action, for this process and its
// children; every other call goes on as before.
bool filterSystemCalls(const std::vector<long> &calls, unsigned action) {
    // Jump distances in a filter are one byte; with this limit the longest, n + 1, is 201.
    if (kThisArchitecture == 0 || calls.size() > 200) return false;
    const auto n = static_cast<unsigned char>(calls.size());
    // With two calls, instructions 0 to 2 are these, 3 and 4 compare, 5 allows and 6 applies
    // action. Another architecture skips three from 1 to 5; a match at 3 skips two and one at 4
    // skips one, both reaching 6.
    std::vector<sock_filter> program{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kThisArchitecture, 0, static_cast<unsigned char>(n + 1)),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    unsigned char left = n;
    for (const long call : calls)
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), left--, 0));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, action));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    // Without no-new-privs an unprivileged process may not install a filter.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

}  // namespace

int inChildProcess(const std::function<int()> &f) {
    // Otherwise the child would inherit pending output and print it a second time.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return kNotOnThisMachine;
    if (pid == 0) {
        const int result = runGuarded(f);
        std::fflush(nullptr);
        // Skips exit handlers and static destructors inherited from the test run, and may not
        // flush, hence the flush before it.
        std::_Exit(result);
    }
    return waitFor(pid);
}

int inASmallFileSystem(const std::string &folder, const std::string &size, const std::function<int()> &f) {
    return inChildProcess([&] {
        if (::unshare(CLONE_NEWNS) != 0) {
            // Without the right to mount: a user namespace of our own gives it.
            const auto uid = ::getuid();
            // Both ids are read before unshare, after which they would show as unmapped.
            const auto gid = ::getgid();
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return kNotOnThisMachine;
            // An unprivileged process may write gid_map only once setgroups is denied. A map of "0
            // 1000 1" makes id 1000 outside root inside.
            writeProcFile("/proc/self/setgroups", "deny");
            if (!writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                return kNotOnThisMachine;
        }
        // The mount stays in this process's own view of the folders.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0)
            return kNotOnThisMachine;
        return f();
    });
}

bool fillFileSystem(const std::string &path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string block(4096, 'f');
    for (;;) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        if (n > 0) continue;
        // Saved first because close may change errno. A partly written block just loops, and the
        // next write reports the full disk.
        const int err = errno;
        ::close(fd);
        return n < 0 && err == ENOSPC;
    }
}

bool dropRootRights() {
    if (::geteuid() != 0) return true;
    constexpr gid_t kNobodyGroup = 65534;
    constexpr uid_t kNobody = 65534;
    // The user goes last, because after setuid the process may no longer change its groups.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobodyGroup) == 0 && ::setuid(kNobody) == 0 &&
           ::geteuid() == kNobody;
}

bool killAtSystemCalls(const std::vector<long> &calls) {
    return filterSystemCalls(calls, SECCOMP_RET_KILL_PROCESS);
}

bool refuseSystemCalls(const std::vector<long> &calls, int err) {
    // The mask keeps the error in the low 16 bits, clear of the action bits.
    return filterSystemCalls(calls, SECCOMP_RET_ERRNO | (static_cast<unsigned>(err) & SECCOMP_RET_DATA));
}

// Some architectures, such as aarch64, have linkat but no link.
std::vector<long> linkSystemCalls() {
    return {
#ifdef SYS_link
        SYS_link,
#endif
        SYS_linkat};
}

std::vector<long> namingSystemCalls() {
    std::vector<long> calls = linkSystemCalls();
#ifdef SYS_rename
    calls.push_back(SYS_rename);
#endif
    calls.insert(calls.end(), {SYS_renameat, SYS_renameat2});
    return calls;
}

std::vector<long> syncSystemCalls() { return {SYS_fsync, SYS_fdatasync}; }

}  // namespace calyx::test
