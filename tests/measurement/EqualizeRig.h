#pragma once
// A program for driving the equalization window's model without a screen: the meter program
// with twenty named fixed masking spectra, and the window's kept state.

#include <memory>
#include <string>

#include "MeterProgram.h"
#include "measurement/EqualizeModel.h"

namespace calyx::test {

// A masking target of the usual shape, at a level.
inline BandSpectrum maskingTarget(float level = 48) {
    BandSpectrum s;
    for (int b = 22; b <= 39; ++b) s(b) = b <= 27 ? level : level - 1.5f * static_cast<float>(b - 27);
    return s;
}

struct EqualizeRig : EqualizeHost, MeterProgram {
    explicit EqualizeRig(Integer mode) {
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

    EqualizeWindowState state;
    std::unique_ptr<EqualizeModel> model;
    int eventRuns = 0;
    bool waitCursor = false;
};

}  // namespace calyx::test
