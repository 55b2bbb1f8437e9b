/*
 * Turns whole inches into display text: the feet-and-inches functions share one split and differ
 * in their patterns, while panel heights and short plenum depths are written in inches alone.
 */
#include "office/OfficeFormats.h"

namespace calyx {

namespace {

// Rounds down below zero too, so the rest stays within 0 to 11: -5 gives -1 and 7.
long floorDiv12(long v) { return v >= 0 ? v / 12 : -((-v + 11) / 12); }
long mod12(long v) { return v - 12 * floorDiv12(v); }

std::string feetInches(long inches, const char *feetOnly, const char *feet, const char *rest) {
    if (mod12(inches) == 0) return formatNumber(static_cast<double>(floorDiv12(inches)), feetOnly);
    return formatNumber(static_cast<double>(floorDiv12(inches)), feet) +
           formatNumber(static_cast<double>(mod12(inches)), rest);
}

}  // namespace

std::string feetAndInches(long inches) { return feetInches(inches, "## Ft.", "## Ft. ", "## In."); }

std::string doorFeetAndInches(long inches) { return feetInches(inches, "#0 Ft.", "#0 Ft. ", "#0 In."); }

std::string plenumText(long inches) { return feetInches(inches, "#0 Ft.", "#0 Ft. ", "## In."); }

std::string plenumTextAfterStructure(long inches) {
    // A depth of 0 goes on to plenumText and reads "0 Ft.".
    if (mod12(inches) != 0 && inches >= 0 && inches < 12) return formatNumber(static_cast<double>(inches), "## In.");
    return plenumText(inches);
}

std::string panelHeightText(long inches) {
    return inches < 2 ? std::string("0 In.") : formatNumber(static_cast<double>(inches), "##0 In.");
}

}  // namespace calyx
