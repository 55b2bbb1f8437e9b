#pragma once
// The design file (*.DSG, 420 lines: 24 header lines and 22 lines for each band 22..39) and
// the import of the older 258-line layout.

#include <string>

#include "core/DesignRecord.h"

namespace calyx {

struct Program;

// Whole text of the design file of a record.
std::string writeDesignFile(const DesignRecord &d);
// Reads a design file's items into the record; raises a Fault on a missing item, an item
// that does not convert, or a code, count or index out of its range. The record is left
// part-way on failure: callers read into a copy.
void readDesignFile(const std::string &content, DesignRecord &d);
// The same for the older layout, including the spreading of its one clear-panel spectrum
// over the seven surfaces.
void readOldDesignFile(const std::string &content, DesignRecord &d);

// The client record at the head of a design file of either layout: its first nine items.
// Raises the reader's Fault when the text holds fewer than nine items.
ClientRecord readClientHeader(const std::string &content);

// The title of a path: its last component (after '/' or '\'), upper-cased.
std::string designFileTitle(const std::string &Path);

// Takes p.design as the design its file holds (Program::designOnFile): after a save or a
// load, and when a design is started afresh.
void noteDesignOnFile(Program &p);
// The file that held the design is gone while the design stays in memory: nothing on disk
// holds it any more, so it counts as changed until it is saved again.
void noteDesignFileGone(Program &p);
// Whether p.design would be written differently from the design last read, written or
// started afresh; false while no design was ever noted. A design whose text cannot be built
// counts as changed.
bool designChanged(const Program &p);

// Writes p.design to Path, replacing the file only after a complete write, and sets Title.
// On failure the box "File Error" (critical) shows "<description> occurred. File <Path> was
// not saved.", the old file is left whole and Title is unchanged. Returns true when saved;
// the saved design is then noted as the one on file.
bool SaveDesignFile(Program &p, const std::string &Path, std::string &Title);

// Reads Path into p.design. Status 0 and Title set on success. On failure Status -1, Title
// and p.design unchanged, and a warning box: " File Error" "File <Path> was not found." when
// it cannot be opened, else "File Error" "<description> occurred on line 37 in retrieving
// <Path>.". Members the file does not hold keep their values. The design read is noted as the
// one on file.
void LoadDesignFile(Program &p, const std::string &Path, std::string &Title, Integer &Status);

// Reads an older-layout file into p.design. Status 0 or -1; on failure p.design unchanged and
// a warning box: " File Error" "The old file <Path> was not found." or "File Error"
// "<description> occurred on line 37 in retrieving <Path>.".
void ImportOldDesignFile(Program &p, const std::string &Path, Integer &Status);

}  // namespace calyx
