#pragma once
// The two masking windows opened from their menu commands over a temporary program folder,
// and the designs they are opened on: an analysed open-plan design to be designed for
// confidential privacy, and a design measured in an office with its received tests.

#include <string>

#include "core/Program.h"
#include "masking/MaskingWindows.h"
#include "masking/Tune.h"
#include "masking/TuneM.h"
#include "support/SampleDesigns.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test::masking {

struct MeasuredFixture : WindowFixture {
    MeasuredFixture() { registerMaskingWindows(windows, program); }
    calyx::masking::TuneM *openMeasured(MsgAnswer openOffice = MsgAnswer::Yes) {
        ui.messages.answers.push_back(openOffice);
        return openRegistered<calyx::masking::TuneM>("TuneM", 9600, 7700);
    }
    int questions() const { return ui.messages.count("Were measurements made in the open office?", "Office Type"); }
};

// A design measured in an open office with three received tests, on file.
inline DesignRecord measuredDesign(const std::string &folder, int tests = 3) {
    DesignRecord d = analysedDesign(2);
    d.DesignTitle = "MEAS.DSG";
    d.DesignPath = folder + "/MEAS.DSG";
    d.MeasurementStep = 2;
    d.SourceAvg = BandSpectrum{};
    for (int b = 22; b <= 39; ++b) d.SourceAvg(b) = 85.0f;
    d.ReceivedTestCount = static_cast<Integer>(tests);
    for (int t = 1; t <= tests; ++t)
        for (int b = 22; b <= 39; ++b) d.ReceivedTest(t)(b) = 85.0f - d.MeasAttenuation(b) + 2.0f * (t - 2);
    return d;
}

struct TuneWindowFixture : WindowFixture {
    calyx::masking::Tune *open(const DesignRecord &design) {
        program.design = design;
        registerMaskingWindows(windows, program);
        return openRegistered<calyx::masking::Tune>("Tune", 9600, 7400);
    }
};

// An analysed open-plan design of 4000 square feet on file, to be designed for confidential
// privacy.
inline DesignRecord designOnFile(const std::string &folder) {
    DesignRecord d = analysedDesign(3);
    d.ModelPrivacyGoal = 1;
    d.ModelAIGoal = 0.05f;
    d.TotalArea = 4000;
    d.ModelSpeechLoss = 185;  // 18.5 dB through the analysed attenuation
    d.ModelNIC = 17;
    d.ModelingStep = 3;
    d.DesignTitle = "OPEN.DSG";
    d.DesignPath = folder + "/OPEN.DSG";
    return d;
}

}  // namespace calyx::test::masking
