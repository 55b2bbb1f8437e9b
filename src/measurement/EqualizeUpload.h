#pragma once
// The spreadsheet upload of the equalization window: the ten test columns of its measurement
// grid against the 18 band frequencies, in a new workbook handed to the user's spreadsheet
// program, which leaves saving it to the user.

#include <string>

#include "core/Constants.h"
#include "core/Ui.h"
#include "measurement/MeasurementGrid.h"

namespace calyx {

class WorkbookWriter;

// The sheet "Download Data": A1 "Freq" and B1..K1 " 1" to " 10", bold; A2..A19 the centre
// frequencies of bands 22..39; test t, band slot s at row s + 1, column t + 1, read from its
// cell as the number its text starts with (0 when blank). Widths: A 8, B..K 5.
void fillUploadSheet(WorkbookWriter &book, const Constants &c, const MeasurementGrid &grid);

// Writes the workbook, kept in the program folder's Exports/ ("Measured masking spectra
// <date>-<time>.xlsx", at the clock's time), and hands it to the spreadsheet program. A
// failure shows "The Upload routine works only once.  Exit program to reset." (title "File
// Error"), then the failure's description and, when the workbook was written, the line that
// names it. The grid is not changed. Returns the workbook's path, empty after a failure.
inline constexpr const char *kUploadExportName = "Measured masking spectra";
std::string UploadGrid(const Constants &c, const MeasurementGrid &grid, const std::string &programFolder, Clock *clock,
                       DocumentOpener *opener, Messages &messages);

}  // namespace calyx
