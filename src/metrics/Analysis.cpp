#include "metrics/Analysis.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/Fault.h"
#include "core/Program.h"
#include "core/SameBits.h"
#include "metrics/SpeechWeighted.h"
#include "pathmodel/Kernel.h"

namespace calyx {

namespace {

// Whole-inch arithmetic: every sum and product of the record's lengths is a 32-bit whole
// number (add32, sub32, mul32).

// A derived length or height: formed in double, held in single precision.
float single(double v) { return toSingle(v); }

struct Surface {
    int32_t kind = 0;
    int32_t height = 0;
};

// What the pair tests read of the design, worked out once per analysis.
struct Layout {
    int32_t H = 0, S = 0;
    Surface talkerLeft, talkerRight, talkerRear, listenerLeft, listenerRight, listenerRear;
    int32_t TX = 0, TY = 0, TH = 0, LX = 0, LY = 0, LH = 0;
    int32_t W = 0, Tlen = 0, Llen = 0;
    int16_t D = 0, dH = 0, sH = 0;
    int32_t TXminusLX = 0, LYminusTY = 0;
    int32_t structural = 0;
    bool suspended = false;
    int32_t leftGap = 0, rightGap = 0;
    int32_t officeType = 0, talkerDoor = 0, listenerDoor = 0;
    PanelReflection rule = PanelReflection::BelowTopOrFullHeight;

    explicit Layout(const DesignRecord &d,
                    PanelReflection panelRule = PanelReflection::BelowTopOrFullHeight)
        : rule(panelRule) {
        suspended = d.SuspendedCeiling;
        structural = d.StructuralHeight;
        H = d.SuspendedCeiling ? d.SuspendedHeight : d.StructuralHeight;
        S = d.ClearPanels ? d.SeparatingClearHeight : d.SeparatingPanelHeight;
        const bool clear = d.ClearPanels;
        talkerLeft = {d.TalkerLeftKind, clear ? d.TalkerLeftClearHeight : d.TalkerLeftPanelHeight};
        talkerRight = {d.TalkerRightKind,
                       clear ? d.TalkerRightClearHeight : d.TalkerRightPanelHeight};
        talkerRear = {d.TalkerRearKind, clear ? d.TalkerRearClearHeight : d.TalkerRearPanelHeight};
        listenerLeft = {d.ListenerLeftKind,
                        clear ? d.ListenerLeftClearHeight : d.ListenerLeftPanelHeight};
        listenerRight = {d.ListenerRightKind,
                         clear ? d.ListenerRightClearHeight : d.ListenerRightPanelHeight};
        listenerRear = {d.ListenerRearKind, d.ListenerRearPanelHeight};
        TX = d.TalkerX;
        TY = d.TalkerY;
        TH = d.TalkerHeight;
        LX = d.ListenerX;
        LY = d.ListenerY;
        LH = d.ListenerHeight;
        W = d.TalkerWidth;
        Tlen = d.TalkerLength;
        Llen = d.ListenerLength;
        D = int16Checked(static_cast<long long>(TX) + LX);
        dH = int16Checked(static_cast<long long>(TH) - LH);
        sH = int16Checked(static_cast<long long>(TH) + LH);
        TXminusLX = sub32(TX, LX);
        LYminusTY = sub32(LY, TY);
        leftGap = d.LeftGapWidth;
        rightGap = d.RightGapWidth;
        officeType = d.OfficeType;
        talkerDoor = d.TalkerDoor;
        listenerDoor = d.ListenerDoor;
    }

    int32_t E() const { return sub32(sub32(mul32(2, H), TH), LH); }

    // A surface reflects at height z when a furniture panel stands above z (with the
    // separating element below the ceiling) or reaches the ceiling, or when it is a wall.
    bool admits(const Surface &s, double z) const {
        if (rule == PanelReflection::BelowTopOnly) return admitsBelowTopOnly(s, z);
        return (S < H && s.kind == kFurniturePanel && z < s.height) ||
               (S == H && s.kind == kFurniturePanel) || s.kind == kOfficeWall ||
               s.kind == kBoundingWall;
    }
    // The same without the condition that the separating element is below the ceiling.
    bool admitsOpenTop(const Surface &s, double z) const {
        if (rule == PanelReflection::BelowTopOnly) return admitsBelowTopOnly(s, z);
        return (s.kind == kFurniturePanel && z < s.height) ||
               (S == H && s.kind == kFurniturePanel) || s.kind == kOfficeWall ||
               s.kind == kBoundingWall;
    }
    // A furniture panel reflects only below its top, wherever the separating element ends.
    static bool admitsBelowTopOnly(const Surface &s, double z) {
        return (s.kind == kFurniturePanel && z < s.height) || s.kind == kOfficeWall ||
               s.kind == kBoundingWall;
    }
    // Where a wing reflection at distance x from the separating element lies.
    const Surface &left(double x) const { return x <= TX ? talkerLeft : listenerLeft; }
    const Surface &right(double x) const { return x <= TX ? talkerRight : listenerRight; }

    // Whether a path reflected from the ceiling crosses the separating plane where sound
    // can pass: below the top of the separating element, or anywhere when it stops short
    // of the ceiling.
    bool separatingPlanePasses() const {
        const float xc = single(quotient(mul32(D, sub32(H, TH)), E()));
        float zs;
        if (static_cast<double>(xc) >= TX)
            zs = single(TH + quotient(mul32(sub32(H, TH), TX), xc));
        else
            zs = single(H - quotient((TX - static_cast<double>(xc)) * sub32(H, LH),
                                     D - static_cast<double>(xc)));
        return static_cast<double>(zs) < S || S < H;
    }

    // x of a left-wing reflection.
    float leftX() const { return single(quotient(mul32(D, TY), add32(TY, LY))); }
    // x of a right-wing reflection.
    float rightX() const {
        const int32_t twoW = int16Checked(2LL * W);
        return single(quotient(mul32(D, sub32(W, TY)), sub32(sub32(twoW, TY), LY)));
    }
    // Path length along the talker's rear surface and the listener's rear surface: whole
    // inches worked out in 32 bits, then held in single precision like every derived length.
    float rearL() const { return single(sub32(add32(int16Checked(2LL * Tlen), LX), TX)); }
    float rearM() const { return single(sub32(add32(int16Checked(2LL * Llen), TX), LX)); }
};

// The step of the analysis that a run-time failure names.
constexpr int kLineSetup = 0;

// Step shown for a failure while testing pair i (0-based), and while computing or skipping it.
constexpr int kTestLine[23] = {0,   101, 101, 102, 102, 103, 105, 106, 107, 108, 109, 109,
                               109, 109, 109, 109, 109, 109, 109, 109, 109, 109, 109};
constexpr int kComputeLine[23] = {101, 101, 102, 102, 103, 105, 106, 107, 108, 109, 109, 109,
                                  109, 109, 109, 109, 109, 109, 109, 109, 109, 109, 109};
constexpr int kLineRating = 109;
constexpr int kLineDecision1112 = 104;
constexpr int kLineLevels = 77;
constexpr int kLineOverall = 78;

// Whether pair i (0-based: paths 2i+1 and 2i+2) exists in this office.
bool pairComputed(int i, const Layout &g, int &line) {
    const double TH = g.TH, LH = g.LH, TX = g.TX;
    switch (i) {
    case 0: return g.S <= g.H;
    case 1: case 2: case 3: case 4: return true;
    case 5: {  // left wing
        const float x = g.leftX();
        const float z = single(TH - quotient(g.dH * static_cast<double>(x), g.D));
        line = kLineDecision1112;
        return g.admitsOpenTop(g.left(x), z);
    }
    case 6: {  // left wing to ceiling
        const float x = g.leftX();
        const float q = single(quotient(mul32(g.D, sub32(mul32(2, g.H), g.TH)), g.E()));
        if (!g.admits(g.left(x), q)) return false;
        return g.separatingPlanePasses();
    }
    case 7: {  // left wing to floor
        const float x = g.leftX();
        const float z = single(quotient(g.sH * static_cast<double>(x), g.D) - TH);
        return g.admits(g.left(x), z);
    }
    case 8: {  // right wing
        const float x = g.rightX();
        const float z = single(TH - quotient(g.dH * static_cast<double>(x), g.D));
        return g.admits(g.right(x), z);
    }
    case 9: {  // right wing to ceiling
        const float x = g.rightX();
        const float q = single(sub32(mul32(2, g.H), g.TH) -
                               quotient(g.E() * static_cast<double>(x), g.D));
        if (!g.admits(g.right(x), q)) return false;
        return g.separatingPlanePasses();
    }
    case 10: {  // right wing to floor
        const float x = g.rightX();
        const float z = single(quotient(g.sH * static_cast<double>(x), g.D) - TH);
        return g.admits(g.right(x), z);
    }
    case 11: {  // talker rear
        const float L = g.rearL();
        const float z = single(TH + quotient(mul32(sub32(g.Tlen, g.TX), sub32(g.LH, g.TH)), L));
        return g.admits(g.talkerRear, z);
    }
    case 12: {  // talker rear to ceiling
        const float L = g.rearL();
        const float z = single(sub32(mul32(2, g.H), g.TH) -
                               quotient(mul32(g.E(), sub32(g.Tlen, g.TX)), L));
        return g.admits(g.talkerRear, z);
    }
    case 13: {  // talker rear to floor
        const float L = g.rearL();
        const float z = single(quotient(mul32(g.sH, sub32(g.Tlen, g.TX)), L) - TH);
        return g.admits(g.talkerRear, z);
    }
    case 14:    // talker rear to left wing
    case 15: {  // talker rear to right wing
        const float L = g.rearL();
        const int32_t back = sub32(g.Tlen, g.TX);
        const double share =
            i == 14 ? quotient(static_cast<double>(L) * g.TY, add32(g.TY, g.LY))
                    : quotient(static_cast<double>(L) * sub32(g.W, g.TY),
                               sub32(sub32(int16Checked(2LL * g.W), g.LY), g.TY));
        const float u = single(share - back);
        const float zr = single(TH + quotient(mul32(back, sub32(g.LH, g.TH)), L));
        const float zw = single(
            TH + quotient((g.Tlen + static_cast<double>(u) - TX) * sub32(g.LH, g.TH), L));
        if (!g.admits(g.talkerRear, zr)) return false;
        const bool talkerSide = u <= g.Tlen;
        const Surface &wing = i == 14 ? (talkerSide ? g.talkerLeft : g.listenerLeft)
                                      : (talkerSide ? g.talkerRight : g.listenerRight);
        return g.admits(wing, zw);
    }
    case 16: {  // listener rear
        const float M = g.rearM();
        const float z = single(LH + quotient(mul32(sub32(g.Llen, g.LX), g.dH), M));
        return g.admits(g.listenerRear, z);
    }
    case 17: {  // listener rear by the ceiling
        const float M = g.rearM();
        const float z = single(LH + quotient(mul32(g.E(), sub32(g.Llen, g.LX)), M));
        return g.admits(g.listenerRear, z);
    }
    case 18: {  // listener rear by the floor
        const float M = g.rearM();
        const float z = single(LH - quotient(mul32(g.sH, sub32(g.Llen, g.LX)), M));
        return g.admits(g.listenerRear, z);
    }
    case 19:    // left side of the gap
    case 20: {  // right side of the gap
        const float z = single(TH - quotient(mul32(g.dH, g.TX), g.D));
        return z < g.S && (i == 19 ? g.leftGap : g.rightGap) >= 1;
    }
    case 21: {  // between the offices through the doors
        const float r = single(checkedSqrt(
            static_cast<double>(add32(mul32(g.D, g.D), mul32(g.LYminusTY, g.LYminusTY)))));
        const float y = single(quotient(static_cast<double>(r) * TX, g.D));
        switch (g.officeType) {
        case 7: case 10: return y > g.listenerRight.height && g.talkerDoor == kDoorOpen;
        case 8: case 11: return y > g.talkerRight.height && g.listenerDoor == kDoorOpen;
        case 9: case 12: return g.talkerDoor == kDoorOpen && g.listenerDoor == kDoorOpen;
        default: return false;
        }
    }
    case 22:  // plenum and return-air grilles
        return g.S < g.structural && g.suspended && g.H < g.structural;
    }
    return false;
}

// The driver writes the pair of paths 9 and 10 with a second blank.
const char *skipText(int i) { return i == 4 ? " Paths  9 10 will be skipped." : nullptr; }

void show(Messages *messages, const std::string &text, MsgIcon icon, const std::string &title) {
    if (messages) messages->show(text, MsgButtons::Ok, icon, title);
}

}  // namespace

bool PairIsComputed(const DesignRecord &design, int firstPath, PanelReflection rule) {
    if (firstPath < 1 || firstPath > 45 || firstPath % 2 == 0) raise(FaultCode::SubscriptRange);
    const Layout g(design, rule);
    int line = 0;
    return pairComputed((firstPath - 1) / 2, g, line);
}

void SkipPathPair(BandSpectrum &FirstSpectrum, BandSpectrum &SecondSpectrum) {
    FirstSpectrum.fill(kFirstAnalysisBand, kLastAnalysisBand, kBlockedLoss);
    SecondSpectrum.fill(kFirstAnalysisBand, kLastAnalysisBand, kBlockedLoss);
}

std::string PathPairSkipText(int firstPath) {
    return " Paths " + std::to_string(firstPath) + " " + std::to_string(firstPath + 1) +
           " will be skipped.";
}

std::string PathPairUnavailableText(int firstPath) {
    char name[32];
    std::snprintf(name, sizeof name, "PathLoss%02d%02d", firstPath, firstPath + 1);
    return std::string("Sub or Function not defined occurred in Module ") + name;
}

void RunPathPair(PathPairProc proc, int firstPath, const PathEnv &env, BandSpectrum &First,
                 BandSpectrum &Second, PathTexts &descriptions, Messages *messages,
                 const char *skipText, std::string *shown) {
    std::string own;
    // The pair's error text, then the message that announces it.
    std::string &text = shown ? *shown : own;
    text.clear();
    if (proc)
        proc(env, First, Second, text, descriptions);
    else
        text = PathPairUnavailableText(firstPath);
    if (text.empty()) return;
    text += skipText ? std::string(skipText) : PathPairSkipText(firstPath);
    show(messages, text, MsgIcon::None, "");
    SkipPathPair(First, Second);
}

namespace {

constexpr int kBands = kLastAnalysisBand - kFirstAnalysisBand + 1;

// The speech-weighted loss of both paths of a pair.
struct PairLosses {
    float first = 0, second = 0;
};

// The relative energy of both paths of a pair in every analysed band.
using PairEnergies = double[2][kBands];

// What a RepeatedAnalysis keeps of one pair from its first run, to give it again.
struct KeptPair {
    bool computed = false;     // the office has the pair
    PathTrace trace;           // what the pair read and wrote
    std::string message;       // its failure as shown; empty when it did not fail
    bool lightHit = false, grilleHit = false;  // the design's hit flags after the pair
    float first[kBands] = {}, second[kBands] = {};
    PairLosses losses;
    PairEnergies energies = {};
};

// The design as a RepeatedAnalysis holds it fixed: the members of the changing groups and
// the results the analysis writes blanked.
DesignRecord fixedPartOf(const DesignRecord &design, unsigned changing) {
    DesignRecord d = design;
    if (changing & kReadsCeiling) {
        d.CeilingReflLoss = {};
        d.CeilingTL = {};
        d.CeilingNRC = 0;
        d.CeilingCAC = 0;
    }
    if (changing & kReadsPanel) {
        d.PanelReflLoss = {};
        d.PanelTL = {};
        d.PanelNRC = 0;
        d.PanelSTC = 0;
    }
    if (changing & kReadsWall) {
        d.WallReflLoss = {};
        d.WallTL = {};
        d.WallNRC = 0;
        d.WallSTC = 0;
    }
    d.CriticalPath = 0;
    d.ModelAttenuation = {};
    d.LightHit = d.GrilleHit = false;
    return d;
}

}  // namespace

RepeatedAnalysisInputs::RepeatedAnalysisInputs(const DesignRecord &design,
                                               const DefaultFactors &defaults,
                                               const Constants &constants, unsigned changing)
    : changing_(changing), design_(fixedPartOf(design, changing)), defaults_(defaults),
      constants_(constants) {}

std::string RepeatedAnalysisInputs::changeIn(const DesignRecord &design,
                                             const DefaultFactors &defaults,
                                             const Constants &constants) const {
    if (!sameBits(fixedPartOf(design, changing_), design_)) return "the design";
    if (!sameBits(defaults, defaults_)) return "the default factors";
    if (!sameBits(constants, constants_)) return "the constants";
    return {};
}

struct RepeatedAnalysis::Kept {
    bool valid = false;  // the first run succeeded and filled pairs
    KeptPair pairs[23];
    // What the first checked run read outside the changing groups (taken while the check is on).
    std::unique_ptr<RepeatedAnalysisInputs> fixed;
};

namespace {

// One pass of the analysis over the 23 pairs. The pairs write into one pair of spectra that
// is never cleared between them; each pair's energies go into the energy sum as it is worked
// out or replayed, and its losses into the path losses and the controlling path (rank), from
// which finish() works out the results. `line` is the step that a run-time failure names.
class PairPass {
public:
    PairPass(DesignRecord &design, const DefaultFactors &defaults, const Constants &constants,
             Messages *messages, const PathPairProc (&pairs)[23])
        : design_(design), constants_(constants), messages_(messages), pairs_(pairs),
          env_(makeNumbersOnlyPathEnv(design, defaults, constants, &trace_)),
          critical_(design.CriticalPath) {
        energy_.fill(0.0f);
    }
    PairPass(const PairPass &) = delete;
    PairPass &operator=(const PairPass &) = delete;

    // Pair i (paths 2i+1 and 2i+2): run when the office has it, else blocked (70 dB on both
    // paths). A pair that fails is announced and counts 70 dB as well.
    PairLosses compute(int i, bool computed) {
        line = kComputeLine[i];
        trace_ = {};
        if (!computed) {
            message_.clear();
            SkipPathPair(first_, second_);
            line = kLineRating;
            const float blocked = rate(first_);
            for (int b = 0; b < kBands; ++b)
                addEnergies(b, PathEnergy(kBlockedLoss), PathEnergy(kBlockedLoss));
            return {blocked, blocked};
        }
        ++pairsRun;
        RunPathPair(pairs_[i], 2 * i + 1, env_, first_, second_, descriptions_, messages_,
                    skipText(i), &message_);
        line = kLineRating;
        const PairLosses losses{rate(first_), rate(second_)};
        for (int b = 0; b < kBands; ++b)
            addEnergies(b, PathEnergy(first_(kFirstAnalysisBand + b)),
                        PathEnergy(second_(kFirstAnalysisBand + b)));
        return losses;
    }

    // The pair just computed, as a RepeatedAnalysis keeps it.
    KeptPair keep(bool computed, const PairLosses &losses) const {
        KeptPair kept;
        kept.computed = computed;
        kept.trace = trace_;
        kept.message = message_;
        kept.lightHit = design_.LightHit;
        kept.grilleHit = design_.GrilleHit;
        for (int b = 0; b < kBands; ++b) {
            kept.first[b] = first_(kFirstAnalysisBand + b);
            kept.second[b] = second_(kFirstAnalysisBand + b);
            // The same powers again, from the table of remembered ones.
            kept.energies[0][b] = PathEnergy(kept.first[b]);
            kept.energies[1][b] = PathEnergy(kept.second[b]);
        }
        kept.losses = losses;
        return kept;
    }

    // Pair i as kept: its spectra, the hit flags it wrote, its failure message and its
    // energies come back as computing it gave them.
    PairLosses replay(int i, const KeptPair &kept) {
        line = kComputeLine[i];
        for (int b = 0; b < kBands; ++b) {
            first_(kFirstAnalysisBand + b) = kept.first[b];
            second_(kFirstAnalysisBand + b) = kept.second[b];
        }
        if (kept.trace.wroteHitFlags) {
            design_.LightHit = kept.lightHit;
            design_.GrilleHit = kept.grilleHit;
        }
        if (!kept.message.empty()) show(messages_, kept.message, MsgIcon::None, "");
        line = kLineRating;
        for (int b = 0; b < kBands; ++b) addEnergies(b, kept.energies[0][b], kept.energies[1][b]);
        return kept.losses;
    }

    // Pair i's losses: a path below the running minimum becomes the controlling path.
    void rank(int i, const PairLosses &losses) {
        const int k = 2 * i + 1;
        const float loss[2] = {losses.first, losses.second};
        for (int p = 0; p < 2; ++p) {
            pathLoss_(k + p) = loss[p];
            if (loss[p] < static_cast<float>(minimum_)) {
                minimum_ = toInteger(loss[p]);
                critical_ = static_cast<Integer>(k + p);
            }
        }
    }

    // The overall attenuation in dB from the energy sum, and its speech-weighted loss (at
    // most 70 dB). The outputs and the design's controlling path are written only when all
    // of it worked.
    void finish(Single &OverallSpeechLoss, PathSpeechLosses &PathSpeechLoss,
                BandSpectrum &OverallAttenuation) {
        BandSpectrum overall = OverallAttenuation;
        line = kLineLevels;
        for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j) {
            const double reciprocal = checkedDiv(1.0, static_cast<double>(energy_(j)));
            overall(j) = toSingle(static_cast<double>(constants_.PowerDBFactor) *
                                  checkedLog(reciprocal));
        }
        line = kLineOverall;
        float overallLoss = SpeechWeightedLoss(constants_, overall);
        if (overallLoss >= 70.0f) overallLoss = 70.0f;

        OverallAttenuation = overall;
        PathSpeechLoss = pathLoss_;
        OverallSpeechLoss = overallLoss;
        design_.CriticalPath = critical_;
    }

    int line = kLineSetup;
    int pairsRun = 0;  // pair procedures called

private:
    // Adds the energies of both paths in band 22 + b to the sum.
    void addEnergies(int b, double first, double second) {
        const int j = kFirstAnalysisBand + b;
        energy_(j) = toSingle((first + static_cast<double>(energy_(j))) + second);
    }

    // The speech-weighted loss of a path; that of a path blocked in every analysed band is
    // rated once, as the bands outside those never change during the pass.
    float rate(const BandSpectrum &spectrum) {
        const float *bands = &spectrum(kFirstAnalysisBand);
        if (std::any_of(bands, bands + kBands, [](float loss) { return loss != kBlockedLoss; }))
            return SpeechWeightedLoss(constants_, spectrum);
        if (!blockedRating_) blockedRating_ = SpeechWeightedLoss(constants_, spectrum);
        return *blockedRating_;
    }

    DesignRecord &design_;
    const Constants &constants_;
    Messages *messages_;
    const PathPairProc (&pairs_)[23];
    PathTrace trace_;
    const PathEnv env_;
    BandSpectrum first_, second_;
    PathTexts descriptions_;  // left untouched: the pairs write no descriptions here
    std::string message_;     // the failure of the pair last computed, as shown
    std::optional<float> blockedRating_;
    PathSpeechLosses pathLoss_;
    BandLoss energy_;  // the energy sum of all paths so far
    int16_t minimum_ = 70;
    Integer critical_;
};

void showFailure(Messages *messages, int line, const char *what) {
    if (line == kLineLevels) {
        show(messages, "There is an error in calculating the sound attenuation spectrum.",
             MsgIcon::Critical, "Analysis Error");
        return;
    }
    show(messages,
         what + std::string(" occurred on line ") + std::to_string(line) +
             " in the DoAnalysis subroutine.",
         MsgIcon::Critical, "Program Error");
}

// The analysis driver. Without kept, or with kept not yet valid, it computes every pair the
// office has (and keeps each pair's result in kept, when given); with kept valid it computes
// only the pairs that read a group in changing and replays the others, so every step that can
// fail or show a message still happens in the same order.
bool analyse(DesignRecord &design, const DefaultFactors &defaults, const Constants &constants,
             Messages *messages, Single &OverallSpeechLoss, PathSpeechLosses &PathSpeechLoss,
             BandSpectrum &OverallAttenuation, const PathPairProc (&Pairs)[23],
             RepeatedAnalysis::Kept *kept, unsigned changing, int *pairsRun) {
    const bool replaying = kept && kept->valid;
    PairPass pass(design, defaults, constants, messages, Pairs);
    bool ok = false;
    try {
        // The layout only decides which pairs the office has, which a replay knows already.
        std::optional<Layout> layout;
        if (!replaying) layout.emplace(design);
        for (int i = 0; i < 23; ++i) {
            if (replaying) {
                const KeptPair &pair = kept->pairs[i];
                // A pair that read none of the changing spectra gives what it gave before.
                if (pair.computed && (pair.trace.reads & changing) != 0)
                    pass.rank(i, pass.compute(i, true));
                else
                    pass.rank(i, pass.replay(i, pair));
                continue;
            }
            pass.line = kTestLine[i];
            const bool computed = pairComputed(i, *layout, pass.line);
            const PairLosses losses = pass.compute(i, computed);
            pass.rank(i, losses);
            if (kept) kept->pairs[i] = pass.keep(computed, losses);
        }
        pass.finish(OverallSpeechLoss, PathSpeechLoss, OverallAttenuation);
        if (kept) kept->valid = true;
        ok = true;
    } catch (const std::exception &e) {
        // A Fault's what() is its description.
        showFailure(messages, pass.line, e.what());
    } catch (...) {
        showFailure(messages, pass.line, faultDescription(FaultCode::InvalidCall));
    }
    if (pairsRun) *pairsRun = pass.pairsRun;
    return ok;
}

}  // namespace

bool DoAnalysis(DesignRecord &design, const DefaultFactors &defaults, const Constants &constants,
                Messages *messages, Single &OverallSpeechLoss, PathSpeechLosses &PathSpeechLoss,
                BandSpectrum &OverallAttenuation, const PathPairProc (&Pairs)[23]) {
    return analyse(design, defaults, constants, messages, OverallSpeechLoss, PathSpeechLoss,
                   OverallAttenuation, Pairs, nullptr, 0, nullptr);
}

RepeatedAnalysis::RepeatedAnalysis(DesignRecord &design, const DefaultFactors &defaults,
                                   const Constants &constants, Messages *messages,
                                   unsigned changing, const PathPairProc (&Pairs)[23])
    : design_(design), defaults_(defaults), constants_(constants), messages_(messages),
      changing_(changing), pairs_(Pairs), kept_(std::make_unique<Kept>()) {
#ifdef CALYX_DEBUG_CHECKS
    checkInputs_ = true;
#endif
}

RepeatedAnalysis::RepeatedAnalysis(Program &program, unsigned changing,
                                   const PathPairProc (&Pairs)[23])
    : RepeatedAnalysis(program.design, program.defaults, program.constants,
                       program.services.messages, changing, Pairs) {}

RepeatedAnalysis::~RepeatedAnalysis() = default;

bool RepeatedAnalysis::run(Single &OverallSpeechLoss, PathSpeechLosses &PathSpeechLoss,
                           BandSpectrum &OverallAttenuation) {
    if (checkInputs_) checkFixedInputs();
    return analyse(design_, defaults_, constants_, messages_, OverallSpeechLoss, PathSpeechLoss,
                   OverallAttenuation, pairs_, kept_.get(), changing_, &pairsRun_);
}

void RepeatedAnalysis::checkInputsBetweenRuns(bool on) {
    checkInputs_ = on;
    kept_->fixed.reset();
}

void RepeatedAnalysis::checkFixedInputs() {
    if (!kept_->fixed) {
        kept_->fixed =
            std::make_unique<RepeatedAnalysisInputs>(design_, defaults_, constants_, changing_);
        return;
    }
    const std::string changed = kept_->fixed->changeIn(design_, defaults_, constants_);
    if (changed.empty()) return;
    std::fprintf(stderr,
                 "RepeatedAnalysis: %s changed between runs outside the changing groups; the "
                 "pairs taken as kept would no longer be the design's.\n",
                 changed.c_str());
    std::abort();
}

bool DoAnalysis(Program &program, Single &OverallSpeechLoss, PathSpeechLosses &PathSpeechLoss,
                BandSpectrum &OverallAttenuation, const PathPairProc (&Pairs)[23]) {
    return DoAnalysis(program.design, program.defaults, program.constants,
                      program.services.messages, OverallSpeechLoss, PathSpeechLoss,
                      OverallAttenuation, Pairs);
}

}  // namespace calyx
