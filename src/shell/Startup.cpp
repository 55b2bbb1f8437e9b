/*
 * Runs start-up as a fixed chain of steps, each of which may end it. Main resets the design's
 * modes and sets the default file paths, then calls the supplied steps in order and shows the main
 * window last. A failed step is reported here and gives false, as does an exception caught on the
 * way; a declined agreement ends start-up without a message. Only a missing owner record lets the
 * sequence go on.
 */
#include "shell/Startup.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <exception>
#include <string>

#include "core/Constants.h"
#include "core/DataFile.h"
#include "core/DesignFile.h"
#include "core/Fault.h"
#include "core/Program.h"
#include "core/Ui.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "shell/Copyright.h"
#include "shell/MainMenu.h"

namespace calyx {

namespace {
void fatalFailure(Messages &messages, const std::string &description, int line) {
    messages.show(description + " on line " + std::to_string(line) +
                      " occurred in loading program. Program will end.",
                  MsgButtons::Ok, MsgIcon::Critical, "File Error");
}
}  // namespace

bool Main(Program &program, Messages &messages, const StartupSteps &steps) {
    DesignRecord &d = program.design;
    // Reported if a step throws. It stays 0 through the default data and the agreement, and
    // changes as the later stages begin.
    int line = 0;
    try {
        program.windowStates.clear();
        d.GetFileMode = 0;
        d.ModelingStep = 0;
        d.MeasurementStep = 0;
        d.EqualizationStep = 0;
        d.NICStep = 0;
        // Set before the steps run, since the loaders of the default data and default spectra are
        // handed the program without a separate folder.
        d.DefaultDataPath = joinPath(program.folder, "ZIDE95.DAT");
        d.DefaultSpectraPath = joinPath(program.folder, "DEFSPEC.DAT");

        // Statuses 1 and 2 both end start-up here, before the agreement is shown.
        if (steps.loadDefaultData(program) > 0) {
            messages.show("The default data file may be corrupted, or not in the folder " +
                              program.folder + ". Program will end.",
                          MsgButtons::Ok, MsgIcon::Critical, "IMPORTANT NOTE 1");
            return false;
        }
        if (!steps.showAgreement(program)) return false;

        line = 88;
        // Takes program.defaults, so it follows the default data step.
        InitConstants(program.constants, program.defaults);
        if (!steps.loadOwnerData(program))
            messages.show("The owner data file DNAME.DAT was not found.  Imformation will not be "
                          "printed in reports.",
                          MsgButtons::Ok, MsgIcon::Information, "File Error");
        if (!steps.loadMaskingSpectra(program)) {
            messages.show("The program cannot proceed without the masking spectrum file SPECDATA.DAT.",
                          MsgButtons::Ok, MsgIcon::Critical, "File Error");
            return false;
        }
        if (!steps.loadDatabases(program)) {
            messages.show("The program cannot proceed without funriture, ceiling, or wall data files.",
                          MsgButtons::Ok, MsgIcon::Critical, "File Error");
            return false;
        }
        if (!steps.loadDefaultSpectra(program)) {
            messages.show("The program cannot proceed without the default spectrum data file DEFSPEC.DAT.",
                          MsgButtons::Ok, MsgIcon::Critical, "File Error");
            return false;
        }

        line = 89;
        noteDesignOnFile(program);  // nothing to save yet
        steps.showMainWindow(program);
        return true;
    } catch (const Fault &f) {
        fatalFailure(messages, f.description(), line);
    } catch (const std::exception &e) {
        fatalFailure(messages, e.what(), line);
    }
    return false;
}

}  // namespace calyx
