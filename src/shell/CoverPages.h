#pragma once
// The cover documents that go in front of the printed report: word-processor documents of the
// program folder named COVER*.DOC, chosen for the report or opened for editing from the main
// window's cover list, and the template opened to make a new one.

#include <string>

namespace calyx {

struct Program;

// The full path of a cover-list entry: the program folder and the entry's name without its
// surrounding blanks. Only names the listing gave reach it.
std::string coverDocumentPath(const std::string &folder, const std::string &entry);

// A click on a cover-list entry. Editing mode (CoverListMode non-zero): the note on saving a
// new cover file, then the document opened in the word processor; choosing mode: the entry
// becomes the report's cover document. Failures are reported; the caller hides the list.
void CoverFileClick(Program &program, const std::string &entry);

// "Create New Cover Pages": the note on naming, then the template Cover.doc opened.
void PickNewCover(Program &program);

}  // namespace calyx
