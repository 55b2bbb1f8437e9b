#pragma once
// A temporary program folder for one test: empty, or a copy of the shipped data set.
// Removed with everything in it when the test ends.

#include <string>

namespace calyx::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

    // Copies every file of the shipped data set (data/) into this folder.
    void copyShippedData() const;
    // Writes a file of this folder with the given bytes.
    void write(const std::string &name, const std::string &bytes) const;
    // Reads a file of this folder whole.
    std::string read(const std::string &name) const;
    bool exists(const std::string &name) const;

private:
    std::string path_;
};

// Sets the times of a file, or of a link itself (not what it leads to), back by the given
// seconds. False when they cannot be set.
bool setTimesBack(const std::string &path, int seconds);

// The source tree's top folder (shipped data, fixtures, reference files).
std::string sourceFolder();

// Folder of the shipped data set in the source tree.
std::string shippedDataFolder();

}  // namespace calyx::test
