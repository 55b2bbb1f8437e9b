#pragma once
// The frame of a report page and the placing of its lines.

#include <cstdint>
#include <string>

#include "core/DesignRecord.h"
#include "platform/Printer.h"

namespace calyx {

// Outline, the owner's company name at the top, "B-<n>" at the top right when PageNumber > 0,
// the owner's address line at the foot. Leaves the printer at Times New Roman 8 point.
void PrintPageFrame(Printer &printer, const OwnerRecord &OwnerInfo, int16_t PageNumber);

// Advances LineNumber by one and puts the printing position on that line.
void NextPrintLine(Printer &printer, int16_t &LineNumber, int16_t LineHeight);
// Puts the printing position on LineNumber.
void SetPrintLine(Printer &printer, int16_t LineNumber, int16_t LineHeight);

// Prints a long text as lines broken at blanks (90 characters and on); later lines are
// indented by five characters. LineCount tells how many lines were printed; Text is left
// holding the last piece printed.
void PrintWrappedText(Printer &printer, std::string &Text, int16_t LeftMargin, int16_t CharWidth,
                      int16_t &LineCount);

}  // namespace calyx
