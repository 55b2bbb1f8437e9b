#include "platform/NewFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/DataFile.h"
#include "core/Fault.h"

namespace calyx {

namespace {

// Names tried for one stem before giving up: far more files than one second of a run makes.
constexpr int kMostNamesOfAStem = 1000;

// What stands between a new file's name and mkostemp's six characters in its temporary name:
// it tells the temporary files of new files from any other file of their folder.
constexpr std::string_view kNewFileMark = ".calyx-";
constexpr std::size_t kTemporaryLetters = 6;

// A new file's temporary file not written for this long has no run behind it: a run writes
// its file in moments. A younger one may be another program's at work, whose lock goes at the
// close a moment before the file takes its name: then its age alone keeps it.
constexpr std::time_t kLeftoverAge = 3600;

bool isTemporaryLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether name is the temporary name of a new file whose name ends with ext: a point, that
// name, the mark, six of mkostemp's letters and digits.
bool isNewFileTemporary(std::string_view name, std::string_view ext) {
    if (name.size() < kTemporaryLetters || name.front() != '.') return false;
    const std::string_view letters = name.substr(name.size() - kTemporaryLetters);
    if (!std::all_of(letters.begin(), letters.end(), isTemporaryLetter)) return false;
    name.remove_suffix(kTemporaryLetters);
    if (!name.ends_with(kNewFileMark)) return false;
    name.remove_suffix(kNewFileMark.size());
    name.remove_prefix(1);
    return name.size() > ext.size() && name.ends_with(ext);
}

// Removes from folder the temporary files of new files ending with ext that runs ended before
// they named them (a kill, a machine that stopped) left behind. Only regular files, never
// through a link, unlocked (a NewFile holds a lock on its temporary file while it writes it)
// and last written more than an hour ago. Anything that cannot be checked is left alone.
void removeLeftovers(const std::string &folder, std::string_view ext) {
    DIR *dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int at = ::dirfd(dir);
    const std::time_t now = std::time(nullptr);
    auto old = [&](const struct stat &st) { return now - st.st_mtime > kLeftoverAge; };
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (!isNewFileTemporary(name, ext)) continue;
        struct stat named {};
        if (::fstatat(at, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) || !old(named)) continue;
        const int fd = ::openat(at, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {};
        // The file that was looked at, unlocked, still old, and still under the name: not one
        // that took the name meanwhile.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino && old(held) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(at, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino)
            ::unlinkat(at, name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// What came of giving a finished file one name.
enum class Placing {
    Placed,    // the file holds the name
    Taken,     // something else holds it; the file is as it was
    OtherWay,  // the file system cannot name a file this way; nothing was done
};

// Names the file `from` also `to` and lets go of `from`: the name comes to the whole file at
// once, and only when nothing holds it (a link there is not followed). A run ended before
// `from` goes leaves it as a leftover of its folder, the file named all the same.
Placing placeByLink(const std::string &from, const std::string &to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return Placing::Placed;
    }
    const int err = errno;
    if (err == EEXIST) return Placing::Taken;
    // A file system without second names (FAT) refuses them so.
    if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS) return Placing::OtherWay;
    raise(writeFailure(err));
}

// Renames `from` to `to` unless something holds `to`: as whole as a link, where the file
// system and the kernel can do it.
Placing placeByRenameNoReplace(const std::string &from, const std::string &to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Placing::Placed;
    const int err = errno;
    if (err == EEXIST) return Placing::Taken;
    // A file system that cannot keep a name so says EINVAL; a kernel without the call, ENOSYS
    // (which the C library may give as EINVAL).
    if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) return Placing::OtherWay;
    raise(writeFailure(err));
}

// The ways to name a file, the soundest first. A file system that can do neither (some
// FUSE file systems, which have no second names and cannot rename without replacing) has no
// way of its own: a name can then only be taken by creating it empty before the file is moved
// onto it, which a run ended in between leaves empty under the name, or by renaming onto a name
// found free a moment before, which replaces whatever another program put there meanwhile.
enum class Naming { Link, RenameNoReplace };

// The fault of a folder whose file system can give a new file its name in no way that is safe.
Fault noSafeNaming(const std::string &folder) {
    return Fault(FaultCode::DeviceIO, "The file system of " + folder +
                                          " cannot name a new file without risk to another (it has neither second "
                                          "names nor renames that keep a file in place); keep the program's folder "
                                          "on another disk");
}

// Gives `from` the name `to` the first way of `way` and those after it that the file system
// can do; `way` is left at the way that could. Raises noSafeNaming when neither can.
Placing place(Naming &way, const std::string &folder, const std::string &from, const std::string &to) {
    if (way == Naming::Link) {
        const Placing placing = placeByLink(from, to);
        if (placing != Placing::OtherWay) return placing;
        way = Naming::RenameNoReplace;
    }
    const Placing placing = placeByRenameNoReplace(from, to);
    if (placing == Placing::OtherWay) throw noSafeNaming(folder);
    return placing;
}

}  // namespace

NewFile::NewFile(const std::string &folder, const std::string &name) : folder_(folder) {
    open(joinPath(folder, "." + name + "-XXXXXX"));
}

NewFile::NewFile(const std::string &folder, const std::string &stem, const std::string &ext)
    : folder_(folder), stem_(stem), ext_(ext), newName_(true) {
    removeLeftovers(folder, ext);
    open(joinPath(folder, "." + stem + ext + std::string(kNewFileMark) + "XXXXXX"));
}

void NewFile::open(const std::string &pattern) {
    // A write past the file-size limit fails with an error instead of ending the program.
    ignoreFileSizeSignal();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    fd_ = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd_ < 0) raise(createFailure(errno));
    temporary_ = buffer.data();
    // Held while the file is written: no clean-up takes it for a leftover meanwhile. A file
    // system without locks leaves the file to its age alone.
    (void)::flock(fd_, LOCK_EX | LOCK_NB);
}

NewFile::~NewFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!placed_) ::unlink(temporary_.c_str());
}

bool NewFile::write(const char *data, std::size_t size) {
    if (error_ != 0 || fd_ < 0) return false;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
        written_ += static_cast<std::size_t>(n);
    }
    return true;
}

bool NewFile::endsWith(const std::string &mark) const {
    if (fd_ < 0) return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return false;
    const std::size_t want = mark.size() + 2;  // room for "\r\n" after the mark
    const auto size = static_cast<std::size_t>(st.st_size);
    const std::size_t from = size > want ? size - want : 0;
    std::string tail(size - from, '\0');
    if (::pread(fd_, tail.data(), tail.size(), static_cast<off_t>(from)) != static_cast<ssize_t>(tail.size()))
        return false;
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.pop_back();
    return std::string_view(tail).substr(tail.size() >= mark.size() ? tail.size() - mark.size() : 0) == mark;
}

void NewFile::finish(const std::string &endMark) {
    if (fd_ < 0) raise(FaultCode::DeviceIO);
    if (error_ != 0) raise(writeFailure(error_));
    if (::fsync(fd_) != 0) raise(writeFailure(errno));
    struct stat st {};
    if (::fstat(fd_, &st) != 0) raise(FaultCode::DeviceIO);
    // Every byte handed to write() is in the file, and the file ends as its format ends: a
    // part of a file never passes for the whole.
    if (written_ > 0 && static_cast<std::size_t>(st.st_size) != written_) raise(FaultCode::DeviceIO);
    if (!endMark.empty() && !endsWith(endMark)) raise(FaultCode::DeviceIO);
    // The temporary file was the owner's alone; the finished one is readable as any file the
    // user writes.
    ::fchmod(fd_, 0644);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) raise(writeFailure(errno));
}

void NewFile::replace(const std::string &target) {
    finish();
    if (::rename(temporary_.c_str(), target.c_str()) != 0) raise(writeFailure(errno));
    placed_ = true;
    syncFolder(folder_);
}

std::string NewFile::putUnderNewName(const std::string &endMark) {
    if (!newName_) raise(FaultCode::InvalidCall);
    finish(endMark);
    Naming way = Naming::Link;
    for (int n = 1; n <= kMostNamesOfAStem; ++n) {
        const std::string name = n == 1 ? stem_ + ext_ : stem_ + " (" + std::to_string(n) + ")" + ext_;
        const std::string path = joinPath(folder_, name);
        if (place(way, folder_, temporary_, path) == Placing::Taken) continue;
        placed_ = true;
        syncFolder(folder_);
        return path;
    }
    raise(FaultCode::DeviceIO);
}

void makeFolder(const std::string &folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) raise(createFailure(ec.value()));
}

}  // namespace calyx
