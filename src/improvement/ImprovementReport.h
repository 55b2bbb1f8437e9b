#pragma once
// The improvement report: the title block, the office and its design condition as the window
// found it, one block per improved configuration of the last run with the critical path it
// addressed, and the cost implications, printed on the current printer.

#include "core/Formats.h"
#include "improvement/Redesign.h"

namespace calyx {

class Printer;
struct Program;

// Prints the report of the run in `state` (configurations 1..ConfigCount) and ends the
// document. The design condition comes from the working copy (the design as the window
// found it). A printer fault reaches the caller, which reports it and ends the document.
void PrintImprovementReport(Printer &printer, const Program &program, const RedesignState &state,
                            const CalendarDate &today);

// The sentence of the report for a change code and its stored value; empty for a code that
// has none.
std::string ChangeSentence(Integer code, const std::string &value);

}  // namespace calyx
