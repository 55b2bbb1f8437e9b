#include "platform/NewFile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/DataFile.h"
#include "core/Fault.h"

namespace calyx {

namespace {

// Names tried for one stem before giving up: far more files than one second of a run makes.
constexpr int kMostNamesOfAStem = 1000;

// A name claimed by creating it empty, and the file that the claim made.
struct ClaimedName {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
};

// The first of "<stem><ext>", "<stem> (2)<ext>", ... that nothing holds in folder, created
// empty. O_EXCL makes the creation fail on anything already there, a link included, so a
// link is never followed and two claims never get the same name.
ClaimedName claimName(const std::string &folder, const std::string &stem, const std::string &ext) {
    for (int n = 1; n <= kMostNamesOfAStem; ++n) {
        const std::string name = n == 1 ? stem + ext : stem + " (" + std::to_string(n) + ")" + ext;
        const std::string path = joinPath(folder, name);
        int fd;
        do {
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            raise(createFailure(errno));
        }
        struct stat st {};
        const bool known = ::fstat(fd, &st) == 0;
        ::close(fd);
        if (!known) {
            ::unlink(path.c_str());
            raise(FaultCode::DeviceIO);
        }
        return ClaimedName{path, st.st_dev, st.st_ino};
    }
    raise(FaultCode::DeviceIO);
}

// Gives a claimed name back: removes it if it still holds the empty file the claim made.
void releaseClaim(const ClaimedName &claim) {
    struct stat st {};
    if (::lstat(claim.path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == claim.device &&
        st.st_ino == claim.inode && st.st_size == 0)
        ::unlink(claim.path.c_str());
}

}  // namespace

NewFile::NewFile(const std::string &folder, const std::string &name) : folder_(folder) {
    // A write past the file-size limit fails with an error instead of ending the program.
    ignoreFileSizeSignal();
    std::string pattern = joinPath(folder, "." + name + "-XXXXXX");
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    fd_ = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd_ < 0) raise(createFailure(errno));
    temporary_ = buffer.data();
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

std::string NewFile::putUnderNewName(const std::string &stem, const std::string &ext, const std::string &endMark) {
    finish(endMark);
    const ClaimedName claim = claimName(folder_, stem, ext);
    if (::rename(temporary_.c_str(), claim.path.c_str()) != 0) {
        const int err = errno;
        releaseClaim(claim);
        raise(writeFailure(err));
    }
    placed_ = true;
    syncFolder(folder_);
    return claim.path;
}

void makeFolder(const std::string &folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) raise(createFailure(ec.value()));
}

}  // namespace calyx
