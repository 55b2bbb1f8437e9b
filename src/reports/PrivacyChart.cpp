/*
 * Draws the universal privacy chart on the lower part of a page, with the results in figures below
 * it, and then ends the page. The frame, class lines and labels come first, then the table or two
 * sentences, then the privacy curve and the bars. An OfficeClass below 4 gives five conditions
 * with costs; other classes give just an initial and a final index. No page frame is printed here,
 * so the page must already have been started.
 */
#include <vector>

#include "core/BandUtils.h"
#include "core/Formats.h"
#include "platform/Printer.h"
#include "reports/ReportSections.h"

namespace calyx {

namespace {
// One percent is 30 units high and one index point 54 units wide. The width must stay twice the
// 2700 used for the left and right edges.
constexpr double kChartTop = 8000, kChartBottom = 11000, kChartWidth = 5400, kChartHeight = 3000;
constexpr double kBarWidth = 108;
constexpr Rgb kBarBlack{0, 0, 0};
}  // namespace

void PrintUniversalPrivacySection(ReportRun &run) {
    Printer &pr = run.printer;
    const ReportLayout &L = run.layout;
    const DesignRecord &d = run.program.design;
    const double left = L.HalfWidth - 2700.0, right = L.HalfWidth + 2700.0;

    pr.setCurrentY(kChartTop - 1.5 * L.LineHeight);
    printCentred(pr, L, "UNIVERSAL PRIVACY");
    pr.setLineWidth(3);
    pr.box(left, kChartTop, right, kChartBottom);
    pr.setLineWidth(1);

    // The class lines at 90, 52 and 20 percent and a vertical line every 10 index points.
    pr.setLineStyle(LineStyle::Dot);
    // Each height is 11000 less 30 units per percent: 90 percent lies at 8300, 52 at 9440 and 20
    // at 10400.
    for (double y : {8300.0, 9440.0, 10400.0}) pr.line(left, y, right, y);
    // Ten index points are 540 units. The lines for 0 and 100 are the sides of the box.
    for (int k = 1; k <= 9; ++k) pr.line(left + 540.0 * k, kChartTop, left + 540.0 * k, kChartBottom);
    pr.setLineStyle(LineStyle::Solid);

    pr.setFontSize(8);
    const std::pair<double, const char *> zones[] = {{kChartTop, "Confidential"},
                                                     {kChartTop + 3.0 * L.LineHeight, "Normal"},
                                                     {kChartTop + 8.0 * L.LineHeight, "Transitional"},
                                                     {kChartBottom - L.LineHeight, "None"}};
    for (const auto &[y, text] : zones) {
        pr.setCurrentX(left + 20);
        pr.setCurrentY(y);
        pr.print(text);
    }
    pr.setFontSize(12);
    for (int j = 0; j <= 5; ++j) {
        // Labels stand 20 index points, or 1080 units, apart, each moved one column unit to the
        // left of its line.
        pr.setCurrentX(left - L.ColumnUnit + 1080.0 * j);
        pr.setCurrentY(kChartBottom + L.LineHeight / 2);
        pr.print(printedNumber(20 * j));
    }
    pr.setCurrentX(left + 2160);
    pr.setCurrentY(kChartBottom + 1.5 * L.LineHeight);
    pr.print("Privacy Index");

    const bool openPair = d.OfficeClass < 4;
    if (!openPair) {
        pr.setCurrentX(L.BandColumn(25));
        pr.print("The initial Privacy Index was " + formatNumber(d.InitialPrivacyIndex, "##0"));
        pr.setCurrentX(L.BandColumn(25));
        pr.print("The final Privacy Index was " + formatNumber(d.PrivacyIndex, "##0"));
    } else {
        const std::pair<int, const char *> header[] = {
            {24, "Change"}, {27, "Privacy Index"}, {30, "Added Cost"}, {33, "Cumulative Cost"}};
        for (const auto &[band, text] : header) {
            pr.setCurrentX(L.BandColumn(band));
            // Only the last column uses print, which ends the row; the others stay on the same
            // line.
            if (band < 33) pr.printOnLine(text);
            else pr.print(text);
        }
        for (int n = 1; n <= 5; ++n) {
            // Costs are stored as running totals, so the added cost is the difference from the
            // condition before. Totals of 2.00 and 3.50 give 1.50. The first condition has none
            // before it and shows zero.
            const Single added = n == 1 ? 0.0f : d.ConditionCost(n) - d.ConditionCost(n - 1);
            pr.setCurrentX(L.BandColumn(23));
            pr.printOnLine(numberText(n));
            pr.setCurrentX(L.BandColumn(24));
            pr.printOnLine(run.words.ConditionNames.at(n));
            pr.setCurrentX(L.BandColumn(27));
            pr.printOnLine(formatNumber(d.ConditionPI(n), "##0"));
            pr.setCurrentX(L.BandColumn(30));
            pr.printOnLine(currencyText(added));
            pr.setCurrentX(L.BandColumn(33));
            pr.print(currencyText(d.ConditionCost(n)));
        }
    }

    // The privacy curve: percentage of the privacy index.
    pr.setLineStyle(LineStyle::Dash);
    // The lineTo calls carry on from the end of this line, so nothing may be drawn in between. It
    // ends at index 50 and 4 percent; the vertex at 4320, 9440 is index 80 and 52 percent.
    pr.line(left, 11000, left + 2700, 10880);
    const std::pair<double, double> vertices[] = {{3240, 10760}, {3780, 10400}, {4320, 9440}, {4590, 8975},
                                                  {4860, 8525},  {5130, 8285},  {5400, 8000}};
    for (const auto &[dx, y] : vertices) pr.lineTo(left + dx, y);
    pr.setLineStyle(LineStyle::Solid);

    // One bar per condition, as high as its percentage.
    std::vector<Integer> indexes;
    if (openPair) {
        for (int n = 1; n <= 5; ++n) indexes.push_back(d.ConditionPI(n));
    } else {
        indexes = {d.InitialPrivacyIndex, d.PrivacyIndex};
    }
    for (std::size_t n = 1; n <= indexes.size(); ++n) {
        // An index of 80 becomes 0.20; rounding to two places removes the residue of the binary
        // division. The bar then starts 0.8 * 5400 = 4320 units from the left edge, and a
        // percentage of 52 would put its top at 9440.
        const float ai = static_cast<float>(roundHalfEven(1.0 - indexes[n - 1] / 100.0, 2));
        float percent = 0;
        PercentFromAI(ai, percent);
        const float x = (1.0f - ai) * static_cast<float>(kChartWidth) + static_cast<float>(left);
        const float y = static_cast<float>(kChartBottom - kChartHeight * percent / 100.0);
        pr.filledBox(x, y, x + kBarWidth, kChartBottom, kBarBlack);
        // The number matches the first column of the table. The two-index case has no table, so
        // its bars carry none.
        if (openPair) {
            pr.setCurrentX(x);
            pr.setCurrentY(y - L.LineHeight);
            pr.print(numberText(static_cast<int>(n)));
        }
    }

    pr.setFillStyle(FillPattern::Transparent);
    run.PageNumber = int16Checked(run.PageNumber + 1LL);
    pr.newPage();
}

}  // namespace calyx
