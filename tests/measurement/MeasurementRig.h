#pragma once
// A program for driving the measurement window's model without a screen: the meter program
// in a mode; the host counts the event runs and can act on one (a Stop click).

#include <functional>
#include <memory>

#include "MeterProgram.h"
#include "measurement/TuneAvgModel.h"

namespace calyx::test {

inline void setMode(DesignRecord &d, MeasurementMode mode) {
    const bool source = mode == MeasurementMode::OfficeSource || mode == MeasurementMode::NICSource;
    const bool nic = mode == MeasurementMode::NICSource || mode == MeasurementMode::NICReceived;
    d.TestSourceMode = source ? -1 : 0;
    d.NICMode = nic ? -1 : 0;
}

struct MeasurementRig : MeasurementWindowHost, MeterProgram {
    explicit MeasurementRig(MeasurementMode mode) { setMode(program.design, mode); }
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
    // Opens the window when it is not open, then downloads files start..end as the user does:
    // the LD824 button, the two file numbers, the start button.
    void download(const char *start, const char *end) {
        if (!model) open();
        model->CmdDownload_Click();
        model->download.datFileChanged(0, start);
        model->download.datFileLostFocus(0);
        model->download.datFileChanged(1, end);
        model->download.datFileLostFocus(1);
        model->CmdFile_Click();
    }

    std::unique_ptr<TuneAvgModel> model;
    int eventRuns = 0;
    bool waitCursor = false;
    std::function<void()> onEvents;
};

}  // namespace calyx::test
