#pragma once
// Shared by the benefit/cost and radius-of-distraction tests: scripted path pairs that record
// what they saw, and an ordinary open-plan office pair of each type 1 to 5 with real material
// spectra, speech, background and masking start shape.

#include <array>
#include <cstddef>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/BandUtils.h"
#include "core/DefaultData.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"
#include "core/Fault.h"
#include "core/SpectrumFiles.h"
#include "core/SurfaceSpectra.h"
#include "metrics/MaterialSpectra.h"
#include "metrics/Speech.h"
#include "pathmodel/PathPairs.h"
#include "support/SharedConstants.h"
#include "support/TempFolder.h"

namespace calyx::test::costradius {

inline BandSpectrum flat(float v) {
    BandSpectrum s;
    s.fill(v);
    return s;
}

// What one scripted pair does when it is called.
struct ScriptedPair {
    float first = 40.0f, second = 45.0f;  // flat losses of its two paths, bands 22..39
    std::string error;                    // a non-empty text reports a failure
    bool escapingFault = false;           // a fault that the pair does not trap
    // Called with the design as the pair sees it; may change the losses (by listener position...).
    std::function<void(const DesignRecord &, float &, float &)> shape;
};

struct ScriptedPairTable {
    ScriptedPair pairs[23];
    std::vector<int> calls;  // first path of each call, in call order
    std::vector<DesignRecord> seen;  // the design at each call, when keepDesigns is set
    bool keepDesigns = false;
};
inline ScriptedPairTable *g_pairs = nullptr;

template <int I>
void scriptedPair(const PathEnv &env, BandSpectrum &first, BandSpectrum &second,
                  std::string &errorText, PathTexts &texts) {
    ScriptedPairTable &t = *g_pairs;
    t.calls.push_back(2 * I + 1);
    if (t.keepDesigns) t.seen.push_back(env.design);
    errorText.clear();
    const ScriptedPair &p = t.pairs[I];
    if (p.escapingFault) raise(FaultCode::Overflow);
    if (!p.error.empty()) {
        first(22) = 12.0f;  // a partly written spectrum must not count
        errorText = p.error;
        return;
    }
    float a = p.first, b = p.second;
    if (p.shape) p.shape(env.design, a, b);
    first.fill(22, 39, a);
    second.fill(22, 39, b);
    texts(2 * I + 1) = "scripted";
    texts(2 * I + 2) = "scripted";
}

template <std::size_t... I>
constexpr std::array<PathPairProc, 23> makeScripted(std::index_sequence<I...>) {
    return {scriptedPair<static_cast<int>(I)>...};
}
inline const PathPairProc (&scriptedPairs())[23] {
    static PathPairProc table[23];
    static const std::array<PathPairProc, 23> made = makeScripted(std::make_index_sequence<23>{});
    for (int i = 0; i < 23; ++i) table[i] = made[static_cast<std::size_t>(i)];
    return table;
}

// Installs a scripted table for one test.
struct ScriptedPairsScope {
    ScriptedPairTable table;
    ScriptedPairsScope() { g_pairs = &table; }
    ~ScriptedPairsScope() { g_pairs = nullptr; }
    ScriptedPair &pair(int firstPath) { return table.pairs[(firstPath - 1) / 2]; }
};

inline std::string readShipped(const std::string &name) {
    std::ifstream in(shippedDataFolder() + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shipped default factors (distraction index 80, ceiling multiplier 1).
inline DefaultFactors shippedDefaults() {
    DefaultFactors f;
    parseDefaultData(readShipped("ZIDE95.DAT"), f);
    return f;
}

inline const MaskingSpectra &shippedMaskingSpectra() {
    static const MaskingSpectra m = readMaskingSpectra(readShipped("SPECDATA.DAT"));
    return m;
}

// An open-plan pair of workstations of office type 1 to 5: talker and listener 36 in from a
// 62 in separating panel, 48 in from the left, mouth and ear 48 in high, 96 in wide and long;
// a suspended ceiling at 108 in under 144 in; furniture panels all round, with the walls the
// type adds; an acoustical ceiling, STC 20 panels, wear-resistant carpet; a male voice at
// normal effort, the shipped background and "Standard Open Office" as the masking start shape,
// designed for privacy index 80.
inline DesignRecord openPlanPair(int officeType = 1) {
    DesignRecord d;
    d.OfficeType = static_cast<Integer>(officeType);
    d.OfficeClass = 1;  // open workstations
    d.TalkerOpen = d.ListenerOpen = true;
    d.TalkerX = 36;
    d.ListenerX = 36;
    d.TalkerY = 48;
    d.ListenerY = 48;
    d.TalkerHeight = 48;
    d.ListenerHeight = 48;
    d.TalkerWidth = d.ListenerWidth = 96;
    d.TalkerLength = d.ListenerLength = 96;
    d.SuspendedCeiling = true;
    d.SuspendedHeight = 108;
    d.StructuralHeight = 144;
    d.TalkerLeftPanelHeight = d.TalkerRightPanelHeight = d.TalkerRearPanelHeight = 62;
    d.SeparatingPanelHeight = 62;
    d.ListenerLeftPanelHeight = d.ListenerRightPanelHeight = d.ListenerRearPanelHeight = 62;
    d.TalkerLeftKind = d.TalkerRightKind = d.TalkerRearKind = kFurniturePanel;
    d.ListenerLeftKind = d.ListenerRightKind = d.ListenerRearKind = kFurniturePanel;
    d.SeparatingKind = kFurniturePanel;
    if (officeType == 2 || officeType == 3 || officeType == 5)
        d.TalkerLeftKind = d.ListenerLeftKind = kBoundingWall;
    if (officeType >= 3) d.TalkerRearKind = kBoundingWall;
    if (officeType == 5) d.ListenerRearKind = kBoundingWall;
    d.TalkerDoor = d.ListenerDoor = kNoDoor;
    d.TalkerFacing = d.ListenerFacing = 1;

    const Constants &c = constants();
    auto slope = [](BandSpectrum &s, float at22, float perBand) {
        for (int n = kFirstBand; n <= kLastBand; ++n)
            s(n) = at22 + perBand * static_cast<float>(n - 22);
    };
    OctaveAbsorption tile;
    tile(1) = 0.70f; tile(2) = 0.85f; tile(3) = 0.95f; tile(4) = 1.00f; tile(5) = 0.95f;
    CeilingOctaveToLoss(tile, d.CeilingReflLoss, d.CeilingNRC);
    slope(d.CeilingTL, 28.0f, 1.0f);
    slope(d.PanelTL, 10.0f, 0.9f);
    slope(d.PanelReflLoss, 1.0f, 0.9f);
    slope(d.WallTL, 30.0f, 1.6f);
    slope(d.WallReflLoss, 0.5f, 0.1f);
    d.CarpetType = 2;
    CarpetReflectionLoss(c, 2, d.FloorReflLoss, d.CarpetNRC);
    d.CeilingCAC = 40;
    d.PanelSTC = 20;
    d.WallSTC = 45;
    d.PanelCost = 6.5f;
    d.CarpetCost = 3.0f;
    d.CeilingCost = 2.0f;
    d.MaskingPrice = 1.5f;

    SetSpeechSpectrum(c, 2, d.ModelSpeech, d.ModelSpeechLevel);
    const MaskingSpectra &m = shippedMaskingSpectra();
    d.ModelBackground = m.SpecBackground;
    d.ModelMasking = m.SpecLevel(1);
    d.ModelPrivacyGoal = 2;
    d.ModelAIGoal = 0.2f;
    d.ModelLevelGoal = 45;
    d.ModelSpectrumChoice = 1;
    return d;
}

}  // namespace calyx::test::costradius
