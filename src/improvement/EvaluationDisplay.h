#pragma once
// The display both design windows show their conditions on: the privacy graph with its axis
// texts, the two masking bars and the cost bar, each a recorded picture inside a base picture
// that carries its scale texts, and the read-outs beside them. The drawing is plain: tests read
// the pictures' records; the windows show them on canvases.

#include <string>

#include "core/Constants.h"
#include "core/DesignRecord.h"
#include "improvement/EvaluationGraph.h"
#include "officedraw/Picture.h"

namespace calyx {

// The back colour of the design windows and of the base pictures on them.
inline constexpr Rgb kWindowBack{236, 236, 236};

// Where a condition box stands in the privacy graph, in twips from the graph's top-left.
struct BoxPlace {
    double left = 0, top = 0, width = 0, height = 0;
};
// Box 1..20: boxes 1 to 13 in the first column (y 0, 240, 420, then every 180 to 2220), 14 to
// 20 in the second (y 420 to 1500).
BoxPlace ConditionBoxPlace(int box);

// The pictures of the display and their places in twips.
struct EvaluationDisplay {
    EvaluationDisplay();
    EvaluationDisplay(const EvaluationDisplay &) = delete;
    EvaluationDisplay &operator=(const EvaluationDisplay &) = delete;

    static constexpr double kBaseHeight = 3060;
    static constexpr double kGraphBaseWidth = 5400, kMSBaseWidth = 1140, kCostBaseWidth = 1200;

    Picture graphBase{"PicGraphBase"};
    Picture msBase{"PicMSBase"};
    Picture costBase{"PicCostBase"};
    Picture &graph;     // PicGraph: privacy index 0..100 across, curve height 0..100 up
    Picture &ms1;       // PicMS1: masking level of condition 1, 20..60 dBA up
    Picture &ms;        // PicMS: masking level of the chosen condition
    Picture &cost;      // PicCost: cost change, -500 %..500 % up
};

// The axis texts and ticks on the base pictures.
void DrawGraphScales(EvaluationDisplay &display);
// The class lines, the grid and the privacy curve on a cleared graph.
void DrawPrivacyGrid(EvaluationDisplay &display, const Constants &constants);
// Condition j's bar at its privacy index, joined to the lower right corner of its box; the
// line is green for condition 1 and cyan for any other.
void DrawConditionBar(EvaluationDisplay &display, const Constants &constants, int j, Integer pi);
// A masking bar from the level down to 20 dBA in its class colour, on a cleared bar.
void DrawMaskingBar(Picture &bar, Integer level, Rgb color);
// The cost bar from the percent change to 0, on a cleared bar.
void DrawCostBar(Picture &bar, double percent, Rgb color);

// The read-outs of the display: a text and, where set, a back colour.
struct Readout {
    std::string text;
    Rgb back{255, 255, 255};
};
struct Readouts {
    Readout DatPI, DatNow, DatMS1, DatMS;
    std::string DatCost, DatWSCost, DatOrigCost, LabCost;
    double costPercent = 0;
    Rgb costColor;
};

// What the what-if window (improvement: false) or the improvement window (true) shows for
// condition k against condition 1 (the arrays hold condition 1 at index 0): the privacy,
// masking and cost read-outs. The cost change
// in percent of condition 1's cost is 0 when that cost is 0. `last` is the improvement
// run's last configuration (its cost shows as "Cost This Office").
Readouts ConditionReadouts(const Constants &constants, const MaskingLimits &limits, int k,
                           const Integer *pi, const Integer *masking, const Single *cost,
                           bool improvement, int last);

// Draws condition 1 and, when k > 1, condition k on the graph and the bars (the graph grid
// drawn first by the caller) and gives the read-outs.
Readouts DrawConditionData(EvaluationDisplay &display, const Constants &constants,
                           const MaskingLimits &limits, int k, const Integer *pi,
                           const Integer *masking, const Single *cost, bool improvement, int last);

// The read-outs of the chosen condition emptied and its bars cleared.
void ClearReadouts(EvaluationDisplay &display, Readouts &readouts, bool improvement);

}  // namespace calyx
