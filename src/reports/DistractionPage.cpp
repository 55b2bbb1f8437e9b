/*
 * Prints the page on the radius of distraction: a workstation figure on a grid, the sound levels,
 * five scenario radii in feet and the area that masking takes off. Values come from the design
 * record; the grid limits, the area and the page number are kept in the shared ReportRun. A third
 * radius that is not above zero ends the work before the printer is touched, so no page number is
 * used up.
 */
#include "core/Formats.h"
#include "platform/PageFrame.h"
#include "platform/Printer.h"
#include "reports/ReportSections.h"

namespace calyx {

namespace {

// The scenarios of the radius-of-distraction analysis, in the order of DistractionRadius.
constexpr const char *kScenarioLabels[] = {
    "   No Panels, Standard Ceiling, No Masking ",
    "         Panels, Standard Ceiling, No Masking ",
    "         Panels,    Design Ceiling, No Masking ",
    "          Panels,    Design Ceiling,     Masking ",
    "Line-of-Sight,    Design Ceiling,     Masking ",
};

constexpr double kPi = 3.14159;

}  // namespace

void PrintDistractionPage(ReportRun &run) {
    const DesignRecord &d = run.program.design;
    if (!(d.DistractionRadius(3) > 0)) return;
    Printer &pr = run.printer;
    const ReportLayout &L = run.layout;

    PrintPageFrame(pr, run.program.OwnerInfo, run.PageNumber);
    pr.setFontSize(12);
    pr.setCurrentY(2000);
    printCentred(pr, L, "RADIUS OF DISTRACTION (PARTIAL PRIVACY)");

    // 600 units each way at scale 5 give limits of -3000 and 3000, a span equal to gridSize. With
    // centreY at 7000 the grid runs from 4000 down to 10000, which is gridBottom.
    const Integer scale = 5;
    run.grid.GridScale = scale;
    run.grid.GridLeft = -3000;
    run.grid.GridTop = int16Checked(-600LL * scale);
    run.grid.GridRight = int16Checked(600LL * scale);
    run.grid.GridBottom = int16Checked(600LL * scale);
    const int gridSize = 6000;
    const Integer centreY = int16Checked(gridSize / 2 + 4000);
    const int gridBottom = gridSize + 4000;

    // Variant of the figure and share of the circle that the office type leaves open.
    Integer variant = 0;
    double share = 0;
    // Types 3 and 4 map crosswise to variants 4 and 3. Any other type keeps variant 0 and gets no
    // figure.
    switch (d.OfficeType) {
    case 1: variant = 1; share = 1; break;
    case 2: variant = 2; share = 0.5; break;
    case 3: variant = 4; share = 0.25; break;
    case 4: variant = 3; share = 0.5; break;
    default: break;
    }
    if (variant != 0) {
        // Radii are held in inches. With 240 and 120 inches and a half circle, (400 - 100) *
        // 3.14159 * 0.5 gives about 471 square feet.
        const double R3 = d.DistractionRadius(3) / 12.0;
        const double R4 = d.DistractionRadius(4) / 12.0;
        PrintWorkstationGrid(pr, d, run.grid, L.HalfWidth, centreY, variant);
        run.AreaReduction = toInteger((R3 * R3 - R4 * R4) * kPi * share);
    }

    pr.setCurrentY(gridBottom + 3.0 * L.LineHeight);
    pr.setCurrentX(L.BandColumn(24));
    pr.print("Background Sound Level: " + formatNumber(toInteger(d.ModelBackgroundLevel), "#0") + " dBA");
    pr.setCurrentX(L.BandColumn(24));
    pr.print("Masking Sound Level: " + formatNumber(toInteger(d.ModelMaskingLevel), "#0") + " dBA");
    pr.printEmptyLine();
    printCentred(pr, L, "RADIUS OF DISTRACTION");
    for (int k = 1; k <= 5; ++k) {
        pr.setCurrentX(L.BandColumn(24));
        pr.print(std::string(kScenarioLabels[k - 1]) + formatNumber(toInteger(d.DistractionRadius(k) / 12.0), "##0") +
                 " Feet");
    }
    pr.setCurrentX(L.BandColumn(24));
    pr.print("Reduction in Area of Distraction by adding Masking: " + formatNumber(run.AreaReduction, "####0") +
             " Square Feet");

    pr.setFillStyle(FillPattern::Transparent);
    run.PageNumber = int16Checked(run.PageNumber + 1LL);
    pr.newPage();
}

}  // namespace calyx
