#pragma once
// A file that a run adds to a folder (a printout, an exported workbook), or that replaces a
// file: written under a hidden temporary name of that folder, and given its name only once
// it is whole on disk.

#include <cstddef>
#include <string>

namespace calyx {

class NewFile {
public:
    // A file that is to replace one (see replace()). Creates the temporary file
    // ".<name>-XXXXXX" in folder, open for writing. Raises the fault of the system's error
    // when it cannot ("Disk full", "Permission denied", "Path not found").
    NewFile(const std::string &folder, const std::string &name);
    // A file that is to be a new file of folder under the first free name of "<stem><ext>",
    // "<stem> (2)<ext>", ... (see putUnderNewName()). Its temporary file is
    // ".<stem><ext>.calyx-XXXXXX". Temporary files of that form and of that ext which runs
    // ended before they named them left in folder more than an hour ago are removed first;
    // nothing else is touched. Raises as the other constructor does.
    NewFile(const std::string &folder, const std::string &stem, const std::string &ext);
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
    // Gives the file of a new file's constructor the first name of "<stem><ext>",
    // "<stem> (2)<ext>", ... of its folder that nothing holds. Whatever holds a name (a file,
    // a folder, a link that leads nowhere) is passed over and left alone, no link is followed,
    // and two programs at work in one folder in the same second never take the same name.
    // The name is taken by the whole file at once: a run ended at any moment leaves no empty
    // or partial file under it. A file that is to end with a mark (a format's end of file)
    // and does not is a failed write ("Device I/O error"). A folder whose file system can
    // neither give a file a second name nor rename it without replacing what holds the name
    // cannot keep these promises: the file is not named there, and the fault says why. Gives
    // the path. After a failure no name is left taken.
    std::string putUnderNewName(const std::string &endMark = {});

private:
    void open(const std::string &pattern);
    void finish(const std::string &endMark = {});
    // Whether the file on disk ends with mark (a line end after it aside).
    bool endsWith(const std::string &mark) const;

    std::string folder_;
    std::string stem_, ext_;    // a new file's name
    bool newName_ = false;      // made by the constructor of a new file
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;             // the first failed write's error number
    std::size_t written_ = 0;   // bytes written through write()
    bool placed_ = false;
};

// Makes folder, and the folders above it, where missing. Raises the fault of the system's
// error when it cannot ("Permission denied" for a folder that may not be written, "Disk full",
// "Path not found" for anything else, such as a file where a folder should be).
void makeFolder(const std::string &folder);

}  // namespace calyx
