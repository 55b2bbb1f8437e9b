/*
 * Finds the longest leading stretch of a typed text that forms a number and converts just that
 * stretch.
 */
#include "masking/TypedValue.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace calyx::masking {

double typedValue(const std::string &text) {
    // Sign, digits, one point, digits, and an exponent only when digits follow it.
    auto digit = [&](std::size_t k) {
        return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
    };
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t j = i;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t first = j;
    while (digit(j)) ++j;
    if (j < text.size() && text[j] == '.') {
        ++j;
        while (digit(j)) ++j;
    }
    // No digit was found on either side of the point, as in "-" or ".", so there is no number.
    if (j == first || (j == first + 1 && text[first] == '.')) return 0.0;
    if (j < text.size() && (text[j] == 'E' || text[j] == 'e')) {
        std::size_t k = j + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        // The exponent counts once a digit follows: "12e+" stays 12, "12e+1" is 120.
        if (digit(k)) {
            while (digit(k)) ++k;
            j = k;
        }
    }
    // The scanned stretch keeps strtod from accepting hexadecimal or "inf".
    double v = std::strtod(text.substr(i, j - i).c_str(), nullptr);
    if (std::isinf(v)) v = v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    return std::isnan(v) ? 0.0 : v;
}

}  // namespace calyx::masking
