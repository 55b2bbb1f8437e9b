#include "metrics/MaskingTune.h"

#include <exception>
#include <string>

#include "core/BandUtils.h"
#include "core/Fault.h"
#include "core/Program.h"

namespace calyx {

namespace {

const char *const kTooManyLoops =
    "Too many loops to design masking spectrum.  Check background and office design.";

// Thrown inside the loop when a design cannot end; shown as its own message.
struct GoalUnreachable {};

float levelOf(const Constants &c, const BandSpectrum &s) {
    return CalcDBA(c, kFirstAnalysisBand, kLastAnalysisBand, s);
}

void floorAt(BandSpectrum &masking, const BandSpectrum &background, int j) {
    if (masking(j) < background(j)) masking(j) = background(j);
}

// One pass of the automatic shape: raise the band that contributes most, then let the
// spectrum fall by at most 3 dB per band above it and rise by at least 1 dB per band below it.
void automaticPass(BandSpectrum &masking, const BandSpectrum &background, int k) {
    masking(k) = masking(k) + 0.1f;
    floorAt(masking, background, k);
    for (int j = k + 1; j <= kLastAnalysisBand; ++j) {
        const float t = masking(j - 1) - 3.0f;
        if (t > masking(j)) masking(j) = t;
        floorAt(masking, background, j);
    }
    for (int j = k - 1; j >= kFirstAnalysisBand; --j) {
        const float t = masking(j + 1) + 1.0f;
        if (t > masking(j)) masking(j) = t;
        floorAt(masking, background, j);
    }
}

// One pass of a fixed shape: the whole start shape up by 0.1 dB, floored at the background.
void fixedPass(BandSpectrum &masking, BandLoss &start, const BandSpectrum &background) {
    for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j) {
        start(j) = start(j) + 0.1f;
        masking(j) = start(j) >= background(j) ? start(j) : background(j);
    }
}

}  // namespace

bool MaskingTune(const Constants &c, Messages *messages, int16_t GoalKind, float AIGoal,
                 int16_t LevelGoal, int16_t ShapeChoice, float &MaskingLevel,
                 int16_t &PrivacyIndex, const BandSpectrum &Speech, BandSpectrum &Masking,
                 const BandSpectrum &Background, const BandSpectrum &Attenuation) {
    try {
        // A privacy goal below an articulation index of 0 can never be met.
        if (GoalKind <= kGoalPrivacyChosen && !(AIGoal >= 0.0f)) throw GoalUnreachable{};

        const BandSpectrum background = Background;  // the floor, even if Masking is the same array
        BandLoss start;
        for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j) start(j) = Masking(j);
        for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j) Masking(j) = background(j);

        // The start shape goes at least 5 dB below the background in A-weighted level.
        const int16_t B = toInteger(levelOf(c, background));
        BandSpectrum startLevels;
        auto startLevel = [&] {
            for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j) startLevels(j) = start(j);
            return static_cast<float>(toInteger(levelOf(c, startLevels)));
        };
        MaskingLevel = startLevel();
        for (int lowered = 0; MaskingLevel > B - 5; ++lowered) {
            if (lowered >= kMaxMaskingPasses) throw GoalUnreachable{};
            for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j) start(j) = start(j) - 1.0f;
            MaskingLevel = startLevel();
        }

        float AI = 0.0f;
        int16_t k = 0;
        CalcAI(c, Attenuation, Speech, background, AI, k);

        int passes = 0;
        auto onePass = [&] {
            if (++passes > kMaxMaskingPasses) throw GoalUnreachable{};
            if (ShapeChoice < 1)
                automaticPass(Masking, background, k);
            else
                fixedPass(Masking, start, background);
            MaskingLevel = levelOf(c, Masking);
            CalcAI(c, Attenuation, Speech, Masking, AI, k);
        };

        if (GoalKind <= kGoalPrivacyChosen) {
            while (AI > AIGoal) onePass();
        } else if (GoalKind == kGoalMaskingLevel) {
            while (MaskingLevel < LevelGoal) onePass();
        } else if (GoalKind == kGoalBackgroundOnly) {
            MaskingLevel = levelOf(c, Masking);
            CalcAI(c, Attenuation, Speech, Masking, AI, k);
        }

        MaskingLevel = levelOf(c, Masking);
        PrivacyIndex = toInteger((1.0f - AI) * 100.0f);
        return true;
    } catch (const GoalUnreachable &) {
        if (messages) messages->critical(kTooManyLoops, "Program Error");
    } catch (const std::exception &e) {
        // A Fault's what() is its description.
        if (messages)
            messages->critical("Error " + std::string(e.what()) + " in Masking Tune Module.",
                               "Program Error");
    }
    return false;
}

bool MaskingTune(Program &program, int16_t GoalKind, float AIGoal, int16_t LevelGoal,
                 int16_t ShapeChoice, float &MaskingLevel, int16_t &PrivacyIndex,
                 const BandSpectrum &Speech, BandSpectrum &Masking,
                 const BandSpectrum &Background, const BandSpectrum &Attenuation) {
    return MaskingTune(program.constants, program.services.messages, GoalKind, AIGoal, LevelGoal,
                       ShapeChoice, MaskingLevel, PrivacyIndex, Speech, Masking, Background,
                       Attenuation);
}

}  // namespace calyx
