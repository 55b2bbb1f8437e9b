/*
 * Designs a masking spectrum by small repeated steps. The design starts at the background and the
 * caller's shape is set aside as a separate start spectrum, lowered until it lies well under the
 * background. Each pass then applies one of two step functions and recomputes the level, the
 * articulation index and the band to raise next, which the loop conditions and the following pass
 * read. Both kinds of failure, an unreachable goal and a run-time error, end in a message and a
 * false result.
 */
#include "metrics/MaskingTune.h"

#include <exception>
#include <string>

#include "core/BandUtils.h"
#include "core/Fault.h"
#include "core/Program.h"

namespace calyx {

namespace {

// Each pass raises the masking by a tenth of a dB.
constexpr float kPassStep = 0.1f;

// Thrown inside the loop when a design cannot end; shown as its own message.
struct GoalUnreachable {};

float levelOf(const Constants &c, const BandSpectrum &s) {
    return CalcDBA(c, kFirstAnalysisBand, kLastAnalysisBand, s);
}

}  // namespace

void FloorAtBackground(BandSpectrum &masking, const BandSpectrum &background, int j) {
    if (masking(j) < background(j)) masking(j) = background(j);
}

// Bands are only ever raised here. With band k at 40 and a Step of 0.1 it becomes 40.1, band k + 1
// at least 37.1 and band k - 1 at least 41.1. Both loops must run outward from k, since each band
// is derived from the neighbour just written; a background peak therefore also lifts the bands
// beyond it.
void AutomaticShapeStep(BandSpectrum &masking, const BandSpectrum &background, int k, float Step) {
    masking(k) = masking(k) + Step;
    FloorAtBackground(masking, background, k);
    for (int j = k + 1; j <= kLastAnalysisBand; ++j) {
        const float t = masking(j - 1) - 3.0f;
        if (t > masking(j)) masking(j) = t;
        FloorAtBackground(masking, background, j);
    }
    for (int j = k - 1; j >= kFirstAnalysisBand; --j) {
        const float t = masking(j + 1) + 1.0f;
        if (t > masking(j)) masking(j) = t;
        FloorAtBackground(masking, background, j);
    }
}

// The rise is accumulated in start and not in masking, so a band hidden under the background keeps
// its place in the shape. With start 20 and background 25, masking stays at 25 for about 50 steps
// of 0.1 before it begins to rise.
void FixedShapeStep(BandSpectrum &masking, BandSpectrum &start, const BandSpectrum &background, float Step) {
    for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j) {
        start(j) = start(j) + Step;
        masking(j) = start(j) >= background(j) ? start(j) : background(j);
    }
}

bool MaskingTune(const Constants &c, Messages *messages, int16_t GoalKind, float AIGoal,
                 int16_t LevelGoal, int16_t ShapeChoice, float &MaskingLevel,
                 int16_t &PrivacyIndex, const BandSpectrum &Speech, BandSpectrum &Masking,
                 const BandSpectrum &Background, const BandSpectrum &Attenuation) {
    // The negated comparison also rejects a NaN goal, for which AI > AIGoal would be false at once
    // and the design would pass as finished.
    try {
        // A privacy goal below an articulation index of 0 can never be met.
        if (GoalKind <= kGoalPrivacyChosen && !(AIGoal >= 0.0f)) throw GoalUnreachable{};

        const BandSpectrum background = Background;  // the floor, even if Masking is the same array
        BandSpectrum start;
        // The shape must be saved before the next loop overwrites Masking with the background.
        for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j) start(j) = Masking(j);
        for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j) Masking(j) = background(j);

        // The start shape goes at least 5 dB below the background in A-weighted level.
        const int16_t B = toInteger(levelOf(c, background));
        auto startLevel = [&] { return static_cast<float>(toInteger(levelOf(c, start))); };
        // For a level goal, this start-shape level is what the first loop test reads.
        MaskingLevel = startLevel();
        // Levels are compared in whole dB: with B = 40 and a start level of 38, three 1 dB steps
        // bring it to 35. The count bounds the loop should the level fail to fall.
        for (int lowered = 0; MaskingLevel > B - 5; ++lowered) {
            if (lowered >= kMaxMaskingPasses) throw GoalUnreachable{};
            for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j) start(j) = start(j) - 1.0f;
            MaskingLevel = startLevel();
        }

        float AI = 0.0f;
        int16_t k = 0;
        // Masking equals the background at this point, so this tells whether the background alone
        // meets a privacy goal, and supplies the band k that the first automatic pass raises.
        CalcAI(c, Attenuation, Speech, background, AI, k);

        int passes = 0;
        auto onePass = [&] {
            if (++passes > kMaxMaskingPasses) throw GoalUnreachable{};
            if (ShapeChoice < 1)
                AutomaticShapeStep(Masking, background, k, kPassStep);
            else
                FixedShapeStep(Masking, start, background, kPassStep);
            // The loop conditions below test these values and the next pass uses the new k, so
            // both must be refreshed after every step.
            MaskingLevel = levelOf(c, Masking);
            CalcAI(c, Attenuation, Speech, Masking, AI, k);
        };

        // Kinds below 1 are handled as privacy goals too. If the goal is already met no pass runs
        // and the background is the design.
        if (GoalKind <= kGoalPrivacyChosen) {
            while (AI > AIGoal) onePass();
        } else if (GoalKind == kGoalMaskingLevel) {
            while (MaskingLevel < LevelGoal) onePass();
        } else if (GoalKind == kGoalBackgroundOnly) {
            MaskingLevel = levelOf(c, Masking);
            CalcAI(c, Attenuation, Speech, Masking, AI, k);
        }

        // Needed when no pass ran: MaskingLevel would otherwise still hold the level of the start
        // shape.
        MaskingLevel = levelOf(c, Masking);
        // An articulation index of 0.05 gives 95. This is the only write to PrivacyIndex, so a
        // failed design leaves the caller's value alone.
        PrivacyIndex = toInteger((1.0f - AI) * 100.0f);
        return true;
    } catch (const GoalUnreachable &) {
        // GoalUnreachable does not derive from std::exception, hence its own handler. With null
        // messages the false result is the only sign of failure.
        if (messages) messages->critical(kTooManyMaskingLoops, "Program Error");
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
    // Masking and the result references are passed straight through, so the rules on partial
    // results after a failure hold here as well.
    return MaskingTune(program.constants, program.services.messages, GoalKind, AIGoal, LevelGoal,
                       ShapeChoice, MaskingLevel, PrivacyIndex, Speech, Masking, Background,
                       Attenuation);
}

}  // namespace calyx
