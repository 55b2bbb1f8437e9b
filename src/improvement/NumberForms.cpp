/*
 * Turns numbers into the texts of the improvement windows and report, and reads stored texts back.
 */
#include "improvement/NumberForms.h"

#include <cmath>
#include <cstdlib>

#include "core/Fault.h"
#include "core/Formats.h"

namespace calyx::forms {

std::string nrcText(double value) { return formatNumber(roundHalfEven(value, 2), "0.00"); }

std::string whole(int value) { return std::to_string(value); }
std::string money(float value) { return currencyText(static_cast<double>(value)); }
std::string twoDecimals(double value) { return formatNumber(value, "0.00"); }

// Reads the number at the front and ignores the rest: "48 in" gives 48. Text without one, or a
// non-finite result, gives 0.
double textValue(const std::string &text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const char *start = text.c_str() + i;
    char *end = nullptr;
    const double v = std::strtod(start, &end);
    if (end == start || !std::isfinite(v)) return 0.0;
    return v;
}

}  // namespace calyx::forms
