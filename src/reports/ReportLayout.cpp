/*
 * Derives the shared positions of the report pages from the printable area and centres text on
 * them. Positions are kept as whole numbers, so later ones build on values already rounded.
 */
#include "reports/ReportLayout.h"

#include <cmath>

#include "core/Fault.h"
#include "platform/Printer.h"

namespace calyx {

namespace {
long long wholeTwips(double v) {
    // NaN and infinity have no whole value, so they must fault before the cast.
    if (!std::isfinite(v)) raise(FaultCode::Overflow);
    return static_cast<long long>(std::nearbyint(v));
}
}  // namespace

ReportLayout reportLayout(double printableWidth, double printableHeight) {
    ReportLayout L;
    const long long width = wholeTwips(printableWidth);
    const long long height = wholeTwips(printableHeight);
    L.ColumnUnit = int16Checked(width / 80);
    L.HeadingCentre = int16Checked(40LL * L.ColumnUnit);
    L.LeftColumn = int16Checked(5LL * L.ColumnUnit);
    L.BandColumn(22) = L.LeftColumn;
    // With a width of 11520 the unit is 144 and band 22 sits at 720; band 23 is 720 + 532.8,
    // stored as 1253, and band 24 steps on from 1253.
    for (int b = 23; b <= 39; ++b) L.BandColumn(b) = toInteger(L.BandColumn(b - 1) + 3.7 * L.ColumnUnit);
    L.LineHeight = int16Checked(height / 60);
    L.HalfWidth = int16Checked(width / 2);
    return L;
}

double centredX(const Printer &printer, double centre, const std::string &text) {
    return centre - static_cast<double>(wholeTwips(printer.textWidth(text)) / 2);
}

void printCentred(Printer &printer, const ReportLayout &layout, const std::string &text) {
    printer.setCurrentX(centredX(printer, layout.HeadingCentre, text));
    printer.print(text);
}

}  // namespace calyx
