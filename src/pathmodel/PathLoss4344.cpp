// Paths 43 and 44: sound that leaves one office through its door and enters the other from
// the hallway side. The door wall (the right-hand walls of both offices and the end of the
// separating element) is the line y = TalkerWidth; each door opening is 36 inches wide.
// Path 43 goes out of the talker's open door, reflects once from the hall wall across the
// hallway (y = HallWallPosition) and comes in through the listener's open door; a door that
// the reflected line misses is passed by diffraction around its edge nearest the element.
// Path 44 runs along the door wall, diffracting around two vertical edges in turn.

#include "pathmodel/Kernel.h"

namespace calyx {

namespace {

// Quotients (quotient) are formed in double from Single operands; the result is stored as Single.

using kernel::wholeSum;

struct Point {
    float x, y, z;
};

float distance(const Point &p, const Point &q) {
    return SpaceDistance(static_cast<double>(q.x) - p.x, static_cast<double>(q.y) - p.y,
                         static_cast<double>(q.z) - p.z);
}

// (A + B - L) / 6768 around one edge; the route is never in plain view, so it is not negated.
float edgeFresnel(float A, float B, float L) { return checkedDiv(A + B - L, kHalfSoundSpeed); }

}  // namespace

void PathLoss4344(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss4344", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        const DesignRecord &d = env.design;
        const float TX = static_cast<float>(d.TalkerX), TY = static_cast<float>(d.TalkerY);
        const float LX = static_cast<float>(d.ListenerX), LY = static_cast<float>(d.ListenerY);
        const float hT = static_cast<float>(d.TalkerHeight);
        const float hL = static_cast<float>(d.ListenerHeight);
        const float W = d.TalkerWidth;
        const float dT = d.TalkerDoorDistance, dL = d.ListenerDoorDistance;
        const Point mouth{-TX, TY, hT};
        const Point ear{LX, LY, hL};
        const float X = wholeSum(static_cast<double>(d.TalkerX) + d.ListenerX);
        const bool talkerDoorOpen = d.TalkerDoor == kDoorOpen;
        const bool listenerDoorOpen = d.ListenerDoor == kDoorOpen;

        // ---- path 43: reflection from the hall wall through both doors ----
        if (d.HallWall != 1 || !talkerDoorOpen || !listenerDoorOpen) {
            FirstPathLoss.fill(kFirstAnalysisBand, kLastAnalysisBand, kBlockedLoss);
        } else {
            const float H = d.HallWallPosition;
            // Unfolded in the hall wall: the listener's image at (LX, 2H - LY).
            const Integer twoH = int16Checked(2LL * d.HallWallPosition);
            const float Yp = wholeSum(static_cast<double>(twoH) - d.TalkerY - d.ListenerY);
            const float P = PlanDistance(X, Yp);
            const float R = PlanDistance(P, static_cast<double>(hL) - hT);
            // Where the straight line to the image meets the door wall, the hall wall and the
            // door wall again, and its heights there.
            const float x1 = toSingle(-static_cast<double>(TX) +
                                      quotient(static_cast<double>(X) * (W - static_cast<double>(TY)), Yp));
            const float xr = toSingle(-static_cast<double>(TX) +
                                      quotient(static_cast<double>(X) * (H - static_cast<double>(TY)), Yp));
            const float x2 = toSingle(
                -static_cast<double>(TX) +
                quotient(static_cast<double>(X) * (static_cast<double>(twoH) - W - TY), Yp));
            auto heightAt = [&](float x) {
                return toSingle(hT + quotient((static_cast<double>(hL) - hT) * (static_cast<double>(x) + TX), X));
            };
            const float z1 = heightAt(x1), zr = heightAt(xr), z2 = heightAt(x2);
            const float spread = SpreadingLoss(env, R);

            // A line through a door edge does not pass the door.
            const bool talkerPasses = dT < -x1 && -x1 < dT + 36.0f;
            const bool listenerPasses = dL < x2 && x2 < dL + 36.0f;

            BandLoss AT, AL, D43;
            AT.fill(0.0f);
            AL.fill(0.0f);
            float qx;  // x of the hall-wall point that the door diffraction is taken with
            if (talkerPasses && !listenerPasses)
                qx = toSingle(-static_cast<double>(TX) +
                              quotient((static_cast<double>(TX) + dL) * (H - static_cast<double>(TY)),
                                       static_cast<double>(twoH) - W - TY));
            else if (!talkerPasses && listenerPasses)
                qx = toSingle(-static_cast<double>(dT) +
                              quotient((static_cast<double>(dT) + LX) * (static_cast<double>(H) - W),
                                       static_cast<double>(twoH) - W - LY));
            else
                qx = toSingle((static_cast<double>(dL) - dT) / 2.0);
            const Point Q{qx, H, zr};
            if (!listenerPasses) {
                const Point PL{dL, W, z2};
                BarrierDiffractionLoss(env, edgeFresnel(distance(Q, PL), distance(PL, ear), distance(Q, ear)), AL);
            }
            const Point PT{-dT, W, z1};
            const float mouthToPT = distance(mouth, PT);
            if (!talkerPasses)
                BarrierDiffractionLoss(env, edgeFresnel(mouthToPT, distance(PT, Q), distance(mouth, Q)), AT);

            if (talkerPasses) {
                // Toward the hall-wall point of the reflected line.
                const float toWall = SpaceDistance(static_cast<double>(xr) + TX,
                                                   static_cast<double>(H) - TY,
                                                   static_cast<double>(zr) - hT);
                PathDirectivity(d.TalkerFacing, toSingle(static_cast<double>(xr) + TX),
                                toSingle(static_cast<double>(H) - TY), zr - hT, toWall, D43);
            } else {
                // Toward the edge of the talker's door.
                PathDirectivity(d.TalkerFacing, TX - dT, W - TY, z1 - hT, mouthToPT, D43);
            }
            env.noteRead(kReadsWall);
            for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
                FirstPathLoss(n) = cap(spread + AT(n) + AL(n) + d.WallReflLoss(n) + D43(n));
            if (env.describe) PathText(43) = "Reflection from hall wall through two open doors";
        }

        // ---- path 44: around two edges along the door wall ----
        float x1, x2;        // x of the first and second edge
        float leg1, leg2, leg3;  // plan legs: mouth to first edge, between edges, to the ear
        bool exists;
        const char *words;
        auto legToTalker = [&](float x) { return PlanDistance(static_cast<double>(x) + TX, static_cast<double>(W) - TY); };
        auto legToListener = [&](float x) { return PlanDistance(static_cast<double>(LX) - x, static_cast<double>(W) - LY); };
        switch (d.OfficeType) {
        case 7:
        case 10:  // out of the talker's door, round the end of the separating wall
            x1 = -dT;
            x2 = 0.0f;
            words = "open talker door and office wall";
            break;
        case 8:
        case 11:  // round the end of the separating wall, in through the listener's door
            x1 = 0.0f;
            x2 = dL;
            words = "office wall and open listener door";
            break;
        case 9:
        case 12:  // out of one door and in through the other
            x1 = -dT;
            x2 = dL;
            words = "two open doors";
            break;
        default:
            return;  // no route along a door wall: path 44 is left as it was
        }
        leg1 = legToTalker(x1);
        leg2 = toSingle(static_cast<double>(x2) - x1);
        leg3 = legToListener(x2);
        // The heights at the two edges follow a straight rise from mouth to ear along the
        // route's plan length.
        const float Lp = toSingle(static_cast<double>(leg1) + leg2 + leg3);
        const float h1 = toSingle(hT + quotient((static_cast<double>(hL) - hT) * leg1, Lp));
        const float h2 =
            toSingle(hT + quotient((static_cast<double>(hL) - hT) * (static_cast<double>(leg1) + leg2), Lp));
        switch (d.OfficeType) {
        case 7:
        case 10: exists = h2 > d.ListenerRightPanelHeight && talkerDoorOpen; break;
        case 8:
        case 11: exists = h1 > d.TalkerRightPanelHeight && listenerDoorOpen; break;
        default: exists = talkerDoorOpen && listenerDoorOpen; break;
        }
        if (!exists) {
            SecondPathLoss.fill(kFirstAnalysisBand, kLastAnalysisBand, kBlockedLoss);
            return;
        }
        const Point P1{x1, W, h1}, P2{x2, W, h2};
        const float A = distance(mouth, P1), B = distance(P1, P2), C = distance(mouth, P2);
        const float Bp = distance(P2, ear), Cp = distance(P1, ear);
        BandLoss A1, A2, D44;
        BarrierDiffractionLoss(env, edgeFresnel(A, B, C), A1);
        const float S1 = SpreadingLoss(env, C);
        BarrierDiffractionLoss(env, edgeFresnel(B, Bp, Cp), A2);
        const float S2 = SpreadingLoss(env, Cp);
        PathDirectivity(d.TalkerFacing, toSingle(static_cast<double>(x1) + TX), W - TY, h1 - hT, A, D44);
        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
            SecondPathLoss(n) = cap(S1 + S2 + A1(n) + A2(n) + D44(n));
        if (env.describe) PathText(44) = std::string("Diffraction around ") + words + " through hallway";
    });
}

}  // namespace calyx
