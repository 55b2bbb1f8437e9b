#include "measurement/EqualizeFit.h"

#include <algorithm>
#include <cmath>

#include "core/Fault.h"
#include "core/Formats.h"

namespace calyx {

Single SquaredError(const BandSpectrum &desired, const BandSpectrum &spectrum) {
    float sum = 0.0f;
    for (int b = 22; b <= 39; ++b) {
        const double d = static_cast<double>(desired(b)) - static_cast<double>(spectrum(b));
        sum = static_cast<float>(static_cast<double>(sum) + d * d);
    }
    return sum;
}

long long WholeError(const BandSpectrum &desired, const BandSpectrum &spectrum) {
    const double e = SquaredError(desired, spectrum);
    if (!std::isfinite(e) || e > 9.0e18) raise(FaultCode::Overflow);
    return static_cast<long long>(std::nearbyint(e));
}

Single CalcLevel(const BandSpectrum &spectrum) {
    double sum = 0.0;
    for (int b = 22; b <= 32; ++b) sum += checkedPow(10.0, static_cast<double>(spectrum(b)) / 10.0);
    return toSingle(10.0 * checkedLog10(checkedFinite(sum)));
}

void LowPassResponse(const Constants &c, int fc, BandSpectrum &response) {
    for (int b = 22; b <= 39; ++b) {
        const double ratio = checkedDiv(static_cast<double>(c.BandFrequency(b)), static_cast<double>(fc));
        response(b) = toSingle(10.0 * checkedLog10(1.0 / (ratio * ratio + 1.0)));
    }
}

void AddLevel(BandSpectrum &spectrum, int decibels) {
    for (int b = 22; b <= 39; ++b) spectrum(b) += static_cast<float>(decibels);
}

void AddSpectrum(BandSpectrum &target, const BandSpectrum &addend) {
    for (int b = 22; b <= 39; ++b) target(b) += addend(b);
}

void SubtractSpectrum(BandSpectrum &target, const BandSpectrum &subtrahend) {
    for (int b = 22; b <= 39; ++b) target(b) -= subtrahend(b);
}

void CopySpectrum(const BandSpectrum &source, BandSpectrum &destination) {
    for (int b = 22; b <= 39; ++b) destination(b) = source(b);
}

void EqualizerFit::KeepBestFit() {
    CopySpectrum(MeasuredSpectrum, KeptSpectrum);
    KeptCorner = LowPassCorner;
    KeptError = StepError;
}

void EqualizerFit::GetOldData() {
    CopySpectrum(KeptSpectrum, MeasuredSpectrum);
    LowPassCorner = KeptCorner;
    ResponseCorner = KeptCorner;
    BestError = KeptError;
}

void EqualizerFit::FitLevel() {
    const int d = CalcLevel(MeasuredSpectrum) < DesiredLevel ? 1 : -1;
    StepError = BestError;
    for (;;) {
        PreviousError = StepError;
        BandSpectrum trial;
        CopySpectrum(MeasuredSpectrum, trial);
        AddLevel(trial, d);
        StepError = error(trial);
        if (StepError >= BestError) break;
        // Every step that lowers the error is taken and becomes the error to beat.
        CopySpectrum(trial, MeasuredSpectrum);
        BestError = StepError;
        redraw();
        if (!(StepError < PreviousError)) break;
    }
    const long long e = error(MeasuredSpectrum);
    if (e < BestError) BestError = e;
    redraw();
}

void EqualizerFit::FitLowPass() {
    const int d = MeasuredSpectrum(39) > DesiredSpectrum(39) ? -1 : 1;
    StepError = BestError;
    KeepBestFit();
    BandSpectrum held, moved;
    LowPassResponse(c_, ResponseCorner, held);
    for (;;) {
        PreviousError = StepError;
        // A corner beyond the range is brought back without a step; a step may leave the
        // range by one step, which the next repetition brings back. Where the pass ends
        // outside the range, it is brought back below.
        if (LowPassCorner > 8000)
            LowPassCorner = 8000;
        else if (LowPassCorner < 2000)
            LowPassCorner = 2000;
        else
            LowPassCorner = int16Checked(LowPassCorner + 100 * d);
        // The unit's filter moves to the new corner: its response at the corner the spectrum
        // holds goes out, the response at the new corner comes in.
        LowPassResponse(c_, LowPassCorner, moved);
        BandSpectrum trial;
        CopySpectrum(MeasuredSpectrum, trial);
        SubtractSpectrum(trial, held);
        AddSpectrum(trial, moved);
        StepError = error(trial);
        if (StepError >= BestError) {
            LowPassCorner = KeptCorner;
            break;
        }
        CopySpectrum(trial, MeasuredSpectrum);
        ResponseCorner = LowPassCorner;
        held = moved;
        BestError = StepError;
        redraw();
        KeepBestFit();
        if (!(StepError < PreviousError)) break;
    }
    GetOldData();
    // The unit's corner is set between 2000 and 8000 Hz only. A pass whose last accepted step
    // left that range, or that started outside it and found nothing better, ends on the nearest
    // corner inside: the spectrum then holds that corner's response and the error is its own.
    const Integer inRange = std::clamp<Integer>(LowPassCorner, 2000, 8000);
    if (inRange != LowPassCorner) {
        LowPassCorner = inRange;
        LowPassResponse(c_, LowPassCorner, moved);
        SubtractSpectrum(MeasuredSpectrum, held);
        AddSpectrum(MeasuredSpectrum, moved);
        ResponseCorner = LowPassCorner;
        StepError = error(MeasuredSpectrum);
        BestError = StepError;
        KeepBestFit();
    }
    redraw();
}

void EqualizerFit::Run() {
    ResponseCorner = LowPassCorner;
    BestError = error(MeasuredSpectrum);
    LevelBefore = CalcLevel(MeasuredSpectrum);
    FitLevel();
    FitLowPass();
    FitLevel();
    FitLowPass();
    FitLevel();
    FitLowPass();
    FitLevel();
    LevelAfter = CalcLevel(MeasuredSpectrum);
    LevelAdjust = LevelAfter - LevelBefore;
    for (int b = 22; b <= 39; ++b)
        Correction(b) = static_cast<float>(roundHalfEven(static_cast<double>(DesiredSpectrum(b) - MeasuredSpectrum(b)), 1));
}

std::string correctionText(Single correction) {
    if (correction > 0) return formatNumber(roundHalfEven(correction, 1), "+#0.0");
    if (correction == 0) return "  0.0";
    return formatNumber(roundHalfEven(correction, 1), " #0.0");
}

std::string levelAdjustText(Single levelAdjust) {
    if (levelAdjust > 0) return formatNumber(roundHalfEven(levelAdjust, 1), "+#0.0");
    if (levelAdjust == 0) return formatNumber(0.0, " #0.0");
    return formatNumber(roundHalfEven(levelAdjust, 1), " #0.0");
}

}  // namespace calyx
