/*
 * Creates the desktop services and publishes them to the program as plain pointers, and supplies
 * the start-up steps that read data files. PlatformServices keeps ownership, so the pointers in
 * program.services are good only while it lives. The steps turn the loaders' status arguments into
 * the results that Main tests.
 */
#include "shell/StartupLoaders.h"

#include <QPointer>

#include "core/Databases.h"
#include "core/DefaultData.h"
#include "core/Program.h"
#include "core/SpectrumFiles.h"
#include "platform/DocumentOpener.h"
#include "platform/Printer.h"
#include "platform/QtMessages.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemClock.h"
#include "platform/WavePlayer.h"

namespace calyx {

PlatformServices::PlatformServices(Program &program)
    : program_(program),
      messages_(std::make_unique<QtMessages>()),
      files_(std::make_unique<QtFileChooser>()),
      clock_(std::make_unique<SystemClock>()),
      printer_(std::make_unique<QtPrinter>(program.folder + "/Printouts")),
      documents_(std::make_unique<QtDocumentOpener>()),
      sound_(std::make_unique<QtWavePlayer>()),
      serial_(std::make_unique<QtSerialPorts>(program.folder)) {
    // The printer is given the message service's plain pointer. messages_ is declared before
    // printer_, and members are destroyed in reverse order, so the printer goes first; keep that
    // order.
    printer_->announceFilesTo(messages_.get());
    program_.services.messages = messages_.get();
    program_.services.files = files_.get();
    program_.services.clock = clock_.get();
    program_.services.printer = printer_.get();
    program_.services.documents = documents_.get();
    program_.services.sound = sound_.get();
    program_.services.serial = serial_.get();
}

// The body runs before the members are destroyed, so the program's pointers are reset while the
// services still exist.
PlatformServices::~PlatformServices() { program_.services = Services{}; }

// showAgreement and showMainWindow stay empty; calling an empty std::function throws
// std::bad_function_call, so the caller must set both before Main runs.
StartupSteps realStartupSteps() {
    StartupSteps s;
    s.loadDefaultData = [](Program &p) {
        int16_t status = 0;
        LoadDefaultData(p, status);
        // The number itself is passed on, because Main tests for a status above 0; the other
        // loaders' steps reduce theirs to true for 0.
        return static_cast<int>(status);
    };
    s.loadOwnerData = [](Program &p) {
        Integer status = 0;
        LoadOwnerData(p, p.folder, status);
        return status == 0;
    };
    s.loadMaskingSpectra = [](Program &p) {
        Integer status = 0;
        LoadMaskingSpectra(p, p.folder, status);
        return status == 0;
    };
    s.loadDatabases = [](Program &p) {
        Integer status = 0;
        LoadDatabases(p, p.folder, status);
        return status == 0;
    };
    s.loadDefaultSpectra = [](Program &p) {
        Integer status = 0;
        LoadDefaultSpectra(p, status);
        return status == 0;
    };
    return s;
}

}  // namespace calyx
