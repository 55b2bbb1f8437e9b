#include "measurement/GridText.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace calyx {

double textValue(const std::string &text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digitsFrom = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    }
    if (i == digitsFrom || (i == digitsFrom + 1 && text[digitsFrom] == '.')) return 0.0;
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
            i = j;
        }
    }
    std::string number = text.substr(start, i - start);
    for (char &c : number)
        if (c == 'd' || c == 'D') c = 'e';
    const double v = std::strtod(number.c_str(), nullptr);
    if (std::isinf(v)) return v > 0 ? DBL_MAX : -DBL_MAX;
    return std::isnan(v) ? 0.0 : v;
}

namespace {
// Halves away from zero, as the display forms round; clamped so no form overflows.
long long roundAway(double v) {
    if (!std::isfinite(v)) return 0;
    if (v > 9e17) return 900000000000000000LL;
    if (v < -9e17) return -900000000000000000LL;
    return std::llround(v);
}
}  // namespace

std::string formatTenths(double v) {
    const long long t = roundAway(v * 10.0);
    const long long a = t < 0 ? -t : t;
    std::string s = t < 0 ? "-" : "";
    if (a >= 10) s += std::to_string(a / 10);
    return s + "." + std::to_string(a % 10);
}

std::string formatWholeOrBlank(double v) {
    const long long t = roundAway(v);
    return t == 0 ? std::string() : std::to_string(t);
}

std::string formatWhole(double v) { return std::to_string(roundAway(v)); }

std::string plainNumber(float v) {
    if (!std::isfinite(v)) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    std::string s = buf;
    if (s == "-0") s = "0";
    return s;
}

}  // namespace calyx
