/*
 * Turns loosely formed text into numbers and lines. textValue first measures the longest numeric
 * prefix by hand and passes only that slice to strtod, so units or stray characters after a number
 * do not matter. textLines splits in one pass and is independent of textValue.
 */
#include "measurement/GridText.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "core/Fault.h"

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
    // No digit was seen: "", "-" and "+." all give 0, while ".5" and "5." go on to the conversion.
    if (i == digitsFrom || (i == digitsFrom + 1 && text[digitsFrom] == '.')) return 0.0;
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        // j looks ahead while i stays at the letter, so "12dB" and "12e+" both give 12.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
            i = j;
        }
    }
    std::string number = text.substr(start, i - start);
    // strtod knows no D exponent: "1.5D2" is handed over as "1.5e2" and gives 150.
    for (char &c : number)
        if (c == 'd' || c == 'D') c = 'e';
    const double v = std::strtod(number.c_str(), nullptr);
    if (std::isinf(v)) return v > 0 ? DBL_MAX : -DBL_MAX;
    return std::isnan(v) ? 0.0 : v;
}

std::vector<std::string> textLines(const std::string &text) {
    // A file of nothing but line ends makes millions of empty lines: running out of memory
    // on it is a failed read like any other.
    return memoryChecked([&] {
        std::vector<std::string> lines;
        std::string line;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char ch = text[i];
            if (ch == '\r' || ch == '\n') {
                lines.push_back(line);
                line.clear();
                // CR LF is one line end; without this skip "a\r\nb" would gain an empty line in
                // the middle.
                if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            } else {
                line += ch;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    });
}

}  // namespace calyx
