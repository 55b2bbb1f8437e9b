/*
 * Carries out the File menu's design commands and opens the user manual. New changes the design at
 * once, whereas Open and Delete only set GetFileMode and GetFileForDesign in the design record and
 * show a GetFile window, which does the work when its buttons are pressed. Save and Save As pass
 * straight on to the shared routines.
 */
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

// The chooser exists once: a second Open or Delete replaces one that is still open.
void closeOpenChooser() {
    // The visibility test passes over choosers already closed but not yet deleted. Closing one
    // runs GetFile::closeEvent, which sets both mode fields to 0, so this must come before a
    // command sets them.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *open = qobject_cast<GetFile *>(w); open && open->isVisible()) open->close();
}

// Only creates the chooser; the caller adapts it and then shows it. It has no parent and deletes
// itself on closing.
GetFile *showChooser(Program &program) {
    auto *chooser = new GetFile(program);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    return chooser;
}

}  // namespace

// A blank path matches nothing, so a design without a file is never taken for a chosen one. The
// file need not exist: "/d/x/../a.DSG" and "/d/a.DSG" agree either way. If a path cannot be
// resolved, the spellings are compared.
bool sameFile(const std::string &a, const std::string &b) {
    if (trimBlanks(a).empty() || trimBlanks(b).empty()) return false;
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(std::filesystem::path(a), ea);
    const auto cb = std::filesystem::weakly_canonical(std::filesystem::path(b), eb);
    if (ea || eb) return a == b;
    return ca == cb;
}

void PickNew(Program &program, MainWindowPort &main) {
    const MsgAnswer answer =
        askThroughMessages(program, "YES to clear all data.\nNO to save only Client data.",
                           MsgButtons::YesNoCancel, MsgIcon::Exclamation, "Data Deletion", MsgAnswer::Cancel);
    DesignRecord &d = program.design;
    if (answer == MsgAnswer::Yes) {
        main.hideStatusBars();
        NewDesign(program);
        d.ModelingStep = 0;
    } else if (answer == MsgAnswer::No) {
        // ClearClientData is not called, as the client's data are to stay. Path and title go, so
        // Save has no file to write to and is disabled.
        main.hideStatusBars();
        ResetDesign(program);
        ClearTuneData(program);
        d.DesignPath.clear();
        d.DesignTitle.clear();
        main.setMenuItemEnabled("PickSaveFile", false);
        d.ModelingStep = 1;
    } else {
        // Leaves before noteDesignOnFile, which would mark unsaved changes as saved.
        return;
    }
    noteDesignOnFile(program);  // a new design, with or without its client: nothing to save yet
    main.updateCaption();
    main.SetMenus();
}

void PickGetFile(Program &program, MainWindowPort &main) {
    if (!saveChangesBefore(program, main, "opening another design")) return;
    closeOpenChooser();
    main.hideStatusBars();
    // GetFile::showEvent reads both fields, so they are set before showing: mode 0 opens, and a
    // non-zero GetFileForDesign lists designs rather than .EQ files.
    program.design.GetFileMode = 0;
    program.design.GetFileForDesign = -1;
    GetFile *chooser = showChooser(program);
    // These names must match the object names set in GetFile's constructor; findChild returns null
    // for an unknown one.
    chooser->findChild<QPushButton *>("CmdCancel")->setText("Done");
    chooser->findChild<QListWidget *>("FileBoxOffice")->setToolTip("Select a design file to open");
    ShowFormAt(chooser, 5430, 4725, dynamic_cast<QWidget *>(&main));
}

void PickDelFile(Program &program, MainWindowPort &main) {
    closeOpenChooser();
    main.hideStatusBars();
    // Any non-zero mode makes the chooser delete instead of open.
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

void PickSaveAs(Program &program, MainWindowPort &main) { saveDesignAs(program, main); }

void PickUserManual(Program &program) {
    DocumentOpener *opener = program.services.documents;
    if (!opener) {
        // Nothing can open a document, so the path was never built.
        askThroughMessages(program, " could not be opened.", MsgButtons::Ok, MsgIcon::Critical, "File Error",
                           MsgAnswer::Ok);
        return;
    }
    const std::string path = dataFileIn(program.folder, "CALYX30.DOC");
    // Used at once or handed on for a later failure, so it holds its own copy of the path; the
    // program must outlive it.
    auto couldNotOpen = [p = &program, path] {
        askThroughMessages(*p, path + " could not be opened.", MsgButtons::Ok, MsgIcon::Critical,
                           "File Error", MsgAnswer::Ok);
    };
    if (!opener->openDocument(path, program.defaults.WordFolder, couldNotOpen)) couldNotOpen();
}

// Gives bare names, which GetFile joins to the folder again. "a.dsg" is listed, "a.dsg.bak" is
// not; a folder that does not exist gives an empty list.
QStringList designFileNames(const std::string &folder) {
    QStringList names;
    const QDir dir(QString::fromStdString(folder));
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (name.endsWith(QLatin1String(".DSG"), Qt::CaseInsensitive)) names << name;
    return names;
}

}  // namespace calyx
