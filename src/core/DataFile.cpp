#include "core/DataFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <csignal>
#include <new>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calyx {

namespace fs = std::filesystem;

DataReader::DataReader(std::string content) : s_(std::move(content)) {
    if (s_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
}

void DataReader::skipBlanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
}

bool DataReader::atEnd() const {
    for (std::size_t i = pos_; i < s_.size(); ++i) {
        const char c = s_[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\x1a') return false;
    }
    return true;
}

DataReader::Item DataReader::nextItem() {
    // Leading blanks and line ends before an item are skipped.
    while (pos_ < s_.size() &&
           (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' || s_[pos_] == '\n'))
        ++pos_;
    if (pos_ >= s_.size() || s_[pos_] == '\x1a') raise(FaultCode::InputPastEnd);

    Item item;
    if (s_[pos_] == '"') {
        item.quoted = true;
        const std::size_t close = s_.find('"', pos_ + 1);
        if (close == std::string::npos) {
            item.text = s_.substr(pos_ + 1);
            pos_ = s_.size();
            return item;
        }
        item.text = s_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        // Anything up to the delimiter after the closing quote is passed over.
        while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != '\r' && s_[pos_] != '\n') ++pos_;
    } else {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != '\r' && s_[pos_] != '\n') ++pos_;
        item.text = s_.substr(start, pos_ - start);
        while (!item.text.empty() && (item.text.back() == ' ' || item.text.back() == '\t'))
            item.text.pop_back();
    }
    // Consume the delimiter: a comma, or a line end (CR LF, LF or CR).
    if (pos_ < s_.size()) {
        if (s_[pos_] == ',') {
            ++pos_;
        } else if (s_[pos_] == '\r') {
            ++pos_;
            if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
        } else if (s_[pos_] == '\n') {
            ++pos_;
        }
    }
    return item;
}

double DataReader::readNumber() {
    const Item item = nextItem();
    if (item.quoted) raise(FaultCode::TypeMismatch);
    const std::string &t = item.text;
    if (t.empty()) return 0.0;  // an empty field reads as zero
    if (t == "#TRUE#") return -1.0;
    if (t == "#FALSE#") return 0.0;
    // Plain decimal notation with an optional exponent; nothing else may follow.
    const char *b = t.c_str();
    for (const char *p = b; *p; ++p) {
        const char c = *p;
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e'))
            raise(FaultCode::TypeMismatch);
    }
    char *end = nullptr;
    errno = 0;
    const double v = std::strtod(b, &end);
    if (end == b || *end != '\0') raise(FaultCode::TypeMismatch);
    if (errno == ERANGE || !std::isfinite(v)) raise(FaultCode::Overflow);
    return v;
}

int16_t DataReader::readInteger() { return toInteger(readNumber()); }
int32_t DataReader::readLong() { return toLong(readNumber()); }
float DataReader::readSingle() { return toSingle(readNumber()); }
double DataReader::readDouble() { return readNumber(); }

bool DataReader::readBoolean() {
    const Item item = nextItem();
    if (item.quoted) raise(FaultCode::TypeMismatch);
    if (item.text == "#TRUE#") return true;
    if (item.text == "#FALSE#" || item.text.empty()) return false;
    char *end = nullptr;
    const double v = std::strtod(item.text.c_str(), &end);
    if (end == item.text.c_str() || *end != '\0' || !std::isfinite(v)) raise(FaultCode::TypeMismatch);
    return v != 0.0;
}

std::string DataReader::readString() {
    const Item item = nextItem();
    if (!item.quoted && item.text == "#NULL#") return {};
    return item.text;
}

// ---- writer -------------------------------------------------------------------------------

namespace {
std::string trimNumber(std::string s) {
    // Mantissa and exponent apart; the exponent keeps at least two digits ("1E+10").
    std::string mant = s, exp;
    const auto e = s.find_first_of("eE");
    if (e != std::string::npos) {
        mant = s.substr(0, e);
        exp = s.substr(e + 1);
    }
    if (mant.find('.') != std::string::npos) {
        while (!mant.empty() && mant.back() == '0') mant.pop_back();
        if (!mant.empty() && mant.back() == '.') mant.pop_back();
    }
    // No leading zero before the point.
    if (mant.rfind("0.", 0) == 0) mant.erase(0, 1);
    else if (mant.rfind("-0.", 0) == 0) mant.erase(1, 1);
    if (mant == "-0" || mant.empty()) mant = "0";
    if (!exp.empty()) {
        char sign = '+';
        if (exp[0] == '+' || exp[0] == '-') {
            sign = exp[0];
            exp.erase(0, 1);
        }
        while (exp.size() > 2 && exp[0] == '0') exp.erase(0, 1);
        while (exp.size() < 2) exp.insert(0, "0");
        return mant + "E" + sign + exp;
    }
    return mant;
}
}  // namespace

std::string formatSingle(float v) {
    if (!std::isfinite(v)) raise(FaultCode::Overflow);
    // At most seven significant digits, as files made elsewhere hold them: a value that needs
    // more comes back from the file at that printed precision.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    return trimNumber(buf);
}

std::string formatSignificant(double v, int digits) {
    if (!std::isfinite(v)) raise(FaultCode::Overflow);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*G", std::clamp(digits, 1, 17), v);
    return trimNumber(buf);
}

std::string formatDouble(double v) {
    if (!std::isfinite(v)) raise(FaultCode::Overflow);
    char buf[48];
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*G", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return trimNumber(buf);
}

std::string sanitizeFileText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            out += '\'';
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

void DataWriter::separator() {
    if (lineStarted_) out_ += ',';
    lineStarted_ = true;
}

DataWriter &DataWriter::item(int16_t v) {
    separator();
    out_ += std::to_string(v);
    return *this;
}
DataWriter &DataWriter::item(int32_t v) {
    separator();
    out_ += std::to_string(v);
    return *this;
}
DataWriter &DataWriter::item(float v) {
    separator();
    out_ += formatSingle(v);
    return *this;
}
DataWriter &DataWriter::item(double v) {
    separator();
    out_ += formatDouble(v);
    return *this;
}
DataWriter &DataWriter::item(bool v) {
    separator();
    out_ += v ? "#TRUE#" : "#FALSE#";
    return *this;
}
DataWriter &DataWriter::item(const std::string &v) {
    separator();
    out_ += '"';
    out_ += sanitizeFileText(v);
    out_ += '"';
    return *this;
}
DataWriter &DataWriter::endLine() {
    out_ += "\r\n";
    lineStarted_ = false;
    return *this;
}

// ---- files --------------------------------------------------------------------------------

std::string joinPath(const std::string &folder, const std::string &name) {
    if (folder.empty()) return name;
    if (folder.back() == '/' || folder.back() == '\\') return folder + name;
    return folder + "/" + name;
}

std::optional<std::string> findFile(const std::string &folder, const std::string &name) {
    const std::string exact = joinPath(folder, name);
    std::error_code ec;
    if (fs::is_regular_file(exact, ec)) return exact;
    auto lower = [](std::string s) {
        for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string want = lower(name);
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (lower(it->path().filename().string()) == want && it->is_regular_file(ec))
            return joinPath(folder, it->path().filename().string());
    }
    return std::nullopt;
}

namespace {

// Closes a descriptor however its scope is left.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
};

// read() that goes on after an interruption.
ssize_t readSome(int fd, char *to, std::size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd, to, n);
        if (got >= 0 || errno != EINTR) return got;
    }
}

bool permissionError(int err) { return err == EACCES || err == EPERM || err == EROFS; }

}  // namespace

FaultCode writeFailure(int err) {
    if (err == ENOSPC) return FaultCode::DiskFull;
    if (permissionError(err)) return FaultCode::PermissionDenied;
    return FaultCode::DeviceIO;
}

FaultCode createFailure(int err) {
    return err == ENOSPC || permissionError(err) ? writeFailure(err) : FaultCode::PathNotFound;
}

std::string readWholeFile(const std::string &path, std::size_t maxBytes) {
    // Not blocking: a pipe under a data file's name would otherwise hold the open for ever.
    const Descriptor in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (in.fd < 0) {
        const int err = errno;
        if (permissionError(err)) raise(FaultCode::PermissionDenied);
        if (err == ENOENT) {
            std::error_code ec;
            const auto parent = fs::path(path).parent_path();
            if (!parent.empty() && !fs::is_directory(parent, ec)) raise(FaultCode::PathNotFound);
            raise(FaultCode::FileNotFound);
        }
        if (err == ENOTDIR || err == ENAMETOOLONG || err == ELOOP) raise(FaultCode::PathNotFound);
        raise(FaultCode::DeviceIO);
    }
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) raise(FaultCode::DeviceIO);
    if (S_ISDIR(st.st_mode)) raise(FaultCode::PathNotFound);
    // A device, a pipe or a socket is no data file, and some never end.
    if (!S_ISREG(st.st_mode)) raise(FaultCode::FileNotFound);
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > maxBytes) raise(FaultCode::FileTooLarge);

    std::string content;
    try {
        content.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc &) {
        raise(FaultCode::OutOfMemory);
    }
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t got = readSome(in.fd, content.data() + done, content.size() - done);
        if (got < 0) raise(FaultCode::DeviceIO);
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    // Exactly the file's size, or the file changed under us (or is no ordinary file at all):
    // a part of a file must never pass for the whole of it.
    char more = 0;
    if (done != content.size() || readSome(in.fd, &more, 1) != 0) raise(FaultCode::DeviceIO);
    return content;
}

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {

// Whether a name is one of the temporary names writeFileAtomically gives a target: the
// target's name after a point, then a point and six letters or digits.
bool isTemporaryOf(const std::string &candidate, const std::string &name) {
    const std::string prefix = "." + name + ".";
    if (candidate.size() != prefix.size() + 6 || candidate.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < candidate.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(candidate[i]))) return false;
    return true;
}

// Removes the temporary files of a target that a save killed half-way left behind. A save
// holds a lock on its temporary file until the rename; a file whose lock can be taken has no
// save behind it any more. Anything that cannot be checked is left alone.
void removeStaleTemporaries(const std::string &dir, const std::string &name) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (!isTemporaryOf(candidate, name)) continue;
        const std::string path = joinPath(dir, candidate);
        const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (fd.fd < 0) continue;
        struct stat held {}, named {};
        if (::fstat(fd.fd, &held) != 0 || !S_ISREG(held.st_mode)) continue;
        if (::flock(fd.fd, LOCK_EX | LOCK_NB) != 0) continue;  // a save is writing it now
        // Only the file that was locked, not one that took its name meanwhile.
        if (::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlink(path.c_str());
    }
}

}  // namespace

void syncFolder(const std::string &dir) {
    const Descriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.fd >= 0) (void)::fsync(fd.fd);
}

namespace {

std::string folderOf(const std::string &path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A rename replaces a file whatever its permissions: they are asked first. A file with no
// write permission for anyone is marked read-only, and stays so even for root. True when the
// target exists (its status then in `old`).
bool refuseReadOnlyTarget(const std::string &path, struct stat &old) {
    if (::stat(path.c_str(), &old) != 0) return false;
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
        raise(FaultCode::PermissionDenied);
    return true;
}

}  // namespace

void writeFileAtomically(const std::string &path, const std::string &content) {
    ignoreFileSizeSignal();
    const std::string dir = folderOf(path);
    const std::string name = fs::path(path).filename().string();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) raise(FaultCode::PathNotFound);
    struct stat old {};
    const bool exists = refuseReadOnlyTarget(path, old);

    removeStaleTemporaries(dir, name);

    // A temporary file of our own, locked while this save lives (see removeStaleTemporaries).
    int fd = -1;
    std::string tmp;
    for (int attempt = 0; fd < 0; ++attempt) {
        std::string tmpl = dir + "/." + name + ".XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        fd = ::mkstemp(buf.data());
        if (fd < 0) {
            const int err = errno;
            raise(createFailure(err));
        }
        tmp = buf.data();
        struct stat st {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            raise(FaultCode::DeviceIO);
        }
        if (st.st_nlink == 0) {
            // Another save took it for a stale one in the moment before the lock: a new name.
            ::close(fd);
            fd = -1;
            if (attempt == 3) raise(FaultCode::DeviceIO);
        }
    }
    auto fail = [&](FaultCode code) {
        ::close(fd);
        ::unlink(tmp.c_str());
        raise(code);
    };
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(writeFailure(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    // Keep the permissions an existing file had; a new one gets the usual 0644.
    ::fchmod(fd, exists ? (old.st_mode & 07777) : 0644);
    if (::fsync(fd) != 0) fail(writeFailure(errno));
    if (::rename(tmp.c_str(), path.c_str()) != 0) fail(writeFailure(errno));
    ::close(fd);  // the lock goes with it, after the rename
    syncFolder(dir);
}

void replaceFile(const std::string &from, const std::string &to) {
    struct stat old {};
    refuseReadOnlyTarget(to, old);
    if (::rename(from.c_str(), to.c_str()) != 0)
        raise(errno == ENOENT ? FaultCode::FileNotFound : FaultCode::PermissionDenied);
    syncFolder(folderOf(to));
}

}  // namespace calyx
