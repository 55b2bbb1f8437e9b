#pragma once
// The one reader and the one writer of the program's text data files: comma-separated
// items, strings in double quotes, Booleans as #TRUE#/#FALSE#, a point as the decimal
// separator, CR LF line ends. A line end reads like a comma. Running out of items raises
// "Input past end of file"; an item that does not convert raises "Type mismatch". A UTF-8
// byte-order mark at the start (some editors write one) is passed over.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Fault.h"

namespace calyx {

class DataReader {
public:
    explicit DataReader(std::string content);

    int16_t readInteger();
    int32_t readLong();
    float readSingle();
    double readDouble();
    bool readBoolean();
    std::string readString();

    // True when only blanks and line ends are left.
    bool atEnd() const;
    // Offset of the next unread character.
    std::size_t position() const { return pos_; }

private:
    struct Item {
        std::string text;
        bool quoted = false;
    };
    Item nextItem();
    double readNumber();
    void skipBlanks();

    std::string s_;
    std::size_t pos_ = 0;
};

class DataWriter {
public:
    DataWriter &item(int16_t v);
    DataWriter &item(int32_t v);
    DataWriter &item(float v);
    DataWriter &item(double v);
    DataWriter &item(bool v);
    DataWriter &item(const std::string &v);
    DataWriter &item(const char *v) { return item(std::string(v)); }
    // Ends the current line with CR LF.
    DataWriter &endLine();
    const std::string &str() const { return out_; }

private:
    void separator();
    std::string out_;
    bool lineStarted_ = false;
};

// Number texts as the data files write them: at most 7 significant digits for a Single
// (15 for a Double, more only where needed to read back the same value), trailing zeros
// dropped; no leading zero before the point (".5", "-.25").
std::string formatSingle(float v);
std::string formatDouble(double v);
// The shortest text of a value with at most the given significant digits, in the same form.
// Raises "Overflow" for a value that is not finite.
std::string formatSignificant(double v, int digits);

// A text made safe for a data file: a double quote becomes ', line breaks become blanks.
std::string sanitizeFileText(std::string_view text);

// Finds a file of a folder: the exact name first, then a case-insensitive match.
// Returns the path, or nullopt when there is no such file.
std::optional<std::string> findFile(const std::string &folder, const std::string &name);

// Joins a folder and a name with '/'.
std::string joinPath(const std::string &folder, const std::string &name);

// The most bytes a file of each kind can take, with room to spare: a design file (420 lines
// of numbers and a few dozen texts), a material table of 400 records, and the smaller files
// (spectra, prices, owner, default factors, test sources, the attenuation store).
constexpr std::size_t kMaxDesignFileBytes = std::size_t{4} << 20;
constexpr std::size_t kMaxTableFileBytes = std::size_t{8} << 20;
constexpr std::size_t kMaxSmallFileBytes = std::size_t{1} << 20;

// Reads a whole file. Raises "File not found" or "Path not found" when it cannot be opened or
// is no plain file (a folder, a device, a pipe), "File too large" when it holds more than
// maxBytes (nothing is read then), "Out of memory" when its bytes do not fit in memory, and
// "Device I/O error" unless exactly the file's size was read.
std::string readWholeFile(const std::string &path, std::size_t maxBytes = kMaxTableFileBytes);

// The fault a failed write reports for the system's error number: "Disk full" when no space
// is left (the user can free some and save again), "Permission denied" for a target or
// folder the user may not write, "Device I/O error" for anything else.
FaultCode writeFailure(int err);
// The fault a file that cannot be created in a folder reports: "Disk full" and "Permission
// denied" as for a failed write, "Path not found" for a folder that is missing or is no folder.
FaultCode createFailure(int err);

// Flushes a folder's list of names, so that a rename in it survives a power cut. A folder
// that cannot be flushed (some file systems refuse) is left to the system's own write-back.
void syncFolder(const std::string &dir);

// Writes a whole file safely: to a temporary name in the same folder, flushed to disk, then
// renamed over the target, and the folder flushed too. On failure the target is as it was and
// a Fault is raised whose description says what failed. A target marked read-only, or one
// the user may not write, is refused with "Permission denied". Temporary files of the same
// target left by an earlier save that was killed half-way are removed first.
void writeFileAtomically(const std::string &path, const std::string &content);

// Puts the whole file `from` in the place of `to`, in the same folder, in one rename, with the
// same care: a target the user may not write is refused with "Permission denied", a missing
// `from` with "File not found", and the folder is flushed after.
void replaceFile(const std::string &from, const std::string &to);

// Lets a write beyond the file-size limit fail with an error instead of ending the program.
// writeFileAtomically does it itself; start-up calls it for every other writer.
void ignoreFileSizeSignal();

}  // namespace calyx
