#include "improvement/NumberForms.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Fault.h"

namespace calyx::forms {

namespace {

// The magnitude of a value with `decimals` places, rounded with an exact half going away
// from zero. The value is first taken to fifteen significant decimal digits, as a number is
// shown, so that 2.675 counts as a half and 0.1 + 0.2 as 0.3.
std::string roundedMagnitude(double value, int decimals) {
    checkedFinite(value);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const std::string text(buf);
    std::string digits = text.substr(0, 1) + text.substr(2, 14);  // 15 significant digits
    const int exponent = std::atoi(text.c_str() + text.find('e') + 1);
    // The value is 0.<digits> x 10^(exponent + 1); keep the digits left of the cut.
    const int keep = exponent + 1 + decimals;
    std::string kept;
    if (keep <= 0) {
        kept = (keep == 0 && digits[0] >= '5') ? "1" : "0";
    } else if (keep >= static_cast<int>(digits.size())) {
        kept = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    } else {
        kept = digits.substr(0, static_cast<std::size_t>(keep));
        if (digits[static_cast<std::size_t>(keep)] >= '5') {
            int i = static_cast<int>(kept.size()) - 1;
            while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
            if (i < 0) kept.insert(kept.begin(), '1');
            else ++kept[static_cast<std::size_t>(i)];
        }
    }
    // kept holds the value times 10^decimals as whole digits.
    if (static_cast<int>(kept.size()) <= decimals)
        kept.insert(0, static_cast<std::size_t>(decimals + 1) - kept.size(), '0');
    const std::size_t cut = kept.size() - static_cast<std::size_t>(decimals);
    std::string whole = kept.substr(0, cut);
    const auto nonZero = whole.find_first_not_of('0');
    whole = nonZero == std::string::npos ? "0" : whole.substr(nonZero);
    return decimals > 0 ? whole + "." + kept.substr(cut) : whole;
}

bool allZero(const std::string &text) { return text.find_first_not_of("0.") == std::string::npos; }

std::string groupDigits(const std::string &digits) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return out;
}

}  // namespace

std::string trimmedNumber(double value, int significantDigits) {
    checkedFinite(value);
    if (value == 0.0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", significantDigits, value);
    std::string text(buf);
    // No zero before the point of a value between -1 and 1.
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    if (text == "-0") text = "0";
    return text;
}

std::string signedNumber(double value, int significantDigits) {
    const std::string text = trimmedNumber(value, significantDigits);
    return text[0] == '-' ? text : " " + text;
}

std::string pattern(double value, const std::string &format) {
    const auto point = format.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
    const std::string wholePart = format.substr(0, point);
    const bool wholeDigitAlways = wholePart.find('0') != std::string::npos;
    std::string text = roundedMagnitude(value, decimals);
    const bool zero = allZero(text);
    // A whole part of 0 is shown only where the pattern asks for a digit.
    if (!wholeDigitAlways && text.rfind("0", 0) == 0 && (text.size() == 1 || text[1] == '.'))
        text.erase(0, 1);
    return value < 0 && !zero ? "-" + text : text;
}

std::string money(double amount) {
    const std::string text = roundedMagnitude(amount, 2);
    const auto point = text.find('.');
    const std::string body = "$" + groupDigits(text.substr(0, point)) + text.substr(point);
    return amount < 0 && !allZero(text) ? "(" + body + ")" : body;
}

std::string nrcText(double value) { return pattern(roundHalfEven(value, 2), "0.00"); }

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
