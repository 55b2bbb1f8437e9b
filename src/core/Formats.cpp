/*
 * Turns numbers, money, dates and colour values into text, and colour text back into a value.
 * Patterned numbers and currency share one path: decimalDigits splits the magnitude into whole and
 * fraction digits, roundDigits rounds those digits, and the caller lays them out and adds the
 * sign. Rounding therefore works on decimal characters, not on the binary value. Numbers without a
 * pattern go to formatSingle or formatSignificant instead. Dates are written by walking their
 * pattern run by run. Nothing is kept between calls.
 */
#include "core/Formats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/DataFile.h"

namespace calyx {

namespace {

// The decimal digits of |v| at the given significant digits: whole part and fraction, with
// no leading zeros in the whole part and no trailing zeros in the fraction.
void decimalDigits(double v, int significant, std::string &whole, std::string &fraction) {
    // Both strings stay empty for zero, and a value below 1 leaves the whole part empty, so
    // callers add any zeros they want shown. 1234.5 at seven digits prints as 1.234500e+03, which
    // gives "1234" and "5".
    whole.clear();
    fraction.clear();
    if (v == 0) return;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
    // d.ddddde[+-]x
    std::string mant;
    const char *p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') mant += *p;  // whatever the locale's decimal point
    const int exp = *p == 'e' ? std::atoi(p + 1) : 0;
    // The point lies after digit exp + 1 of the mantissa.
    const int point = exp + 1;
    if (point <= 0) {
        // A point at or before the first digit needs zeros in front: 0.05 has exponent -2, so
        // point is -1 and one zero goes before the mantissa, giving "05".
        fraction = std::string(static_cast<std::size_t>(-point), '0') + mant;
    } else if (point >= static_cast<int>(mant.size())) {
        whole = mant + std::string(static_cast<std::size_t>(point) - mant.size(), '0');
    } else {
        whole = mant.substr(0, static_cast<std::size_t>(point));
        fraction = mant.substr(static_cast<std::size_t>(point));
    }
    while (!whole.empty() && whole.front() == '0') whole.erase(0, 1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
}

// Rounds the digits to `decimals` places, halves away from zero.
void roundDigits(std::string &whole, std::string &fraction, std::size_t decimals) {
    // Past this return fraction[decimals] exists, so the digit that decides the rounding can be
    // read without a further check.
    if (fraction.size() <= decimals) return;
    const bool up = fraction[decimals] >= '5';
    fraction.resize(decimals);
    if (up) {
        std::size_t i = fraction.size();
        bool carry = true;
        while (carry && i > 0) {
            --i;
            if (fraction[i] == '9') {
                fraction[i] = '0';
            } else {
                ++fraction[i];
                carry = false;
            }
        }
        // The carry runs on from the fraction into the whole digits. "9" and "96" at one place
        // become "0" and "0" with the carry still set, and the inserted 1 makes "10". An empty
        // whole part takes the 1 in the same way, so .5 at no places gives "1".
        for (std::size_t k = whole.size(); carry && k > 0; --k) {
            if (whole[k - 1] == '9') {
                whole[k - 1] = '0';
            } else {
                ++whole[k - 1];
                carry = false;
            }
        }
        if (carry) whole.insert(whole.begin(), '1');
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
}

bool placeholder(char c) { return c == '#' || c == '0'; }

std::string formatDigits(double value, int significant, std::string_view pattern) {
    if (!std::isfinite(value)) value = 0;
    // The digit count also tells which overload called: 7 stands for a Single, 15 for a Double.
    if (pattern.empty()) return significant <= 7 ? formatSingle(static_cast<float>(value)) : formatSignificant(value, 15);

    // Only the first point splits the pattern; a later one falls in the fraction part and is
    // copied as an ordinary character.
    const std::size_t dot = pattern.find('.');
    const std::string_view intPart = pattern.substr(0, dot);
    const std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);

    std::size_t intPlaces = 0, minInt = 0;
    for (char c : intPart) {
        if (!placeholder(c)) continue;
        ++intPlaces;
        // A "#" to the right of a "0" counts as a required place too, so "0##" asks for three
        // whole digits and "#0" for one.
        if (c == '0' && minInt == 0) minInt = 1;  // counted from the first '0' on
        else if (minInt > 0) ++minInt;
    }
    std::size_t decimals = 0, minDecimals = 0;
    for (char c : fracPart) {
        if (!placeholder(c)) continue;
        ++decimals;
        // The last "0" sets the required length, so "0.#0" needs two decimals and 1.5 is written
        // 1.50.
        if (c == '0') minDecimals = decimals;
    }

    std::string whole, fraction;
    decimalDigits(value, significant, whole, fraction);
    roundDigits(whole, fraction, decimals);
    // The sign is decided after rounding and before the zero padding: -0.04 through "0.0" has no
    // digits left here and gets no minus. After the padding the strings would no longer show that.
    const bool negative = value < 0 && (!whole.empty() || !fraction.empty());
    while (fraction.size() < minDecimals) fraction += '0';
    while (whole.size() < minInt) whole.insert(whole.begin(), '0');

    std::string out;
    if (negative) out += '-';
    // Whole digits fill the places from the right; digits beyond them go to the first place.
    std::size_t k = 0;
    // Signed because the number may have fewer digits than the pattern has places. For 1234 in
    // "##0" extra is 1: the first place writes "12", the next two "3" and "4". For 5 it is -2, so
    // two places write nothing and the last writes "5".
    const long extra = static_cast<long>(whole.size()) - static_cast<long>(intPlaces);
    for (char c : intPart) {
        if (!placeholder(c)) {
            out += c;
            continue;
        }
        const long index = extra + static_cast<long>(k);
        if (k == 0 && index >= 0) out += whole.substr(0, static_cast<std::size_t>(index) + 1);
        else if (index >= 0) out += whole[static_cast<std::size_t>(index)];
        ++k;
    }
    // A pattern such as ".00" has no whole place, so the whole digits go in just before the point.
    if (intPlaces == 0) out += whole;
    if (dot == std::string_view::npos) return out;
    out += '.';
    std::size_t j = 0;
    for (char c : fracPart) {
        if (!placeholder(c)) {
            out += c;
            continue;
        }
        // A "#" past the last digit writes nothing, but the point is already out: 2 through "0.#"
        // gives "2.".
        if (j < fraction.size()) out += fraction[j];
        ++j;
    }
    return out;
}

const char *const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

std::string formatNumber(double value, std::string_view pattern) { return formatDigits(value, 15, pattern); }

std::string formatNumber(float value, std::string_view pattern) {
    return formatDigits(static_cast<double>(value), 7, pattern);
}

std::string plainNumberText(float value) { return formatSingle(value); }
std::string plainNumberText(double value) { return formatSignificant(value, 15); }

std::string numberText(float value) {
    std::string text = plainNumberText(value);
    return text.front() == '-' ? text : " " + text;
}

std::string numberText(double value) {
    std::string text = plainNumberText(value);
    return text.front() == '-' ? text : " " + text;
}

namespace {
// Lays out rounded digits as dollars. As in formatDigits, the sign is taken before zeros are
// filled in, so -0.004 is written $0.00 without brackets.
std::string currencyDigits(double amount, int significant) {
    if (!std::isfinite(amount)) amount = 0;
    std::string whole, fraction;
    decimalDigits(amount, significant, whole, fraction);
    roundDigits(whole, fraction, 2);
    const bool negative = amount < 0 && (!whole.empty() || !fraction.empty());
    if (whole.empty()) whole = "0";
    while (fraction.size() < 2) fraction += '0';
    std::string grouped;
    const std::size_t len = whole.size();
    for (std::size_t i = 0; i < len; ++i) {
        // len - i is the number of digits still to write; a comma goes in when it is a multiple of
        // three, except before the first digit. "1234567" gets commas at i = 1 and i = 4.
        if (i > 0 && (len - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    const std::string text = "$" + grouped + "." + fraction;
    return negative ? "(" + text + ")" : text;
}
}  // namespace

std::string currencyText(double amount) { return currencyDigits(amount, 15); }
std::string currencyText(float amount) { return currencyDigits(amount, 7); }

std::string formatDate(const CalendarDate &date, std::string_view pattern) {
    // Keeps the index into kMonths in range: a month outside 1 to 12 takes January's name, while
    // the numeric forms write date.month as it stands.
    const int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
    std::string out;
    std::size_t i = 0;
    // Counts how many equal letters start at i, in either case, so that a run is handled as one
    // field.
    auto run = [&](char c) {
        std::size_t n = 0;
        while (i + n < pattern.size() && (pattern[i + n] | 0x20) == c) ++n;
        return n;
    };
    while (i < pattern.size()) {
        const char c = static_cast<char>(pattern[i] | 0x20);
        std::size_t n = 0;
        if (c == 'm' && (n = run('m')) > 0) {
            if (n >= 4) out += kMonths[month - 1];
            else if (n == 3) out += std::string(kMonths[month - 1]).substr(0, 3);
            else if (n == 2) out += twoDigits(date.month);
            else out += std::to_string(date.month);
        } else if (c == 'd' && (n = run('d')) > 0) {
            out += n >= 2 ? twoDigits(date.day) : std::to_string(date.day);
        } else if (c == 'y' && (n = run('y')) > 0) {
            // Adding 100 before the second remainder keeps the two digits from going negative:
            // 2009 gives 09, and -5 gives 95.
            out += n >= 3 ? std::to_string(date.year) : twoDigits(((date.year % 100) + 100) % 100);
        } else {
            out += pattern[i];
            n = 1;
        }
        i += n;
    }
    return out;
}

std::string shortDateText(const CalendarDate &date) { return formatDate(date, "m/d/yyyy"); }

Rgb colorFromBgr(uint32_t value) {
    return Rgb{static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
               static_cast<int>((value >> 16) & 0xFF)};
}

std::optional<Rgb> parseColorValue(std::string_view text) {
    if (text.size() < 3 || text[0] != '&' || (text[1] | 0x20) != 'h') return std::nullopt;
    std::string_view digits = text.substr(2);
    if (!digits.empty() && digits.back() == '&') digits.remove_suffix(1);
    // Eight hex digits fill 32 bits, so value cannot overflow in the loop. The limit of 24 bits is
    // tested on the value afterwards, which lets leading zeros through.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') d = (c | 0x20) - 'a' + 10;
        else return std::nullopt;
        value = value * 16 + static_cast<uint32_t>(d);
    }
    if (value > 0xFFFFFF) return std::nullopt;
    return colorFromBgr(value);
}

}  // namespace calyx
