#pragma once
// The acoustic kernel that every path pair combines, and the geometry helpers they share.
//
// Frame: x runs across the separating element (x = 0) from the talker's side (negative) to the
// listener's side (positive); y runs along the element from the left side of the offices; z is
// the height above the floor. Lengths in inches, attenuations in dB.
//
// The kernel traps nothing: a fault (see core/Fault.h) propagates to the pair procedure, whose
// RunPathPair turns it into its error text.

#include <cmath>
#include <string>
#include <type_traits>

#include "core/Bands.h"
#include "core/Fault.h"
#include "pathmodel/PathPairs.h"

namespace calyx {

// The words a separating element lends to the descriptions: (1) through it, (2) over it.
using ElementWordArray = IndexedArray<std::string, 1, 2>;

// Anything that is blocked or does not exist counts this much; no path result exceeds it.
constexpr float kBlockedLoss = 70.0f;
// Half the speed of sound in inches per second: path-length difference / this = Fresnel factor.
constexpr float kHalfSoundSpeed = 6768.0f;

// ---- spreading, diffraction, directivity -------------------------------------------------

// Spherical spreading beyond 39 inches: 20 log10(Distance / 39); 0 at 39 inches or less.
float SpreadingLoss(const PathEnv &env, float Distance);

// Edge diffraction per band for a Fresnel factor (Fresnel number = band frequency x factor).
// Writes all 18 bands.
void BarrierDiffractionLoss(const PathEnv &env, float FresnelFactor, BandLoss &DiffractionLoss);

// Cosine between the talker's facing (codes 1..8, anything else counts as no facing) and a
// direction; the vertical component carries no weight.
float DirectionCosine(Integer Facing, float DirX, float DirY, float DirZ);

// The talker's directivity attenuation per band for a cosine off the facing. Writes all 18 bands.
void TalkerDirectivity(float Cosine, BandLoss &Directivity);

// ---- separating element and gaps ---------------------------------------------------------

namespace detail {
void separatingElementLoss(const PathEnv &env, float CrossingHeight, float FresnelFactor,
                           float *TransmissionLoss22, float *OverTopLoss22,
                           ElementWordArray &ElementWords);
}

// Both element terms of a pair at once: transmission through the element where the path
// crosses it, and the way over its top (edge, opening to the ceiling, book shelves); each is
// capped at 70 dB. Writes bands 22..39 of both arrays (BandSpectrum or BandLoss) and the words.
template <typename TransArray, typename OverArray>
void SeparatingElementLoss(const PathEnv &env, float CrossingHeight, float FresnelFactor,
                           TransArray &TransmissionLoss, OverArray &OverTopLoss,
                           ElementWordArray &ElementWords) {
    static_assert(TransArray::lo <= kFirstAnalysisBand && TransArray::hi >= kLastAnalysisBand);
    static_assert(OverArray::lo <= kFirstAnalysisBand && OverArray::hi >= kLastAnalysisBand);
    detail::separatingElementLoss(env, CrossingHeight, FresnelFactor,
                                  &TransmissionLoss(kFirstAnalysisBand),
                                  &OverTopLoss(kFirstAnalysisBand), ElementWords);
}

// Extra attenuation of a narrow opening of the given width (1 inch or less closes it: 70 dB).
// Writes all 18 bands.
void GapDiffractionLoss(Long GapWidth, BandLoss &GapLoss);

// ---- surface reflections -----------------------------------------------------------------

// Reflection loss of a wing, rear or side surface at a reflection point, and the surface's word
// ("furniture panel", "clear panel", "wall", or empty where there is nothing to reflect from).
// SurfaceTop: the surface's clear height when ClearPanels is set, else its panel height.
// PositionX: signed x of the point (the pairs pass 0).
void VerticalReflectionLoss(const PathEnv &env, Integer SurfaceKind, Integer SurfaceTop,
                            float ReflectionHeight, float PositionX, BandLoss &SurfaceReflLoss,
                            std::string &SurfaceWord);

// Reflection loss of the ceiling at the signed plan point, taking the light fixture and the
// return-air grilles into account. Sets env.LightHit and env.GrilleHit for this point.
void CeilingReflectionLoss(const PathEnv &env, float PointX, float PointY,
                           BandLoss &SurfaceReflLoss);

// ---- shared geometry -----------------------------------------------------------------------

// Height of the ceiling the paths reflect from: suspended when there is one, else structural.
Long CeilingHeight(const DesignRecord &d);
// Top of the separating element for the path geometry: clear height with clear panels, else
// the panel height.
Integer ElementTop(const DesignRecord &d);

// Height of a leg's ray where it crosses the element: StartHeight + Along x Rise / PlanLength,
// Along being the plan distance from the leg's start to the crossing point, Rise the height
// difference from start to end of the leg and PlanLength the leg's plan length.
float CrossingHeightOf(float StartHeight, float Along, float Rise, float PlanLength);

// (A + B - L) / 6768 for the leg start-to-diffraction-point A, diffraction-point-to-leg-end B
// and straight leg L, negated when the element's top is below the crossing height.
float FresnelFactorOf(float A, float B, float L, float Top, float CrossingHeight);

// Lengths as Single: sqrt(a^2 + b^2) and sqrt(a^2 + b^2 + c^2), checked.
float PlanDistance(double a, double b);
float SpaceDistance(double a, double b, double c);

// Directivity of a path leaving the talker (or an image) along (DirX, DirY, DirZ) of length
// Length: the unit vector (each component / Length, checked), its cosine with Facing, and the
// talker's directivity for that cosine.
void PathDirectivity(Integer Facing, float DirX, float DirY, float DirZ, float Length,
                     BandLoss &Directivity);

// Facing codes of a talker's image. Codes outside 1..8 give 0.
// Mirrored in a wing plane (y = 0 or y = TalkerWidth): 1 and 5 stay, f becomes 10 - f.
Integer MirrorFacingWing(Integer Facing);
// Mirrored in a rear plane: 1<->5, 2<->4, 6<->8; 3 and 7 stay.
Integer MirrorFacingRear(Integer Facing);
// Mirrored in a rear and a wing plane: 1<->5, 2<->6, 3<->7, 4<->8.
Integer MirrorFacingRearWing(Integer Facing);

// A word that opens a description: its first character becomes "D" ("diffraction over ..." ->
// "Diffraction over ..."); an empty word stays empty.
std::string OpeningWord(const std::string &Word);

// A sum of dB terms capped at 70.
inline float CapLoss(float v) { return v > kBlockedLoss ? kBlockedLoss : v; }

// ---- the fault trap of the pair procedures ---------------------------------------------------

// The error text of a fault in a pair: description + " occurred in Module " + ModuleName, with
// "Error " in front when ErrorPrefix is set.
std::string PathFaultText(const Fault &fault, const char *ModuleName, bool ErrorPrefix);

// True when bands 22..39 of the spectrum are all finite.
bool AnalysedBandsFinite(const BandSpectrum &s);

// Caps the final band sums of a pair at 70 dB as they are stored, and notes a stored value
// that is not a finite number (a NaN, or minus infinity: plus infinity caps to 70), so that the
// pair's trap reports it without a second pass over the bands. Every band a pair leaves goes
// through it once, or is set to the 70 dB of a blocked path.
class LossCap {
public:
    float operator()(float v) {
        const float capped = CapLoss(v);
        finite_ = finite_ && std::isfinite(capped);
        return capped;
    }
    bool allFinite() const { return finite_; }

private:
    bool finite_ = true;
};

// Runs a pair's body: clears ErrorText, runs the body, and turns a fault, or a non-finite value
// left in either spectrum, into the error text. A body that takes a LossCap stores its final
// sums through it and is judged by it; any other body is judged by a pass over both spectra.
// The spectra and texts keep what was written before the fault; the caller must not use them
// when ErrorText is not empty.
template <typename Body>
void RunPathPair(const char *ModuleName, bool ErrorPrefix, BandSpectrum &FirstPathLoss,
                 BandSpectrum &SecondPathLoss, std::string &ErrorText, Body &&body) {
    ErrorText.clear();
    try {
        if constexpr (std::is_invocable_v<Body &, LossCap &>) {
            LossCap cap;
            body(cap);
            if (!cap.allFinite()) raise(FaultCode::Overflow);
        } else {
            body();
            if (!AnalysedBandsFinite(FirstPathLoss) || !AnalysedBandsFinite(SecondPathLoss))
                raise(FaultCode::Overflow);
        }
    } catch (const Fault &f) {
        ErrorText = PathFaultText(f, ModuleName, ErrorPrefix);
    }
}

// ---- number forms of the pair procedures -----------------------------------------------

namespace kernel {
// A Single widened to a Double, where a procedure sums in double precision.
inline double dbl(float x) { return static_cast<double>(x); }
// A sum of whole-inch values formed in a 32-bit whole number (an overflow is a fault).
inline float wholeSum(double v) { return static_cast<float>(toLong(v)); }
}  // namespace kernel

}  // namespace calyx
