#pragma once
// The desktop's forms of the program's services, and the real loaders of start-up.

#include <memory>

#include "core/Ui.h"
#include "shell/Startup.h"

namespace calyx {

class QtMessages;
class QtFileChooser;
class SystemClock;
class QtPrinter;
class QtDocumentOpener;
class QtWavePlayer;
class QtSerialPorts;

// Owns the Qt forms of the services and wires them into the program (the main window wires
// itself in when it is built).
class PlatformServices {
public:
    explicit PlatformServices(Program &program);
    ~PlatformServices();
    PlatformServices(const PlatformServices &) = delete;
    PlatformServices &operator=(const PlatformServices &) = delete;

private:
    Program &program_;
    std::unique_ptr<QtMessages> messages_;
    std::unique_ptr<QtFileChooser> files_;
    std::unique_ptr<SystemClock> clock_;
    std::unique_ptr<QtPrinter> printer_;
    std::unique_ptr<QtDocumentOpener> documents_;
    std::unique_ptr<QtWavePlayer> sound_;
    std::unique_ptr<QtSerialPorts> serial_;
};

// Start-up's steps over the data files of the program folder (agreement and main window are
// left for the caller).
StartupSteps realStartupSteps();

}  // namespace calyx
