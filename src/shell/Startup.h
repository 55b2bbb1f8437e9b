#pragma once
// The start-up sequence: default factors, agreement screen, constant tables, owner record,
// masking spectra, material databases, default spectrum shapes, then the main window.

#include <functional>

namespace calyx {

struct Program;
class Messages;

// The steps start-up runs, as callables so that a test can stand in for any of them.
struct StartupSteps {
    std::function<int(Program &)> loadDefaultData;     // status: 0 ok, 1 not opened, 2 not read
    std::function<bool(Program &)> showAgreement;      // true when the user accepted
    std::function<bool(Program &)> loadOwnerData;      // true when read
    std::function<bool(Program &)> loadMaskingSpectra;
    std::function<bool(Program &)> loadDatabases;
    std::function<bool(Program &)> loadDefaultSpectra;
    std::function<void(Program &)> showMainWindow;
};

// Runs start-up on program.folder. Returns true when the main window is shown, false when
// start-up ended the program (a fatal file, a failure, or the agreement left unaccepted).
bool Main(Program &program, Messages &messages, const StartupSteps &steps);

}  // namespace calyx
