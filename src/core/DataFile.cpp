#include "core/DataFile.h"

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <vector>
#include <unistd.h>

namespace calyx {

namespace fs = std::filesystem;

DataReader::DataReader(std::string content) : s_(std::move(content)) {}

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

std::string readWholeFile(const std::string &path) {
    std::error_code ec;
    const fs::path p(path);
    if (!fs::exists(p, ec)) {
        const auto parent = p.parent_path();
        if (!parent.empty() && !fs::is_directory(parent, ec)) raise(FaultCode::PathNotFound);
        raise(FaultCode::FileNotFound);
    }
    if (fs::is_directory(p, ec)) raise(FaultCode::PathNotFound);
    std::ifstream in(path, std::ios::binary);
    if (!in) raise(FaultCode::PermissionDenied);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) raise(FaultCode::DeviceIO);
    return ss.str();
}

void writeFileAtomically(const std::string &path, const std::string &content) {
    const fs::path target(path);
    fs::path dir = target.parent_path();
    std::error_code ec;
    if (!dir.empty() && !fs::is_directory(dir, ec)) raise(FaultCode::PathNotFound);
    std::string tmpl = (dir.empty() ? std::string(".") : dir.string()) + "/." +
                       target.filename().string() + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) raise(errno == EACCES || errno == EROFS ? FaultCode::PermissionDenied : FaultCode::PathNotFound);
    const std::string tmp(name.data());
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
            fail(FaultCode::DeviceIO);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) fail(FaultCode::DeviceIO);
    // Keep the permissions an existing file had; a new one gets the usual 0644.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    else ::fchmod(fd, 0644);
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        raise(FaultCode::DeviceIO);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        raise(err == EACCES || err == EROFS || err == EPERM ? FaultCode::PermissionDenied
                                                             : FaultCode::DeviceIO);
    }
}

}  // namespace calyx
