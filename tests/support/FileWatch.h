#pragma once
// What the system does to a file or a folder, as inotify reports it: for tests that must see
// that a file was never opened, or that a folder was opened again after a rename in it.

#include <cstdint>
#include <string>
#include <vector>

namespace calyx::test {

class FileWatch {
public:
    struct Event {
        std::uint32_t mask = 0;  // IN_OPEN, IN_MOVED_TO, ... (with IN_ISDIR for the folder itself)
        std::string name;        // the entry of a watched folder; empty for the watched path itself
    };

    // Watches opens, reads, closes and renames of a file, or of a folder and its entries.
    explicit FileWatch(const std::string &path);
    ~FileWatch();
    FileWatch(const FileWatch &) = delete;
    FileWatch &operator=(const FileWatch &) = delete;

    bool ok() const { return fd_ >= 0 && wd_ >= 0; }
    // Everything that happened since the last call, in order.
    std::vector<Event> events();
    // How many of those events were opens.
    int opens();

private:
    int fd_ = -1;
    int wd_ = -1;
};

}  // namespace calyx::test
