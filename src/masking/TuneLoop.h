#pragma once
// The masking design loop of the two masking windows: from the background sound alone it
// raises a masking spectrum in 0.2 dB steps until the articulation index between talker and
// listener falls to the privacy goal or the A-weighted masking level reaches a level goal.
// The model window designs from the analysed attenuation, the measured window from the
// attenuation measured in the office; each works on its own side of the working copy.

#include <cstdint>
#include <functional>
#include <string>

#include "core/Bands.h"
#include "core/DesignRecord.h"
#include "core/WorkingCopy.h"
#include "masking/MaskingGraphs.h"
#include "metrics/MaskingTune.h"

namespace calyx {
struct Program;
}

namespace calyx::masking {

enum class TuneSide { Model, Measured };

// A read-out label: its text and colours.
struct Readout {
    std::string Caption;
    Rgb BackColor = kWhite;
    Rgb ForeColor = kBlack;
    bool operator==(const Readout &) const = default;
};

// White background, black text.
void SetPlainColours(Readout &r);
// Colours of a privacy index's class: 0..69 red on yellow text, 70..79 yellow, 80..94 green,
// 95..100 cyan (black text); any other value leaves them as they are.
void SetPrivacyColours(Readout &r, int PI);
// Colours of a masking level against its limits: at or below the acceptable limit green,
// up to the unacceptable limit yellow (black text), above it red with yellow text.
void SetAcceptabilityColours(Readout &r, float level, int acceptable, int unacceptable);

// One side of the masking design in the working copy.
struct MaskingSideRefs {
    Integer &Voice;
    BandSpectrum &Speech;
    Integer &BackgroundKind;
    BandSpectrum &Background;
    Single &BackgroundLevel;
    Integer &PrivacyGoal;
    Single &AIGoal;
    Integer &LevelGoal;
    Integer &SpectrumChoice;
    BandSpectrum &Masking;
    BandSpectrum &MaskingOctave;
    Single &MaskingLevel;
    BandSpectrum &Attenuation;
};
MaskingSideRefs MaskingSide(TempDesignRecord &temp, TuneSide side);

// The window values a design run reads and writes.
struct TuneState {
    bool ShowProgress = false;  // draw, pause and show interim read-outs
    Rgb BackgroundCurveColor, StepCurveColor, FinalCurveColor, TuneGridColor;
    Readout DatdBA, DatPI1, DatPI2, DatAI;
    // The measured window keeps its privacy indexes as window values.
    Integer MeasInitialPrivacyIndex = 0, MeasPrivacyIndex = 0;
};

// What a run draws on and how it lets its window repaint.
struct TuneHooks {
    Picture *graph = nullptr;             // the tuning graph; none: nothing drawn
    std::function<void()> processEvents;  // lets pending window events run; may be empty
};

// Each step of a design raises the masking by 0.2 dB (the shapes' steps are the design loop's).
inline constexpr float kTuneStep = 0.2f;
inline void AutomaticTuneStep(BandSpectrum &masking, const BandSpectrum &background, int k) {
    AutomaticShapeStep(masking, background, k, kTuneStep);
}
inline void FixedTuneStep(BandSpectrum &masking, BandSpectrum &start, const BandSpectrum &background) {
    FixedShapeStep(masking, start, background, kTuneStep);
}

// The most steps (and whole-dB lowerings of a fixed start shape) one run may take: more than
// the loudest talker through no attenuation over a silent background needs, and few enough
// that a goal which can never be met stops before the levels leave the number range.
inline constexpr int kMaxTuneSteps = 10000;

// Designs the masking spectrum of one side: the result is the side's masking spectrum
// (bands 22..39) and its level in whole dBA, the privacy index with the masking (model:
// TempPrivacyIndex; measured: state.MeasPrivacyIndex) and, with ShowProgress, the initial
// one; the model side also gets the speech-weighted sum of the masking. PauseMode 1 waits
// 0.2 s on the program's clock after each graph update. A run-time error or a design that
// does not end within kMaxTuneSteps is shown as a "Program Error" and ends the run with what
// it had written; the result is then false.
bool DoNewTune(Program &program, TuneSide side, TuneState &state, const TuneHooks &hooks,
               int16_t PauseMode);

}  // namespace calyx::masking
