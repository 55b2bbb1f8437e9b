#pragma once
// How numbers, money, dates and colour values are written on windows and printouts, the same
// on every machine whatever its locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Constants.h"

namespace calyx {

// A day of the calendar.
struct CalendarDate {
    int year = 2000, month = 1, day = 1;
    bool operator==(const CalendarDate &) const = default;
};

// A number through a display pattern such as "#0", "##0.0", "0.#0  " or "## Ft. ".
// "0" is a digit always written, "#" a digit written only when significant, the first "."
// the decimal point; every other character is written as it stands (blanks kept, so trailing
// blanks space printed columns). All digits left of the point are written ("##" writes
// nothing for 0, "###.0" writes .5 for 0.5); the value is rounded to the pattern's last
// decimal with halves away from zero; a negative value gets its minus sign in front of the
// whole text, unless it rounds to 0. A Single is taken at its seven significant digits, as
// it is shown. An empty pattern writes the number as plain text. A value that is not finite
// is written as 0.
std::string formatNumber(double value, std::string_view pattern);
std::string formatNumber(float value, std::string_view pattern);
inline std::string formatNumber(int value, std::string_view pattern) {
    return formatNumber(static_cast<double>(value), pattern);
}
inline std::string formatNumber(long value, std::string_view pattern) {
    return formatNumber(static_cast<double>(value), pattern);
}
inline std::string formatNumber(long long value, std::string_view pattern) {
    return formatNumber(static_cast<double>(value), pattern);
}

// A number as text with its sign position: a blank before a number that is not negative, a
// minus sign before a negative one, the shortest decimal form (at most seven significant
// digits for a Single, fifteen for a Double), no digit grouping and no zero before the point
// of a value between -1 and 1 (" 23", "-4.5", " .85", " 1E+08"). Raises "Overflow" for a
// value that is not finite.
std::string numberText(float value);
std::string numberText(double value);
inline std::string numberText(int value) { return numberText(static_cast<double>(value)); }
inline std::string numberText(long value) { return numberText(static_cast<double>(value)); }
// The same without the sign position's blank ("23", "-4.5", ".85").
std::string plainNumberText(float value);
std::string plainNumberText(double value);
inline std::string plainNumberText(int value) { return plainNumberText(static_cast<double>(value)); }
inline std::string plainNumberText(long value) { return plainNumberText(static_cast<double>(value)); }
// A number printed on the printer as such: its text with the sign position and one blank
// after it (" 23 ").
template <typename T>
std::string printedNumber(T value) {
    return numberText(value) + " ";
}

// US dollars with two decimals and digit grouping, halves away from zero: $1,234.50;
// negatives in brackets: ($1,234.50). A value that is not finite is written as $0.00. A
// Single is taken at its seven significant digits, as it is shown (2.675 gives $2.68).
std::string currencyText(double amount);
std::string currencyText(float amount);
inline std::string currencyText(int amount) { return currencyText(static_cast<double>(amount)); }
inline std::string currencyText(long amount) { return currencyText(static_cast<double>(amount)); }
inline std::string currencyText(long long amount) { return currencyText(static_cast<double>(amount)); }

// A date through a pattern of "mmmm" (the month's English name), "mmm" (its first three
// letters), "mm"/"m" (month number with/without a leading zero), "dd"/"d" (day likewise),
// "yyyy"/"yy" (year); other characters stand as they are: "mmmm d, yyyy" gives
// March 5, 2009, "mmmm-dd-yyyy" March-05-2009, "m/d/yyyy" 3/5/2009.
std::string formatDate(const CalendarDate &date, std::string_view pattern);
// The date as the program shows and stores it: M/d/yyyy.
std::string shortDateText(const CalendarDate &date);

// A colour value as the toolkit writes it, &HBBGGRR (blue in the high byte), as red, green
// and blue.
Rgb colorFromBgr(uint32_t value);
// The same from its text: "&HFFFF00", "&H00C0C0C0&" (case does not matter). nullopt for a
// text that is no such value or names more than 24 bits (a system colour).
std::optional<Rgb> parseColorValue(std::string_view text);

}  // namespace calyx
