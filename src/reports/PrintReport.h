#pragma once
// The printed design report: the copies prompt, every copy's pages as one print job, the
// assembly message, the cover document opened in the word processor, the design marked as
// reported and saved.

#include <optional>
#include <string>

#include "core/DesignRecord.h"

namespace calyx {

struct Program;

enum ReportKindCode : Integer { kCompleteReport = 1, kCoverPagesOnly = 2, kTechnicalPagesOnly = 3 };

// Prints the report of the given kind (1 complete, 2 cover pages only, 3 technical pages
// only). True when at least one copy was printed and its job ended; only then is the design
// saved (to its file, when one is current, without asking). A copy count of 0 or less
// prints, opens and saves nothing. Every failure is reported with the message of the part
// of the report it happened in.
bool PrintReport(Program &program, Integer ReportKind);

// What a print command of the Reports menu does: the report, then the modelling step 9
// ("report printed") when a copy was printed, then the menus and status bars afresh.
void PrintReportCommand(Program &program, Integer ReportKind);

// The question of the copies prompt for a kind.
std::string copiesPrompt(Integer ReportKind);
// The number of copies an answer asks for: the number the answer begins with, its whole part
// taken toward minus infinity; a cancelled prompt or an answer that does not begin with a
// number gives 0. A count beyond the 16-bit range raises "Overflow".
Integer copyCount(const std::optional<std::string> &answer);

}  // namespace calyx
