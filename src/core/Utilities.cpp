/*
 * Small text helpers plus one blocking wait. The text helpers build on each other, with StripPath
 * going through upperCase and MainCaption through trimBlanks, and none keeps state between calls;
 * Pause alone depends on something outside, the Clock it is given.
 */
#include "core/Utilities.h"

#include <cctype>

#include "core/Ui.h"

namespace calyx {

void CheckCharacters(const std::string &Text, const std::string &Allowed, int16_t &Result) {
    Result = 0;
    // Only the last character decides; upper-casing first is what lets "ny" pass a capital set.
    for (const char ch : Text) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        Result = Allowed.find(c) != std::string::npos ? 1 : 0;
    }
}

std::string upperCase(std::string s) {
    for (char &c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

void StripPath(const std::string &Path, std::string &Name) {
    Name = upperCase(Path);
    const auto cut = Name.find_last_of("\\/");
    if (cut != std::string::npos) Name.erase(0, cut + 1);
}

std::string trimBlanks(const std::string &s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string OfficeTypePicture(int officeType) {
    if (officeType < 1 || officeType > 12) return {};
    return (officeType < 10 ? "WS0" : "WS") + std::to_string(officeType) + ".bmp";
}

std::string MainCaption(const std::string &company, const std::string &designTitle) {
    const std::string title = trimBlanks(designTitle);
    return "ACOUSTICAL DESIGN BY " + company + "  Current File: " +
           (title.empty() ? std::string("NONE") : designTitle);
}

void Pause(Clock &clock, float Seconds) {
    // Written as a negated test so that a NaN, like zero or a negative time, returns at once
    // instead of looping forever.
    if (!(Seconds > 0)) return;
    constexpr double kDay = 86400.0;
    const double start = clock.secondsSinceMidnight();
    // Elapsed time counts on across midnight, when the time of day starts again from 0.
    for (;;) {
        double now = clock.secondsSinceMidnight();
        // A 2 second wait begun at 86399 ends at 86401; one second past midnight the clock reads
        // 1, which becomes 86401 here and ends the wait.
        if (now < start) now += kDay;
        if (now >= start + Seconds) return;
        clock.wait(0.01);
    }
}

}  // namespace calyx
