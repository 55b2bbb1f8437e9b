#pragma once
// The paging report: the settings of the paging equalizer band by band, its filters and the
// overall paging level for good intelligibility, with the client's lines when the design has
// a file.

#include <string>

#include "core/Constants.h"
#include "core/DesignRecord.h"
#include "core/Ui.h"

namespace calyx {

class Printer;

// The column unit u (printer width in whole twips divided by 80, whole) and the band columns:
// X(22) = 5u, X(b) = X(b - 1) + 3.7u rounded to a whole twip (halves to even).
struct PageReportColumns {
    long u = 0;
    IndexedArray<long, 22, 39> X;
};
PageReportColumns pageReportColumns(double printerWidth);

// Prints the report and ends the print job. A failure is reported ("Print Error") and the job
// ended; it never ends the program.
void PrintPageReport(Printer &printer, Messages *messages, const Constants &c, const ClientRecord &client,
                     const std::string &designTitle, Single speakingLevel);

}  // namespace calyx
