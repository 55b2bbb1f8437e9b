#pragma once
// A program for driving the measurement window's model without a screen: constants, the
// scripted user interface, a serial port factory over the program folder and the shared
// download grid; the host counts the event runs and can act on one (a Stop click).

#include <functional>
#include <memory>

#include "core/Constants.h"
#include "core/Program.h"
#include "measurement/TuneAvgModel.h"
#include "platform/QtSerialPort.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace calyx::test {

inline void setMode(DesignRecord &d, MeasurementMode mode) {
    const bool source = mode == MeasurementMode::OfficeSource || mode == MeasurementMode::NICSource;
    const bool nic = mode == MeasurementMode::NICSource || mode == MeasurementMode::NICReceived;
    d.TestSourceMode = source ? -1 : 0;
    d.NICMode = nic ? -1 : 0;
}

struct MeasurementRig : MeasurementWindowHost {
    explicit MeasurementRig(MeasurementMode mode) : ports(folder.path()) {
        program.folder = folder.path();
        program.services = ui.services();
        program.services.serial = &ports;
        InitConstants(program.constants, program.defaults);
        program.defaults.BaudRate = "9600";
        program.defaults.PortNumber = 7;
        setMode(program.design, mode);
    }
    // Loads and activates the window's model, as opening the window does.
    TuneAvgModel &open() {
        model = std::make_unique<TuneAvgModel>(program, data, *this);
        model->Load();
        model->Activate();
        return *model;
    }
    void processEvents() override {
        ++eventRuns;
        if (onEvents) onEvents();
    }
    void setWaitCursor(bool wait) override { waitCursor = wait; }

    TempFolder folder;
    Program program;
    TestServices ui;
    QtSerialPorts ports;
    DownloadGrid data;
    std::unique_ptr<TuneAvgModel> model;
    int eventRuns = 0;
    bool waitCursor = false;
    std::function<void()> onEvents;
};

}  // namespace calyx::test
