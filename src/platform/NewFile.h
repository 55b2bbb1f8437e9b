#pragma once
// A file that a run adds to a folder (a printout, an exported workbook): written under a
// hidden temporary name of that folder, and given its name only once it is whole on disk.
// A new name is claimed by creating it, never through a link, so two programs at work in one
// folder in the same second never take the same name, and whatever already holds a name (a
// file, a folder, a link that leads nowhere) is passed over and left alone.

#include <cstddef>
#include <string>

namespace calyx {

class NewFile {
public:
    // Creates the temporary file ".<name>-XXXXXX" in folder, open for writing. Raises the
    // fault of the system's error when it cannot ("Disk full", "Permission denied", "Path not
    // found").
    NewFile(const std::string &folder, const std::string &name);
    // Removes the temporary file unless it took its name.
    ~NewFile();
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    // Where the bytes go until the file takes its name (for writers that open files by name).
    const std::string &temporaryPath() const { return temporary_; }

    // Appends bytes. False once a write has failed; nothing more is written then, and the
    // first failure is what finishing the file reports.
    bool write(const char *data, std::size_t size);
    // Both ways of finishing check the file first: no write failed, every byte written through
    // write() is on disk, and the file was flushed and closed without an error. They raise the
    // fault of a failed write ("Disk full", "Permission denied", "Device I/O error") otherwise,
    // and the temporary file is removed when the NewFile goes.

    // Renames the file onto target, replacing what is there; target is as it was after a
    // failure.
    void replace(const std::string &target);
    // Renames the file onto the first name of "<stem><ext>", "<stem> (2)<ext>", "<stem> (3)<ext>",
    // ... of its folder that nothing holds, claimed first. A file that is to end with a mark
    // (a format's end of file) and does not is a failed write ("Device I/O error"). Gives the
    // path. After a failure no name is left taken.
    std::string putUnderNewName(const std::string &stem, const std::string &ext, const std::string &endMark = {});

private:
    void finish(const std::string &endMark = {});
    // Whether the file on disk ends with mark (a line end after it aside).
    bool endsWith(const std::string &mark) const;

    std::string folder_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;             // the first failed write's error number
    std::size_t written_ = 0;   // bytes written through write()
    bool placed_ = false;
};

// Makes folder, and the folders above it, where missing. Raises the fault of the system's error
// when it cannot ("Permission denied" for a folder that may not be written, "Disk full",
// "Path not found" for anything else, such as a file where a folder should be).
void makeFolder(const std::string &folder);

}  // namespace calyx
