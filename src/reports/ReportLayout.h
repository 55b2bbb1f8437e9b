#pragma once
// The layout values every page of the design report shares, worked out once from the
// printable area, and the centring of a report line.

#include <string>

#include "core/DesignRecord.h"

namespace calyx {

class Printer;

struct ReportLayout {
    Integer ColumnUnit = 0;      // the report's character unit: printable width \ 80
    Integer HeadingCentre = 0;   // 40 column units: where headings are centred
    Integer LeftColumn = 0;      // 5 column units: x of paragraphs and left-aligned lines
    IndexedArray<Integer, 22, 39> BandColumn;  // x of the band columns 160 Hz..8 kHz
    Integer LineHeight = 0;      // printable height \ 60: vertical step of the technical pages
    Integer HalfWidth = 0;       // printable width \ 2: centre of graphs and grids
    Integer GraphBottomLevel = 20;  // dB at the bottom of the spectrum graph
    Integer GraphTopLevel = 60;     // dB at its top
};

// The layout for a printable area in twips (each taken to the nearest whole twip first).
// Raises "Overflow" for an area whose values leave the 16-bit range.
ReportLayout reportLayout(double printableWidth, double printableHeight);

// The x at which a text in the printer's current font is centred on centre: centre less half
// its width, the width taken to the nearest whole twip and the half without its fraction.
double centredX(const Printer &printer, double centre, const std::string &text);
// Prints a text centred on the heading centre at the current line and ends the line.
void printCentred(Printer &printer, const ReportLayout &layout, const std::string &text);

}  // namespace calyx
