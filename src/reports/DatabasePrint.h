#pragma once
// The printouts of the data files: the default factors, the furniture, ceiling and wall
// tables, the masking prices, the masking spectra and the default shapes, read again from
// their files and printed as one job. The line builders give each printed text without a
// printer.

#include <string>
#include <vector>

#include "core/Databases.h"
#include "core/DefaultFactors.h"

namespace calyx {

struct Program;

// What each Print DataBases command prints.
enum DatabasePrintType : Integer {
    kPrintAllDatabases = 1,
    kPrintDefaultData = 2,
    kPrintFurniture = 3,
    kPrintCeilings = 4,
    kPrintWalls = 5,
    kPrintMaskingPrices = 6,
    kPrintMaskingSpectra = 7,
    kPrintDefaultSpectra = 8,
};

// The columns every section of the job shares, in twips.
struct DatabasePageFrame {
    Integer CharUnit = 0;  // printable width \ 80
    Integer LeftX = 0;     // 5 units: where lines start
    Integer CenterX = 0;   // 40 units: where titles are centred
    Integer PageX = 0;     // printable width less 10 units: the "Page" line
    // Band columns: BandX(22) = LeftX, 4 units apart. BandX(21) lies one step left of LeftX:
    // the one-third-octave ceilings put their 125 Hz value there.
    IndexedArray<Integer, 21, 39> BandX;
};
DatabasePageFrame databasePageFrame(double printableWidth);

// Reads the files of the chosen type again (each failure shown as a "File Error" and its
// sections left out), then prints the sections of the tables that were read as one job. A
// printer fault shows "Print Error" once and ends the job once.
void PrintDataBases(Program &program, Integer DBPrintType);

// ---- printed texts ----
// The 34 value lines and 3 closing sentences of the general page.
std::vector<std::string> GeneralDatabaseLines(const DefaultFactors &f);
std::string FurnitureRecordLine(const FurnitureTable &t, int record);
// The two lines of a one-octave ceiling record.
std::vector<std::string> CeilingRecordLines(const CeilingTable &t, int record);
// The first line of a one-third-octave ceiling record (its values are placed band by band).
std::string Ceiling13RecordLine(const Ceiling13Table &t, int record);
// The two lines of a wall record.
std::vector<std::string> WallRecordLines(const WallTable &t, int record);
// The seven masking price lines.
std::vector<std::string> MaskingCostLines(const MaskingPriceTable &prices);

}  // namespace calyx
