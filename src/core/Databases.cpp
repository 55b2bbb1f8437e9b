/*
 * Moves five data files between a folder and the tables in memory, and sorts the four product
 * tables in place. A load finds the file, reads its whole text, parses it into a fresh table and
 * then copies the records into MaterialDatabases, so a parse that fails part-way never reaches
 * them. A save writes a product table in the order of FilePosition, which a reader stamps on each
 * record and a sort carries along. Reader, commit list, swap list and writer must name the same
 * members.
 */
#include "core/Databases.h"

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/DataFile.h"
#include "core/DataPaths.h"
#include "core/Program.h"

namespace calyx {

namespace {

// Reads records one after another until the end of the file is reached after a record. At
// least one record is read, so an empty file fails; a 401st record fails.
template <typename ReadRecord>
Integer readRecords(DataReader &r, ReadRecord readRecord) {
    // The limit is tested before the callback runs, so the callback gets numbers 1 to 400 and
    // cannot index past the arrays. After record 400, atEnd either ends the loop or the next pass
    // finds n == 400 and raises.
    int n = 0;
    for (;;) {
        if (n == kMaxDatabaseRecords) raise(FaultCode::SubscriptRange);
        ++n;
        readRecord(n);
        if (r.atEnd()) break;
    }
    return static_cast<Integer>(n);
}

// Copies records 1..count of a freshly read table over the table in memory.
template <typename Table, typename... Members>
void commitRecords(Table &to, const Table &from, int count, Members... members) {
    // The fold expands to one assignment per listed member, so a member left out of the call keeps
    // its old value while its neighbours change. An element that is itself an array, such as an
    // absorption row, is copied whole.
    for (int i = 1; i <= count; ++i) (((to.*members)(i) = (from.*members)(i)), ...);
}

// Takes the members as pointers, so one template serves the four tables. An array left out of the
// list would stay behind and end up beside the wrong record.
template <typename Table, typename... Members>
void swapRecords(Table &t, int a, int b, Members... members) {
    using std::swap;
    (swap((t.*members)(a), (t.*members)(b)), ...);
}

// Passes over records 2..count exchanging neighbours whose keys are out of order, until a
// pass makes no exchange: equal keys keep their order.
template <typename Greater, typename Swap>
void bubbleSort(int count, Greater greater, Swap swapRecs) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 2; i <= count; ++i) {
            // greater must be strict: a test that also held for equal keys would exchange them on
            // each pass and the loop would not end. Keys 3, 1, 2 become 1, 3, 2 and then 1, 2, 3
            // in the first pass; a second pass without exchanges ends the sort.
            if (greater(i - 1, i)) {
                swapRecs(i - 1, i);
                exchanged = true;
            }
        }
    }
}

// Runs a load: reads the file and hands the parsed table to commit only when all of it was
// read. Status 0 or -1 (running out of memory included).
template <typename Read, typename Commit>
void runLoad(const std::string &Folder, const char *name, std::size_t maxBytes, Integer &Status, Read read,
             Commit commit) {
    Status = 0;
    try {
        // Lookup, reading and parsing finish before commit is called, and they fill a local table,
        // so a Fault from any of them leaves the caller's table as it was.
        auto table = read(readWholeFile(dataFileIn(Folder, name), maxBytes));
        commit(table);
    } catch (const Fault &) {
        Status = -1;
    } catch (const std::bad_alloc &) {
        // Caught as well as Fault, so that a failed allocation becomes a status instead of leaving
        // the loader as an exception.
        Status = -1;
    }
}

// Lists each member of the table except the count. FilePosition has to be among them, because
// writeFurnitureDB relies on it to find the file order after a sort. A column added to
// FurnitureTable must be added here too.
void furnitureSwap(FurnitureTable &t, int a, int b) {
    swapRecords(t, a, b, &FurnitureTable::FurnDBMaker, &FurnitureTable::FurnDBProduct,
                &FurnitureTable::FurnDBSTC, &FurnitureTable::FurnDBNRC, &FurnitureTable::FilePosition);
}
void ceilingSwap(CeilingTable &t, int a, int b) {
    swapRecords(t, a, b, &CeilingTable::CeilDBMaker, &CeilingTable::CeilDBProduct,
                &CeilingTable::CeilDBCost, &CeilingTable::CeilDBNRC, &CeilingTable::CeilDBCAC,
                &CeilingTable::CeilDBAbsorption, &CeilingTable::FilePosition);
}
void ceiling13Swap(Ceiling13Table &t, int a, int b) {
    swapRecords(t, a, b, &Ceiling13Table::Ceil13DBMaker, &Ceiling13Table::Ceil13DBProduct,
                &Ceiling13Table::Ceil13DBText, &Ceiling13Table::Ceil13DBCost,
                &Ceiling13Table::Ceil13DBNRC, &Ceiling13Table::Ceil13DBCAC,
                &Ceiling13Table::Ceil13DBAbsorption, &Ceiling13Table::Ceil13DBTL,
                &Ceiling13Table::FilePosition);
}
void wallSwap(WallTable &t, int a, int b) {
    swapRecords(t, a, b, &WallTable::WallDBMaker, &WallTable::WallDBProduct, &WallTable::WallDBCost,
                &WallTable::WallDBSTC, &WallTable::WallDBNRC, &WallTable::WallDBTL, &WallTable::FilePosition);
}

// Records 1..count in the order of their places in the file; equal places keep memory order.
std::vector<int> fileOrder(const RecordArray<Integer> &position, int count) {
    // Gives record numbers, not records, so a writer can walk the table in file order while the
    // table itself stays const and sorted. Places 3, 1, 0, 2 give the order 3, 2, 4, 1.
    std::vector<int> order;
    for (int i = 1; i <= count; ++i) order.push_back(i);
    // The sort has to be stable because several records can share place 0, and a plain sort could
    // write those in an arbitrary order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return position(a) < position(b); });
    return order;
}

}  // namespace

// ---- readers ------------------------------------------------------------------------------

FurnitureTable readFurnitureDB(const std::string &content) {
    // The order of the read calls is the file format: items carry no names, so it must match the
    // item order in writeFurnitureDB.
    DataReader r(content);
    FurnitureTable t;
    t.FurnDBCount = readRecords(r, [&](int i) {
        t.FurnDBMaker(i) = r.readString();
        t.FurnDBProduct(i) = r.readString();
        // Read as text, so an entry that is not a plain number does not fail the load;
        // stcTextValue makes a number of it when sorting.
        t.FurnDBSTC(i) = r.readString();
        t.FurnDBNRC(i) = r.readSingle();
        t.FilePosition(i) = static_cast<Integer>(i);
    });
    return t;
}

CeilingTable readCeilingDB(const std::string &content) {
    DataReader r(content);
    CeilingTable t;
    t.CeilDBCount = readRecords(r, [&](int i) {
        t.CeilDBMaker(i) = r.readString();
        t.CeilDBProduct(i) = r.readString();
        t.CeilDBCost(i) = r.readSingle();
        t.CeilDBNRC(i) = r.readSingle();
        t.CeilDBCAC(i) = r.readInteger();
        for (int k = 1; k <= 5; ++k) t.CeilDBAbsorption(i)(k) = r.readSingle();
        t.FilePosition(i) = static_cast<Integer>(i);
    });
    return t;
}

Ceiling13Table readCeiling13DB(const std::string &content) {
    DataReader r(content);
    Ceiling13Table t;
    t.Ceil13DBCount = readRecords(r, [&](int i) {
        t.Ceil13DBMaker(i) = r.readString();
        t.Ceil13DBProduct(i) = r.readString();
        t.Ceil13DBText(i) = r.readString();
        t.Ceil13DBCost(i) = r.readSingle();
        t.Ceil13DBNRC(i) = r.readSingle();
        t.Ceil13DBCAC(i) = r.readInteger();
        // A record is 6 leading items and two runs of 19, 44 items in all. The whole absorption
        // run comes before the TL run; the values are not paired by band.
        for (int k = 1; k <= 19; ++k) t.Ceil13DBAbsorption(i)(k) = r.readSingle();
        for (int k = 1; k <= 19; ++k) t.Ceil13DBTL(i)(k) = r.readSingle();
        t.FilePosition(i) = static_cast<Integer>(i);
    });
    return t;
}

WallTable readWallDB(const std::string &content) {
    DataReader r(content);
    WallTable t;
    t.WallDBCount = readRecords(r, [&](int i) {
        t.WallDBMaker(i) = r.readString();
        t.WallDBProduct(i) = r.readString();
        t.WallDBCost(i) = r.readSingle();
        t.WallDBSTC(i) = r.readInteger();
        t.WallDBNRC(i) = r.readSingle();
        for (int k = 1; k <= 5; ++k) t.WallDBTL(i)(k) = r.readInteger();
        t.FilePosition(i) = static_cast<Integer>(i);
    });
    return t;
}

MaskingPriceTable readMaskingPrices(const std::string &content) {
    DataReader r(content);
    MaskingPriceTable prices;
    for (int k = 1; k <= 7; ++k) prices(k) = r.readSingle();
    return prices;  // anything after the seven prices is ignored
}

// ---- writers ------------------------------------------------------------------------------

std::string writeFurnitureDB(const FurnitureTable &t) {
    DataWriter w;
    // Walking fileOrder instead of 1..count undoes any sort for the file and leaves the table as
    // it is. FilePosition itself is not written: the next load numbers the records anew.
    for (const int i : fileOrder(t.FilePosition, t.FurnDBCount))
        w.item(t.FurnDBMaker(i)).item(t.FurnDBProduct(i)).item(t.FurnDBSTC(i)).item(t.FurnDBNRC(i)).endLine();
    return w.str();
}

std::string writeCeilingDB(const CeilingTable &t) {
    DataWriter w;
    for (const int i : fileOrder(t.FilePosition, t.CeilDBCount)) {
        w.item(t.CeilDBMaker(i)).item(t.CeilDBProduct(i)).item(t.CeilDBCost(i)).item(t.CeilDBNRC(i));
        w.item(t.CeilDBCAC(i));
        for (int k = 1; k <= 5; ++k) w.item(t.CeilDBAbsorption(i)(k));
        w.endLine();
    }
    return w.str();
}

std::string writeCeiling13DB(const Ceiling13Table &t) {
    DataWriter w;
    for (const int i : fileOrder(t.FilePosition, t.Ceil13DBCount)) {
        w.item(t.Ceil13DBMaker(i)).item(t.Ceil13DBProduct(i)).item(t.Ceil13DBText(i));
        // Each record takes three lines: the six leading items, the 19 absorption values, the 19
        // TL values. readCeiling13DB reads item by item and makes no call that mentions line ends.
        w.item(t.Ceil13DBCost(i)).item(t.Ceil13DBNRC(i)).item(t.Ceil13DBCAC(i)).endLine();
        for (int k = 1; k <= 19; ++k) w.item(t.Ceil13DBAbsorption(i)(k));
        w.endLine();
        for (int k = 1; k <= 19; ++k) w.item(t.Ceil13DBTL(i)(k));
        w.endLine();
    }
    return w.str();
}

std::string writeWallDB(const WallTable &t) {
    DataWriter w;
    for (const int i : fileOrder(t.FilePosition, t.WallDBCount)) {
        w.item(t.WallDBMaker(i)).item(t.WallDBProduct(i)).item(t.WallDBCost(i)).item(t.WallDBSTC(i));
        w.item(t.WallDBNRC(i));
        for (int k = 1; k <= 5; ++k) w.item(t.WallDBTL(i)(k));
        w.endLine();
    }
    return w.str();
}

std::string writeMaskingPrices(const MaskingPriceTable &prices) {
    DataWriter w;
    for (int k = 1; k <= 7; ++k) w.item(prices(k));
    w.endLine();
    return w.str();
}

// ---- loaders ------------------------------------------------------------------------------

void LoadFurnitureDB(MaterialDatabases &db, const std::string &Folder, Integer &Status) {
    runLoad(Folder, "FURN30.DAT", kMaxTableFileBytes, Status, readFurnitureDB, [&](const FurnitureTable &t) {
        commitRecords(db.FurnitureDB, t, t.FurnDBCount, &FurnitureTable::FurnDBMaker,
                      &FurnitureTable::FurnDBProduct, &FurnitureTable::FurnDBSTC,
                      &FurnitureTable::FurnDBNRC, &FurnitureTable::FilePosition);
        // The count is set after the records are copied, so it does not take in a slot that has
        // not been filled yet.
        db.FurnitureDB.FurnDBCount = t.FurnDBCount;
    });
}

void LoadCeilingDB(MaterialDatabases &db, const std::string &Folder, Integer &Status) {
    runLoad(Folder, "CEIL30.DAT", kMaxTableFileBytes, Status, readCeilingDB, [&](const CeilingTable &t) {
        commitRecords(db.CeilingDB, t, t.CeilDBCount, &CeilingTable::CeilDBMaker,
                      &CeilingTable::CeilDBProduct, &CeilingTable::CeilDBCost, &CeilingTable::CeilDBNRC,
                      &CeilingTable::CeilDBCAC, &CeilingTable::CeilDBAbsorption, &CeilingTable::FilePosition);
        db.CeilingDB.CeilDBCount = t.CeilDBCount;
    });
}

void LoadCeiling13DB(MaterialDatabases &db, const std::string &Folder, Integer &Status) {
    runLoad(Folder, "CEIL31.DAT", kMaxTableFileBytes, Status, readCeiling13DB, [&](const Ceiling13Table &t) {
        commitRecords(db.Ceiling13DB, t, t.Ceil13DBCount, &Ceiling13Table::Ceil13DBMaker,
                      &Ceiling13Table::Ceil13DBProduct, &Ceiling13Table::Ceil13DBText,
                      &Ceiling13Table::Ceil13DBCost, &Ceiling13Table::Ceil13DBNRC,
                      &Ceiling13Table::Ceil13DBCAC, &Ceiling13Table::Ceil13DBAbsorption,
                      &Ceiling13Table::Ceil13DBTL, &Ceiling13Table::FilePosition);
        db.Ceiling13DB.Ceil13DBCount = t.Ceil13DBCount;
    });
}

void LoadWallDB(MaterialDatabases &db, const std::string &Folder, Integer &Status) {
    runLoad(Folder, "WALL30.DAT", kMaxTableFileBytes, Status, readWallDB, [&](const WallTable &t) {
        commitRecords(db.WallDB, t, t.WallDBCount, &WallTable::WallDBMaker, &WallTable::WallDBProduct,
                      &WallTable::WallDBCost, &WallTable::WallDBSTC, &WallTable::WallDBNRC,
                      &WallTable::WallDBTL, &WallTable::FilePosition);
        db.WallDB.WallDBCount = t.WallDBCount;
    });
}

void LoadMaskingPrices(MaterialDatabases &db, const std::string &Folder, Integer &Status) {
    runLoad(Folder, "MASK30.DAT", kMaxSmallFileBytes, Status, readMaskingPrices,
            [&](const MaskingPriceTable &t) { db.MaskingPrices = t; });
}

std::string failedDatabaseList(bool furniture, bool ceiling, bool ceiling13, bool wall, bool masking) {
    std::string list;
    if (furniture) list = "furniture";
    // The octave wording appears when the list already holds a name: both ceiling tables give
    // "ceiling, 1/3 octave ceiling", furniture with the 1/3 octave table gives "furniture, 1/3
    // octave ceiling", and either ceiling table alone gives "ceiling".
    if (ceiling) list += list.empty() ? "ceiling" : ", 1 octave ceiling";
    if (ceiling13) list += list.empty() ? "ceiling" : ", 1/3 octave ceiling";
    if (wall) list += list.empty() ? "wall" : ", wall";
    if (masking) list += list.empty() ? "masking" : ", masking";
    return list;
}

void LoadDatabases(Program &p, const std::string &Folder, Integer &Status) {
    Status = 0;
    // One status per table, because each loader resets the Status it is given to 0; a shared
    // variable would lose an earlier failure.
    Integer furniture = 0, ceiling = 0, ceiling13 = 0, wall = 0, masking = 0;
    // The loads are independent: a failure in one does not stop the next, so the tables that did
    // load are in use even when Status ends as -1.
    LoadFurnitureDB(p.databases, Folder, furniture);
    LoadCeilingDB(p.databases, Folder, ceiling);
    LoadCeiling13DB(p.databases, Folder, ceiling13);
    LoadWallDB(p.databases, Folder, wall);
    LoadMaskingPrices(p.databases, Folder, masking);
    const std::string list = failedDatabaseList(furniture != 0, ceiling != 0, ceiling13 != 0,
                                                wall != 0, masking != 0);
    if (!list.empty()) {
        Status = -1;
        if (p.services.messages)
            p.services.messages->critical("Could not open the " + list + " database(s).  ", "File Error");
    }
}

// ---- savers -------------------------------------------------------------------------------

void SaveFurnitureDB(const MaterialDatabases &db, const std::string &Folder) {
    // The text is built in full before writeFileAtomically is entered, so a failure while
    // formatting comes before any writing. joinPath gives the exact name, without the
    // case-insensitive lookup used for loading.
    memoryChecked([&] { writeFileAtomically(joinPath(Folder, "FURN30.DAT"), writeFurnitureDB(db.FurnitureDB)); });
}
void SaveCeilingDB(const MaterialDatabases &db, const std::string &Folder) {
    memoryChecked([&] { writeFileAtomically(joinPath(Folder, "CEIL30.DAT"), writeCeilingDB(db.CeilingDB)); });
}
void SaveCeiling13DB(const MaterialDatabases &db, const std::string &Folder) {
    memoryChecked([&] { writeFileAtomically(joinPath(Folder, "CEIL31.DAT"), writeCeiling13DB(db.Ceiling13DB)); });
}
void SaveWallDB(const MaterialDatabases &db, const std::string &Folder) {
    memoryChecked([&] { writeFileAtomically(joinPath(Folder, "WALL30.DAT"), writeWallDB(db.WallDB)); });
}
void SaveMaskingPrices(const MaterialDatabases &db, const std::string &Folder) {
    memoryChecked([&] { writeFileAtomically(joinPath(Folder, "MASK30.DAT"), writeMaskingPrices(db.MaskingPrices)); });
}

// ---- sorts --------------------------------------------------------------------------------

double stcTextValue(const std::string &text) {
    const char *s = text.c_str();
    while (*s == ' ' || *s == '\t') ++s;
    char *end = nullptr;
    // strtod stops at the first character that cannot belong to the number and leaves end there,
    // so "35-40" gives 35. A text such as "n/a" leaves end at s.
    const double v = std::strtod(s, &end);
    // The finite test turns "nan", "inf" and overflowing values such as "1e999" into 0. A NaN key
    // would compare false with everything and upset the order of the records around it.
    if (end == s || !std::isfinite(v)) return 0.0;
    return v;
}

void SortCeilingsByName(MaterialDatabases &db) {
    auto &t = db.CeilingDB;
    // compare goes by character values, not by locale, so "Zeta" comes before "alpha". The product
    // name is not a second key: records of one maker keep their order.
    bubbleSort(t.CeilDBCount, [&](int a, int b) { return t.CeilDBMaker(a).compare(t.CeilDBMaker(b)) > 0; },
               [&](int a, int b) { ceilingSwap(t, a, b); });
}

void SortCeilings13ByName(MaterialDatabases &db) {
    auto &t = db.Ceiling13DB;
    bubbleSort(t.Ceil13DBCount,
               [&](int a, int b) { return t.Ceil13DBMaker(a).compare(t.Ceil13DBMaker(b)) > 0; },
               [&](int a, int b) { ceiling13Swap(t, a, b); });
}

void SortFurnitureByName(MaterialDatabases &db) {
    auto &t = db.FurnitureDB;
    bubbleSort(t.FurnDBCount, [&](int a, int b) { return t.FurnDBMaker(a).compare(t.FurnDBMaker(b)) > 0; },
               [&](int a, int b) { furnitureSwap(t, a, b); });
}

void SortWallsByName(MaterialDatabases &db) {
    auto &t = db.WallDB;
    bubbleSort(t.WallDBCount, [&](int a, int b) { return t.WallDBMaker(a).compare(t.WallDBMaker(b)) > 0; },
               [&](int a, int b) { wallSwap(t, a, b); });
}

void SortCeilingsByCAC(MaterialDatabases &db) {
    auto &t = db.CeilingDB;
    // Because equal keys keep their order, sorting by name first and by CAC second leaves the
    // ceilings of one CAC in order of maker.
    bubbleSort(t.CeilDBCount, [&](int a, int b) { return t.CeilDBCAC(a) > t.CeilDBCAC(b); },
               [&](int a, int b) { ceilingSwap(t, a, b); });
}

void SortCeilingsByNRC(MaterialDatabases &db) {
    auto &t = db.CeilingDB;
    bubbleSort(t.CeilDBCount, [&](int a, int b) { return t.CeilDBNRC(a) > t.CeilDBNRC(b); },
               [&](int a, int b) { ceilingSwap(t, a, b); });
}

void SortWallsBySTC(MaterialDatabases &db) {
    auto &t = db.WallDB;
    bubbleSort(t.WallDBCount, [&](int a, int b) { return t.WallDBSTC(a) > t.WallDBSTC(b); },
               [&](int a, int b) { wallSwap(t, a, b); });
}

void SortFurnitureByNRC(MaterialDatabases &db) {
    auto &t = db.FurnitureDB;
    bubbleSort(t.FurnDBCount, [&](int a, int b) { return t.FurnDBNRC(a) > t.FurnDBNRC(b); },
               [&](int a, int b) { furnitureSwap(t, a, b); });
}

void SortFurnitureBySTC(MaterialDatabases &db) {
    auto &t = db.FurnitureDB;
    // Compares by value, since text order would place "100" before "35". The text is converted
    // anew at each comparison and stays stored as it was read.
    bubbleSort(t.FurnDBCount,
               [&](int a, int b) { return stcTextValue(t.FurnDBSTC(a)) > stcTextValue(t.FurnDBSTC(b)); },
               [&](int a, int b) { furnitureSwap(t, a, b); });
}

}  // namespace calyx
