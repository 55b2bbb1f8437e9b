#include "shell/CoverPages.h"

#include <exception>

#include "core/DataPaths.h"
#include "core/Program.h"
#include "core/Utilities.h"

namespace calyx {

namespace {

void say(Program &program, const std::string &text, MsgIcon icon, const std::string &title) {
    if (program.services.messages) program.services.messages->show(text, MsgButtons::Ok, icon, title);
}

// Opens the document; says `failure` when it cannot be opened, at once or once the desktop's
// application has given up on it.
void openOrSay(Program &program, const std::string &path, const std::string &failure) {
    auto sayFailure = [p = &program, failure] { say(*p, failure, MsgIcon::Exclamation, "File Error"); };
    DocumentOpener *opener = program.services.documents;
    if (!opener || !opener->openDocument(path, program.defaults.WordFolder, sayFailure)) sayFailure();
}

}  // namespace

std::string coverDocumentPath(const std::string &folder, const std::string &entry) {
    return joinPath(folder, trimBlanks(entry));
}

void CoverFileClick(Program &program, const std::string &entry) {
    try {
        if (program.design.CoverListMode != 0) {
            say(program,
                "If you wish to create a new cover page file, choose Save As in Word\n"
                "  and create a name Coverxx.doc where xx is a number from 1 to 99",
                MsgIcon::Information, "Cover Pages");
            const std::string path = coverDocumentPath(program.folder, entry);
            openOrSay(program, path,
                      "Either MS Word was not found in " + program.defaults.WordFolder + "\nor the file " + path +
                          " was not found.");
        } else {
            program.design.CoverDocument = coverDocumentPath(program.folder, entry);
        }
    } catch (const std::exception &e) {
        say(program, std::string(e.what()) + " occurred choosing the cover document.", MsgIcon::Exclamation,
            "File Error");
    }
}

void PickNewCover(Program &program) {
    say(program,
        "When done editing, choose Save As in MSWord and create a name Coverxx.doc where xx is a number from 1 to 99",
        MsgIcon::Information, "IMPORTANT NOTE");
    // The template is found whatever the case of its name; the message names the path as the
    // program builds it.
    const std::string path = joinPath(program.folder, "Cover.doc");
    openOrSay(program, dataFileAt(path),
              "Either MS Word was not found in " + program.folder + "\nor the file " + path + " was not found.");
}

}  // namespace calyx
