/*
 * Computes the attenuations that a path pair adds up: spreading with distance, diffraction at an
 * edge, the talker's directivity, the loss through and over the separating element, and surface
 * and ceiling reflection losses. A pair first derives crossing height and Fresnel factor with the
 * geometry helpers, then passes both to the element loss, which adds edge and opening losses
 * itself. Results go into caller-owned band arrays, while descriptive words are filled in when
 * env.describe is set. The ceiling reflection also leaves hit flags in env, which the next such
 * call with that env overwrites. Arithmetic faults are not caught here.
 */
#include "pathmodel/Kernel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace calyx {

namespace {

constexpr int kBands = kLastAnalysisBand - kFirstAnalysisBand + 1;

// Attenuation of the talker's voice by angle off the facing, in tens of degrees (rows) and band
// 22..39 (columns). The 80..100 degree sectors are narrow on purpose (see kSectorBoundary).
constexpr int8_t kDirectivity[19][kBands] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3},
    {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4},
    {0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
    {1, 1, 2, 2, 3, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7},
    {1, 1, 2, 2, 3, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8, 9, 9, 10},
    {1, 1, 2, 3, 4, 5, 6, 6, 7, 7, 8, 9, 10, 11, 11, 12, 13, 14},
    {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 17, 18, 20},
    {1, 1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 15, 16, 19, 20, 22, 23},
    {1, 1, 2, 4, 5, 6, 7, 8, 10, 12, 14, 16, 17, 19, 21, 22, 23, 25},
    {1, 1, 3, 4, 5, 6, 8, 9, 10, 12, 14, 17, 18, 19, 21, 22, 24, 25},
    {1, 1, 3, 4, 5, 6, 8, 9, 10, 12, 14, 17, 18, 19, 21, 22, 24, 25},
    {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 17, 19, 21, 22, 23, 25},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 15, 17, 19, 19, 21, 23, 24},
    {1, 2, 3, 4, 4, 5, 6, 7, 8, 10, 13, 15, 16, 18, 19, 21, 23, 24},
    {1, 2, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 19, 21, 23, 24},
};

// The same as whole-decibel floats, ready to copy.
constexpr auto kDirectivityLoss = [] {
    // Converted at compile time, so that TalkerDirectivity copies a row without converting each
    // band.
    std::array<std::array<float, kBands>, 19> table{};
    for (int s = 0; s < 19; ++s)
        for (int b = 0; b < kBands; ++b) table[s][b] = kDirectivity[s][b];
    return table;
}();

// Cosines of 5, 15, ..., 75 degrees, then +-0.009 around 90, then 105, ..., 175 degrees.
constexpr float kSectorBoundary[18] = {0.996f,  0.966f,  0.906f,  0.819f,  0.707f,  0.574f,
                                       0.423f,  0.259f,  0.009f,  -0.009f, -0.259f, -0.423f,
                                       -0.574f, -0.707f, -0.819f, -0.906f, -0.966f, -0.996f};

// Opening loss by width class: <=1, 2..8, 9..18, 19..30, 31..42, >=43 inches.
constexpr int8_t kGapLoss[6][kBands] = {
    {70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70},
    {3, 3, 3, 3, 3, 3, 3, 3, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7},
    {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4},
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Facing unit vectors of codes 1..8 (index 0: no facing). The diagonals are 0.7072 as the
// directivity data were taken with.
constexpr float kFacingX[9] = {0, 1, 0.7072f, 0, -0.7072f, -1, -0.7072f, 0, 0.7072f};
// The codes step by 45 degrees: 1 looks along +x, 3 along +y, 5 along -x and 7 along -y. The
// Mirror functions below rely on this numbering, so both must change together.
constexpr float kFacingY[9] = {0, 0, 0.7072f, 1, 0.7072f, 0, -0.7072f, -1, -0.7072f};

// Goes by band number, so the two array types need not start at the same band.
void copyBands(const BandSpectrum &from, BandLoss &to) {
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) to(n) = from(n);
}

}  // namespace

// ---- spreading, diffraction, directivity -------------------------------------------------

float SpreadingLoss(const PathEnv &env, float Distance) {
    // The cut at 39 inches keeps the logarithm from going negative, which would turn short
    // distances into a gain. At 78 inches the loss is 20 log10(2), about 6 dB.
    if (Distance > 39.0f)
        return toSingle(static_cast<double>(env.constants.AmplitudeDBFactor) *
                        checkedLog(checkedDiv(static_cast<double>(Distance), 39.0)));
    return 0.0f;
}

void BarrierDiffractionLoss(const PathEnv &env, float FresnelFactor, BandLoss &DiffractionLoss) {
    // The three branches meet: the straight line comes to about 0 at N = -0.3 and to 5 dB at N =
    // 0, where the curve for positive N also starts. For N = 1, x is about 2.507 and x / tanh x
    // about 2.540, which gives about 13.1 dB.
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        // The Fresnel number of the band, in single precision.
        const float N = static_cast<float>(env.constants.BandFrequency(n)) * FresnelFactor;
        double loss;
        if (N <= -0.3) {
            loss = 0.0;
        } else if (N <= 0.0f) {
            loss = 5.0 + 16.67 * N;
        } else {
            const double x = checkedSqrt(6.28318 * N);
            // x / tanh x with tanh x = (e^x - e^-x) / (e^x + e^-x), taken as
            // x (e^2x + 1) / (e^2x - 1): one exponential and one division per band, equal to
            // the longer form but for the last bit of a double.
            double ratio;
            // N passes this limit at 400 / 6.28318, about 63.7.
            if (x > 20.0) {
                // tanh x is exactly 1 in double precision; e^x itself still overflows for an
                // absurd Fresnel number, which the pair reports.
                checkedExp(x);
                ratio = x;
            } else {
                // With x at most 20 the exponent stays at or below 40, so this exponential cannot
                // overflow.
                const double e2x = checkedExp(2.0 * x);
                ratio = checkedDiv(x * (e2x + 1.0), e2x - 1.0);  // at least 1
            }
            loss = 5.0 + 20.0 * checkedLog10(ratio);
        }
        // Not capped here: separatingElementLoss caps the sum after adding the opening loss.
        DiffractionLoss(n) = toSingle(loss);
    }
}

float DirectionCosine(Integer Facing, float DirX, float DirY, float DirZ) {
    // An unknown code picks the zero vector, so the cosine is 0 for any finite direction.
    // TalkerDirectivity then finds nine boundaries above it and uses the 90 degree row.
    const int f = (Facing >= 1 && Facing <= 8) ? Facing : 0;
    return toSingle(static_cast<double>(kFacingX[f]) * DirX +
                    static_cast<double>(kFacingY[f]) * DirY + 0.0 * DirZ);
}

// A cosine of 0.5 has six boundaries at or above it (0.996 down to 0.574), so row 6, the 60 degree
// row, applies. A cosine of 1 gives row 0, and -1 passes all 18 boundaries and gives row 18, the
// last one. A cosine equal to a boundary belongs to the row further back.
void TalkerDirectivity(float Cosine, BandLoss &Directivity) {
    // The sector is the number of boundaries at or above the cosine; they fall from front to
    // back, so those come first.
    int s = 0;
    while (s < 18 && kSectorBoundary[s] >= Cosine) ++s;
    // Written as one run of floats from the first analysed band, which needs BandLoss to store its
    // bands contiguously and in order.
    std::copy_n(kDirectivityLoss[s].begin(), kBands, &Directivity(kFirstAnalysisBand));
}

// ---- separating element and gaps ---------------------------------------------------------

namespace detail {

// Both pointers address band 22 and must have room for 18 consecutive floats. The template
// SeparatingElementLoss checks the band range of the arrays before it passes them on.
void separatingElementLoss(const PathEnv &env, float CrossingHeight, float FresnelFactor,
                           float *TransmissionLoss22, float *OverTopLoss22,
                           ElementWordArray &ElementWords) {
    const DesignRecord &d = env.design;
    auto trans = [&](int n) -> float & { return TransmissionLoss22[n - kFirstAnalysisBand]; };
    auto over = [&](int n) -> float & { return OverTopLoss22[n - kFirstAnalysisBand]; };

    const Long ceiling = CeilingHeight(d);
    // The top of whatever stands there, clear panels or not.
    const Integer top = d.SeparatingPanelHeight > d.SeparatingClearHeight
                            ? d.SeparatingPanelHeight
                            : d.SeparatingClearHeight;
    // Cleared even when no description is wanted, because a caller may reuse the words:
    // PathLoss0102 keeps its array between calls. A word left empty tells the caller that this way
    // has no description.
    ElementWords(1).clear();
    ElementWords(2).clear();
    auto word = [&](int k, const char *text) {
        if (env.describe) ElementWords(k) = text;
    };

    switch (d.SeparatingKind) {
    case kFurniturePanel: {
        // The panel is tested first and its upper edge belongs to it: with a panel of 48 and clear
        // panels up to 66, a crossing at 48 goes through the panel and one at 49 through the clear
        // panel.
        if (CrossingHeight <= d.SeparatingPanelHeight) {
            env.noteRead(kReadsPanel);
            for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
                trans(n) = CapLoss(d.PanelTL(n));
            word(1, "through furniture panel");
        } else if (CrossingHeight <= d.SeparatingClearHeight && d.ClearPanels) {
            for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
                trans(n) = CapLoss(d.ClearPanelTL(kClearSeparating)(n));
            word(1, "through clear panel");
        } else {
            // The line passes above what stands there, so nothing is transmitted and only the way
            // over the top carries sound.
            for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) trans(n) = kBlockedLoss;
        }
        // An element that reaches the ceiling leaves no opening, and the second word stays empty.
        if (top == ceiling) {
            for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) over(n) = kBlockedLoss;
        } else {
            // The way over bends at the edge and also squeezes through the opening below the
            // ceiling, so both losses add up. A top at 78 under a ceiling at 108 leaves 30 inches,
            // which is width class 3.
            BandLoss edge, opening;
            BarrierDiffractionLoss(env, FresnelFactor, edge);
            GapDiffractionLoss(ceiling - top, opening);
            // The shelf allowance needs a crossing more than 6 inches below the panel top and a
            // panel from 56 up to, but not including, 70 inches. For a panel of 60 the crossing
            // must lie below 54.
            const bool shelves = CrossingHeight < d.SeparatingPanelHeight - 6 && !d.ClearPanels &&
                                 d.BookShelves && d.SeparatingPanelHeight >= 56 &&
                                 d.SeparatingPanelHeight < 70;
            const float allowance = shelves ? 2.0f : 0.0f;
            for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
                over(n) = CapLoss(opening(n) + edge(n) + allowance);
            // FresnelFactorOf gives a positive factor when the way over the edge is longer than
            // the straight line and the top is not below the crossing. Otherwise the sound passes
            // the edge directly, and a top of 0 means that no panel stands there.
            if (FresnelFactor > 0.0f)
                word(2, top == d.SeparatingPanelHeight ? "diffraction over the furniture panel"
                                                       : "diffraction over the clear panel");
            else
                word(2, top != 0 ? "directly above the panel" : "directly to listener");
        }
        break;
    }
    case kOfficeWall:
    case kBoundingWall:
        env.noteRead(kReadsWall);
        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
            // A band figure of 3 with a degradation of 5 gives -2, which becomes 0 for an office
            // wall and stays -2 for a bounding wall.
            float v = d.WallTL(n) - static_cast<float>(env.defaults.STCDegradation);
            // An office wall never lets through more than it receives; a bounding wall's
            // figure is taken as it stands.
            if (d.SeparatingKind == kOfficeWall && v < 0.0f) v = 0.0f;
            trans(n) = CapLoss(v);
            over(n) = kBlockedLoss;
        }
        word(1, "through the wall");
        break;
    // With no element the whole sound is assigned to the way over, at no loss. Blocking the way
    // through keeps the same sound from being counted in both paths.
    case kNoSurface:
        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
            trans(n) = kBlockedLoss;
            over(n) = 0.0f;
        }
        break;
    default:
        // Not a kind the analysis knows: count both ways as blocked rather than leave
        // whatever the arrays held.
        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
            trans(n) = kBlockedLoss;
            over(n) = kBlockedLoss;
        }
        break;
    }
}

}  // namespace detail

// Upper limits are inclusive: 18 inches is class 2 and 19 is class 3. A zero or negative width, as
// from a top above the ceiling, falls into class 0 and counts as closed.
void GapDiffractionLoss(Long GapWidth, BandLoss &GapLoss) {
    int w;
    if (GapWidth <= 1) w = 0;
    else if (GapWidth <= 8) w = 1;
    else if (GapWidth <= 18) w = 2;
    else if (GapWidth <= 30) w = 3;
    else if (GapWidth <= 42) w = 4;
    else w = 5;
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
        GapLoss(n) = kGapLoss[w][n - kFirstAnalysisBand];
}

// ---- surface reflections -----------------------------------------------------------------

void VerticalReflectionLoss(const PathEnv &env, Integer SurfaceKind, Integer SurfaceTop,
                            float ReflectionHeight, float PositionX, BandLoss &SurfaceReflLoss,
                            std::string &SurfaceWord) {
    const DesignRecord &d = env.design;
    SurfaceWord.clear();
    auto word = [&](const char *text) {
        if (env.describe) SurfaceWord = text;
    };
    switch (SurfaceKind) {
    case kFurniturePanel:
        // Every furniture panel is taken as tall as the separating one; the surface's own top
        // only bounds the clear panel above it.
        if (d.ClearPanels && ReflectionHeight >= d.SeparatingPanelHeight &&
            ReflectionHeight < SurfaceTop) {
            // With a separating panel of 48 and a SurfaceTop of 66, points from 48 to just under
            // 66 reflect from the clear panel. A point at 66 drops to the next branch and is
            // blocked.
            copyBands(d.ClearPanelReflLoss(kClearSeparating), SurfaceReflLoss);
            word("clear panel");
        } else if (ReflectionHeight >= d.SeparatingPanelHeight) {
            SurfaceReflLoss.fill(kBlockedLoss);
        } else {
            env.noteRead(kReadsPanel);
            copyBands(d.PanelReflLoss, SurfaceReflLoss);
            word("furniture panel");
        }
        break;
    case kOfficeWall: {
        // The talker's side has negative x, so -PositionX is the distance from the element. The
        // doorway is the 36 inches beyond TalkerDoorDistance: for a distance of 40, points
        // strictly between 40 and 76 lie in it, and its edges still count as wall.
        const bool inTalkerDoor = d.TalkerRightKind == kOfficeWall && d.TalkerDoor == kDoorOpen &&
                                  SurfaceTop > 0 && PositionX < 0.0f &&
                                  -PositionX > d.TalkerDoorDistance &&
                                  -PositionX < d.TalkerDoorDistance + 36;
        const bool inListenerDoor =
            d.ListenerRightKind == kOfficeWall && d.ListenerDoor == kDoorOpen && SurfaceTop > 0 &&
            PositionX > 0.0f && PositionX > d.ListenerDoorDistance &&
            PositionX < d.ListenerDoorDistance + 36;
        if (inTalkerDoor || inListenerDoor) {
            // An open doorway has nothing to reflect from, so the word stays empty as well.
            SurfaceReflLoss.fill(kBlockedLoss);
        } else {
            env.noteRead(kReadsWall);
            copyBands(d.WallReflLoss, SurfaceReflLoss);
            word("wall");
        }
        break;
    }
    case kBoundingWall:
        // Below SurfaceTop a furniture panel does the reflecting, and from SurfaceTop upwards the
        // wall itself.
        if (ReflectionHeight >= SurfaceTop) {
            env.noteRead(kReadsWall);
            copyBands(d.WallReflLoss, SurfaceReflLoss);
            word("wall");
        } else {
            env.noteRead(kReadsPanel);
            copyBands(d.PanelReflLoss, SurfaceReflLoss);
            word("furniture panel");
        }
        break;
    default:
        // No surface (and any kind the analysis does not know): nothing to reflect from.
        SurfaceReflLoss.fill(kBlockedLoss);
        break;
    }
}

void CeilingReflectionLoss(const PathEnv &env, float PointX, float PointY,
                           BandLoss &SurfaceReflLoss) {
    const DesignRecord &d = env.design;
    // The flags are reset on each call and describe this point only, so a caller has to read them
    // before the next call with the same env.
    env.noteHitFlagsWritten();
    env.LightHit = false;
    env.GrilleHit = false;
    auto ceilingBands = [&] {
        env.noteRead(kReadsCeiling);
        copyBands(d.CeilingReflLoss, SurfaceReflLoss);
    };
    // The comparisons are strict: a point exactly on the rim counts as outside.
    auto inside = [&](float cx, float cy, float halfX, float halfY) {
        return PointX > cx - halfX && PointX < cx + halfX && PointY > cy - halfY &&
               PointY < cy + halfY;
    };
    // The fixture takes precedence: when there is one, the grilles are not examined and GrilleHit
    // stays false.
    if (d.LightFixture) {
        // The fixture covers 48 inches along x, and 6 inches along y for type 3 or 24 for the
        // others.
        const float halfY = d.LightType == 3 ? 3.0f : 12.0f;
        if (inside(d.LightX, d.LightY, 24.0f, halfY)) {
            env.LightHit = true;
            if (d.LightType == 1 || d.LightType == 2) {
                copyBands(d.LightReflLoss, SurfaceReflLoss);
            } else if (d.LightType == 3) {
                env.noteRead(kReadsCeiling);
                for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
                    // For this type the fixture's figure reduces the ceiling's loss: 10 less 4
                    // leaves 6, while 3 less 5 is held at 0 so that the reflection never
                    // amplifies.
                    const float v = d.CeilingReflLoss(n) - d.LightReflLoss(n);
                    SurfaceReflLoss(n) = v < 0.0f ? 0.0f : v;
                }
            } else {
                // A fixture of no known type reflects like the ceiling around it.
                ceilingBands();
            }
        } else {
            ceilingBands();
        }
    } else if (d.Grilles) {
        // The talker's grille position is negated to bring it to the negative side of the frame,
        // whereas LightX above is used with the sign it has.
        if (inside(-static_cast<float>(d.TalkerGrilleX), d.TalkerGrilleY, 12.0f, 12.0f) ||
            inside(d.ListenerGrilleX, d.ListenerGrilleY, 12.0f, 12.0f)) {
            env.GrilleHit = true;  // the sound leaves through the grille
            SurfaceReflLoss.fill(kBlockedLoss);
        } else {
            ceilingBands();
        }
    } else {
        ceilingBands();
    }
}

// ---- shared geometry -----------------------------------------------------------------------

Long CeilingHeight(const DesignRecord &d) {
    return d.SuspendedCeiling ? d.SuspendedHeight : d.StructuralHeight;
}

// Not interchangeable with the top inside separatingElementLoss, which is the greater of the two
// heights whatever ClearPanels says.
Integer ElementTop(const DesignRecord &d) {
    return d.ClearPanels ? d.SeparatingClearHeight : d.SeparatingPanelHeight;
}

// From a start at 48, 60 inches along a leg of 120 that rises 12, the crossing is at 48 + 60 x 12
// / 120 = 54.
float CrossingHeightOf(float StartHeight, float Along, float Rise, float PlanLength) {
    return toSingle(StartHeight + checkedDiv(static_cast<double>(Along) * Rise,
                                             static_cast<double>(PlanLength)));
}

float FresnelFactorOf(float A, float B, float L, float Top, float CrossingHeight) {
    // Single precision throughout: the difference of the lengths is what the edge sees.
    const float difference = A + B - L;
    // A detour of 50 + 50 against a straight 96 gives 4 / 6768, about 0.00059, hence a Fresnel
    // number of about 0.59 at 1000 Hz. With the top below the crossing the sign flips, and
    // BarrierDiffractionLoss returns 0 for that band.
    const float f = checkedDiv(difference, kHalfSoundSpeed);
    return Top < CrossingHeight ? -f : f;
}

// Squares and sum are formed in double, so the result is rounded to Single only once.
float PlanDistance(double a, double b) { return toSingle(checkedSqrt(a * a + b * b)); }

float SpaceDistance(double a, double b, double c) {
    return toSingle(checkedSqrt(a * a + b * b + c * c));
}

void PathDirectivity(Integer Facing, float DirX, float DirY, float DirZ, float Length,
                     BandLoss &Directivity) {
    // Length must be that of the three components together, or the result is no cosine. The height
    // then still counts through the length: facing 1 with direction (30, 0, 40) and length 50
    // gives 0.6, which selects the 50 degree row.
    const double len = Length;
    const float ux = toSingle(checkedDiv(static_cast<double>(DirX), len));
    const float uy = toSingle(checkedDiv(static_cast<double>(DirY), len));
    const float uz = toSingle(checkedDiv(static_cast<double>(DirZ), len));
    TalkerDirectivity(DirectionCosine(Facing, ux, uy, uz), Directivity);
}

Integer MirrorFacingWing(Integer Facing) {
    if (Facing < 1 || Facing > 8) return 0;
    // Code 1 needs this exception, since 10 - 1 would leave the range of codes.
    if (Facing == 1 || Facing == 5) return Facing;
    return static_cast<Integer>(10 - Facing);
}

Integer MirrorFacingRear(Integer Facing) {
    static constexpr Integer kRear[9] = {0, 5, 4, 3, 2, 1, 8, 7, 6};
    return (Facing < 1 || Facing > 8) ? Integer{0} : kRear[Facing];
}

// Same as the rear mirror followed by the wing mirror: 2 becomes 4 and then 6, the opposite
// direction.
Integer MirrorFacingRearWing(Integer Facing) {
    static constexpr Integer kBoth[9] = {0, 5, 6, 7, 8, 1, 2, 3, 4};
    return (Facing < 1 || Facing > 8) ? Integer{0} : kBoth[Facing];
}

std::string OpeningWord(const std::string &Word) {
    // Without this check substr(1) would throw on an empty word. The first letter is replaced
    // whatever it is, so only words that begin with a d, such as those for the way over the top,
    // read correctly afterwards.
    if (Word.empty()) return Word;
    return "D" + Word.substr(1);
}

// ---- the fault trap ------------------------------------------------------------------------

std::string PathFaultText(const Fault &fault, const char *ModuleName, bool ErrorPrefix) {
    // The result is never empty, which matters because callers recognise a fault by a non-empty
    // error text.
    std::string text = ErrorPrefix ? "Error " : "";
    text += fault.description();
    text += " occurred in Module ";
    text += ModuleName;
    return text;
}

// Bands outside the analysed range are not looked at, so a non-finite value there goes unreported.
bool AnalysedBandsFinite(const BandSpectrum &s) {
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
        if (!std::isfinite(s(n))) return false;
    return true;
}

}  // namespace calyx
