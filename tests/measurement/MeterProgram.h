#pragma once
// The program a measurement model runs in without a screen: constants, the scripted user
// interface, a serial port factory over the program folder (port 7 at 9600 baud) and the
// shared download grid.

#include "core/Constants.h"
#include "core/Program.h"
#include "measurement/DownloadData.h"
#include "platform/QtSerialPort.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace calyx::test {

struct MeterProgram {
    MeterProgram() : ports(folder.path()) {
        program.folder = folder.path();
        program.services = ui.services();
        program.services.serial = &ports;
        InitConstants(program.constants, program.defaults);
        program.defaults.BaudRate = "9600";
        program.defaults.PortNumber = 7;
    }

    TempFolder folder;
    Program program;
    TestServices ui;
    QtSerialPorts ports;
    DownloadGrid data;
};

}  // namespace calyx::test
