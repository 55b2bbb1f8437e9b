/*
 * Tells whether two design records, default factor sets or constant tables hold the same values,
 * down to the bits of each float. Each sameBits overload calls same(), which picks a way by type
 * at compile time: a record is turned into a tuple of its members by a members() overload and
 * compared one by one, an indexed array entry by entry, and a float by its bit pattern. Other
 * accepted types use ==. The comparison stops at the first difference. Each record's tuple is
 * checked against a member count worked out by the compiler.
 */
#include "core/SameBits.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace calyx {

namespace {

// The members of each record, in their order. The count is checked against the record's own
// at compile time, so a member added to a record and not here stops the build.
auto members(const Rgb &c) { return std::tie(c.r, c.g, c.b); }

// std::tie holds references, so nothing is copied and the tuple may not outlive its record. This
// goes for the members() overloads below as well.
auto members(const Palette &p) {
    return std::tie(p.WallColor, p.WallEdgeColor, p.PanelColor, p.PanelEdgeColor, p.ClearPanelColor,
                    p.ClearPanelEdgeColor, p.FloorColor, p.CeilingColor, p.WindowColor, p.StructureColor,
                    p.LineColor, p.LightGreyColor, p.GridColor, p.LightGreenColor, p.LightRedColor,
                    p.DoorColor, p.BookShelfColor);
}

// Name each member exactly once: the compile-time check compares counts, so it cannot tell a name
// written twice from the one it replaced.
auto members(const OfficeGeometry &g) {
    return std::tie(g.OfficeType, g.OfficeClass, g.BoundingWalls, g.TalkerOpen, g.ListenerOpen, g.TalkerX,
                    g.TalkerY, g.TalkerHeight, g.ListenerX, g.ListenerY, g.ListenerHeight, g.TalkerFacing,
                    g.ListenerFacing, g.TalkerWidth, g.ListenerWidth, g.TalkerLength, g.ListenerLength,
                    g.TalkerLeftPanelHeight, g.TalkerRightPanelHeight, g.TalkerRearPanelHeight,
                    g.SeparatingPanelHeight, g.ListenerLeftPanelHeight, g.ListenerRightPanelHeight,
                    g.ListenerRearPanelHeight, g.TalkerLeftClearHeight, g.TalkerRightClearHeight,
                    g.TalkerRearClearHeight, g.SeparatingClearHeight, g.ListenerLeftClearHeight,
                    g.ListenerRightClearHeight, g.ListenerRearClearHeight, g.TalkerLeftKind, g.TalkerRightKind,
                    g.TalkerRearKind, g.ListenerLeftKind, g.ListenerRightKind, g.ListenerRearKind,
                    g.SeparatingKind, g.ClearPanels, g.SuspendedCeiling, g.SuspendedHeight, g.StructuralHeight,
                    g.StructureHigh, g.WindowWalls, g.BookShelves, g.TalkerDoor, g.ListenerDoor,
                    g.TalkerDoorDistance, g.ListenerDoorDistance, g.HallWall, g.HallWallPosition, g.Grilles,
                    g.TalkerGrilleX, g.ListenerGrilleX, g.TalkerGrilleY, g.ListenerGrilleY, g.LightFixture,
                    g.LightType, g.LightX, g.LightY, g.LightReflLoss, g.LeftGapWidth, g.RightGapWidth,
                    g.LeftSideGap, g.RightSideGap, g.LightInPath, g.LightHit, g.GrilleHit);
}

auto members(const MaterialChoice &m) {
    return std::tie(m.CeilingIndex, m.CeilingDataType, m.CeilingMaker, m.CeilingProduct, m.CeilingCost,
                    m.CeilingNRC, m.CeilingCAC, m.CeilingTL, m.CeilingReflLoss, m.PanelIndex, m.PanelMaker,
                    m.PanelProduct, m.PanelCost, m.PanelNRC, m.PanelSTC, m.PanelTL, m.PanelReflLoss,
                    m.WallIndex, m.WallMaker, m.WallProduct, m.WallCost, m.WallNRC, m.WallSTC, m.WallTL,
                    m.WallReflLoss, m.CarpetType, m.CarpetCost, m.CarpetNRC, m.FloorReflLoss, m.ClearPanelTL,
                    m.ClearPanelReflLoss, m.MaskingPrice, m.ClearPanelPrice);
}

// Ratings held as text are compared as text, so "0" and an empty rating are different.
auto members(const DesignResults &r) {
    return std::tie(r.OpenArea, r.ClosedArea, r.TotalArea, r.OpenAreaCost, r.ClosedAreaCost, r.DesignCost,
                    r.ZwickerLoudness, r.ReservedRating, r.RCRating, r.NCBRating, r.NC40Rating, r.NRRating,
                    r.EffectiveSpeechLoss, r.ModelSpeechLoss, r.ModelNIC, r.SpeechPrivacyPotential, r.MeasNIC,
                    r.MeasSpeechLoss, r.LowPassCorner, r.HighPassCorner);
}

auto members(const AnalysisResults &r) {
    return std::tie(r.CriticalPath, r.ModelAttenuation, r.ConditionPI, r.ConditionCost, r.DistractionRadius);
}

auto members(const MaskingDesign &m) {
    return std::tie(m.ModelBackground, m.MeasBackground, m.ModelMasking, m.MeasMasking, m.ModelMaskingOctave,
                    m.MeasMaskingOctave, m.ModelSpeech, m.MeasSpeech, m.ModelBackgroundLevel,
                    m.MeasBackgroundLevel, m.ModelMaskingLevel, m.MeasMaskingLevel, m.ModelWeightedMasking,
                    m.ModelSpeechLevel, m.InitialPrivacyIndex, m.PrivacyIndex, m.EstimatedPrivacyIndex,
                    m.ModelAIGoal, m.MeasAIGoal, m.ModelLevelGoal, m.MeasLevelGoal, m.ModelSpectrumChoice,
                    m.MeasSpectrumChoice, m.ModelVoice, m.MeasVoice, m.ModelBackgroundKind,
                    m.MeasBackgroundKind, m.ModelPrivacyGoal, m.MeasPrivacyGoal, m.MeasOpenOffice);
}

// The test sets are compared in full, not just up to their test counts, so a leftover spectrum
// beyond the count makes two records differ.
auto members(const MeasurementData &m) {
    return std::tie(m.SourceTest, m.SourceAvg, m.SourceTestCount, m.ReceivedTest, m.ReceivedAvg,
                    m.ReceivedTestCount, m.NICSourceTest, m.NICSourceAvg, m.NICSourceTestCount,
                    m.NICReceivedTest, m.NICReceivedAvg, m.NICReceivedTestCount, m.MaskTest, m.MaskAvg,
                    m.MaskTestCount, m.MeasAttenuation, m.EqFixed, m.EqFixedOctave, m.EqualizeMode,
                    m.PageSpectrum);
}

// The steps and modes take part too: two designs with equal geometry and materials differ when one
// is at another ModelingStep.
auto members(const WorkflowState &w) {
    return std::tie(w.ModelingStep, w.MeasurementStep, w.EqualizationStep, w.NICStep, w.GetFileMode,
                    w.CoverListMode, w.TestSourceMode, w.NICMode, w.GetFileForDesign);
}

// The path and title count as part of the design, so the same contents opened from two paths do
// not compare equal.
auto members(const CurrentFiles &f) {
    return std::tie(f.DesignPath, f.DesignTitle, f.CoverDocument, f.DefaultDataPath, f.DefaultSpectraPath,
                    f.EQFileName, f.BK2250Folder, f.BK2250File, f.DSP30File);
}

// Each base is cast to a reference to its own type, so same() picks that base's overload and
// checks its count separately. The eight bases and ClientInfo make nine elements, which agrees
// with memberCount because an aggregate's bases count as elements. Without the casts the bases
// would not be compared.
auto members(const DesignRecord &d) {
    return std::tie(static_cast<const OfficeGeometry &>(d), static_cast<const MaterialChoice &>(d),
                    static_cast<const DesignResults &>(d), static_cast<const AnalysisResults &>(d),
                    static_cast<const MaskingDesign &>(d), static_cast<const MeasurementData &>(d),
                    static_cast<const WorkflowState &>(d), static_cast<const CurrentFiles &>(d),
                    d.ClientInfo);
}

// Settings such as PrintScale, PortNumber and BaudRate count here beside the prices and
// dimensions, so a change to one of them alone makes two sets differ.
auto members(const DefaultFactors &f) {
    return std::tie(f.DefaultTalkerX, f.DefaultTalkerY, f.DefaultTalkerHeight, f.DefaultListenerX,
                    f.DefaultListenerY, f.DefaultListenerHeight, f.DefaultTalkerWidth, f.DefaultListenerWidth,
                    f.DefaultTalkerLength, f.DefaultListenerLength, f.DefaultSittingHeight,
                    f.DefaultStandingHeight, f.DefaultHallWidth, f.DefaultPanelHeight, f.DefaultSuspendedHeight,
                    f.DefaultStructuralHeight, f.DefaultTalkerDoorDistance, f.DefaultListenerDoorDistance,
                    f.DefaultTalkerFacing, f.OpenUnacceptableLevel, f.OpenAcceptableLevel,
                    f.ClosedUnacceptableLevel, f.ClosedAcceptableLevel, f.DistractionPI, f.CACDegradation,
                    f.STCDegradation, f.PanelNRCPrice, f.PanelHeightPrice, f.PanelWidthPrice, f.WallMultiplier,
                    f.CeilingMultiplier, f.WallPanelPrice, f.ClearPanelPrice, f.WallSTCPrice, f.PanelSTCPrice,
                    f.CarpetNRCPrice, f.CarpetPrices, f.CarpetPricesSqFt, f.PrintScale, f.WordFolder,
                    f.NoNegativeCeilings, f.NoNegativeFurniture, f.QuickSpectrumChoice, f.QuickGoalKind,
                    f.QuickSpectrum, f.PortNumber, f.BaudRate);
}

auto members(const Constants &c) {
    return std::tie(c.BandFrequency, c.AWeighting, c.AIWeight, c.AIWeight30, c.SIIImportance, c.SIIBandwidth,
                    c.SIIInternalNoise, c.SIIEardrumTransfer, c.SIIThreshold, c.PowerDBFactor,
                    c.AmplitudeDBFactor, c.Colors, c.PathGroupName, c.PathName, c.OfficeDescription,
                    c.PageSetting, c.PageShape, c.IE45NoiseFloor);
}

// The number of members of an aggregate (its bases first): the most initialisers its braces
// take.
struct AnyMember {
    // Converts to whatever type an initialiser calls for. It needs no body because it is used only
    // inside a requires expression, which is never evaluated.
    template <class T>
    operator T() const;
};

// True when T can be brace-initialised with as many values as the sequence has indexes; each index
// is discarded and yields one AnyMember. Too many initialisers make the expression invalid, which
// requires turns into false instead of an error.
template <class T, std::size_t... I>
constexpr bool bracesTake(std::index_sequence<I...>) {
    return requires { T{(static_cast<void>(I), AnyMember{})...}; };
}

// Tries one initialiser more each time until the braces refuse. For Rgb one, two and three are
// taken and four is not, so the result is 3. Braces may hold fewer values than there are members,
// which is why counting up from 0 works.
template <class T, std::size_t N = 0>
constexpr std::size_t memberCount() {
    if constexpr (bracesTake<T>(std::make_index_sequence<N + 1>{}))
        return memberCount<T, N + 1>();
    else
        return N;
}

template <class T>
struct IsIndexedArray : std::false_type {};
// Matches an IndexedArray of any element type and bounds, so same() needs no branch for each size.
template <class T, int Lo, int Hi>
struct IsIndexedArray<IndexedArray<T, Lo, Hi>> : std::true_type {};

// A new record type needs its members() overload above this template. The overloads sit in an
// unnamed namespace, which argument-dependent lookup does not search, so one placed below would
// not be found here.
template <class T>
bool same(const T &a, const T &b) {
    // True when some overload of members() accepts the type; this is what separates records from
    // single values and arrays.
    if constexpr (requires { members(a); }) {
        using Members = decltype(members(a));
        static_assert(std::tuple_size_v<Members> == memberCount<T>(),
                      "a member of the record is missing from members() in SameBits.cpp");
        const Members x = members(a), y = members(b);
        // The fold over && goes from left to right and stops at the first pair that differs. Each
        // pair calls same() again, so nested records and arrays are followed down to their single
        // values.
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return (same(std::get<I>(x), std::get<I>(y)) && ...);
        }(std::make_index_sequence<std::tuple_size_v<Members>>{});
    } else if constexpr (IsIndexedArray<T>::value) {
        // Both bounds are included, since an indexed array need not start at 0. Entries that are
        // arrays themselves, such as the spectra of a test set, are compared by the same function.
        for (int i = T::lo; i <= T::hi; ++i)
            if (!same(a(i), b(i))) return false;
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        // Bits and == disagree in two cases: 0.0 and -0.0 are equal under == but have different
        // bits, and a NaN is unequal to itself under == but has the same bits as its copy.
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    } else {
        // Stops the build for a type with no rule here. A double is one of these, so adding such a
        // member calls for a branch of its own, as float has.
        static_assert(std::is_integral_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>,
                      "a member type that same() does not know how to compare");
        return a == b;
    }
}

}  // namespace

// These three overloads are the only way in from outside, because same() is local to the unnamed
// namespace.
bool sameBits(const DesignRecord &a, const DesignRecord &b) { return same(a, b); }
bool sameBits(const DefaultFactors &a, const DefaultFactors &b) { return same(a, b); }
bool sameBits(const Constants &a, const Constants &b) { return same(a, b); }

}  // namespace calyx
