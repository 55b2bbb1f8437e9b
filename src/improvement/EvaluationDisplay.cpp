/*
 * Draws the evaluation pictures of a design and its variants: a privacy graph, two masking bars
 * and a cost bar, each inside a base that carries its scale. Scales go on the bases and the grid
 * on the graph, and drawing a condition then adds its bars and returns the texts and colours for
 * the window. Drawing the grid clears the graph, so it has to come before the condition bars.
 * Conditions are numbered from 1, and number 1 is the one the others are compared with.
 */
#include "improvement/EvaluationDisplay.h"

#include <cmath>

#include "core/Formats.h"
#include "metrics/PrivacyGraph.h"
#include "officedraw/Picture.h"
#include "platform/Printer.h"

namespace calyx {

namespace {

// The pictures inside their bases, in twips of the base.
constexpr double kGraphLeft = 480, kGraphTop = 120, kGraphWidth = 4800, kGraphHeight = 2400;
constexpr double kBarTop = 120, kBarWidth = 300, kBarHeight = 2400;
constexpr double kMS1Left = 60, kMSLeft = 420, kCostLeft = 60;
constexpr double kBoxWidth = 255, kBoxHeight = 195;

constexpr Rgb kBlack{0, 0, 0};

// The value y1 lies at the top edge and y2 at the bottom, so callers pass the larger value first.
// The width runs from 0 to 1, which lets a bar fill the picture without knowing its size in twips.
Picture &bar(Picture &base, const char *name, double left, double y1, double y2) {
    Picture &p = base.addChild(name);
    p.move(left, kBarTop, kBarWidth, kBarHeight);
    p.setScale(0, y1, 1, y2);
    p.BackColor = kBlack;
    p.BorderSingle = true;
    return p;
}

double textWidth(const Picture &p, const std::string &text) {
    return measureTextTwips(p.FontName, p.FontSize, p.FontBold, text).width();
}

}  // namespace

// Boxes stand in two columns, 1 to 13 on the left and the rest on the right. Box 3 starts at 420
// and box 13 at 2220; box 14 returns to 420. The step of 180 is less than the box height of 195,
// so neighbours overlap by 15 twips.
BoxPlace ConditionBoxPlace(int box) {
    if (box <= 13) {
        const double top = box == 1 ? 0 : box == 2 ? 240 : 420 + 180.0 * (box - 3);
        return {1500, top, kBoxWidth, kBoxHeight};
    }
    return {1800, 420 + 180.0 * (box - 14), kBoxWidth, kBoxHeight};
}

// The pictures are children of the bases, so the bases must be declared ahead of them in the
// class: members are initialised in the order of declaration.
EvaluationDisplay::EvaluationDisplay()
    : graph(graphBase.addChild("PicGraph")),
      ms1(bar(msBase, "PicMS1", kMS1Left, 60, 20)),
      ms(bar(msBase, "PicMS", kMSLeft, 60, 20)),
      cost(bar(costBase, "PicCost", kCostLeft, 500, -500)) {
    setTwipsSurface(graphBase, kGraphBaseWidth, kBaseHeight);
    setTwipsSurface(msBase, kMSBaseWidth, kBaseHeight);
    setTwipsSurface(costBase, kCostBaseWidth, kBaseHeight);
    graphBase.BackColor = msBase.BackColor = costBase.BackColor = kWindowBack;
    graph.move(kGraphLeft, kGraphTop, kGraphWidth, kGraphHeight);
    // Both axes run from 0 to 100 with the origin at the lower left, so privacy index and height
    // can be used directly as coordinates.
    graph.setScale(0, 100, 100, 0);
    graph.BackColor = kBlack;
    graph.BorderSingle = true;
}

void DrawGraphScales(EvaluationDisplay &display) {
    Picture &g = display.graphBase;
    g.Cls();
    g.ForeColor = kBlack;
    const Picture &pg = display.graph;
    const std::string title = "Privacy Index";
    // Centres the title under the graph: a title 1100 twips wide leaves 3700 spare and starts 1850
    // from the left edge.
    const long spare = std::lround(pg.Width - textWidth(g, title));
    g.text(static_cast<float>(pg.Left + spare / 2), static_cast<float>(pg.Top + pg.Height + 200), title);
    const float numbersY = static_cast<float>(std::lround(pg.Top + pg.Height + 50));
    for (int v = 0; v <= 100; v += 10) {
        // Numbers are moved left to sit under their grid lines, and 100 is moved further because
        // it has three digits. For 50 the position is 2400 + 480 - 100 = 2780.
        const double x = v * pg.Width / 100 + pg.Left - (v == 100 ? 200 : 100);
        g.text(static_cast<float>(x), numbersY, printedNumber(v));
    }

    Picture &m = display.msBase;
    m.Cls();
    const Picture &pm = display.ms;
    const double a = std::lround(pm.Left + pm.Width);
    m.DrawWidth = 2;
    for (int v = 20; v <= 60; v += 5) {
        // The range of 40 covers 2400 twips, 60 to a unit, so 40 lands at 1320, halfway up. These
        // limits must agree with the scale given to the masking bars in the constructor.
        const double y = pm.Top + pm.Height - (v - 20) * pm.Height / 40;
        m.line(static_cast<float>(a), static_cast<float>(y), static_cast<float>(a + 50), static_cast<float>(y), kBlack);
        m.text(static_cast<float>(a + 50), static_cast<float>(y - 100), printedNumber(v));
    }
    m.DrawWidth = 1;

    Picture &c = display.costBase;
    c.Cls();
    const Picture &pc = display.cost;
    const double b = std::lround(pc.Left + pc.Width);
    c.DrawWidth = 2;
    for (int v = -500; v <= 500; v += 100) {
        // Here 1000 percentage points cover the same height, so 0% also lands at 1320, the line
        // from which the cost bar grows. The range must match the scale of the cost bar.
        const double y = pc.Top + pc.Height - (v + 500) * pc.Height / 1000;
        c.line(static_cast<float>(b), static_cast<float>(y), static_cast<float>(b + 50), static_cast<float>(y), kBlack);
        c.FontBold = v == 0;
        c.text(static_cast<float>(b + 150), static_cast<float>(y - 100), numberText(v) + "%");
    }
    // The last label drawn and the thick ticks leave their settings on the base, so they are put
    // back for later drawing.
    c.FontBold = false;
    c.DrawWidth = 1;
}

// Clears the graph first, which also removes condition bars drawn earlier.
void DrawPrivacyGrid(EvaluationDisplay &display, const Constants &constants) {
    Picture &g = display.graph;
    g.Cls();
    g.DrawStyle = LineStyle::Dot;
    g.line(0, 90, 100, 90, ClassColor(constants, 1));
    g.line(0, 52, 100, 52, ClassColor(constants, 2));
    g.line(0, 20, 100, 20, ClassColor(constants, 3));
    g.DrawStyle = LineStyle::Solid;
    for (int x = 10; x <= 90; x += 10)
        g.line(static_cast<float>(x), 100, static_cast<float>(x), 0, constants.Colors.GridColor);
    struct Point {
        float x, y;
        Integer cls;  // class colour of the segment ending here
    };
    const Point curve[] = {{50, 4, 4},     {60, 8, 4},     {70, 20, 4}, {80, 52, 3},
                           {85, 67.5f, 2}, {90, 82.5f, 2}, {95, 90.5f, 2}, {100, 100, 1}};
    float x = 0, y = 0;
    // Each segment starts where the previous one ended, the first at the origin. The curve meets
    // the dotted lines at 20 and 52 exactly at its points 70 and 80, where the segment colour
    // changes from class 4 to 3 and from 3 to 2.
    for (const Point &p : curve) {
        g.line(x, y, p.x, p.y, ClassColor(constants, p.cls));
        x = p.x;
        y = p.y;
    }
}

// Draws a bar two units wide centred on the index, then a line from the condition's box to the top
// of the bar. The graph is not cleared, so bars add up over calls.
void DrawConditionBar(EvaluationDisplay &display, const Constants &constants, int j, Integer pi) {
    Picture &g = display.graph;
    const Integer cls = GetPrivacyClass(pi);
    const Integer h = GetPrivacyHeight(pi);
    g.box(static_cast<float>(pi - 1), h, static_cast<float>(pi + 1), 0, ClassColor(constants, cls));
    // The box's lower right corner in graph units, each coordinate rounded half to even.
    const BoxPlace b = ConditionBoxPlace(j);
    // Box 1 ends at 1755 twips, 36.56 units, which rounds to 37; its lower edge at 195 twips is
    // 91.875, which rounds to 92. The line therefore starts at (37, 92).
    const double left = b.left * 100 / kGraphWidth, width = b.width * 100 / kGraphWidth;
    const double top = 100 - b.top * 100 / kGraphHeight, height = b.height * 100 / kGraphHeight;
    const float x = static_cast<float>(std::nearbyint(left + width));
    const float y = static_cast<float>(std::nearbyint(top - height));
    g.line(x, y, pi, h, ClassColor(constants, j == 1 ? 2 : 1));
}

// Fills from the bottom of the scale, 20, up to the level. A level of 48 fills 28 of the 40 units,
// and 20 gives a bar without height.
void DrawMaskingBar(Picture &bar, Integer level, Rgb color) {
    bar.Cls();
    bar.box(0, level, 1, 20, color);
}

// Grows from the zero line in the middle: up for added cost, down for savings.
void DrawCostBar(Picture &bar, double percent, Rgb color) {
    bar.Cls();
    bar.box(0, static_cast<float>(percent), 1, 0, color);
}

// The arrays start at index 0 while conditions count from 1, hence the - 1 throughout. They must
// hold entries up to k, and up to last as well in the improvement case.
Readouts ConditionReadouts(const Constants &constants, const MaskingLimits &limits, int k,
                           const Integer *pi, const Integer *masking, const Single *cost,
                           bool improvement, int last) {
    Readouts r;
    const auto piReadout = [&](int j) {
        return Readout{std::to_string(pi[j - 1]), ClassColor(constants, GetPrivacyClass(pi[j - 1]))};
    };
    const auto msReadout = [&](int j) {
        return Readout{formatNumber(static_cast<int>(masking[j - 1]), "##"),
                       ClassColor(constants, GetMaskingClass(masking[j - 1], limits))};
    };
    r.DatPI = piReadout(1);
    r.DatMS1 = msReadout(1);
    // When condition 1 itself is chosen, the readouts for the current condition stay blank.
    if (k > 1) {
        r.DatNow = piReadout(k);
        r.DatMS = msReadout(k);
    }
    // The difference is taken from condition 1. Costs of 20000 and 21000 give 1000, or 5 percent.
    // An equal cost falls into the savings branch below.
    const Single d = cost[k - 1] - cost[0];
    // A design without cost has no percent change to show.
    r.costPercent = cost[0] != 0 ? 100.0 * static_cast<double>(d) / static_cast<double>(cost[0]) : 0.0;
    if (d > 0) {
        r.LabCost = "Incremental Cost Addition";
        r.costColor = ClassColor(constants, 4);
    } else {
        r.LabCost = "Incremental Cost Savings";
        r.costColor = ClassColor(constants, 2);
    }
    r.DatCost = currencyText(d);
    if (improvement) {
        r.DatOrigCost = currencyText(cost[0]);
        // The improvement window shows the cost of the last configuration whichever one is
        // selected, and nothing while there is just one.
        if (last > 1) r.DatWSCost = currencyText(cost[last - 1]);
    } else {
        r.DatWSCost = currencyText(cost[k - 1]);
    }
    return r;
}

Readouts DrawConditionData(EvaluationDisplay &display, const Constants &constants,
                           const MaskingLimits &limits, int k, const Integer *pi,
                           const Integer *masking, const Single *cost, bool improvement, int last) {
    const Readouts r = ConditionReadouts(constants, limits, k, pi, masking, cost, improvement, last);
    DrawConditionBar(display, constants, 1, pi[0]);
    if (k > 1) DrawConditionBar(display, constants, k, pi[k - 1]);
    display.ms1.Cls();
    // Needed for k = 1, where no second masking bar is drawn and the old one would otherwise
    // remain.
    display.ms.Cls();
    DrawMaskingBar(display.ms1, masking[0], r.DatMS1.back);
    if (k > 1) DrawMaskingBar(display.ms, masking[k - 1], r.DatMS.back);
    DrawCostBar(display.cost, r.costPercent, r.costColor);
    return r;
}

// Condition 1 keeps its readouts and masking bar. The graph is left alone too, so its bars stay
// until the grid is drawn again.
void ClearReadouts(EvaluationDisplay &display, Readouts &readouts, bool improvement) {
    readouts.DatNow = Readout{};
    readouts.DatMS = Readout{};
    readouts.DatCost.clear();
    if (improvement) readouts.DatWSCost.clear();
    display.ms.Cls();
    display.cost.Cls();
}

}  // namespace calyx
