#pragma once
// The material databases and masking prices read from the program folder: four tables of up
// to 400 products each (parallel arrays by record number 1..400 with a count) and the seven
// masking prices by bracket of masked floor area.

#include <string>

#include "core/DesignRecord.h"

namespace calyx {

struct Program;

constexpr int kMaxDatabaseRecords = 400;

template <typename T>
using RecordArray = IndexedArray<T, 1, kMaxDatabaseRecords>;

// FURN30.DAT: furniture panels.
struct FurnitureTable {
    RecordArray<std::string> FurnDBMaker;
    RecordArray<std::string> FurnDBProduct;
    RecordArray<std::string> FurnDBSTC;  // whole-number STC held as text
    RecordArray<Single> FurnDBNRC;
    RecordArray<Integer> FilePosition;  // the record's place in its file (0: made in memory)
    Integer FurnDBCount = 0;
};

// CEIL30.DAT: ceilings with octave-band absorption at 250, 500, 1000, 2000, 4000 Hz.
struct CeilingTable {
    RecordArray<std::string> CeilDBMaker;
    RecordArray<std::string> CeilDBProduct;
    RecordArray<Single> CeilDBCost;  // dollars per square foot of ceiling
    RecordArray<Single> CeilDBNRC;
    RecordArray<Integer> CeilDBCAC;
    RecordArray<IndexedArray<Single, 1, 5>> CeilDBAbsorption;  // CeilDBAbsorption(r)(octave)
    RecordArray<Integer> FilePosition;
    Integer CeilDBCount = 0;
};

// CEIL31.DAT: ceilings with one-third-octave data; slot k is band k + 20 (125 Hz..8 kHz).
struct Ceiling13Table {
    RecordArray<std::string> Ceil13DBMaker;
    RecordArray<std::string> Ceil13DBProduct;
    RecordArray<std::string> Ceil13DBText;  // carried with the record, shown nowhere
    RecordArray<Single> Ceil13DBCost;
    RecordArray<Single> Ceil13DBNRC;
    RecordArray<Integer> Ceil13DBCAC;
    RecordArray<IndexedArray<Single, 1, 19>> Ceil13DBAbsorption;  // (r)(slot)
    RecordArray<IndexedArray<Single, 1, 19>> Ceil13DBTL;          // dB, (r)(slot)
    RecordArray<Integer> FilePosition;
    Integer Ceil13DBCount = 0;
};

// WALL30.DAT: wall constructions with octave transmission losses at 250..4000 Hz.
struct WallTable {
    RecordArray<std::string> WallDBMaker;
    RecordArray<std::string> WallDBProduct;
    RecordArray<Single> WallDBCost;  // dollars per square foot of wall
    RecordArray<Integer> WallDBSTC;
    RecordArray<Single> WallDBNRC;
    RecordArray<IndexedArray<Integer, 1, 5>> WallDBTL;  // whole dB, (r)(octave)
    RecordArray<Integer> FilePosition;
    Integer WallDBCount = 0;
};

// MASK30.DAT: installed masking price per square foot for masked areas of less than 1000,
// 1000 to 5000, 5000 to 10000, 10,000 to 20,000, 20,000 to 40,000, 40,000 to 80,000 and
// more than 80,000 square feet.
using MaskingPriceTable = IndexedArray<Single, 1, 7>;

struct MaterialDatabases {
    FurnitureTable FurnitureDB;
    CeilingTable CeilingDB;
    Ceiling13Table Ceiling13DB;
    WallTable WallDB;
    MaskingPriceTable MaskingPrices;
};

// ---- file contents ------------------------------------------------------------------------
// Readers parse a whole file into a fresh table (records 1..count) and raise a Fault on any
// failure: an item missing or not convertible, no record at all, a 401st record; each record
// keeps its place in the file as FilePosition. Writers give the whole file text of records
// 1..count in the order of their places in the file, so a table sorted in memory goes back
// to disk as it was read (records made in memory, place 0, come first in memory order).

FurnitureTable readFurnitureDB(const std::string &content);
CeilingTable readCeilingDB(const std::string &content);
Ceiling13Table readCeiling13DB(const std::string &content);
WallTable readWallDB(const std::string &content);
MaskingPriceTable readMaskingPrices(const std::string &content);

std::string writeFurnitureDB(const FurnitureTable &db);
std::string writeCeilingDB(const CeilingTable &db);
std::string writeCeiling13DB(const Ceiling13Table &db);
std::string writeWallDB(const WallTable &db);
std::string writeMaskingPrices(const MaskingPriceTable &prices);

// ---- loaders ------------------------------------------------------------------------------
// Each reads <Folder>/<file> (exact name, else a case-insensitive match). Status 0 on
// success, -1 on failure. A table in memory changes only when the whole file was read:
// records 1..count are replaced and the count set; records beyond the new count keep what
// an earlier, larger load left there. No message.

void LoadFurnitureDB(MaterialDatabases &db, const std::string &Folder, Integer &Status);
void LoadCeilingDB(MaterialDatabases &db, const std::string &Folder, Integer &Status);
void LoadCeiling13DB(MaterialDatabases &db, const std::string &Folder, Integer &Status);
void LoadWallDB(MaterialDatabases &db, const std::string &Folder, Integer &Status);
void LoadMaskingPrices(MaterialDatabases &db, const std::string &Folder, Integer &Status);

// Runs the five loaders on Folder. When any failed: Status -1 and the critical box "File
// Error" "Could not open the <list> database(s).  " naming the failed tables.
void LoadDatabases(Program &p, const std::string &Folder, Integer &Status);
// The list of failed tables as the message names them (empty when none failed).
std::string failedDatabaseList(bool furniture, bool ceiling, bool ceiling13, bool wall, bool masking);

// ---- writers ------------------------------------------------------------------------------
// Each replaces <Folder>/<file> atomically with records 1..count. A failure leaves the old
// file whole and raises a Fault (the material-price editor goes on with the next file).

void SaveFurnitureDB(const MaterialDatabases &db, const std::string &Folder);
void SaveCeilingDB(const MaterialDatabases &db, const std::string &Folder);
void SaveCeiling13DB(const MaterialDatabases &db, const std::string &Folder);
void SaveWallDB(const MaterialDatabases &db, const std::string &Folder);
void SaveMaskingPrices(const MaterialDatabases &db, const std::string &Folder);

// ---- sorts --------------------------------------------------------------------------------
// Stable, ascending, in place over records 1..count; every member of a record moves with it,
// its place in the file included.
// A sort renumbers the records and nothing else: CeilingIndex, PanelIndex and WallIndex of
// the design afterwards name whatever record now stands at that number.

void SortCeilingsByName(MaterialDatabases &db);
void SortCeilings13ByName(MaterialDatabases &db);
void SortFurnitureByName(MaterialDatabases &db);
void SortWallsByName(MaterialDatabases &db);
void SortCeilingsByCAC(MaterialDatabases &db);
void SortCeilingsByNRC(MaterialDatabases &db);
void SortWallsBySTC(MaterialDatabases &db);
void SortFurnitureByNRC(MaterialDatabases &db);
// By the numeric value of the STC text; a text that does not begin with a number counts as 0.
void SortFurnitureBySTC(MaterialDatabases &db);

// Numeric value of an STC text: its leading number (blanks skipped), 0 when there is none.
double stcTextValue(const std::string &text);

}  // namespace calyx
