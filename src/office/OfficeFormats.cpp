#include "office/OfficeFormats.h"

#include <cmath>
#include <cstdio>

namespace calyx {

std::string formatPattern(double value, const std::string &pattern) {
    // Split the pattern into its digit places and the literal text after them.
    size_t i = 0;
    int intPlaces = 0, intZeros = 0, decimals = 0;
    bool point = false;
    while (i < pattern.size() && (pattern[i] == '#' || pattern[i] == '0')) {
        ++intPlaces;
        if (pattern[i] == '0') ++intZeros;
        ++i;
    }
    if (i < pattern.size() && pattern[i] == '.' && intPlaces > 0) {
        point = true;
        ++i;
        while (i < pattern.size() && (pattern[i] == '#' || pattern[i] == '0')) {
            ++decimals;
            ++i;
        }
    }
    const std::string literal = pattern.substr(i);
    // Halves away from zero at the last decimal place shown.
    const double scale = std::pow(10.0, decimals);
    const double magnitude = std::floor(std::fabs(value) * scale + 0.5 + 1e-9 * std::fabs(value) * scale) / scale;
    const bool negative = value < 0 && magnitude > 0;
    const double whole = std::floor(magnitude);
    std::string digits;
    if (whole > 0 || intZeros > 0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", whole);
        digits = buf;
        while (static_cast<int>(digits.size()) < intZeros) digits.insert(digits.begin(), '0');
    }
    std::string text = (negative ? "-" : "") + digits;
    if (point) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, magnitude - whole);
        // buf reads "0.xx" (or "1.00" never, since the rounding happened above).
        const std::string frac = buf;
        text += frac.substr(frac.find('.'));
    }
    return text + literal;
}

namespace {

long floorDiv12(long v) { return v >= 0 ? v / 12 : -((-v + 11) / 12); }
long mod12(long v) { return v - 12 * floorDiv12(v); }

std::string feetInches(long inches, const char *feetOnly, const char *feet, const char *rest) {
    if (mod12(inches) == 0) return formatPattern(static_cast<double>(floorDiv12(inches)), feetOnly);
    return formatPattern(static_cast<double>(floorDiv12(inches)), feet) +
           formatPattern(static_cast<double>(mod12(inches)), rest);
}

}  // namespace

std::string feetAndInches(long inches) { return feetInches(inches, "## Ft.", "## Ft. ", "## In."); }

std::string doorFeetAndInches(long inches) { return feetInches(inches, "#0 Ft.", "#0 Ft. ", "#0 In."); }

std::string plenumText(long inches) { return feetInches(inches, "#0 Ft.", "#0 Ft. ", "## In."); }

std::string plenumTextAfterStructure(long inches) {
    if (mod12(inches) != 0 && inches >= 0 && inches < 12) return formatPattern(static_cast<double>(inches), "## In.");
    return plenumText(inches);
}

std::string panelHeightText(long inches) {
    return inches < 2 ? std::string("0 In.") : formatPattern(static_cast<double>(inches), "##0 In.");
}

}  // namespace calyx
