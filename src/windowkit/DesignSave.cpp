/*
 * Writes the design in memory to its current path or to one picked in a dialog, and asks about
 * unsaved changes before a command would lose them. The public save functions are thin entries to
 * helpers that take the main window as a pointer, so a null one just skips the caption, focus and
 * menu steps. Questions and dialogs go through program.services, and the helpers put a new path or
 * title in the design record only after SaveDesignFile succeeds.
 */
#include "windowkit/DesignSave.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/DesignFile.h"
#include "core/MainWindowPort.h"
#include "core/Program.h"
#include "core/Utilities.h"

namespace calyx {

// Callers here pass Ok as whenSilent for plain notices but No or Cancel for questions, so a
// program without messages never counts as having agreed.
MsgAnswer askThroughMessages(Program &program, const std::string &text, MsgButtons buttons, MsgIcon icon,
                             const std::string &title, MsgAnswer whenSilent) {
    if (Messages *m = program.services.messages) return m->show(text, buttons, icon, title);
    return whenSilent;
}

namespace {

// The main window's part of a save, where there is a main window.
void updateMainCaption(MainWindowPort *main) {
    if (main) main->updateCaption();
}
void mainGotFocus(MainWindowPort *main) {
    if (main) main->GotFocus();
}

bool saveToCurrentFile(Program &program, MainWindowPort *main) {
    DesignRecord &d = program.design;
    if (trimBlanks(d.DesignPath).empty()) {
        // No design file is current: there is nowhere to save to.
        askThroughMessages(program, d.DesignPath + "could not be saved.", MsgButtons::Ok, MsgIcon::Critical,
                           "File Error", MsgAnswer::Ok);
        return false;
    }
    // The save works on a copy of the title, which goes back into the record only on success.
    std::string title = d.DesignTitle;
    if (!SaveDesignFile(program, d.DesignPath, title)) return false;  // it said why
    d.DesignTitle = title;
    askThroughMessages(program, "The file " + d.DesignPath + " was saved.", MsgButtons::Ok,
                       MsgIcon::Information, "File Save", MsgAnswer::Ok);
    updateMainCaption(main);
    return true;
}

// Each way out after hideStatusBars goes through mainGotFocus, so a new early return needs that
// call too.
bool saveToChosenFile(Program &program, MainWindowPort *main) {
    if (main) main->hideStatusBars();
    DesignRecord &d = program.design;
    std::optional<std::string> returned;
    if (program.services.files)
        returned = program.services.files->saveFile("File to Save", program.folder, ".DSG",
                                                    {{"Design Files", "*.DSG"}});
    // No file service, a dismissed dialog and a bare extension all end as an empty path, which
    // counts as a cancel.
    const std::string chosen = returned ? saveAsPath(*returned) : std::string();
    if (chosen.empty()) {
        mainGotFocus(main);
        return false;
    }
    std::error_code ec;
    // With ec given, a path that cannot be examined yields false instead of throwing, and the save
    // goes on to the verification question.
    if (std::filesystem::is_regular_file(chosen, ec) &&
        askThroughMessages(program, "The file already exists.  OverWrite?", MsgButtons::YesNo, MsgIcon::None,
                           "File conflict", MsgAnswer::No) == MsgAnswer::No) {
        mainGotFocus(main);
        return false;
    }
    // Without messages the answer is Cancel, so Save As then writes nothing, even to a new file.
    if (askThroughMessages(program, "File to save is " + chosen, MsgButtons::OkCancel, MsgIcon::Exclamation,
                           "Verification", MsgAnswer::Cancel) != MsgAnswer::Ok) {
        mainGotFocus(main);
        return false;
    }
    // The new name becomes current only once the design is really in it.
    std::string title = d.DesignTitle;
    const bool saved = SaveDesignFile(program, chosen, title);
    if (saved) {
        d.DesignPath = chosen;
        d.DesignTitle = title;
        askThroughMessages(program, "The file " + chosen + " was saved.", MsgButtons::Ok,
                           MsgIcon::Information, "File Save", MsgAnswer::Ok);
        updateMainCaption(main);
        if (main) main->setMenuItemEnabled("PickSaveFile", true);
    }
    mainGotFocus(main);
    return saved;
}

bool offerToSave(Program &program, MainWindowPort *main, const std::string &doing) {
    if (!designChanged(program)) return true;
    const MsgAnswer answer =
        askThroughMessages(program, "Save changes to the design before " + doing + "?",
                           MsgButtons::YesNoCancel, MsgIcon::Question, "Save Changes", MsgAnswer::Cancel);
    if (answer == MsgAnswer::No) return true;
    // This covers Cancel and a program without messages: the command is held back and the design
    // stays.
    if (answer != MsgAnswer::Yes) return false;
    const DesignRecord &d = program.design;
    // As File / Save does where it is offered (a design with a title), else as Save As.
    const bool named = !trimBlanks(d.DesignTitle).empty() && !trimBlanks(d.DesignPath).empty();
    return named ? saveToCurrentFile(program, main) : saveToChosenFile(program, main);
}

}  // namespace

// For example, " jobs/bridge.txt " gives "jobs/BRIDGE.TXT.DSG", and "jobs/.dsg" gives an empty
// string.
std::string saveAsPath(const std::string &returned) {
    const std::string path = trimBlanks(returned);
    const auto cut = path.find_last_of("/\\");
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    std::string name = upperCase(cut == std::string::npos ? path : path.substr(cut + 1));
    // A name that is nothing but the extension is what a cancelled dialog leaves behind.
    if (name.empty() || name == ".DSG") return {};
    // The size test comes first because size() - 4 is unsigned and would wrap round for a shorter
    // name, making compare throw.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".DSG") != 0) name += ".DSG";
    return folder + name;
}

bool saveDesign(Program &program, MainWindowPort &main) { return saveToCurrentFile(program, &main); }

bool saveDesignAs(Program &program, MainWindowPort &main) { return saveToChosenFile(program, &main); }

bool saveChangesBefore(Program &program, MainWindowPort &main, const std::string &doing) {
    return offerToSave(program, &main, doing);
}

bool saveChangesBefore(Program &program, const std::string &doing) {
    return offerToSave(program, program.services.mainWindow, doing);
}

}  // namespace calyx
