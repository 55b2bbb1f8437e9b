#include "support/ChildProcess.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace calyx::test {

namespace {

bool writeProcFile(const char *path, const std::string &text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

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

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int inChildProcess(const std::function<int()> &f) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return kNotOnThisMachine;
    if (pid == 0) {
        const int result = runGuarded(f);
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return waitFor(pid);
}

int inASmallFileSystem(const std::string &folder, const std::string &size, const std::function<int()> &f) {
    return inChildProcess([&] {
        if (::unshare(CLONE_NEWNS) != 0) {
            // Without the right to mount: a user namespace of our own gives it.
            const auto uid = ::getuid();
            const auto gid = ::getgid();
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return kNotOnThisMachine;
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
        const int err = errno;
        ::close(fd);
        return n < 0 && err == ENOSPC;
    }
}

bool dropRootRights() {
    if (::geteuid() != 0) return true;
    constexpr gid_t kNobodyGroup = 65534;
    constexpr uid_t kNobody = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobodyGroup) == 0 && ::setuid(kNobody) == 0 &&
           ::geteuid() == kNobody;
}

}  // namespace calyx::test
