/*
 * Records what happens to a path through inotify, which queues events from construction on.
 * Reading drains that queue, so events() and opens() each return only what came since the last
 * call of either.
 */
#include "support/FileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace calyx::test {

FileWatch::FileWatch(const std::string &path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0)
        wd_ = ::inotify_add_watch(fd_, path.c_str(),
                                  IN_OPEN | IN_ACCESS | IN_CLOSE | IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE | IN_DELETE);
}

FileWatch::~FileWatch() {
    if (fd_ >= 0) ::close(fd_);
}

std::vector<FileWatch::Event> FileWatch::events() {
    std::vector<Event> out;
    alignas(inotify_event) char buf[16384];
    for (;;) {
        // The descriptor does not block, so an empty queue ends the loop; without a descriptor the
        // list stays empty.
        const ssize_t n = fd_ >= 0 ? ::read(fd_, buf, sizeof buf) : -1;
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto *e = reinterpret_cast<const inotify_event *>(buf + at);
            out.push_back({e->mask, e->len ? std::string(e->name) : std::string()});
            // Records vary in length: a fixed header, then len bytes of name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    return out;
}

int FileWatch::opens() {
    int n = 0;
    for (const Event &e : events())
        if (e.mask & IN_OPEN) ++n;
    return n;
}

}  // namespace calyx::test
