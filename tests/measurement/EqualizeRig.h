#pragma once
// A program for driving the equalization window's model without a screen: constants, twenty
// named fixed masking spectra, the scripted user interface, a serial port factory over the
// program folder, the shared download grid and the window's kept state.

#include <memory>
#include <string>

#include "core/Constants.h"
#include "core/Program.h"
#include "measurement/EqualizeModel.h"
#include "platform/QtSerialPort.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace calyx::test {

// A masking target of the usual shape, at a level.
inline BandSpectrum maskingTarget(float level = 48) {
    BandSpectrum s;
    for (int b = 22; b <= 39; ++b) s(b) = b <= 27 ? level : level - 1.5f * static_cast<float>(b - 27);
    return s;
}

struct EqualizeRig : EqualizeHost {
    explicit EqualizeRig(Integer mode) : ports(folder.path()) {
        program.folder = folder.path();
        program.services = ui.services();
        program.services.serial = &ports;
        InitConstants(program.constants, program.defaults);
        program.defaults.BaudRate = "9600";
        program.defaults.PortNumber = 7;
        program.design.EqualizeMode = mode;
        program.maskingSpectra.SpecName(0) = "Background";
        for (int i = 1; i <= 20; ++i) {
            program.maskingSpectra.SpecName(i) = "Shape " + std::to_string(i);
            program.maskingSpectra.SpecLevel(i) = maskingTarget(40.0f + static_cast<float>(i) / 2);
        }
    }
    // Loads and activates the model as showing the window does.
    EqualizeModel &open() {
        model = std::make_unique<EqualizeModel>(program, state, data, *this);
        model->Load();
        model->Activate();
        return *model;
    }
    void processEvents() override { ++eventRuns; }
    void setWaitCursor(bool wait) override { waitCursor = wait; }
    void windowCorner(int &left, int &top) override {
        left = 2000;
        top = 1500;
    }

    TempFolder folder;
    Program program;
    TestServices ui;
    QtSerialPorts ports;
    DownloadGrid data;
    EqualizeWindowState state;
    std::unique_ptr<EqualizeModel> model;
    int eventRuns = 0;
    bool waitCursor = false;
};

}  // namespace calyx::test
