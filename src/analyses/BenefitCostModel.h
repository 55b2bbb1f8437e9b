#pragma once
// What the benefit/cost window shows, worked out without a screen: the privacy classes and
// their colours, the privacy graph (grid, reference curve, one bar per condition with its
// leader line and tool tip), the cost table, the two pie charts, the voice sample of a privacy
// index and the texts of the window.

#include <cstdint>
#include <string>
#include <vector>

#include "analyses/BenefitCostAnalysis.h"
#include "core/Constants.h"
#include "core/DesignRecord.h"
#include "metrics/PrivacyGraph.h"

namespace calyx::cost {

// ---- colours and classes -------------------------------------------------------------------

// PrivacyColors(1..5): cyan, green, yellow, the palette's light red, white. Colours 1 to 4 are
// also the privacy classes Confidential, Normal, Transitional and None.
using PrivacyColorTable = PrivacyClassColorTable;
PrivacyColorTable PrivacyColors(const Palette &palette);

// The class (1..4) of a privacy index: 95 and above, 80 and above, 70 and above, below 70.
using calyx::PrivacyClass;

struct ConditionStyle {
    const char *caption;     // "Open", "Add Panels", ...
    Rgb captionColour;       // of the caption and of its name in the cost table
    int privacyColour;       // index into PrivacyColors of its bar leader and pie wedge
    const char *designTip;   // the caption's tool tip until the bars are drawn
};
// Condition 1..5.
const ConditionStyle &conditionStyle(int condition);

// ---- the privacy graph (x: privacy index 0..100, y: graph height 0..100 upward) ------------

struct GraphLine {
    float x1, y1, x2, y2;
    int colour;   // index into PrivacyColors; 0 for the grid colour
    bool dotted;
};
// The class limits (dotted), the vertical grid and the reference curve, in drawing order.
std::vector<GraphLine> privacyGrid();

// A caption's place in the graph picture, in twips from its top-left corner.
struct CaptionBox {
    int left, top, width, height;
};
// Caption i (1..5) of the graph as laid out.
CaptionBox conditionCaptionBox(int condition);
// Size of the graph picture in twips.
constexpr int kGraphWidthTwips = 3972;
constexpr int kGraphHeightTwips = 3315;

struct ConditionBar {
    int16_t PI = 0;
    int16_t height = 0;      // GetPrivacyHeight(PI)
    int classColour = 4;     // index into PrivacyColors of the filled bar
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the filled box (PI - 1, h) to (PI + 1, 0)
    float leaderX = 0, leaderY = 0;        // where the leader from the caption starts
    int leaderColour = 5;                  // the condition's own colour
    std::string toolTip;
};
// The bar of condition i for privacy index PI. The leader starts at the caption's lower right
// corner in graph units, each rounded to a whole number.
ConditionBar conditionBar(int condition, int16_t PI);

// ---- the cost table --------------------------------------------------------------------------

// A row of the table as numbers; the window turns them into its texts.
struct CostRow {
    bool showCumCost = false;
    Single cumCost = 0;
    bool showPerSqFt = false;
    Single perSqFt = 0;
    bool showGain = false;
    int gain = 0;                    // "PI Add"
    enum class PerPI { Empty, High, Value, Average } perPI = PerPI::Empty;
    Single perPIValue = 0;           // dollars per privacy point
};
// Rows 1..5 are the conditions, row 6 the totals.
using CostTable = IndexedArray<CostRow, 1, 6>;
CostTable FillCostTable(const IndexedArray<Integer, 1, 5> &PI,
                        const IndexedArray<Single, 1, 5> &CumCost,
                        const ConditionPrices &CostPerSqFt);

// ---- the pie charts (twips on the window, angles in radians counter-clockwise from +x) ------

constexpr double kPi = 3.14159;
constexpr double kPieRadius = 700;
constexpr double kPieAspect = 0.6;

struct PieWedge {
    double cx, cy;
    double start, end;
    int colour;    // index into PrivacyColors; 0 for the dark green of the whole pie
    bool outlined; // outlined in the line colour
};
struct PieCharts {
    // Cost pie: the whole ellipse (dark green, outlined) 100 twips below the wedges, the
    // wedges of conditions 2..5 (none when every price is 0), and the two side lines.
    double costBaseX = 6800, costBaseY = 1100;
    std::vector<PieWedge> costWedges;
    // Benefit pie: the privacy gained from "Open" to "Add Masking", a solid green side drawn
    // 11 times 10 twips apart, then the wedge of each condition that gained.
    std::vector<PieWedge> benefitSide;
    std::vector<PieWedge> benefitWedges;
};
PieCharts pieCharts(const IndexedArray<Integer, 1, 5> &PI, const ConditionPrices &CostPerSqFt);

// ---- texts and files --------------------------------------------------------------------------

// The window caption.
std::string costCaption(const std::string &clientCompany, const std::string &designTitle);

// The voice-sample file of a privacy index ("PI8085.WAV").
std::string voiceSampleFile(int PI);

// Definition of privacy class i (1..4), and the height in twips of the frame that shows it.
const std::string &privacyClassDefinition(int i);
int definitionFrameHeight(const std::string &text);

}  // namespace calyx::cost
