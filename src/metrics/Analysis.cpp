#include "metrics/Analysis.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/Fault.h"
#include "core/Program.h"
#include "metrics/SpeechWeighted.h"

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

// The relative energy 10^(-loss/10) of a path's loss in one band.
inline double energyOf(float loss) {
    // A blocked path (70 dB) is by far the most common value, so its power is worked out once.
    static const double blocked = std::pow(10.0, -7.0);
    if (loss == 70.0f) return blocked;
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

double power(float loss) { return energyOf(loss); }

void show(Messages *messages, const std::string &text, MsgIcon icon, const std::string &title) {
    if (messages) messages->show(text, MsgButtons::Ok, icon, title);
}

}  // namespace

double PathEnergy(float loss) { return energyOf(loss); }

bool PairIsComputed(const DesignRecord &design, int firstPath, PanelReflection rule) {
    if (firstPath < 1 || firstPath > 45 || firstPath % 2 == 0) raise(FaultCode::SubscriptRange);
    const Layout g(design, rule);
    int line = 0;
    return pairComputed((firstPath - 1) / 2, g, line);
}

void SkipPathPair(BandSpectrum &FirstSpectrum, BandSpectrum &SecondSpectrum) {
    FirstSpectrum.fill(kFirstAnalysisBand, kLastAnalysisBand, 70.0f);
    SecondSpectrum.fill(kFirstAnalysisBand, kLastAnalysisBand, 70.0f);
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
                 const char *skipText) {
    std::string errorText;
    if (proc)
        proc(env, First, Second, errorText, descriptions);
    else
        errorText = PathPairUnavailableText(firstPath);
    if (!errorText.empty()) {
        show(messages, errorText + (skipText ? std::string(skipText) : PathPairSkipText(firstPath)),
             MsgIcon::None, "");
        SkipPathPair(First, Second);
    }
}

namespace {

constexpr int kBands = kLastAnalysisBand - kFirstAnalysisBand + 1;

// What one pair gave in an analysis, kept for the runs of a RepeatedAnalysis.
struct KeptPair {
    bool computed = false;
    unsigned reads = 0;        // PathReads bits
    bool lightHit = false, grilleHit = false;  // the flags as the pair left them
    std::string message;       // what the pair's failure showed; empty when it did not fail
    float first[kBands] = {}, second[kBands] = {};
    float loss[2] = {};        // speech-weighted loss of both paths
    double power[2][kBands] = {};
};

}  // namespace

struct RepeatedAnalysis::Kept {
    bool valid = false;  // the first run succeeded and filled pairs
    KeptPair pairs[23];
};

namespace {

// One pass of the analysis driver. Without kept it is the plain analysis; with kept not yet
// valid it is the plain analysis that also keeps every pair's result; with kept valid it
// computes only the pairs that read a group in changing and takes the rest as kept, so every
// step that can fail or show a message still happens in the same order.
template <bool Repeating>
bool analyse(DesignRecord &design, const DefaultFactors &defaults, const Constants &constants,
             Messages *messages, Single &OverallSpeechLoss, PathSpeechLosses &PathSpeechLoss,
             BandSpectrum &OverallAttenuation, const PathPairProc (&Pairs)[23],
             RepeatedAnalysis::Kept *kept, unsigned changing, int *pairsRun) {
    int line = kLineSetup;
    const bool replay = Repeating && kept->valid;
    const bool keep = Repeating && !kept->valid;
    int ran = 0;
    try {
        // The layout is read only to decide which pairs exist, which a replay knows already.
        std::optional<Layout> layout;
        if (!replay) layout.emplace(design);
        unsigned reads = 0;
        const PathEnv env = makeNumbersOnlyPathEnv(design, defaults, constants, &reads);

        BandSpectrum first, second;  // shared by all pairs, never cleared between them
        PathTexts descriptions;      // left untouched: the pairs write no descriptions here
        PathSpeechLosses pathLoss;
        BandLoss energy;  // the energy sum, then the overall attenuation
        energy.fill(0.0f);
        int16_t minimum = 70;
        Integer critical = design.CriticalPath;

        // The speech-weighted loss of a path blocked in every analysed band, rated once: the
        // bands outside those never change during the run.
        std::optional<float> blockedRating;
        auto rate = [&](const BandSpectrum &spectrum) {
            for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
                if (spectrum(n) != 70.0f) return SpeechWeightedLoss(constants, spectrum);
            if (!blockedRating) blockedRating = SpeechWeightedLoss(constants, spectrum);
            return *blockedRating;
        };

        for (int i = 0; i < 23; ++i) {
            const int k = 2 * i + 1;
            KeptPair *kp = Repeating ? &kept->pairs[i] : nullptr;
            if (keep) *kp = KeptPair{};
            line = kTestLine[i];
            const bool computed = replay ? kp->computed : pairComputed(i, *layout, line);
            line = kComputeLine[i];
            // A pair that read none of the changing spectra gives what it gave before.
            const bool reuse = replay && (!computed || (kp->reads & changing) == 0);
            if (reuse) {
                for (int j = 0; j < kBands; ++j) {
                    first(kFirstAnalysisBand + j) = kp->first[j];
                    second(kFirstAnalysisBand + j) = kp->second[j];
                }
                if (kp->reads & kWritesHitFlags) {
                    design.LightHit = kp->lightHit;
                    design.GrilleHit = kp->grilleHit;
                }
                if (!kp->message.empty()) show(messages, kp->message, MsgIcon::None, "");
            } else if (!computed) {
                SkipPathPair(first, second);
            } else {
                ++ran;
                reads = 0;
                std::string errorText;
                if (Pairs[i])
                    Pairs[i](env, first, second, errorText, descriptions);
                else
                    errorText = PathPairUnavailableText(k);
                std::string message;
                if (!errorText.empty()) {
                    const char *skip = skipText(i);
                    message = errorText + (skip ? std::string(skip) : PathPairSkipText(k));
                    show(messages, message, MsgIcon::None, "");
                    SkipPathPair(first, second);
                }
                if (keep) {
                    kp->reads = reads;
                    kp->message = std::move(message);
                }
            }
            if (keep) {
                kp->computed = computed;
                kp->lightHit = design.LightHit;
                kp->grilleHit = design.GrilleHit;
                for (int j = 0; j < kBands; ++j) {
                    kp->first[j] = first(kFirstAnalysisBand + j);
                    kp->second[j] = second(kFirstAnalysisBand + j);
                }
            }

            line = kLineRating;
            const BandSpectrum *spectra[2] = {&first, &second};
            for (int p = 0; p < 2; ++p) {
                const float loss = reuse ? kp->loss[p] : rate(*spectra[p]);
                if (keep) kp->loss[p] = loss;
                pathLoss(k + p) = loss;
                if (loss < static_cast<float>(minimum)) {
                    minimum = toInteger(loss);
                    critical = static_cast<Integer>(k + p);
                }
            }
            for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j) {
                const int b = j - kFirstAnalysisBand;
                double p1, p2;
                if (reuse) {
                    p1 = kp->power[0][b];
                    p2 = kp->power[1][b];
                } else {
                    p1 = power(first(j));
                    p2 = power(second(j));
                    if (keep) {
                        kp->power[0][b] = p1;
                        kp->power[1][b] = p2;
                    }
                }
                const double sum = (p1 + static_cast<double>(energy(j))) + p2;
                energy(j) = toSingle(sum);
            }
        }

        BandSpectrum overall = OverallAttenuation;
        line = kLineLevels;
        for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j) {
            const double reciprocal = checkedDiv(1.0, static_cast<double>(energy(j)));
            overall(j) =
                toSingle(static_cast<double>(constants.PowerDBFactor) * checkedLog(reciprocal));
        }

        line = kLineOverall;
        float overallLoss = SpeechWeightedLoss(constants, overall);
        if (overallLoss >= 70.0f) overallLoss = 70.0f;

        OverallAttenuation = overall;
        PathSpeechLoss = pathLoss;
        OverallSpeechLoss = overallLoss;
        design.CriticalPath = critical;
        if (keep) kept->valid = true;
        if (pairsRun) *pairsRun = ran;
        return true;
    } catch (const std::exception &e) {
        if (pairsRun) *pairsRun = ran;
        if (line == kLineLevels) {
            show(messages, "There is an error in calculating the sound attenuation spectrum.",
                 MsgIcon::Critical, "Analysis Error");
        } else {
            // A Fault's what() is its description.
            show(messages,
                 e.what() + std::string(" occurred on line ") + std::to_string(line) +
                     " in the DoAnalysis subroutine.",
                 MsgIcon::Critical, "Program Error");
        }
        return false;
    } catch (...) {
        if (pairsRun) *pairsRun = ran;
        show(messages,
             std::string(faultDescription(FaultCode::InvalidCall)) + " occurred on line " +
                 std::to_string(line) + " in the DoAnalysis subroutine.",
             MsgIcon::Critical, "Program Error");
        return false;
    }
}

}  // namespace

bool DoAnalysis(DesignRecord &design, const DefaultFactors &defaults, const Constants &constants,
                Messages *messages, Single &OverallSpeechLoss, PathSpeechLosses &PathSpeechLoss,
                BandSpectrum &OverallAttenuation, const PathPairProc (&Pairs)[23]) {
    return analyse<false>(design, defaults, constants, messages, OverallSpeechLoss,
                          PathSpeechLoss, OverallAttenuation, Pairs, nullptr, 0, nullptr);
}

RepeatedAnalysis::RepeatedAnalysis(DesignRecord &design, const DefaultFactors &defaults,
                                   const Constants &constants, Messages *messages,
                                   unsigned changing, const PathPairProc (&Pairs)[23])
    : design_(design), defaults_(defaults), constants_(constants), messages_(messages),
      changing_(changing), pairs_(Pairs), kept_(std::make_unique<Kept>()) {}

RepeatedAnalysis::RepeatedAnalysis(Program &program, unsigned changing,
                                   const PathPairProc (&Pairs)[23])
    : RepeatedAnalysis(program.design, program.defaults, program.constants,
                       program.services.messages, changing, Pairs) {}

RepeatedAnalysis::~RepeatedAnalysis() = default;

bool RepeatedAnalysis::run(Single &OverallSpeechLoss, PathSpeechLosses &PathSpeechLoss,
                           BandSpectrum &OverallAttenuation) {
    return analyse<true>(design_, defaults_, constants_, messages_, OverallSpeechLoss,
                         PathSpeechLoss, OverallAttenuation, pairs_, kept_.get(), changing_,
                         &pairsRun_);
}

bool DoAnalysis(Program &program, Single &OverallSpeechLoss, PathSpeechLosses &PathSpeechLoss,
                BandSpectrum &OverallAttenuation, const PathPairProc (&Pairs)[23]) {
    return DoAnalysis(program.design, program.defaults, program.constants,
                      program.services.messages, OverallSpeechLoss, PathSpeechLoss,
                      OverallAttenuation, Pairs);
}

}  // namespace calyx
