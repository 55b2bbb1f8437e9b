#pragma once
// The masking design loop: raises a masking spectrum in 0.1 dB passes until a privacy goal
// (an articulation-index goal) or a masking-level goal is met, never below the background.

#include <cstdint>

#include "core/Bands.h"
#include "core/Constants.h"
#include "core/Ui.h"

namespace calyx {

struct Program;

// Goal kinds (ModelPrivacyGoal).
enum MaskingGoal : int16_t {
    kGoalPrivacy95 = 1, kGoalPrivacy80 = 2, kGoalPrivacyChosen = 3, kGoalMaskingLevel = 4,
    kGoalBackgroundOnly = 5
};

// The most passes (and lowering steps) one design may take before it is given up; the
// loudest talker with no attenuation and no background needs fewer than 2000.
constexpr int kMaxMaskingPasses = 20000;

// Shown when a design would not end.
inline constexpr const char *kTooManyMaskingLoops =
    "Too many loops to design masking spectrum.  Check background and office design.";

// The steps every masking design takes, by Step dB at a time (bands 22..39).
// Raises band j of the masking to the background where it lies below it.
void FloorAtBackground(BandSpectrum &masking, const BandSpectrum &background, int j);
// The automatic shape: band k goes up by Step; above it the spectrum falls by at most 3 dB per
// band, below it rises by at least 1 dB per band toward the low frequencies, each pass working
// on the values it has just written; no band ends below the background.
void AutomaticShapeStep(BandSpectrum &masking, const BandSpectrum &background, int k, float Step);
// A fixed shape: every band of the start shape goes up by Step, and the masking takes the start
// shape where it is not below the background, else the background.
void FixedShapeStep(BandSpectrum &masking, BandSpectrum &start, const BandSpectrum &background, float Step);

// Designs the masking spectrum (bands 22..39 of Masking; in: the start shape, out: the design)
// for the goal: kinds 3 or below raise it until the articulation index of Speech through
// Attenuation is at most AIGoal, kind 4 until its A-weighted level reaches LevelGoal, kind 5
// and above return the background. ShapeChoice below 1 builds the shape band by band, 1 or
// above moves the start shape as a whole. Sets MaskingLevel (dBA, 0.1 dB) and PrivacyIndex.
// Returns false when the design could not be finished (a run-time failure, a goal that cannot
// be met, too many passes): the message is shown, Masking and MaskingLevel hold the design as
// far as it went, and PrivacyIndex is not written.
bool MaskingTune(const Constants &c, Messages *messages, int16_t GoalKind, float AIGoal,
                 int16_t LevelGoal, int16_t ShapeChoice, float &MaskingLevel,
                 int16_t &PrivacyIndex, const BandSpectrum &Speech, BandSpectrum &Masking,
                 const BandSpectrum &Background, const BandSpectrum &Attenuation);

// The same with the program's constants and message service.
bool MaskingTune(Program &program, int16_t GoalKind, float AIGoal, int16_t LevelGoal,
                 int16_t ShapeChoice, float &MaskingLevel, int16_t &PrivacyIndex,
                 const BandSpectrum &Speech, BandSpectrum &Masking,
                 const BandSpectrum &Background, const BandSpectrum &Attenuation);

}  // namespace calyx
