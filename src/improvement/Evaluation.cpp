/*
 * Works out how much sound passes between talker and listener and which masking the office then
 * needs. One run hands the work to the analysis driver; the other makes its own pass over 23 path
 * pairs, using a geometry snapshot of the design to decide which pairs are computed and which are
 * skipped. Both work on the live design record, and masking comes second because it is tuned from
 * the attenuation just stored there. Failures come back as false, so a caller checks the result
 * before it reads the record.
 */
#include "improvement/Evaluation.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/Fault.h"
#include "core/Program.h"
#include "metrics/MaskingTune.h"
#include "metrics/SpeechWeighted.h"

namespace calyx {

namespace {

// One side or rear surface of an office. The height counts in the tests only when the kind is a
// furniture panel; walls reflect at any height.
struct Surface {
    Integer kind = 0;
    double height = 0;  // furniture-panel height, inches
};

// What the improvement run's pair tests read of the design, in inches. Differences and sums
// of two positions are whole 16-bit numbers; the heights along a ray are worked out in
// floating point, every division checked.
struct PairGeometry {
    // C is the height of the ceiling the sound meets: the suspended one if present, otherwise the
    // structural one.
    double C = 0;                      // ceiling height
    double Xt = 0, Xl = 0, Yt = 0, Yl = 0, Ht = 0, Hl = 0;
    double W = 0, Lt = 0, Ll = 0;
    // Horizontal distances add up from the separating element, so D is the whole talker to
    // listener distance along the axis.
    double D = 0, dX = 0, dY = 0, dH = 0, sH = 0;
    double Q = 0, E = 0, E2 = 0;
    double PSep = 0;
    double structural = 0;
    bool clear = false, suspended = false;
    double leftGap = 0, rightGap = 0;
    int officeType = 0, talkerDoor = 0, listenerDoor = 0;
    Surface tLeft, tRight, tRear, lLeft, lRight, lRear;

    // Copies what the tests need, so later changes to the design do not reach this object. The
    // checked sums can raise a fault here, before any pair has been tested.
    explicit PairGeometry(const DesignRecord &d) {
        suspended = d.SuspendedCeiling;
        structural = d.StructuralHeight;
        C = d.SuspendedCeiling ? d.SuspendedHeight : d.StructuralHeight;
        Xt = d.TalkerX;
        Xl = d.ListenerX;
        Yt = d.TalkerY;
        Yl = d.ListenerY;
        Ht = d.TalkerHeight;
        Hl = d.ListenerHeight;
        W = d.TalkerWidth;
        Lt = d.TalkerLength;
        Ll = d.ListenerLength;
        D = int16Checked(static_cast<long long>(d.TalkerX) + d.ListenerX);
        dX = int16Checked(static_cast<long long>(d.TalkerX) - d.ListenerX);
        dY = int16Checked(static_cast<long long>(d.ListenerY) - d.TalkerY);
        dH = int16Checked(static_cast<long long>(d.TalkerHeight) - d.ListenerHeight);
        sH = int16Checked(static_cast<long long>(d.TalkerHeight) + d.ListenerHeight);
        const long long c = d.SuspendedCeiling ? d.SuspendedHeight : d.StructuralHeight;
        // Q is the total climb and fall of a ray by way of the ceiling, (C - Ht) + (C - Hl). With
        // a ceiling of 108 and both heads at 48 it is 120.
        Q = int32Checked(2 * c - d.TalkerHeight - d.ListenerHeight);
        // E is the axial length of the ray that goes from the talker to the talker's rear surface
        // and back to the listener, (Lt - Xt) + (Lt + Xl). E2 is the same for the listener's rear
        // surface.
        E = int32Checked(2LL * d.TalkerLength - d.TalkerX + d.ListenerX);
        E2 = int32Checked(2LL * d.ListenerLength + static_cast<long long>(dX));
        PSep = d.SeparatingPanelHeight;
        clear = d.ClearPanels;
        leftGap = d.LeftGapWidth;
        rightGap = d.RightGapWidth;
        officeType = d.OfficeType;
        talkerDoor = d.TalkerDoor;
        listenerDoor = d.ListenerDoor;
        tLeft = {d.TalkerLeftKind, static_cast<double>(d.TalkerLeftPanelHeight)};
        tRight = {d.TalkerRightKind, static_cast<double>(d.TalkerRightPanelHeight)};
        tRear = {d.TalkerRearKind, static_cast<double>(d.TalkerRearPanelHeight)};
        lLeft = {d.ListenerLeftKind, static_cast<double>(d.ListenerLeftPanelHeight)};
        lRight = {d.ListenerRightKind, static_cast<double>(d.ListenerRightPanelHeight)};
        lRear = {d.ListenerRearKind, static_cast<double>(d.ListenerRearPanelHeight)};
    }

    // A surface reflects a ray that meets it at height h when it is a wall, when clear panels
    // stand on the furniture panels, or when the furniture panel stands above h.
    bool reflects(const Surface &s, double h) const {
        if (s.kind == kOfficeWall || s.kind == kBoundingWall) return true;
        // The comparison is strict: a ray exactly level with the top of the panel is not
        // reflected.
        if (s.kind == kFurniturePanel) return clear || h < s.height;
        return false;
    }

    // Whether a ray reflected from the ceiling passes the separating element where sound can
    // go: below its top, or anywhere when it stops short of the ceiling without clear panels.
    bool crosses() const {
        // The ray meets the ceiling at xc from the talker, found by similar triangles. At the
        // separating element it is still rising if xc is at or beyond Xt, otherwise already
        // falling, and each case has its own line. With C 108, both heads 48 and Xt and Xl 60, xc
        // is 60 and hx is 108.
        const double xc = checkedDiv((C - Ht) * D, Q);
        const double hx = xc >= Xt ? Ht + checkedDiv((C - Ht) * Xt, xc)
                                   : C - checkedDiv((Xt - xc) * (C - Hl), D - xc);
        // In that example a 65 inch element does not reach up to the ray, yet the answer is true,
        // because the element stops below the ceiling and carries no clear panels.
        return hx < PSep || (PSep < C && !clear);
    }

    // The wing surfaces on the side of a reflection point x from the talker along the axis.
    const Surface &left(double x) const { return x > Xt ? lLeft : tLeft; }
    const Surface &right(double x) const { return x > Xt ? lRight : tRight; }
    // Mirroring the listener in the side surface turns the reflected path into a straight line,
    // which meets the surface in proportion to the two offsets. With D 120, Yt 40 and Yl 80 the
    // point is 40 from the talker. The right side uses the offsets from the other edge, W - Yt and
    // W - Yl.
    double leftX() const { return checkedDiv(D * Yt, Yt + Yl); }
    double rightX() const { return checkedDiv(D * (W - Yt), 2 * W - Yt - Yl); }

    // Takes the odd first path of a pair. The cases cover all odd numbers from 1 to 45; anything
    // else raises a fault.
    bool pairRuns(int first) const {
        switch (first) {
        case 1: return PSep <= C || clear;
        case 3: case 5: case 7: case 9: return true;
        case 11: {
            const double x = leftX();
            // Height of the straight ray at x: Ht at the talker, Hl at distance D.
            return reflects(left(x), Ht - checkedDiv(dH * x, D));
        }
        case 13: {
            const double x = leftX();
            return reflects(left(x), checkedDiv((2 * C - Ht) * D, Q)) && crosses();
        }
        case 15: {
            const double x = leftX();
            // The talker is mirrored below the floor, so the line starts at -Ht and reaches Hl at
            // distance D.
            return reflects(left(x), checkedDiv(sH * x, D) - Ht);
        }
        case 17: {
            const double x = rightX();
            return reflects(right(x), Ht - checkedDiv(dH * x, D));
        }
        case 19: {
            const double x = rightX();
            // The talker is mirrored above the ceiling, so the line falls from 2C - Ht to Hl. The
            // crossing test runs only if the surface reflects, so its divisions cannot raise a
            // fault otherwise.
            return reflects(right(x), (2 * C - Ht) - checkedDiv(Q * x, D)) && crosses();
        }
        case 21: {
            const double x = rightX();
            return reflects(right(x), checkedDiv(sH * x, D) - Ht);
        }
        // The next three cases take the height at the talker's rear surface, Lt - Xt along a path
        // of length E, for the straight, ceiling and floor rays in turn.
        case 23: return reflects(tRear, Ht + checkedDiv((Hl - Ht) * (Lt - Xt), E));
        case 25: return reflects(tRear, (2 * C - Ht) - checkedDiv(Q * (Lt - Xt), E));
        case 27: return reflects(tRear, checkedDiv(sH * (Lt - Xt), E) - Ht);
        case 29:
        case 31: {
            const double h = Ht + checkedDiv((Hl - Ht) * (Lt - Xt), E);
            // Two reflections, first rear and then wing. The share is how far along E the wing is
            // met, and x2 is that point measured from the rear surface. With Lt 100, Xt 40, Xl 60
            // and equal offsets, E is 220, the share 110 and x2 50, which is still on the talker's
            // side.
            const double share = first == 29 ? checkedDiv(E * Yt, Yt + Yl)
                                             : checkedDiv(E * (W - Yt), 2 * W - Yt - Yl);
            const double x2 = share - (Lt - Xt);
            const double h2 = Ht + checkedDiv((Hl - Ht) * (Lt + x2 - Xt), E);
            const bool listenerSide = x2 > Lt;
            const Surface &wing = first == 29 ? (listenerSide ? lLeft : tLeft)
                                              : (listenerSide ? lRight : tRight);
            return reflects(tRear, h) && reflects(wing, h2);
        }
        // For the listener's rear surface the height is worked out backwards from the listener, so
        // each line starts at Hl.
        case 33: return reflects(lRear, Hl + checkedDiv(dH * (Ll - Xl), E2));
        case 35: return reflects(lRear, Hl + checkedDiv(Q * (Ll - Xl), E2));
        case 37: return reflects(lRear, Hl - checkedDiv(sH * (Ll - Xl), E2));
        case 39:
        case 41: {
            // The ray must pass below the top of the separating element, and the gap on its side
            // must be open.
            const double h = Ht - checkedDiv(dH * Xt, D);
            return h < PSep && (first == 39 ? leftGap : rightGap) > 0;
        }
        case 43: {
            const double L = checkedSqrt(D * D + dY * dY);
            const double h = checkedDiv(L * Xt, D);
            // Office types other than 10, 11 and 12 never run this pair. Type 10 needs the
            // talker's door open, 11 the listener's, and 12 both.
            switch (officeType) {
            case 10: return h > lRight.height && talkerDoor == kDoorOpen;
            case 11: return h > tRight.height && listenerDoor == kDoorOpen;
            case 12: return talkerDoor == kDoorOpen && listenerDoor == kDoorOpen;
            default: return false;
            }
        }
        // Needs a suspended ceiling below the structure and a separating element that stops short
        // of the structure, so that there is a space above to pass through.
        case 45: return PSep < structural && suspended && C < structural;
        default: raise(FaultCode::SubscriptRange);
        }
    }
};

// Without a message service the text is dropped and the run goes on to its return value.
void show(Messages *messages, const std::string &text, MsgIcon icon, const std::string &title) {
    if (messages) messages->show(text, MsgButtons::Ok, icon, title);
}

bool tuneMasking(Program &program) {
    DesignRecord &d = program.design;
    return MaskingTune(program, d.ModelPrivacyGoal, d.ModelAIGoal, d.ModelLevelGoal,
                       d.ModelSpectrumChoice, d.ModelMaskingLevel, d.PrivacyIndex, d.ModelSpeech,
                       d.ModelMasking, d.ModelBackground, d.ModelAttenuation);
}

}  // namespace

bool ImprovementPairRuns(const DesignRecord &design, int firstPath) {
    // Even numbers are refused because a pair is named by its odd first path.
    if (firstPath < 1 || firstPath > 45 || firstPath % 2 == 0) raise(FaultCode::SubscriptRange);
    return PairGeometry(design).pairRuns(firstPath);
}

bool RunOptionAnalysis(Program &program, PathSpeechLosses &PathSpeechLoss, Single &RunSpeechLoss,
                       const PathPairProc (&Pairs)[23]) {
    Messages *messages = program.services.messages;
    bool analysed = false;
    try {
        // Any exception is turned into false, so a thrown failure and a reported one lead to the
        // same message.
        analysed = DoAnalysis(program, RunSpeechLoss, PathSpeechLoss,
                              program.design.ModelAttenuation, Pairs);
    } catch (...) {
        analysed = false;
    }
    if (!analysed) {
        show(messages, "There was an error in calculating the sound attenuation spectrum.",
             MsgIcon::Critical, "Sound Attenuation Error");
        return false;
    }
    bool tuned = false;
    try {
        tuned = tuneMasking(program);
    } catch (...) {
        tuned = false;
    }
    if (!tuned) {
        show(messages, "There was an error in equalizing the masking.", MsgIcon::Critical,
             "Equalization Error");
        return false;
    }
    return true;
}

bool Analysis(Program &program, PathSpeechLosses &PathSpeechLoss, Single &RunSpeechLoss,
              const PathPairProc (&Pairs)[23]) {
    DesignRecord &d = program.design;
    const Constants &constants = program.constants;
    Messages *messages = program.services.messages;
    bool converting = false;
    // Results gather in local variables and reach the design only after the last step that can
    // raise a fault.
    try {
        const PairGeometry g(d);
        const PathEnv env = makeNumbersOnlyPathEnv(d, program.defaults, constants);
        BandSpectrum A, B;
        PathTexts descriptions;
        PathSpeechLosses pathLoss;
        BandSpectrum energy = d.ModelAttenuation;
        energy.fill(kFirstAnalysisBand, kLastAnalysisBand, 0.0f);
        // Only losses under 70 can become critical. If no path gets there, the design keeps the
        // critical path it had.
        Integer minimum = 70;
        Integer critical = d.CriticalPath;

        for (int i = 0; i < 23; ++i) {
            // Entry i serves paths 2i + 1 and 2i + 2, so the last entry, 22, serves 45 and 46.
            const int p = 2 * i + 1;
            if (g.pairRuns(p))
                RunPathPair(Pairs[i], p, env, A, B, descriptions, messages);
            else
                SkipPathPair(A, B);
            const BandSpectrum *spectra[2] = {&A, &B};
            for (int k = 0; k < 2; ++k) {
                const float loss = SpeechWeightedLoss(constants, *spectra[k]);
                pathLoss(p + k) = loss;
                // Losses of zero or less are left out. The minimum is held as a whole number, so
                // later paths are compared with the converted value and not with the exact loss.
                if (loss > 0.0f && loss < static_cast<float>(minimum)) {
                    minimum = toInteger(loss);
                    critical = static_cast<Integer>(p + k);
                }
            }
            // Paths combine by adding their energies band by band, since decibels cannot be added
            // directly.
            for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b) {
                const double sum =
                    static_cast<double>(energy(b)) + PathEnergy(A(b)) + PathEnergy(B(b));
                energy(b) = toSingle(sum);
            }
        }

        // Tells the handler below which message to show. It is cleared again before the overall
        // loss is computed.
        converting = true;
        BandSpectrum attenuation = d.ModelAttenuation;
        for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b) {
            // A band whose energy sum is zero raises a fault here instead of giving an infinite
            // attenuation.
            const double reciprocal = checkedDiv(1.0, static_cast<double>(energy(b)));
            attenuation(b) = toSingle(static_cast<double>(constants.PowerDBFactor) *
                                      checkedLog(reciprocal));
        }
        converting = false;

        float overall = SpeechWeightedLoss(constants, attenuation);
        if (overall >= 70.0f) overall = 70.0f;

        d.ModelAttenuation = attenuation;
        d.CriticalPath = critical;
        PathSpeechLoss = pathLoss;
        RunSpeechLoss = overall;
    } catch (const std::exception &e) {
        if (converting)
            show(messages, "There is an error in calculating the sound attenuation spectrum.",
                 MsgIcon::Critical, "Analysis Error");
        else
            show(messages,
                 e.what() + std::string(" occurred in the Analysis subroutine of Tradeoff Module."),
                 MsgIcon::Critical, "Program Error");
        return false;
    }
    // The new attenuation and critical path are already stored, and they stay in the design even
    // if the masking step fails and the result is false.
    try {
        return tuneMasking(program);
    } catch (...) {
        return false;
    }
}

}  // namespace calyx
