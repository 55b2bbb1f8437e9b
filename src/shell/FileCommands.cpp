#include "shell/FileCommands.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <system_error>

#include "core/DataFile.h"
#include "core/DataPaths.h"
#include "core/DesignFile.h"
#include "core/MainWindowPort.h"
#include "core/Program.h"
#include "core/Reset.h"
#include "core/Utilities.h"
#include "platform/ShowForm.h"
#include "shell/GetFile.h"

namespace calyx {

namespace {

Messages *messagesOf(Program &p) { return p.services.messages; }

MsgAnswer ask(Program &p, const std::string &text, MsgButtons buttons, MsgIcon icon, const std::string &title,
              MsgAnswer whenSilent) {
    if (Messages *m = messagesOf(p)) return m->show(text, buttons, icon, title);
    return whenSilent;
}

// The chooser exists once: a second Open or Delete replaces one that is still open.
void closeOpenChooser() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *open = qobject_cast<GetFile *>(w); open && open->isVisible()) open->close();
}

GetFile *showChooser(Program &program) {
    auto *chooser = new GetFile(program);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    return chooser;
}

}  // namespace

std::string saveAsPath(const std::string &returned) {
    const std::string path = trimBlanks(returned);
    const auto cut = path.find_last_of("/\\");
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    std::string name = upperCase(cut == std::string::npos ? path : path.substr(cut + 1));
    // A name that is nothing but the extension is what a cancelled dialog leaves behind.
    if (name.empty() || name == ".DSG") return {};
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".DSG") != 0) name += ".DSG";
    return folder + name;
}

bool sameFile(const std::string &a, const std::string &b) {
    if (trimBlanks(a).empty() || trimBlanks(b).empty()) return false;
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(std::filesystem::path(a), ea);
    const auto cb = std::filesystem::weakly_canonical(std::filesystem::path(b), eb);
    if (ea || eb) return a == b;
    return ca == cb;
}

void PickNew(Program &program, MainWindowPort &main) {
    const MsgAnswer answer = ask(program, "YES to clear all data.\nNO to save only Client data.",
                                 MsgButtons::YesNoCancel, MsgIcon::Exclamation, "Data Deletion", MsgAnswer::Cancel);
    DesignRecord &d = program.design;
    if (answer == MsgAnswer::Yes) {
        main.hideStatusBars();
        NewDesign(program);
        d.ModelingStep = 0;
    } else if (answer == MsgAnswer::No) {
        main.hideStatusBars();
        ResetDesign(program);
        ClearTuneData(program);
        d.DesignPath.clear();
        d.DesignTitle.clear();
        main.setMenuItemEnabled("PickSaveFile", false);
        d.ModelingStep = 1;
    } else {
        return;
    }
    noteDesignOnFile(program);  // a new design, with or without its client: nothing to save yet
    main.updateCaption();
    main.SetMenus();
}

bool saveChangesBefore(Program &program, MainWindowPort &main, const std::string &doing) {
    if (!designChanged(program)) return true;
    const MsgAnswer answer = ask(program, "Save changes to the design before " + doing + "?",
                                 MsgButtons::YesNoCancel, MsgIcon::Question, "Save Changes", MsgAnswer::Cancel);
    if (answer == MsgAnswer::No) return true;
    if (answer != MsgAnswer::Yes) return false;
    const DesignRecord &d = program.design;
    // As File / Save does where it is offered (a design with a title), else as Save As.
    const bool named = !trimBlanks(d.DesignTitle).empty() && !trimBlanks(d.DesignPath).empty();
    return named ? saveDesign(program, main) : saveDesignAs(program, main);
}

void PickGetFile(Program &program, MainWindowPort &main) {
    if (!saveChangesBefore(program, main, "opening another design")) return;
    closeOpenChooser();
    main.hideStatusBars();
    program.design.GetFileMode = 0;
    program.design.GetFileForDesign = -1;
    GetFile *chooser = showChooser(program);
    chooser->findChild<QPushButton *>("CmdCancel")->setText("Done");
    chooser->findChild<QListWidget *>("FileBoxOffice")->setToolTip("Select a design file to open");
    ShowFormAt(chooser, 5430, 4725, dynamic_cast<QWidget *>(&main));
}

void PickDelFile(Program &program, MainWindowPort &main) {
    closeOpenChooser();
    main.hideStatusBars();
    program.design.GetFileMode = -1;
    program.design.GetFileForDesign = -1;
    GetFile *chooser = showChooser(program);
    chooser->setWindowTitle(QString::fromStdString("Files in " + program.folder));
    chooser->findChild<QPushButton *>("CmdDone")->setText("Delete Local File");
    chooser->findChild<QPushButton *>("CmdFile")->setText("Delete Other File");
    chooser->findChild<QPushButton *>("CmdCancel")->setText("Done");
    chooser->findChild<QListWidget *>("FileBoxOffice")->setToolTip("Select a file to delete");
    ShowFormAt(chooser, 5400, 4800, dynamic_cast<QWidget *>(&main));
}

void PickSaveFile(Program &program, MainWindowPort &main) { saveDesign(program, main); }

bool saveDesign(Program &program, MainWindowPort &main) {
    DesignRecord &d = program.design;
    if (trimBlanks(d.DesignPath).empty()) {
        // No design file is current: there is nowhere to save to.
        ask(program, d.DesignPath + "could not be saved.", MsgButtons::Ok, MsgIcon::Critical, "File Error",
            MsgAnswer::Ok);
        return false;
    }
    std::string title = d.DesignTitle;
    if (!SaveDesignFile(program, d.DesignPath, title)) return false;  // it said why
    d.DesignTitle = title;
    ask(program, "The file " + d.DesignPath + " was saved.", MsgButtons::Ok, MsgIcon::Information, "File Save",
        MsgAnswer::Ok);
    main.updateCaption();
    return true;
}

void PickSaveAs(Program &program, MainWindowPort &main) { saveDesignAs(program, main); }

bool saveDesignAs(Program &program, MainWindowPort &main) {
    main.hideStatusBars();
    DesignRecord &d = program.design;
    std::optional<std::string> returned;
    if (program.services.files)
        returned = program.services.files->saveFile("File to Save", program.folder, ".DSG",
                                                    {{"Design Files", "*.DSG"}});
    const std::string chosen = returned ? saveAsPath(*returned) : std::string();
    if (chosen.empty()) {
        main.GotFocus();
        return false;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(chosen, ec) &&
        ask(program, "The file already exists.  OverWrite?", MsgButtons::YesNo, MsgIcon::None, "File conflict",
            MsgAnswer::No) == MsgAnswer::No) {
        main.GotFocus();
        return false;
    }
    if (ask(program, "File to save is " + chosen, MsgButtons::OkCancel, MsgIcon::Exclamation, "Verification",
            MsgAnswer::Cancel) != MsgAnswer::Ok) {
        main.GotFocus();
        return false;
    }
    // The new name becomes current only once the design is really in it.
    std::string title = d.DesignTitle;
    const bool saved = SaveDesignFile(program, chosen, title);
    if (saved) {
        d.DesignPath = chosen;
        d.DesignTitle = title;
        ask(program, "The file " + chosen + " was saved.", MsgButtons::Ok, MsgIcon::Information, "File Save",
            MsgAnswer::Ok);
        main.updateCaption();
        main.setMenuItemEnabled("PickSaveFile", true);
    }
    main.GotFocus();
    return saved;
}

void PickUserManual(Program &program) {
    DocumentOpener *opener = program.services.documents;
    if (!opener) {
        // Nothing can open a document, so the path was never built.
        ask(program, " could not be opened.", MsgButtons::Ok, MsgIcon::Critical, "File Error", MsgAnswer::Ok);
        return;
    }
    const std::string path = dataFileIn(program.folder, "CALYX30.DOC");
    auto couldNotOpen = [p = &program, path] {
        ask(*p, path + " could not be opened.", MsgButtons::Ok, MsgIcon::Critical, "File Error", MsgAnswer::Ok);
    };
    if (!opener->openDocument(path, program.defaults.WordFolder, couldNotOpen)) couldNotOpen();
}

QStringList designFileNames(const std::string &folder) {
    QStringList names;
    const QDir dir(QString::fromStdString(folder));
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (name.endsWith(QLatin1String(".DSG"), Qt::CaseInsensitive)) names << name;
    return names;
}

}  // namespace calyx
