/*
 * Turns numbers into the display texts of the masking windows and typed text back into numbers.
 * The functions are independent of each other and keep no state. patternText and signedText work
 * on the absolute value and put the sign on last, while typedValue picks out the numeric part
 * itself before converting it.
 */
#include "masking/MaskingFormats.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace calyx::masking {

std::string patternText(double value, const std::string &pattern) {
    const auto point = pattern.find('.');
    // Each character after the point counts as one decimal, whether '0' or '#'.
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    const std::string whole = pattern.substr(0, point);
    const bool zeroWhole = whole.find('0') != std::string::npos;
    const double scale = std::pow(10.0, decimals);
    // Halves away from zero, on the value as it was given.
    double rounded = std::round(std::fabs(value) * scale) / scale;
    // Tested after rounding, so -0.04 in "0.0" gives "0.0" and not "-0.0".
    const bool negative = value < 0 && rounded != 0.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    std::string digits = buf;
    std::string intPart = digits.substr(0, digits.find('.'));
    std::string fracPart = decimals > 0 ? digits.substr(digits.find('.') + 1) : std::string();
    if (intPart == "0" && !zeroWhole) intPart.clear();
    std::string out = negative ? "-" : "";
    out += intPart;
    if (decimals > 0) out += "." + fracPart;
    return out;
}

std::string signedText(double value) {
    if (value == 0.0) return " 0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", std::fabs(value));
    std::string s = buf;
    // Text with an exponent is left alone, because its final zeros belong to the exponent, as in
    // 1E+10.
    if (s.find('E') == std::string::npos && s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
    return (value < 0 ? "-" : " ") + s;
}

std::string wholeText(long value) { return std::to_string(value); }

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
    // No digit was found: the text is empty, a lone sign or a lone point.
    if (j == first || (j == first + 1 && text[first] == '.')) return 0.0;
    if (j < text.size() && (text[j] == 'E' || text[j] == 'e')) {
        std::size_t k = j + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        // Without a digit the exponent is dropped, so "12E+" reads as 12.
        if (digit(k)) {
            while (digit(k)) ++k;
            j = k;
        }
    }
    // Only the checked part reaches strtod, which would otherwise accept forms such as "inf" or
    // hexadecimal.
    double v = std::strtod(text.substr(i, j - i).c_str(), nullptr);
    if (std::isinf(v)) v = v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    return std::isnan(v) ? 0.0 : v;
}

}  // namespace calyx::masking
