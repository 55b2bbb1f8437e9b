#pragma once
// Bringing data files and older-layout design files in from another folder, without a screen:
// the eight data files and their loaders, the comparison of folders, test-loading into scratch
// tables, copying, reloading, and the notes and messages of the import window.

#include <array>
#include <string>
#include <vector>

#include "core/Bands.h"
#include "core/DesignRecord.h"

namespace calyx {

class Messages;
struct Program;

// Box 1..8 of the import window: its caption, its file and its name in the list of files
// that could not be opened.
struct ImportBox {
    const char *caption;
    const char *file;
    const char *failName;
};
const ImportBox &importBox(int box);

// Whether two paths name the same folder: compared as canonical paths, so a symbolic link,
// ".." or a trailing slash do not make them differ. A path that does not exist is compared as
// it is written, less its trailing slashes.
bool sameFolder(const std::string &a, const std::string &b);
// A folder as chosen: its path less a trailing slash (a volume's root keeps its "/").
std::string chosenFolder(const std::string &path);

// Runs box k's loader on a folder into scratch tables; true when the file loads. The masking
// spectra's loader shows its own message on failure, as it always does.
bool testLoad(int box, const std::string &folder, Messages *messages);

// Runs box k's loader on the program folder into the program's own tables (each replaced only
// when its file loads); the test-source spectra go to Count and Spectra. True when it loads,
// and for the test-source file when the folder has none yet (nothing to reload).
bool reloadImported(Program &program, int box, Integer &Count, TestSpectra &Spectra);

// Copies box k's file from a folder into the program folder under its own name: the whole
// source is read, then written in one piece. False (nothing done) when source and target are
// one file. Raises the reader's or writer's Fault.
bool copyImportFile(int box, const std::string &fromFolder, const std::string &programFolder);

// "No files have been imported.", " 1 file has been imported.", " 3 files have been imported.".
std::string importedNote(int count);
// The list of boxes whose reload failed, in box order, joined by ", "; empty for none.
std::string failedImportList(const std::array<bool, 9> &failed);

// The design files (*.DSG, any case) of a folder, sorted by name.
std::vector<std::string> designFilesIn(const std::string &folder);

}  // namespace calyx
