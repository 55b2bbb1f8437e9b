/*
 * Ties each print command of the menus to the routine that carries it out, with the report part or
 * database chosen by a constant in a small table.
 */
#include "reports/ReportWindows.h"

#include "core/Program.h"
#include "reports/DatabasePrint.h"
#include "reports/PrintReport.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerReportWindows(WindowRegistry &windows, Program &program) {
    Program *p = &program;
    const std::pair<const char *, Integer> reports[] = {
        {"PIckPrtAll", kCompleteReport}, {"PickPrtCover", kCoverPagesOnly}, {"PickPrtTech", kTechnicalPagesOnly}};
    // The handler copies the pointer and the kind, because the table is gone once this function
    // returns; the program itself must outlive the registered handlers.
    for (const auto &[item, kind] : reports) windows.addHandler(item, [p, kind] { PrintReportCommand(*p, kind); });

    const std::pair<const char *, Integer> databases[] = {
        {"PickDBAll", kPrintAllDatabases},         {"PickDBGen", kPrintDefaultData},
        {"PickDBFurn", kPrintFurniture},           {"PickDBCeil", kPrintCeilings},
        {"PickDBWall", kPrintWalls},               {"PickdBMask", kPrintMaskingPrices},
        {"PickDBSpec", kPrintMaskingSpectra},      {"PickdBDefault", kPrintDefaultSpectra}};
    for (const auto &[item, type] : databases) windows.addHandler(item, [p, type] { PrintDataBases(*p, type); });
}

}  // namespace calyx
