/*
 * Copies a loaded design into a listing and turns listings into what the review shows: row texts,
 * colours, detail texts with visibility flags, read-out positions and plan rectangles.
 * StoreListing comes first, since the row, colour, detail and plan functions read the listing it
 * fills. drawOfficePlan also reads panel heights from the design record and updates plan origins
 * that the caller owns. Deleting a listing shifts the later ones within the state and reports what
 * happened, leaving the redrawing to the caller. Two whole-number roundings are in use, halves to
 * even and halves away from zero, and they are not interchangeable.
 */
#include "shell/ReviewLogic.h"

#include <cmath>
#include <cstdio>

#include "core/DataFile.h"
#include "core/DesignFile.h"
#include "core/Fault.h"
#include "core/Program.h"
#include "metrics/SpeechWeighted.h"
#include "shell/MenuModel.h"

namespace calyx {

using shell::PlanOrigins;

namespace {

Integer to16(Long v) { return int16Checked(v); }

// Keeps just the analysis bands of a design spectrum. listingRowTexts runs the same loop the other
// way when it needs a BandSpectrum again, so both must use the same limits.
BandLoss analysedBands(const BandSpectrum &s) {
    BandLoss out;
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b) out(b) = s(b);
    return out;
}

// A whole number as text, from a value already rounded (no digit grouping, no leading zeros).
std::string wholeText(double rounded) {
    char buf[64];
    // The comparison also catches negative zero, so -0.4 after rounding prints as "0" and not as
    // "-0".
    std::snprintf(buf, sizeof buf, "%.0f", rounded == 0.0 ? 0.0 : rounded);
    return buf;
}

// Under the default rounding mode nearbyint takes halves to the even neighbour: 2.5 gives "2" and
// 3.5 gives "4". Infinities and NaN become "0", so such a value never reaches the screen as "inf"
// or "nan".
std::string roundedHalfEven(double value) {
    if (!std::isfinite(value)) return "0";
    return wholeText(std::nearbyint(value));
}

}  // namespace

void StoreListing(const DesignRecord &d, const std::string &fileName, ReviewListing &l) {
    // The copy is built in a local and moved out at the very end. If one of the checked
    // conversions raises, the caller's listing is still what it was before the call.
    ReviewListing n;
    n.ListingFileName = fileName;
    n.ListingCompany = d.ClientInfo(1);
    n.ListingProject = d.ClientInfo(8);
    n.OfficeType = d.OfficeType;
    n.CeilingCAC = d.CeilingCAC;
    n.PanelSTC = d.PanelSTC;
    n.WallSTC = d.WallSTC;
    n.SuspendedHeight = to16(d.SuspendedHeight);
    n.StructuralHeight = to16(d.StructuralHeight);
    n.TalkerLength = d.TalkerLength;
    n.ListenerLength = d.ListenerLength;
    n.TalkerWidth = d.TalkerWidth;
    n.SeparatingPanelHeight = d.SeparatingPanelHeight;
    n.TalkerX = to16(d.TalkerX);
    n.TalkerY = to16(d.TalkerY);
    n.TalkerHeight = to16(d.TalkerHeight);
    n.ListenerX = to16(d.ListenerX);
    n.ListenerY = to16(d.ListenerY);
    n.ListenerHeight = to16(d.ListenerHeight);
    n.LeftGapWidth = to16(d.LeftGapWidth);
    n.TalkerFacing = d.TalkerFacing;
    n.ListenerFacing = d.ListenerFacing;
    n.ListingMaskingLevel = toInteger(d.ModelMaskingLevel);
    // Both radii are in inches; listingDetails divides them by 12 to show feet.
    n.ListingBackgroundRadius = d.DistractionRadius(3);
    n.ListingMaskingRadius = d.DistractionRadius(4);
    n.PrivacyIndex = d.PrivacyIndex;
    n.CriticalPath = d.CriticalPath;
    n.BoundingWalls = d.BoundingWalls;
    n.HallWall = d.HallWall;
    n.HallWallPosition = d.HallWallPosition;
    n.TalkerLeftKind = d.TalkerLeftKind;
    n.TalkerRearKind = d.TalkerRearKind;
    n.TalkerRightKind = d.TalkerRightKind;
    n.SeparatingKind = d.SeparatingKind;
    n.ListenerLeftKind = d.ListenerLeftKind;
    n.ListenerRearKind = d.ListenerRearKind;
    n.ListenerRightKind = d.ListenerRightKind;
    n.TalkerDoor = d.TalkerDoor;
    n.ListenerDoor = d.ListenerDoor;
    n.TalkerDoorDistance = d.TalkerDoorDistance;
    n.ListenerDoorDistance = d.ListenerDoorDistance;
    n.MeasNIC = d.MeasNIC;
    n.MeasSpeechLoss = d.MeasSpeechLoss;
    n.LightFixture = d.LightFixture;
    n.Grilles = d.Grilles;
    n.SuspendedCeiling = d.SuspendedCeiling;
    n.ListenerOpen = d.ListenerOpen;
    n.TalkerOpen = d.TalkerOpen;
    n.ClosedArea = d.ClosedArea;
    n.OpenArea = d.OpenArea;
    n.CeilingNRC = d.CeilingNRC;
    n.PanelNRC = d.PanelNRC;
    n.CarpetNRC = d.CarpetNRC;
    n.DesignCost = d.DesignCost;
    n.CeilingMaker = d.CeilingMaker;
    n.CeilingProduct = d.CeilingProduct;
    n.PanelMaker = d.PanelMaker;
    n.PanelProduct = d.PanelProduct;
    n.WallMaker = d.WallMaker;
    n.WallProduct = d.WallProduct;
    n.ModelAttenuation = analysedBands(d.ModelAttenuation);
    n.ModelBackground = analysedBands(d.ModelBackground);
    n.ModelMasking = analysedBands(d.ModelMasking);
    n.MeasMasking = analysedBands(d.MeasMasking);
    n.MeasAttenuation = analysedBands(d.MeasAttenuation);
    l = std::move(n);
}

std::array<std::string, 6> listingRowTexts(const Constants &c, const ReviewListing &l, int n) {
    std::string name = l.ListingFileName;
    // Cuts exactly four characters, taken to be a dot and a three-letter extension: the 11
    // characters of "office1.abc" leave "office1". A name of four characters or fewer becomes
    // empty, which also keeps the subtraction from wrapping below zero.
    name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    // SpeechWeightedLoss wants a full BandSpectrum, so the stored bands are put back into one;
    // bands outside the analysis range keep their default value.
    BandSpectrum attenuation;
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b) attenuation(b) = l.ModelAttenuation(b);
    const float loss = SpeechWeightedLoss(c, attenuation);
    return {std::to_string(n), name, std::to_string(l.OfficeType), wholeAwayFromZero(loss),
            std::to_string(l.ListingMaskingLevel), std::to_string(l.PrivacyIndex)};
}

// The listener's side alone picks the pair of limits, and both limits belong to the better class.
// With limits 40 and 48, level 40 is green, 41 to 48 yellow and 49 light red.
Rgb maskingLevelColor(const ReviewListing &l, const DefaultFactors &f, const Palette &palette) {
    const int acceptable = l.ListenerOpen ? f.OpenAcceptableLevel : f.ClosedAcceptableLevel;
    const int unacceptable = l.ListenerOpen ? f.OpenUnacceptableLevel : f.ClosedUnacceptableLevel;
    if (l.ListingMaskingLevel <= acceptable) return {0, 255, 0};
    if (l.ListingMaskingLevel <= unacceptable) return {255, 255, 0};
    return palette.LightRedColor;
}

// The tests run from the highest threshold down, so each needs only its lower bound: 95 and up
// cyan, 80 to 94 green, 70 to 79 yellow, the rest light red. Reordering them would change the
// classes.
Rgb privacyIndexColor(Integer pi, const Palette &palette) {
    if (pi >= 95) return {0, 255, 255};
    if (pi >= 80) return {0, 255, 0};
    if (pi >= 70) return {255, 255, 0};
    return palette.LightRedColor;
}

// A title made of blanks alone counts as no title.
bool designIsOpen(const DesignRecord &d) { return !trimBlanks(d.DesignTitle).empty(); }

std::string previewNote(const std::string &content) {
    const ClientRecord client = readClientHeader(content);
    return "Client: " + client(1) + "\nProject Date: " + client(9) + "\nProject Description: " + client(8);
}

DeleteOutcome deleteListing(ReviewState &s, Long R) {
    // The last listing is handled apart because nothing has to move up; its slot is just emptied
    // and the selection goes to the one before it, or to 0 when none is left.
    if (R == s.ListingCount) {
        s.Listings(R) = ReviewListing{};
        if (R == 1) {
            s.CurrentListing = 0;
            s.ListingCount = 0;
            return DeleteOutcome::EmptiedOnlyListing;
        }
        s.CurrentListing = R - 1;
        s.ListingCount = static_cast<Integer>(s.ListingCount - 1);
        return DeleteOutcome::RemovedLast;
    }
    // Must run upwards, so that each listing is moved out of its slot before the next one lands
    // there. Deleting 2 of 4 moves 3 to 2 and 4 to 3, and the count becomes 3.
    for (int k = R + 1; k <= s.ListingCount; ++k) s.Listings(k - 1) = std::move(s.Listings(k));
    // Moving from a listing leaves its numbers behind, so the vacated slot is reset explicitly.
    s.Listings(s.ListingCount) = ReviewListing{};
    s.ListingCount = static_cast<Integer>(s.ListingCount - 1);
    // The index stays the same but now names the listing that followed the deleted one.
    s.CurrentListing = R;
    return DeleteOutcome::MovedUp;
}

// Zero inches are left out: 102 gives "8 Ft. 6 In." and 96 gives "8 Ft.".
std::string feetAndInches(long h, FeetKind kind) {
    const long feet = h / 12;
    const long inches = h % 12;
    const std::string feetText = (kind == FeetKind::A && feet == 0) ? std::string() : std::to_string(feet);
    if (inches == 0) return feetText + " Ft.";
    return feetText + " Ft. " + std::to_string(inches) + " In.";
}

// Differs from roundedHalfEven on exact halves: 2.5 gives "3" here and "2" there. Non-finite
// values give "0" in both.
std::string wholeAwayFromZero(double value) {
    if (!std::isfinite(value)) return "0";
    return wholeText(std::round(value));
}

std::string twoDecimals(float value) {
    double v = static_cast<double>(value);
    if (!std::isfinite(v)) v = 0;
    // Rounding happens before printing so that the halves-to-even rule decides, as with 0.125
    // giving "0.12"; the format then only writes the digits. A result of negative zero is again
    // printed without its sign.
    const double r = roundHalfEven(v, 2);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", r == 0.0 ? 0.0 : r);
    return buf;
}

namespace {
struct FacingRow {
    const char *talkerText, *talkerPicture, *listenerText, *listenerPicture;
};
// Indexed by facing - 1, so the row order is part of the meaning. Talker pictures advance by 45
// degrees per row, and listener pictures are turned 180 degrees from them because the two people
// sit opposite: in the first row T00 and T180 look at each other.
const FacingRow kFacings[8] = {
    {"toward listener", "T00.bmp", "toward talker", "T180.bmp"},
    {"45 degrees right", "T45.bmp", "45 degrees right", "T225.bmp"},
    {"90 degrees right", "T90.bmp", "90 degrees right", "T270.bmp"},
    {"135 degrees right", "T135.bmp", "135 degrees right", "T315.bmp"},
    {"away from listener", "T180.bmp", "away from talker", "T00.bmp"},
    {"135 degrees left", "T225.bmp", "135 degrees left", "T45.bmp"},
    {"90 degrees left", "T270.bmp", "90 degrees left", "T90.bmp"},
    {"45 degrees left", "T315.bmp", "45 degrees left", "T135.bmp"},
};
}  // namespace

std::optional<Facing> talkerFacing(int facing) {
    if (facing < 1 || facing > 8) return std::nullopt;
    const auto &r = kFacings[facing - 1];
    return Facing{r.talkerText, r.talkerPicture};
}

std::optional<Facing> listenerFacing(int facing) {
    if (facing < 1 || facing > 8) return std::nullopt;
    const auto &r = kFacings[facing - 1];
    return Facing{r.listenerText, r.listenerPicture};
}

// Fields whose condition fails keep their defaults, that is empty texts, false flags and no
// picture, so the result describes the whole view and not just the changes.
ListingDetails listingDetails(const Program &p, const ReviewListing &l) {
    const Constants &c = p.constants;
    ListingDetails v;
    v.DatClient = l.ListingCompany;
    v.DatProject = l.ListingProject;
    // The range check guards the table lookup. Types outside 1 to 12 leave the text empty, even
    // those up to 18 for which the plan has origins.
    if (l.OfficeType >= 1 && l.OfficeType <= 12) v.DatWS = c.OfficeDescription(l.OfficeType);
    v.DatCrit = "The critical Path: ";
    if (l.CriticalPath >= 1 && l.CriticalPath <= 46) v.DatCrit += c.PathName(l.CriticalPath);

    // The background radius alone decides whether both radii are shown. Dividing by 12.0 keeps the
    // fraction for the rounding: 30 inches are 2.5 feet and show as "3 Ft.".
    v.radiiVisible = l.ListingBackgroundRadius >= 1;
    if (v.radiiVisible) {
        v.DatRB = wholeAwayFromZero(l.ListingBackgroundRadius / 12.0) + " Ft.";
        v.DatRM = wholeAwayFromZero(l.ListingMaskingRadius / 12.0) + " Ft.";
    }
    v.lightVisible = l.LightFixture;
    v.grilleVisible = l.Grilles;

    // The maker's name decides for the whole block: without it the product and ratings stay blank
    // even if they hold values. Panel and wall follow the same rule, while the carpet has no maker
    // field and its rating is written regardless.
    if (!l.CeilingMaker.empty()) {
        v.DatCMfr = l.CeilingMaker;
        v.DatCModel = l.CeilingProduct;
        v.DatCNRC = twoDecimals(l.CeilingNRC);
        v.DatCSTC = std::to_string(l.CeilingCAC);
    }
    if (!l.PanelMaker.empty()) {
        v.DatPMFr = l.PanelMaker;
        v.DatPModel = l.PanelProduct;
        v.DatPNRC = twoDecimals(l.PanelNRC);
        v.DatPSTC = std::to_string(l.PanelSTC);
    }
    if (!l.WallMaker.empty()) {
        v.DatWMfr = l.WallMaker;
        v.DatWModel = l.WallProduct;
        v.DatWSTC = std::to_string(l.WallSTC);
    }
    v.DatFNRC = twoDecimals(l.CarpetNRC);

    v.DatClosed = roundedHalfEven(l.ClosedArea) + " SF";
    v.DatOpen = roundedHalfEven(l.OpenArea) + " SF";
    v.DatCost = currencyText(l.DesignCost);

    const int sitting = p.defaults.DefaultSittingHeight;
    v.DatTalkX = std::to_string(l.TalkerX) + " In.";
    v.DatTalkY = std::to_string(l.TalkerY) + " In.";
    // Only exact equality with the default sitting height reads as seated; a height one inch off
    // counts as standing.
    v.DatTalkZ = l.TalkerHeight == sitting ? "Seated" : "Standing";
    v.DatFace = "Facing ";
    if (const auto f = talkerFacing(l.TalkerFacing)) {
        v.DatFace += f->text;
        v.talkerPicture = f->picture;
    }
    v.DatListX = std::to_string(l.ListenerX) + " In.";
    v.DatListY = std::to_string(l.ListenerY) + " In.";
    v.DatListZ = l.ListenerHeight == sitting ? "Seated" : "Standing";
    v.DatLFace = "Facing ";
    if (const auto f = listenerFacing(l.ListenerFacing)) {
        v.DatLFace += f->text;
        v.listenerPicture = f->picture;
    }

    // Without a suspended ceiling the text stays empty, whatever height the listing holds.
    if (l.SuspendedCeiling) v.DatSuspended = feetAndInches(l.SuspendedHeight, FeetKind::A);
    v.DatStructural = feetAndInches(l.StructuralHeight, FeetKind::B);
    v.DatTalkLeng = feetAndInches(l.TalkerLength, FeetKind::B);
    v.DatListLeng = feetAndInches(l.ListenerLength, FeetKind::B);
    v.DatWidth = feetAndInches(l.TalkerWidth, FeetKind::B);
    // A divider that ends exactly at the suspended ceiling is called a wall; anything else, or no
    // suspended ceiling, makes it a panel.
    v.LabPanHt = (l.SeparatingPanelHeight == l.SuspendedHeight && l.SuspendedCeiling) ? "Dividing Wall Height"
                                                                                      : "Dividing Panel Height";
    v.DatPanHt = std::to_string(l.SeparatingPanelHeight) + " In.";
    v.gapVisible = l.LeftGapWidth >= 1;
    if (v.gapVisible) v.DatGap = std::to_string(l.LeftGapWidth) + " In.";

    // Band 22 alone tells whether measured attenuation exists. Either it or a positive MeasNIC
    // brings up the button, but they control different things: with MeasNIC 30 and no attenuation
    // the numbers and the note appear and no curves are drawn, while attenuation with MeasNIC 0
    // draws curves and leaves the fields disabled.
    const bool measuredAttenuation = l.MeasAttenuation(22) > 0;
    v.measButtonVisible = measuredAttenuation || l.MeasNIC > 0;
    if (v.measButtonVisible) {
        v.measFieldsEnabled = l.MeasNIC >= 1;
        if (v.measFieldsEnabled) {
            v.DatSTC = std::to_string(l.MeasNIC);
            v.DatAC = std::to_string(l.MeasSpeechLoss);
        }
        v.measNoteVisible = !measuredAttenuation;
        v.drawMeasured = measuredAttenuation;
    }
    return v;
}

BandGrid reviewGraphGrid(int low, const Palette &palette) {
    BandGrid g;
    g.bottom = low;
    // The same upper edge is written into readoutTop; change both together, or the read-out boxes
    // no longer stop at the graph's top.
    g.top = 60;
    g.color = palette.LightGreyColor;
    return g;
}

BandAxisLayout reviewAxisLayout() {
    // The defaults are the review's: numbers 300 twips left of the graph, 80 above their
    // line, frequencies 150 left of their band and 100 under the graph, "Frequency" centred
    // 300 under it.
    return BandAxisLayout{};
}

// A value of 58 with offset 4 gives 62 and is held at 60. A non-finite sum goes to the lower edge.
// The lower limit is applied last, so it wins if it should exceed 60.
double readoutTop(float value, double offset, double lower) {
    double top = static_cast<double>(value) + offset;
    if (!std::isfinite(top)) top = lower;
    if (top > 60) top = 60;
    if (top < lower) top = lower;
    return top;
}

// Rounds halves to even, unlike the attenuation in the grid: 42.5 reads "42" here and would read
// "43" there.
std::string readoutCaption(float value) { return roundedHalfEven(value); }

void GetListingPlanOrigins(const ReviewListing &l, PlanOrigins &o) {
    const Long TL = l.TalkerLength;
    // The second and third arguments are offsets added to the talker office's length, the others
    // are final values. For type 1 and a length of 120, the talker's rear is at x 4, the talker
    // origin at 124 and the listener origin at 128.
    auto set = [&](Long rx, Long tx, Long lx, Long ty, Long ly, Long e1, Long e2) {
        o = {rx, TL + tx, TL + lx, ty, ly, e1, e2};
    };
    switch (l.OfficeType) {
    case 1: case 6: case 9: case 10: case 11: case 12: case 18: set(4, 4, 8, 4, 4, 4, 4); break;
    case 2: case 13: case 17: set(4, 4, 8, 8, 8, 4, 4); break;
    case 3: case 5: set(8, 8, 12, 8, 8, 4, 4); break;
    case 4: set(8, 8, 12, 4, 4, 4, 4); break;
    case 7: set(0, 0, 4, 0, 0, 0, 0); break;
    case 8: case 16: set(0, 0, 4, 4, 4, 0, 0); break;
    case 14: set(8, 8, 8, 8, 8, 4, 4); break;
    case 15: set(4, 4, 8, 4, 0, 4, 0); break;
    // An unlisted type leaves the origins untouched, so the plan then uses those of the previously
    // drawn listing.
    default: break;
    }
}

// Rectangles are appended in painting order: floor, bounding walls, hall wall, office surfaces,
// doors. Later ones cover earlier ones, and the open doors depend on it.
PlanDrawing drawOfficePlan(const ReviewListing &l, const DesignRecord &d, const Palette &palette,
                           PlanOrigins &o, double iconWidth, double iconHeight) {
    GetListingPlanOrigins(l, o);
    PlanDrawing out;
    auto rect = [&](double x1, double y1, double x2, double y2, Rgb c) { out.rects.push_back({x1, y1, x2, y2, c}); };
    const double TX = o.TalkerOriginX, LX = o.ListenerOriginX, TY = o.TalkerOriginY, LY = o.ListenerOriginY,
                 RX = o.TalkerRearX, E1 = o.TalkerRearExtension, E2 = o.ListenerRearExtension;
    const double W = l.TalkerWidth, LL = l.ListenerLength, G = l.LeftGapWidth;

    rect(0, 0, 312, 192, palette.FloorColor);

    const Rgb wall = palette.WallEdgeColor, panel = palette.PanelEdgeColor;
    auto wallA = [&] { rect(0, 0, 4, 192, wall); };
    auto wallB = [&] { rect(0, 0, 312, 4, wall); };
    auto wallC = [&] { rect(LX + W + 4, 0, LX + W + 8, 192, wall); };
    // Codes 1, 3 and 4 put a wall along the x = 0 edge, codes 2, 3 and 4 one along y = 0, and 4
    // adds a third wall. Other codes draw none.
    switch (l.BoundingWalls) {
    case 1: wallA(); break;
    case 2: wallB(); break;
    case 3: wallB(); wallA(); break;
    case 4: wallB(); wallA(); wallC(); break;
    default: break;
    }
    if (l.HallWall == 1) rect(0, TY + l.HallWallPosition, 312, TY + l.HallWallPosition + 4, wall);

    // One side of an office, with separate outlines for its panel and wall forms; the kind picks
    // which is used. The separating surface belongs to both sides.
    struct Surface {
        Integer kind;
        int height;
        bool talkerSide, listenerSide;
        PlanRect panelRect, wallRect;
    };
    auto pr = [](double x1, double y1, double x2, double y2) { return PlanRect{x1, y1, x2, y2, {}}; };
    // The listing stores a height for the separating surface only, so the other six come from the
    // record. The gap shortens the separating panel but not a wall: with TY 4, G 6 and W 96 the
    // panel runs from y 10 to 100, the wall from 4 to 100.
    const Surface surfaces[] = {
        {l.TalkerLeftKind, d.TalkerLeftPanelHeight, true, false, pr(RX, TY - 4, LX, TY), pr(RX, TY - 4, LX, TY)},
        {l.TalkerRearKind, d.TalkerRearPanelHeight, true, false, pr(RX - 4, TY - 4, RX, TY + W + E1),
         pr(RX - 4, TY - 4, RX, TY + W)},
        {l.TalkerRightKind, d.TalkerRightPanelHeight, true, false, pr(RX, TY + W, LX, TY + W + 4),
         pr(RX, TY + W, LX, TY + W + 4)},
        {l.ListenerLeftKind, d.ListenerLeftPanelHeight, false, true, pr(LX, LY - 4, LX + LL, LY),
         pr(LX, LY - 4, LX + LL, LY)},
        {l.SeparatingKind, l.SeparatingPanelHeight, true, true, pr(TX, TY + G, TX + 4, TY + W),
         pr(TX, TY, TX + 4, TY + W)},
        {l.ListenerRearKind, d.ListenerRearPanelHeight, false, true, pr(LX + LL, LY - 4, LX + LL + 4, LY + W + E2),
         pr(LX + LL, TY - 4, LX + LL + 4, TY + W + E2)},
        {l.ListenerRightKind, d.ListenerRightPanelHeight, false, true, pr(LX, LY + W, LX + LL, LY + W + 4),
         pr(LX, LY + W, LX + LL, LY + W + 4)},
    };
    for (const Surface &s : surfaces) {
        if (s.kind == kFurniturePanel || s.kind == kBoundingWall) {
            // A panel lower than 2 inches counts as absent. Walls are drawn without looking at the
            // height.
            if (s.height >= 2) rect(s.panelRect.x1, s.panelRect.y1, s.panelRect.x2, s.panelRect.y2, panel);
        } else if (s.kind == kOfficeWall) {
            // An open office loses its walls. The separating wall disappears only when both
            // offices are open, since one closed side still needs it.
            bool leftOut;
            if (s.talkerSide && s.listenerSide) leftOut = l.TalkerOpen && l.ListenerOpen;
            else if (s.talkerSide) leftOut = l.TalkerOpen;
            else leftOut = l.ListenerOpen;
            if (!leftOut) rect(s.wallRect.x1, s.wallRect.y1, s.wallRect.x2, s.wallRect.y2, wall);
        }
    }

    // An open door is painted in the floor colour, which cuts an opening into the wall drawn
    // before it; it would vanish if doors came earlier. Other codes draw nothing.
    auto door = [&](Integer code, double x1, double y1, double x2, double y2) {
        if (code == kDoorClosed) rect(x1, y1, x2, y2, panel);
        else if (code == kDoorOpen) rect(x1, y1, x2, y2, palette.FloorColor);
    };
    // Doors are 36 inches wide and lie in the 4-inch strip of the right-hand surfaces. The
    // talker's distance is measured back from TX, the listener's forward from LX: with TX 124 and
    // distance 12 the talker's door spans x 76 to 112.
    door(l.TalkerDoor, TX - l.TalkerDoorDistance - 36, TY + W, TX - l.TalkerDoorDistance, TY + W + 4);
    door(l.ListenerDoor, LX + l.ListenerDoorDistance, LY + W, LX + l.ListenerDoorDistance + 36, LY + W + 4);

    // The size is made whole before the integer division, so an odd size loses its half: 33 gives
    // 16.
    const long halfW = static_cast<long>(std::nearbyint(iconWidth)) / 2;
    const long halfH = static_cast<long>(std::nearbyint(iconHeight)) / 2;
    // Talker positions count away from the dividing line towards the rear and are subtracted,
    // while listener positions are added. TX 124, TalkerX 60 and an icon 24 wide give a left edge
    // of 52, which centres the icon on x 64.
    out.talkerLeft = static_cast<long>(TX) - l.TalkerX - halfW;
    out.talkerTop = static_cast<long>(TY) + l.TalkerY - halfH;
    out.listenerLeft = static_cast<long>(LX) + l.ListenerX - halfW;
    out.listenerTop = static_cast<long>(LY) + l.ListenerY - halfH;
    return out;
}

}  // namespace calyx
