/*
 * Turns the privacy indexes and prices of the five conditions into plain drawing data, table rows
 * and texts, without drawing anything itself. The condition number ties the parts together: it
 * selects a style and a caption box, and the style's colour index is used again for bar leaders
 * and pie wedges, so a condition looks the same in each chart. The functions keep no state between
 * calls; the tables behind them are constant. Colours are mostly passed as indexes, which the
 * window must look up in PrivacyColors.
 */
#include "analyses/BenefitCostModel.h"

#include <cmath>

#include "core/Fault.h"
#include "metrics/PrivacyGraph.h"

namespace calyx::cost {

namespace {

constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255};
// Fixed here, whereas colour 4 of PrivacyColors comes from the palette, so a changed palette moves
// the leader and wedge of "Add Carpet" but not its caption.
constexpr Rgb kCaptionRed{255, 128, 128};

// Rows are in condition order. The number is a colour index and not the condition: "Add Panels" is
// condition 2 but uses colour 1, cyan, to match its caption.
const ConditionStyle kStyles[5] = {
    {"Open", kWhite, 5, "Click here to listen to the speech privacy for a poor office"},
    {"Add Panels", kCyan, 1, "Click here to listen to the speech privacy with panels"},
    {"Add Carpet", kCaptionRed, 4, "Click here to listen to the speech privacy with carpets"},
    {"Add Ceiling", kYellow, 3, "Click here to listen to the speech privacy with ceilings"},
    {"Add Masking", kGreen, 2, "Click here to listen to the speech privacy with masking"},
};

// The captions of the conditions in the graph: a staircase from lower left to upper right.
const CaptionBox kCaptionBoxes[5] = {
    {720, 1200, 672, 192},
    {540, 900, 1092, 204},
    {840, 660, 1032, 204},
    {1140, 420, 1092, 204},
    {1500, 180, 1152, 204},
};

// A whole number with halves to the even neighbour.
float wholeEven(double v) { return static_cast<float>(std::nearbyint(v)); }

}  // namespace

PrivacyColorTable PrivacyColors(const Palette &palette) { return PrivacyClassColors(palette); }

const ConditionStyle &conditionStyle(int condition) {
    // Conditions count from 1 and the table from 0, so the range is checked before 1 is
    // subtracted.
    if (condition < 1 || condition > 5) raise(FaultCode::SubscriptRange);
    return kStyles[condition - 1];
}

CaptionBox conditionCaptionBox(int condition) {
    if (condition < 1 || condition > 5) raise(FaultCode::SubscriptRange);
    return kCaptionBoxes[condition - 1];
}

std::vector<GraphLine> privacyGrid() {
    std::vector<GraphLine> lines;
    // The lower limits of the Confidential, Normal and Transitional classes.
    lines.push_back({0, 90, 100, 90, 1, true});
    // The y values are graph heights, not privacy indexes: the curve below reaches height 52 at
    // index 80 and height 20 at index 70, where those classes begin.
    lines.push_back({0, 52, 100, 52, 2, true});
    lines.push_back({0, 20, 100, 20, 3, true});
    // Nine lines, at 10 to 90; the edges at 0 and 100 get none.
    for (int x = 10; x <= 90; x += 10)
        lines.push_back({static_cast<float>(x), 100, static_cast<float>(x), 0, 0, false});
    // The reference curve: privacy index against graph height, coloured by class.
    struct Point { float x, y; int colour; };
    // A point's colour belongs to the segment that ends there: {80, 52, 3} colours the stretch
    // from 70 to 80 as Transitional.
    const Point curve[] = {{50, 4, 4},     {60, 8, 4},     {70, 20, 4},   {80, 52, 3},
                           {85, 67.5f, 2}, {90, 82.5f, 2}, {95, 90.5f, 2}, {100, 100, 1}};
    // The curve starts at the origin, so the first segment runs from (0, 0) to (50, 4) and eight
    // points give eight segments.
    float x = 0, y = 0;
    for (const Point &p : curve) {
        lines.push_back({x, y, p.x, p.y, p.colour, false});
        x = p.x;
        y = p.y;
    }
    return lines;
}

ConditionBar conditionBar(int condition, int16_t PI) {
    ConditionBar bar;
    bar.PI = PI;
    bar.height = GetPrivacyHeight(PI);
    bar.classColour = PrivacyClass(PI);
    // The bar is two index units wide and centred on PI: an index of 80 fills 79 to 81.
    bar.x1 = static_cast<float>(PI - 1);
    bar.y1 = static_cast<float>(bar.height);
    bar.x2 = static_cast<float>(PI + 1);
    bar.y2 = 0;
    const CaptionBox box = conditionCaptionBox(condition);
    // Twips become percentages of the picture, and y is turned over because twips count downward
    // while the graph counts upward. For condition 1 the corner is at 1392, 1392: x = 139200 /
    // 3972 = 35.05, so 35, and y = 100 - 139200 / 3315 = 58.01, so 58.
    bar.leaderX = wholeEven(100.0 * (box.left + box.width) / kGraphWidthTwips);
    bar.leaderY = wholeEven(100.0 - 100.0 * (box.top + box.height) / kGraphHeightTwips);
    bar.leaderColour = conditionStyle(condition).privacyColour;
    // An index that is not negative gets a blank where the minus sign would stand, as in "Privacy
    // Index= 80 Click to hear voice sample."
    bar.toolTip = "Privacy Index=" + std::string(PI >= 0 ? " " : "") + std::to_string(PI) +
                  " Click to hear voice sample.";
    return bar;
}

CostTable FillCostTable(const IndexedArray<Integer, 1, 5> &PI,
                        const IndexedArray<Single, 1, 5> &CumCost,
                        const ConditionPrices &CostPerSqFt) {
    CostTable t;
    // "Open" adds nothing, so its row shows only the cumulative cost and the other cells stay
    // hidden.
    t(1).showCumCost = true;
    t(1).cumCost = CumCost(1);
    for (int i = 2; i <= 5; ++i) {
        CostRow &r = t(i);
        r.showGain = true;
        r.gain = PI(i) - PI(i - 1);
        r.showCumCost = true;
        r.cumCost = CumCost(i);
        r.showPerSqFt = true;
        r.perSqFt = CostPerSqFt(i);
        // Testing for a gain of 0 or less first keeps the division below away from zero and from
        // negative prices per point. A price of 3.00 for 12 points gives 0.25.
        if (r.gain <= 0) {
            r.perPI = CostRow::PerPI::High;
        } else {
            r.perPI = CostRow::PerPI::Value;
            r.perPIValue = CostPerSqFt(i) / static_cast<float>(r.gain);
        }
    }
    CostRow &total = t(6);
    total.showGain = true;
    // The net gain from first to last condition. Indexes 40, 60, 58, 68, 80 give 40, the drop of 2
    // included.
    total.gain = PI(5) - PI(1);
    total.showPerSqFt = true;
    total.perSqFt = CostPerSqFt(2) + CostPerSqFt(3) + CostPerSqFt(4) + CostPerSqFt(5);
    if (total.gain <= 0) {
        total.perPI = CostRow::PerPI::High;
    } else {
        total.perPI = CostRow::PerPI::Average;
        // The summed prices over the net gain, not the mean of the rows above: prices of 3, 2, 4
        // and 1 for 40 points give 10 / 40 = 0.25.
        total.perPIValue = total.perSqFt / static_cast<float>(total.gain);
    }
    return t;
}

PieCharts pieCharts(const IndexedArray<Integer, 1, 5> &PI, const ConditionPrices &CostPerSqFt) {
    PieCharts p;
    const double twoPi = 2 * kPi;

    // Cost pie: the cumulative prices, each condition's share a wedge.
    double c[6] = {0, 0, 0, 0, 0, 0};
    // Running totals, so that each wedge can start where the one before ended. Prices of 3, 2, 4
    // and 1 give 3, 5, 9 and 10, and the wedges end at 0.3, 0.5, 0.9 and 1.0 of the turn.
    for (int i = 2; i <= 5; ++i) c[i] = c[i - 1] + CostPerSqFt(i);
    // With every price 0 there are no shares: the whole pie stays without wedges.
    if (c[5] > 0) {
        double previous = c[1] > 0 ? twoPi * c[1] / c[5] : 0.001;
        for (int i = 2; i <= 5; ++i) {
            const double angle = twoPi * c[i] / c[5];
            p.costWedges.push_back({6800, 1000, previous, angle,
                                    conditionStyle(i).privacyColour, true});
            previous = angle;
        }
    }

    // Benefit pie: the privacy gained, shared among the conditions that gained it.
    // A start of 0 is kept off 0 by a thousandth. Whether a condition gained is decided on
    // the privacy indexes, so that this thousandth never turns "no gain" into a whole pie.
    double b1 = twoPi * PI(1) / 100.0;
    if (b1 == 0) b1 = 0.001;
    const double b5 = twoPi * PI(5) / 100.0;
    if (PI(5) != PI(1))
        for (int k = 0; k <= 100; k += 10)
            p.benefitSide.push_back({6800, 2800.0 + k, b1, b5, 0, false});
    double previous = b1;
    for (int i = 2; i <= 5; ++i) {
        const double bi = twoPi * PI(i) / 100.0;
        // An unchanged index adds no wedge and leaves the start alone. With indexes 0, 0, 30 the
        // wedge of condition 3 therefore still starts at 0.001 and not at 0.
        if (PI(i) != PI(i - 1)) {
            p.benefitWedges.push_back({6800, 2800, previous, bi, conditionStyle(i).privacyColour,
                                       true});
            previous = bi;
        }
    }
    return p;
}

std::string costCaption(const std::string &clientCompany, const std::string &designTitle) {
    // An empty title shows as "NONE"; an empty company name is not replaced.
    return "BENEFIT/COST COMPARISON FOR " + clientCompany + "  Current File: " +
           (designTitle.empty() ? std::string("NONE") : designTitle);
}

std::string voiceSampleFile(int PI) {
    // The tests must stay in ascending order, as each relies on the ones before having failed. A
    // limit belongs to the file above it: 79 gives PI7080.WAV and 80 gives PI8085.WAV. Negative
    // indexes take the first file, and 95 and above the last.
    if (PI < 60) return "PI0060.WAV";
    if (PI < 70) return "PI6070.WAV";
    if (PI < 80) return "PI7080.WAV";
    if (PI < 85) return "PI8085.WAV";
    if (PI < 90) return "PI8590.WAV";
    if (PI < 95) return "PI9095.WAV";
    return "PI95100.WAV";
}

const std::string &privacyClassDefinition(int i) {
    // Static, so the returned reference stays valid after the call.
    static const std::string texts[4] = {
        "Confidential Privacy is achieved when listeners may hear the conversation of the talker "
        "but not understand it. This degree of privacy can be achieved in closed offices, but is "
        "difficult to achieve in open offices. It is recommended for persons requiring sensitive "
        "conversations.",
        "Normal Privacy is achieved when listeners hear and partially understand the conversation "
        "of the talker but the level is not high enough to distraction the listener from his "
        "tasks.  This degree of privacy can be achieved in well planned open offices.  It is "
        "recommended for persons requiring freedom from distracting sounds.",
        "Transitional Privacy is achieved when listeners hear the conversation of the talker and "
        "are often distracted by it. This degree is recommended only for teaming workstations "
        "where frequent interruptions occur.",
        "No Privacy may be the result of poor design where listeners are completely distracted by "
        "the conversation of the talker.  It is recommended only for spaces requiring good speech "
        "communciation, such as reception areas or conference rooms.",
    };
    if (i < 1 || i > 4) raise(FaultCode::SubscriptRange);
    return texts[i - 1];
}

int definitionFrameHeight(const std::string &text) {
    // Allows one line of 280 twips for every 50 characters begun, plus 500 for the frame.
    // Whole-number division and the added 1 give 120 characters 3 lines, so 1340; an empty text
    // still gets one line, so 780.
    return (static_cast<int>(text.size()) / 50 + 1) * 280 + 500;
}

}  // namespace calyx::cost
