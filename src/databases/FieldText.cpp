#include "databases/FieldText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Fault.h"

namespace calyx {

double leadingNumber(const std::string &text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            number += c;
        } else if (c == '.' && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    if (number.empty() || number == ".") return 0.0;
    return std::strtod(number.c_str(), nullptr);
}

std::string fixedDecimals(double value, int decimals) {
    checkedFinite(value);
    // The decimal digits the value stands for (15 significant), rounded on the first digit
    // dropped, so that a written half (0.125, 2.675) goes away from zero.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    const char *p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = std::atoi(p + 1);
    // digits[0] stands for 10^exponent; keep those down to 10^-decimals.
    const int keep = exponent + 1 + decimals;
    std::string kept;  // the whole number value * 10^decimals, as digits
    if (keep <= 0) {
        kept = (keep == 0 && digits[0] >= '5') ? "1" : "0";
    } else {
        while (static_cast<int>(digits.size()) < keep + 1) digits += '0';
        kept = digits.substr(0, static_cast<std::size_t>(keep));
        if (digits[static_cast<std::size_t>(keep)] >= '5') {
            int k = keep - 1;
            while (k >= 0 && kept[static_cast<std::size_t>(k)] == '9') kept[static_cast<std::size_t>(k--)] = '0';
            if (k < 0) kept.insert(kept.begin(), '1');
            else ++kept[static_cast<std::size_t>(k)];
        }
    }
    while (static_cast<int>(kept.size()) < decimals + 1) kept.insert(kept.begin(), '0');
    std::string out = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    // Leading zeros of the whole part, but one.
    const auto nonZero = out.find_first_not_of('0');
    out = nonZero == std::string::npos ? "0" : out.substr(nonZero);
    if (decimals > 0) out += "." + kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    const bool zero = out.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !zero) out.insert(out.begin(), '-');
    return out;
}

std::string plainNumber(float value) {
    checkedFinite(value);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    std::string s = buf;
    if (s.find('E') == std::string::npos && s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

}  // namespace calyx
