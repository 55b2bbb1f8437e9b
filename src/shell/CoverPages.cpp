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

bool open(Program &program, const std::string &path) {
    DocumentOpener *opener = program.services.documents;
    return opener && opener->openDocument(path, program.defaults.WordFolder);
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
            if (!open(program, path))
                say(program,
                    "Either MS Word was not found in " + program.defaults.WordFolder + "\nor the file " + path +
                        " was not found.",
                    MsgIcon::Exclamation, "File Error");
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
    const std::string path = dataFileIn(program.folder, "Cover.doc");
    if (!open(program, path))
        say(program, "Either MS Word was not found in " + program.folder + "\nor the file " + path + " was not found.",
            MsgIcon::Exclamation, "File Error");
}

}  // namespace calyx
