#pragma once
// What one run of the design report works with: the program, the printer, the layout, the
// word lists, the page counter and the values one page hands to a later one. The sections of
// the report are functions over it.

#include <functional>
#include <string>
#include <utility>

#include "core/Program.h"
#include "reports/ReportLayout.h"
#include "reports/ReportWords.h"
#include "reports/WorkstationGrid.h"

namespace calyx {

class Printer;

struct ReportRun {
    ReportRun(Program &p, Printer &pr) : program(p), printer(pr) {}

    Program &program;
    Printer &printer;
    ReportLayout layout;
    ReportWords words;
    Integer PageNumber = 0;     // label of the technical page being printed, "B-<n>"
    Integer AreaReduction = 0;  // square feet of distraction area that masking removes
    GridSettings grid;          // scale and limits of the workstation grid figure
    Integer LineCount = 0;      // lines printed by the last wrapped text
};

// One line of the description pages, as the sentence builders give them.
struct ReportLine {
    enum class Kind {
        Heading,  // 14 point, centred on the heading centre
        Text,     // 12 point at the left column, one line
        Wrapped,  // 12 point from the left column, broken into indented lines when long
    };
    Kind kind = Kind::Text;
    std::string text;
    bool operator==(const ReportLine &) const = default;
};
using ReportLineSink = std::function<void(const ReportLine &)>;

namespace reports {
// A line of text at the left column.
inline ReportLine text(std::string s) { return {ReportLine::Kind::Text, std::move(s)}; }
}  // namespace reports

// Prints one line of a description page at the current line.
void printReportLine(ReportRun &run, const ReportLine &line);

}  // namespace calyx
