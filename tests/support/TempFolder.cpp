/*
 * Makes a uniquely named folder under the system's temporary folder, fills and reads it for a
 * test, and deletes it in the destructor. Free functions find the source tree and shift file
 * times.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace calyx::test {

TempFolder::TempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "calyx-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    // mkdtemp writes the final name over the X characters, so it needs a writable, null-terminated
    // buffer.
    if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = buf.data();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Restore write permission a test may have taken away, then remove everything.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

bool setTimesBack(const std::string &path, int seconds) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    // Shifts access and modification time alike, and drops the fractions of a second.
    const timespec times[2] = {{st.st_atime - seconds, 0}, {st.st_mtime - seconds, 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string sourceFolder() { return CALYX_SOURCE_DIR; }

std::string shippedDataFolder() { return (fs::path(sourceFolder()) / "data").string(); }

void TempFolder::copyShippedData() const {
    // Replaces files of the same name, so a test's own versions must be written after this.
    fs::copy(shippedDataFolder(), path_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void TempFolder::write(const std::string &name, const std::string &bytes) const {
    const fs::path p = fs::path(path_) / name;
    // Lets the name contain subfolders that do not exist yet.
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A missing file reads as an empty string; use exists() to tell the two apart.
std::string TempFolder::read(const std::string &name) const {
    std::ifstream in(fs::path(path_) / name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool TempFolder::exists(const std::string &name) const { return fs::exists(fs::path(path_) / name); }

}  // namespace calyx::test
