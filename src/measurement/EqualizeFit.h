#pragma once
// The equalizer fit: a model of the masking system's output level and low-pass filter corner
// is moved until the measured masking spectrum comes as close as it can to the desired one;
// what is left band by band is the graphic-equalizer correction the installer sets.
//
// The fit compares whole-number errors: the sum of the squared band differences, rounded. A
// pass moves one thing (the level in 1 dB steps, or the low-pass corner in 100 Hz steps) for
// as long as each step lowers the error, and takes every step that does. The measured
// spectrum was taken with the unit's low-pass filter at the corner the installer entered; a
// new corner moves that one response to the new corner, so the fitted spectrum is the one the
// unit gives once it is set as recommended. The unit's corner is set between 2000 and 8000 Hz:
// a step may try one corner beyond that range, but every low-pass pass ends inside it.

#include <functional>
#include <string>

#include "core/Bands.h"
#include "core/Constants.h"
#include "core/DesignRecord.h"

namespace calyx {

// Sum over bands 22..39 of (desired − spectrum)², every band alike: each square in double
// precision, the sum in single.
Single SquaredError(const BandSpectrum &desired, const BandSpectrum &spectrum);
// The error the fit compares: SquaredError rounded to a whole number, halves to even. Held in
// 64 bits; a sum that is not finite raises "Overflow".
long long WholeError(const BandSpectrum &desired, const BandSpectrum &spectrum);
// 10 log10 of the power sum of bands 22..32 (160 Hz to 1600 Hz), in double, not rounded.
Single CalcLevel(const BandSpectrum &spectrum);
// The attenuation of a first-order low-pass with corner fc (Hz) in bands 22..39:
// 10 log10(1 / ((f / fc)² + 1)), never positive. A corner of 0 raises "Division by zero".
void LowPassResponse(const Constants &c, int fc, BandSpectrum &response);
// Band-by-band helpers over bands 22..39.
void AddLevel(BandSpectrum &spectrum, int decibels);
void AddSpectrum(BandSpectrum &target, const BandSpectrum &addend);
void SubtractSpectrum(BandSpectrum &target, const BandSpectrum &subtrahend);
void CopySpectrum(const BandSpectrum &source, BandSpectrum &destination);

// One fit of the measured spectrum to the desired one.
class EqualizerFit {
public:
    explicit EqualizerFit(const Constants &c) : c_(c) {}

    // ---- what the fit works on ----
    BandSpectrum DesiredSpectrum;
    BandSpectrum MeasuredSpectrum;  // the corrected spectrum once the fit has run
    Single DesiredLevel = 0;        // CalcLevel of the desired spectrum
    Integer LowPassCorner = 0;      // Hz: the unit's corner in, the recommended corner out

    // ---- its results ----
    BandSpectrum Correction;  // desired − corrected, rounded to 0.1 dB
    Single LevelBefore = 0, LevelAfter = 0, LevelAdjust = 0;

    // ---- its state ----
    long long BestError = 0, PreviousError = 0, StepError = 0, KeptError = 0;
    BandSpectrum KeptSpectrum;
    Integer KeptCorner = 0;
    // The corner whose response the measured spectrum holds: the unit's corner before the
    // first accepted low-pass step.
    Integer ResponseCorner = 0;

    // Called after every accepted step and at the end of every pass, to show the spectra.
    std::function<void()> DrawFitGraph;

    // The whole fit: four level passes and three low-pass passes in turn, then the level
    // adjustment and the corrections.
    void Run();
    // One pass each.
    void FitLevel();
    void FitLowPass();
    void KeepBestFit();
    void GetOldData();

private:
    void redraw() {
        if (DrawFitGraph) DrawFitGraph();
    }
    long long error(const BandSpectrum &s) const { return WholeError(DesiredSpectrum, s); }

    const Constants &c_;
};

// How the window shows a correction: "+#0.0" above 0, "  0.0" for 0, " #0.0" below.
std::string correctionText(Single correction);
// How the window shows the level adjustment: rounded to 0.1 dB, "+#0.0" when positive,
// " #0.0" otherwise (0 reads " 0.0").
std::string levelAdjustText(Single levelAdjust);

}  // namespace calyx
