#pragma once
// The analysis driver: runs the 23 path pairs that exist in the office, rates every path,
// sums the 46 paths by energy into the overall attenuation and finds the controlling path.

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Bands.h"
#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"
#include "core/Fault.h"
#include "core/Ui.h"
#include "pathmodel/PathPairs.h"

namespace calyx {

struct Program;

// Speech-weighted loss of each path, by path number.
using PathSpeechLosses = IndexedArray<Single, 1, 46>;

// The relative energy 10^(-loss/10) of a path's loss in one band, for the energy sums of the
// analyses; raises as checkedPow does. Recent results are remembered by the loss's bits, so a
// loss that comes back (the 70 dB of a blocked path, the paths of the same design analysed
// again) costs no power. Inline, as the analyses call it for every band of every path.
inline double PathEnergy(float loss) {
    // A blocked path (70 dB), by far the most common value, gives 10^-7 (the nearest double).
    if (loss == 70.0f) return 1.0e-7;
    // The other results by the loss's bits, in a small table of this thread's own. A slot is
    // filled when its power is not zero (no power of a loss the analysis meets is).
    struct Slot {
        uint32_t key;
        double value;
    };
    constexpr int kSlotBits = 10;
    thread_local Slot memo[1u << kSlotBits] = {};
    const uint32_t key = std::bit_cast<uint32_t>(loss);
    Slot &slot = memo[(key * 2654435761u) >> (32 - kSlotBits)];
    if (slot.key == key && slot.value != 0.0) return slot.value;
    const double value = checkedPow(10.0, -static_cast<double>(loss) / 10.0);
    slot = {key, value};
    return value;
}

// Sets bands 22..39 of both spectra to 70 dB: the loss of a path that does not exist or failed.
void SkipPathPair(BandSpectrum &FirstSpectrum, BandSpectrum &SecondSpectrum);

// " Paths 3 4 will be skipped.": the words shown after the error text of the pair of paths
// firstPath and firstPath + 1.
std::string PathPairSkipText(int firstPath);
// The error text of a pair whose procedure is not part of this build.
std::string PathPairUnavailableText(int firstPath);
// Runs the pair of paths firstPath and firstPath + 1 into First and Second. A pair without a
// procedure, or one that reports an error text, is announced through messages (when given)
// as its error text followed by skipText (PathPairSkipText when null), and counts 70 dB on
// both paths. shown (when given) receives the message of such a failure, and is left empty
// when the pair did not fail.
void RunPathPair(PathPairProc proc, int firstPath, const PathEnv &env, BandSpectrum &First,
                 BandSpectrum &Second, PathTexts &descriptions, Messages *messages,
                 const char *skipText = nullptr, std::string *shown = nullptr);

// When a furniture panel beside or behind the people reflects a path.
enum class PanelReflection {
    // Where the ray meets it below its top, and at any height when the separating element
    // reaches the ceiling (the analysis driver's rule).
    BelowTopOrFullHeight,
    // Only where the ray meets it below its top, wherever the separating element ends.
    BelowTopOnly,
};

// Whether the analysis computes the pair of paths firstPath and firstPath + 1 for this design
// (firstPath odd, 1..45). Raises a Fault where the analysis would fail on the design.
bool PairIsComputed(const DesignRecord &design, int firstPath,
                    PanelReflection rule = PanelReflection::BelowTopOrFullHeight);

// Analyses the design over all 46 paths, calling the pairs of Pairs in path order. A pair
// that the office does not have counts 70 dB on both paths; a pair that is not available or
// reports an error text is announced and counts 70 dB as well. Returns true when the whole
// analysis ran: only then are OverallAttenuation (bands 22..39), PathSpeechLoss,
// OverallSpeechLoss and design.CriticalPath written. A run-time failure is shown through
// messages (when given) and leaves all four as they were.
bool DoAnalysis(DesignRecord &design, const DefaultFactors &defaults, const Constants &constants,
                Messages *messages, Single &OverallSpeechLoss, PathSpeechLosses &PathSpeechLoss,
                BandSpectrum &OverallAttenuation, const PathPairProc (&Pairs)[23] = kPathPairs);

// The same on the program's design, default factors, constants and message service.
bool DoAnalysis(Program &program, Single &OverallSpeechLoss, PathSpeechLosses &PathSpeechLoss,
                BandSpectrum &OverallAttenuation, const PathPairProc (&Pairs)[23] = kPathPairs);

// What a RepeatedAnalysis holds fixed between its runs: the design with the members of the
// changing groups and the results the analysis writes (CriticalPath, ModelAttenuation,
// LightHit, GrilleHit) blanked, the default factors and the constants.
class RepeatedAnalysisInputs {
public:
    RepeatedAnalysisInputs(const DesignRecord &design, const DefaultFactors &defaults,
                           const Constants &constants, unsigned changing);
    // What of the given inputs differs, bit for bit, from those taken: empty when nothing,
    // else "the design", "the default factors" or "the constants".
    std::string changeIn(const DesignRecord &design, const DefaultFactors &defaults,
                         const Constants &constants) const;

private:
    unsigned changing_;
    DesignRecord design_;
    DefaultFactors defaults_;
    Constants constants_;
};

// The analysis of one design run again and again while only the products of some groups
// change between the runs, as a product comparison does. Each run gives exactly what
// DoAnalysis gives on the design as it stands then (results, design members, messages, in the
// same order). The first run analyses every pair and keeps what each gave and which product
// spectra it read; a later run computes again only the pairs that read a changing group and
// takes the others as kept.
//
// changing: PathReads bits of the groups whose product may change between runs, its spectra
// and its ratings (kReadsCeiling: CeilingReflLoss, CeilingTL, CeilingNRC, CeilingCAC;
// kReadsPanel: PanelReflLoss, PanelTL, PanelNRC, PanelSTC; kReadsWall: WallReflLoss, WallTL,
// WallNRC, WallSTC). Between runs nothing else of the design, the default factors or the
// constants may change, except what the analysis itself writes. With the check switched on
// (checkInputsBetweenRuns; on by default in Debug builds) every later run first compares
// them, bit for bit, with what the first checked run read, and stops the program with a
// message on standard error when they differ.
class RepeatedAnalysis {
public:
    RepeatedAnalysis(DesignRecord &design, const DefaultFactors &defaults,
                     const Constants &constants, Messages *messages, unsigned changing,
                     const PathPairProc (&Pairs)[23] = kPathPairs);
    RepeatedAnalysis(Program &program, unsigned changing,
                     const PathPairProc (&Pairs)[23] = kPathPairs);
    ~RepeatedAnalysis();
    RepeatedAnalysis(const RepeatedAnalysis &) = delete;
    RepeatedAnalysis &operator=(const RepeatedAnalysis &) = delete;

    // As DoAnalysis.
    bool run(Single &OverallSpeechLoss, PathSpeechLosses &PathSpeechLoss,
             BandSpectrum &OverallAttenuation);

    // Switches the check of the inputs held fixed on or off. The first run after it is switched
    // on takes the inputs every later run is compared with; switched off, runs compare nothing.
    void checkInputsBetweenRuns(bool on);

    // How many pair procedures the last run called.
    int pairsRun() const { return pairsRun_; }

    struct Kept;

private:
    // Takes the fixed inputs at the first checked run; aborts when they changed by a later one.
    void checkFixedInputs();

    DesignRecord &design_;
    const DefaultFactors &defaults_;
    const Constants &constants_;
    Messages *messages_;
    unsigned changing_;
    const PathPairProc (&pairs_)[23];
    std::unique_ptr<Kept> kept_;
    int pairsRun_ = 0;
    bool checkInputs_ = false;
};

}  // namespace calyx
