// Material databases: loaders and their failures, the 400-record limit, the start-up
// message, the writers and the nine sorts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/Databases.h"
#include "core/Program.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

using namespace calyx;

namespace {

// One record per line: maker, product, the STC as quoted text, and the NRC. The makers are
// numbered so that a test can tell which record ended up where.
std::string furnitureLines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "\"Maker" + std::to_string(i) + "\",\"P\",\"20\",.6\r\n";
    return s;
}
std::string ceilingLines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "\"M" + std::to_string(i) + "\",\"P\",1.5,.55,35,.3,.5,.6,.7,.6\r\n";
    return s;
}
// One record takes three lines: the names with three numbers, then 19 band values, then 19 more.
// The comma goes before each value except the first, so no line ends with an empty item.
std::string ceiling13Lines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) {
        s += "\"M" + std::to_string(i) + "\",\"P\",\"T\",2,.7,40\r\n";
        for (int k = 1; k <= 19; ++k) s += std::string(k > 1 ? "," : "") + ".5";
        s += "\r\n";
        for (int k = 1; k <= 19; ++k) s += std::string(k > 1 ? "," : "") + "30";
        s += "\r\n";
    }
    return s;
}
std::string wallLines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "\"W" + std::to_string(i) + "\",\"P\",4.5,45,.05,30,38,45,50,48\r\n";
    return s;
}

// Hides the differing record layouts behind four functions, so one test body can run over all the
// tables. The lines function must make n valid records. The load function reports 0 or -1 through
// its last argument.
struct TableCase {
    const char *file;
    std::function<std::string(int)> lines;
    std::function<void(MaterialDatabases &, const std::string &, Integer &)> load;
    std::function<int(const MaterialDatabases &)> count;
    std::function<std::string(const MaterialDatabases &)> firstMaker;
};

// The masking prices are not in this list: they are a fixed set of seven values with no record
// count and have their own test.
std::vector<TableCase> tableCases() {
    return {
        {"FURN30.DAT", furnitureLines, LoadFurnitureDB,
         [](const MaterialDatabases &d) { return d.FurnitureDB.FurnDBCount; },
         [](const MaterialDatabases &d) { return d.FurnitureDB.FurnDBMaker(1); }},
        {"CEIL30.DAT", ceilingLines, LoadCeilingDB,
         [](const MaterialDatabases &d) { return d.CeilingDB.CeilDBCount; },
         [](const MaterialDatabases &d) { return d.CeilingDB.CeilDBMaker(1); }},
        {"CEIL31.DAT", ceiling13Lines, LoadCeiling13DB,
         [](const MaterialDatabases &d) { return d.Ceiling13DB.Ceil13DBCount; },
         [](const MaterialDatabases &d) { return d.Ceiling13DB.Ceil13DBMaker(1); }},
        {"WALL30.DAT", wallLines, LoadWallDB,
         [](const MaterialDatabases &d) { return d.WallDB.WallDBCount; },
         [](const MaterialDatabases &d) { return d.WallDB.WallDBMaker(1); }},
    };
}

}  // namespace

// The limit is tested from both sides. The load of three in between makes the last check
// meaningful: after a refused file of 401 the count must still be 3, so neither 400 records cut
// from the long file nor a count of zero would pass.
TEST(MaterialTables, FourHundredRecordsLoadAndTheFourHundredFirstFails) {
    for (const auto &c : tableCases()) {
        SCOPED_TRACE(c.file);
        test::TempFolder dir;
        auto db = std::make_unique<MaterialDatabases>();
        // Starts at a value that is neither success nor failure here, so the loader has to set it
        // to pass.
        Integer status = 1;
        dir.write(c.file, c.lines(400));
        c.load(*db, dir.path(), status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(c.count(*db), 400);

        dir.write(c.file, c.lines(3));
        c.load(*db, dir.path(), status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(c.count(*db), 3);

        dir.write(c.file, c.lines(401));
        c.load(*db, dir.path(), status);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(c.count(*db), 3);
    }
}

// A load takes effect completely or not at all. Each bad file is read over a table of five good
// records, and afterwards the count and the written form of all four tables must be as before.
// Writing out every table also catches a loader that touches a table other than its own.
TEST(MaterialTables, FailedLoadsChangeNothingInMemory) {
    for (const auto &c : tableCases()) {
        const std::string good = c.lines(2);
        struct Bad {
            const char *what;
            std::string content;
            bool missing;
        } bads[] = {
            {"missing", "", true},
            {"empty", "", false},
            {"blank lines only", "\r\n\r\n", false},
            {"truncated last record", good + good.substr(0, good.size() / 2 - 6), false},
            {"damaged number", [&] {
                 std::string s = c.lines(1);
                 // Puts an x in front of the last number, so .6 becomes x.6. The fault comes at
                 // the very last item, after all the others have been read, which is when a loader
                 // that stores as it reads would already have changed the table.
                 s.replace(s.rfind(','), 1, ",x");
                 return s;
             }(), false},
            {"over-long", c.lines(401), false},
        };
        for (const auto &bad : bads) {
            SCOPED_TRACE(std::string(c.file) + ": " + bad.what);
            test::TempFolder dir;
            auto db = std::make_unique<MaterialDatabases>();
            Integer status = 0;
            dir.write(c.file, c.lines(5));
            c.load(*db, dir.path(), status);
            ASSERT_EQ(status, 0);
            // The good file of five is still on disk here. It has to be overwritten or deleted,
            // otherwise the second load would simply succeed.
            if (!bad.missing) dir.write(c.file, bad.content);
            else std::remove(dir.file(c.file).c_str());
            // A full copy, not a reference: the comparison needs the state from before the failed
            // load.
            const auto before = std::make_unique<MaterialDatabases>(*db);
            c.load(*db, dir.path(), status);
            EXPECT_EQ(status, -1);
            EXPECT_EQ(c.count(*db), 5);
            EXPECT_EQ(c.firstMaker(*db), c.firstMaker(*before));
            EXPECT_EQ(writeFurnitureDB(db->FurnitureDB), writeFurnitureDB(before->FurnitureDB));
            EXPECT_EQ(writeCeilingDB(db->CeilingDB), writeCeilingDB(before->CeilingDB));
            EXPECT_EQ(writeCeiling13DB(db->Ceiling13DB), writeCeiling13DB(before->Ceiling13DB));
            EXPECT_EQ(writeWallDB(db->WallDB), writeWallDB(before->WallDB));
        }
    }
}

// A successful load writes the slots it has records for and leaves the later ones alone. After
// four makers and then one, slot 2 still holds Maker2. The count is therefore what marks a record
// as live, and code must not judge by whether a slot is empty.
TEST(MaterialTables, RecordsBeyondANewSmallerCountKeepTheirValues) {
    test::TempFolder dir;
    auto db = std::make_unique<MaterialDatabases>();
    Integer status = 0;
    dir.write("FURN30.DAT", furnitureLines(4));
    LoadFurnitureDB(*db, dir.path(), status);
    dir.write("FURN30.DAT", "\"New\",\"P\",\"20\",.6\r\n");
    LoadFurnitureDB(*db, dir.path(), status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(db->FurnitureDB.FurnDBCount, 1);
    EXPECT_EQ(db->FurnitureDB.FurnDBMaker(1), "New");
    EXPECT_EQ(db->FurnitureDB.FurnDBMaker(2), "Maker2");
}

TEST(MaterialTables, ReadTheFileConventions) {
    // Items are taken in order whatever the line breaks; a value below 1 may lack its zero;
    // names may hold commas; the file name is found in any case.
    test::TempFolder dir;
    auto db = std::make_unique<MaterialDatabases>();
    // The record is broken after its fourth item, the name holds a comma, and the file name is in
    // lower case although the loader is expected to find WALL30.DAT.
    dir.write("wall30.dat", "\"A, Inc\",\" Wall \",2.5,45\r\n0.05,30,38,45,50,48\r\n");
    Integer status = 0;
    LoadWallDB(*db, dir.path(), status);
    ASSERT_EQ(status, 0);
    const auto &w = db->WallDB;
    EXPECT_EQ(w.WallDBCount, 1);
    EXPECT_EQ(w.WallDBMaker(1), "A, Inc");
    EXPECT_EQ(w.WallDBProduct(1), " Wall ");
    EXPECT_EQ(w.WallDBCost(1), 2.5f);
    EXPECT_EQ(w.WallDBSTC(1), 45);
    EXPECT_EQ(w.WallDBNRC(1), 0.05f);
    EXPECT_EQ(w.WallDBTL(1)(5), 48);
    // Writing brings the record to the standard form: one line, and .05 without the leading zero
    // that was read.
    EXPECT_EQ(writeWallDB(w), "\"A, Inc\",\" Wall \",2.5,45,.05,30,38,45,50,48\r\n");
}

TEST(MaterialTables, ACeiling13RecordWithoutItsThirdLineFails) {
    test::TempFolder dir;
    auto db = std::make_unique<MaterialDatabases>();
    std::string s = ceiling13Lines(2);
    // The search starts three characters from the end, which skips the final line end and finds
    // the one before it. Adding 2 keeps that line end, so five of the six lines remain and the
    // second record lacks its last 19 values.
    s = s.substr(0, s.rfind("\r\n", s.size() - 3) + 2);  // drop the last line
    dir.write("CEIL31.DAT", s);
    Integer status = 0;
    LoadCeiling13DB(*db, dir.path(), status);
    EXPECT_EQ(status, -1);
    // The first record was complete, yet it is not kept either: one short record refuses the whole
    // file.
    EXPECT_EQ(db->Ceiling13DB.Ceil13DBCount, 0);
}

TEST(MaterialTables, MaskingPricesReadSevenValuesAndIgnoreTheRest) {
    test::TempFolder dir;
    auto db = std::make_unique<MaterialDatabases>();
    Integer status = 0;
    // Reading stops after the seventh value, so neither the 8 nor the text that is not a number
    // can cause a fault.
    dir.write("MASK30.DAT", "1,2,3,4,5,6,7,8\r\nrubbish");
    LoadMaskingPrices(*db, dir.path(), status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(db->MaskingPrices(7), 7.0f);
    dir.write("MASK30.DAT", "9,9,9,9,9,9\r\n");
    LoadMaskingPrices(*db, dir.path(), status);
    EXPECT_EQ(status, -1);
    // Six values are one too few. The first price stays 1 and not 9, so the values read before the
    // fault were not stored.
    EXPECT_EQ(db->MaskingPrices(1), 1.0f);
}

// The first write may alter a value, the second may not. Double quotes become apostrophes and
// singles are cut to seven digits, so the records read back can differ slightly from those in
// memory. From then on, reading and writing must give the same bytes.
TEST(MaterialTables, WritersReadBackToTheSameRecordsAndTheSameBytes) {
    test::TempFolder dir;
    auto db = std::make_unique<MaterialDatabases>();
    auto &f = db->FurnitureDB;
    f.FurnDBCount = 2;
    f.FurnDBMaker(1) = "Say \"Hi\", Co";
    f.FurnDBProduct(1) = "";
    f.FurnDBSTC(1) = "21";
    f.FurnDBNRC(1) = 0.55f;
    f.FurnDBMaker(2) = "B";
    f.FurnDBProduct(2) = " lead";
    f.FurnDBSTC(2) = "9";
    f.FurnDBNRC(2) = 0.0f;
    auto &c = db->Ceiling13DB;
    c.Ceil13DBCount = 1;
    c.Ceil13DBMaker(1) = "M";
    c.Ceil13DBText(1) = "kept";
    c.Ceil13DBCost(1) = 1.0f / 3.0f;
    c.Ceil13DBCAC(1) = -2;
    // The values 21.5 to 39.5 are halves, which a single holds exactly and which need few digits,
    // so they can be compared for equality after the round trip.
    for (int k = 1; k <= 19; ++k) c.Ceil13DBTL(1)(k) = 20.5f + k;
    db->MaskingPrices(1) = 1234567.0f;
    SaveFurnitureDB(*db, dir.path());
    SaveCeilingDB(*db, dir.path());
    SaveCeiling13DB(*db, dir.path());
    SaveWallDB(*db, dir.path());
    SaveMaskingPrices(*db, dir.path());

    auto back = std::make_unique<MaterialDatabases>();
    Integer status = 0;
    LoadFurnitureDB(*back, dir.path(), status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(back->FurnitureDB.FurnDBMaker(1), "Say 'Hi', Co");
    EXPECT_EQ(back->FurnitureDB.FurnDBProduct(2), " lead");
    EXPECT_EQ(back->FurnitureDB.FurnDBNRC(1), 0.55f);
    EXPECT_EQ(back->FurnitureDB.FurnDBNRC(2), 0.0f);
    LoadCeiling13DB(*back, dir.path(), status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(back->Ceiling13DB.Ceil13DBText(1), "kept");
    EXPECT_EQ(back->Ceiling13DB.Ceil13DBCost(1), 0.3333333f);  // seven significant digits
    EXPECT_EQ(back->Ceiling13DB.Ceil13DBTL(1), c.Ceil13DBTL(1));
    LoadMaskingPrices(*back, dir.path(), status);
    EXPECT_EQ(back->MaskingPrices, db->MaskingPrices);
    // A table of no records writes an empty file, which does not load.
    LoadCeilingDB(*back, dir.path(), status);
    // An empty file counts as a failure, so a table saved with no records reports -1 at the next
    // load.
    EXPECT_EQ(status, -1);
    LoadWallDB(*back, dir.path(), status);
    EXPECT_EQ(status, -1);

    // Second write: same bytes.
    const std::string first = dir.read("FURN30.DAT");
    SaveFurnitureDB(*back, dir.path());
    EXPECT_EQ(dir.read("FURN30.DAT"), first);
    const std::string first13 = dir.read("CEIL31.DAT");
    SaveCeiling13DB(*back, dir.path());
    EXPECT_EQ(dir.read("CEIL31.DAT"), first13);
}

// Two failures are tried: a folder that does not exist, and a value that cannot be written as a
// number. In the second case the target file exists and must keep its old content, so nothing may
// replace it before the new text is complete.
TEST(MaterialTables, AFailedWriteLeavesTheOldFileWhole) {
    test::TempFolder dir;
    auto db = std::make_unique<MaterialDatabases>();
    db->FurnitureDB.FurnDBCount = 1;
    EXPECT_THROW(SaveFurnitureDB(*db, dir.file("no/such/folder")), Fault);
    dir.write("FURN30.DAT", "old");
    db->FurnitureDB.FurnDBNRC(1) = std::numeric_limits<float>::infinity();
    EXPECT_THROW(SaveFurnitureDB(*db, dir.path()), Fault);
    EXPECT_EQ(dir.read("FURN30.DAT"), "old");
}

// One box names all the failed tables, in a fixed order. The name of a ceiling table depends on
// the company it is in: CEIL31.DAT missing alone is just "ceiling", but next to CEIL30.DAT it is
// "1/3 octave ceiling" so that the two can be told apart.
TEST(LoadDatabasesMessage, NamesTheFailedTablesInOrder) {
    struct Case {
        std::vector<const char *> missing;
        const char *list;
    } cases[] = {
        {{"CEIL31.DAT"}, "ceiling"},
        {{"CEIL30.DAT", "CEIL31.DAT"}, "ceiling, 1/3 octave ceiling"},
        {{"FURN30.DAT", "CEIL30.DAT"}, "furniture, 1 octave ceiling"},
        {{"MASK30.DAT"}, "masking"},
        {{"WALL30.DAT", "MASK30.DAT"}, "wall, masking"},
        {{"FURN30.DAT", "CEIL30.DAT", "CEIL31.DAT", "WALL30.DAT", "MASK30.DAT"},
         "furniture, 1 octave ceiling, 1/3 octave ceiling, wall, masking"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        test::TempFolder dir;
        dir.copyShippedData();
        for (const char *f : c.missing) std::remove(dir.file(f).c_str());
        test::ScriptedMessages msgs;
        auto p = std::make_unique<Program>();
        // The loader reports through this service, so it has to be set before the call. The
        // scripted version records each box for the checks below.
        p->services.messages = &msgs;
        Integer status = 0;
        LoadDatabases(*p, dir.path(), status);
        EXPECT_EQ(status, -1);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, std::string("Could not open the ") + c.list + " database(s).  ");
        EXPECT_EQ(msgs.shown[0].title, "File Error");
        EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
    }
}

TEST(LoadDatabasesMessage, NoBoxWhenAllLoad) {
    test::TempFolder dir;
    dir.copyShippedData();
    test::ScriptedMessages msgs;
    auto p = std::make_unique<Program>();
    p->services.messages = &msgs;
    Integer status = 1;
    LoadDatabases(*p, dir.path(), status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(msgs.shown.empty());
}

// ---- sorts --------------------------------------------------------------------------------

namespace {
// Records are numbered from 1, so the count is raised first and its new value is the slot to fill.
void addFurniture(MaterialDatabases &db, const std::string &maker, const std::string &product,
                  const std::string &stc, float nrc) {
    auto &t = db.FurnitureDB;
    const int i = ++t.FurnDBCount;
    t.FurnDBMaker(i) = maker;
    t.FurnDBProduct(i) = product;
    t.FurnDBSTC(i) = stc;
    t.FurnDBNRC(i) = nrc;
}
std::vector<std::string> furnitureProducts(const MaterialDatabases &db) {
    std::vector<std::string> v;
    for (int i = 1; i <= db.FurnitureDB.FurnDBCount; ++i) v.push_back(db.FurnitureDB.FurnDBProduct(i));
    return v;
}
}  // namespace

// The STC is stored as text but ordered by its value: as text, "10" would come before "9". The
// entry "x", which is no number, comes ahead of them all. The two records with 25 keep their
// order, a25 before c25.
TEST(MaterialSorts, FurnitureBySTCIsNumericAndStable) {
    auto db = std::make_unique<MaterialDatabases>();
    addFurniture(*db, "A", "a25", "25", 0.5f);
    addFurniture(*db, "B", "b10", "10", 0.6f);
    addFurniture(*db, "C", "c25", "25", 0.7f);
    addFurniture(*db, "D", "d9", "9", 0.8f);
    addFurniture(*db, "E", "eX", "x", 0.9f);
    SortFurnitureBySTC(*db);
    EXPECT_EQ(furnitureProducts(*db), (std::vector<std::string>{"eX", "d9", "b10", "a25", "c25"}));
    // Every member moves with its record.
    EXPECT_EQ(db->FurnitureDB.FurnDBMaker(2), "D");
    EXPECT_EQ(db->FurnitureDB.FurnDBNRC(2), 0.8f);
    EXPECT_EQ(db->FurnitureDB.FurnDBSTC(3), "10");
}

// Capitals have lower codes than small letters, so "Zeta" comes before "alpha". The two Zeta
// records stay in the order 2, 3.
TEST(MaterialSorts, NamesCompareByCharacterCode) {
    auto db = std::make_unique<MaterialDatabases>();
    addFurniture(*db, "alpha", "1", "20", 0.5f);
    addFurniture(*db, "Zeta", "2", "20", 0.5f);
    addFurniture(*db, "Zeta", "3", "20", 0.5f);
    addFurniture(*db, "Beta", "4", "20", 0.5f);
    SortFurnitureByName(*db);
    EXPECT_EQ(furnitureProducts(*db), (std::vector<std::string>{"4", "2", "3", "1"}));

    auto &c = db->CeilingDB;
    c.CeilDBCount = 3;
    c.CeilDBMaker(1) = "a";
    c.CeilDBMaker(2) = "Z";
    c.CeilDBMaker(3) = "B";
    // Marks each record with its old position. After the sort, the record with maker B must bring
    // its 3 along to slot 1, which shows that the band values move with the names.
    for (int i = 1; i <= 3; ++i) c.CeilDBAbsorption(i)(5) = static_cast<float>(i);
    SortCeilingsByName(*db);
    EXPECT_EQ(c.CeilDBMaker(1), "B");
    EXPECT_EQ(c.CeilDBMaker(2), "Z");
    EXPECT_EQ(c.CeilDBMaker(3), "a");
    EXPECT_EQ(c.CeilDBAbsorption(1)(5), 3.0f);
    EXPECT_EQ(c.CeilDBAbsorption(3)(5), 1.0f);
}

// The products are the old positions, so joined together they spell the new order. By CAC, 30, 35,
// 40, 40 gives 2413, with 1 ahead of 3 because equal keys keep their order.
TEST(MaterialSorts, RatingSortsOrderTheirKeysAscending) {
    auto db = std::make_unique<MaterialDatabases>();
    auto &c = db->CeilingDB;
    c.CeilDBCount = 4;
    const int cac[] = {40, 30, 40, 35};
    const float nrc[] = {0.7f, 0.55f, 0.9f, 0.55f};
    for (int i = 1; i <= 4; ++i) {
        c.CeilDBProduct(i) = std::to_string(i);
        c.CeilDBCAC(i) = static_cast<Integer>(cac[i - 1]);
        c.CeilDBNRC(i) = nrc[i - 1];
    }
    SortCeilingsByCAC(*db);
    EXPECT_EQ(c.CeilDBProduct(1) + c.CeilDBProduct(2) + c.CeilDBProduct(3) + c.CeilDBProduct(4), "2413");
    // This sort starts from the order left by the last one. Records 2 and 4 share 0.55 and stay as
    // they are, followed by 0.7 and 0.9, so 2413 is right again.
    SortCeilingsByNRC(*db);
    EXPECT_EQ(c.CeilDBProduct(1) + c.CeilDBProduct(2) + c.CeilDBProduct(3) + c.CeilDBProduct(4), "2413");

    auto &w = db->WallDB;
    w.WallDBCount = 3;
    const int stc[] = {50, 38, 45};
    for (int i = 1; i <= 3; ++i) {
        w.WallDBProduct(i) = std::to_string(i);
        w.WallDBSTC(i) = static_cast<Integer>(stc[i - 1]);
        w.WallDBTL(i)(1) = static_cast<Integer>(stc[i - 1] - 10);
    }
    SortWallsBySTC(*db);
    EXPECT_EQ(w.WallDBProduct(1) + w.WallDBProduct(2) + w.WallDBProduct(3), "231");
    EXPECT_EQ(w.WallDBTL(1)(1), 28);
    SortWallsByName(*db);  // all names empty: nothing moves
    EXPECT_EQ(w.WallDBProduct(1) + w.WallDBProduct(2) + w.WallDBProduct(3), "231");

    addFurniture(*db, "A", "x", "20", 0.8f);
    addFurniture(*db, "B", "y", "20", 0.6f);
    SortFurnitureByNRC(*db);
    EXPECT_EQ(furnitureProducts(*db), (std::vector<std::string>{"y", "x"}));
}

// The slots hold "z" and then "a", so a sort that looked past the count would swap them. With a
// count of 0 or 1 nothing may move, and raising the count to 2 shows that the same data does sort.
TEST(MaterialSorts, TablesOfOneOrNoRecordsDoNotChange) {
    auto db = std::make_unique<MaterialDatabases>();
    db->Ceiling13DB.Ceil13DBMaker(1) = "z";
    db->Ceiling13DB.Ceil13DBMaker(2) = "a";
    SortCeilings13ByName(*db);  // count 0
    EXPECT_EQ(db->Ceiling13DB.Ceil13DBMaker(1), "z");
    db->Ceiling13DB.Ceil13DBCount = 1;
    SortCeilings13ByName(*db);
    EXPECT_EQ(db->Ceiling13DB.Ceil13DBMaker(1), "z");
    db->Ceiling13DB.Ceil13DBCount = 2;
    SortCeilings13ByName(*db);
    EXPECT_EQ(db->Ceiling13DB.Ceil13DBMaker(1), "a");
}

TEST(MaterialSorts, RenumberingLeavesTheDesignIndexesAsTheyWere) {
    // A sort renumbers records and nothing else: the design's index then names another product.
    test::TempFolder dir;
    dir.copyShippedData();
    auto p = std::make_unique<Program>();
    Integer status = 0;
    LoadDatabases(*p, dir.path(), status);
    ASSERT_EQ(status, 0);
    p->design.PanelIndex = 1;
    const std::string before = p->databases.FurnitureDB.FurnDBProduct(1);
    SortFurnitureBySTC(p->databases);
    EXPECT_EQ(p->design.PanelIndex, 1);
    // With the shipped data, 14 is the lowest STC, and its record is now number 1. The index still
    // says 1, so code that sorts has to look up the chosen product again itself if the choice is
    // to survive.
    EXPECT_EQ(stcTextValue(p->databases.FurnitureDB.FurnDBSTC(1)), 14.0);
    (void)before;
}

// Each record carries its place in the file, and the writers go by that place instead of the
// current order. Saving after a sort therefore gives the same text as before it. The furniture is
// sorted twice in a row to show that the places survive repeated moves.
TEST(MaterialSorts, ASortedTableIsWrittenInFileOrder) {
    test::TempFolder dir;
    dir.copyShippedData();
    auto p = std::make_unique<Program>();
    Integer status = 1;
    LoadDatabases(*p, dir.path(), status);
    ASSERT_EQ(status, 0);
    MaterialDatabases &db = p->databases;
    const std::string furniture = writeFurnitureDB(db.FurnitureDB), ceiling = writeCeilingDB(db.CeilingDB),
                      ceiling13 = writeCeiling13DB(db.Ceiling13DB), wall = writeWallDB(db.WallDB);
    SortFurnitureByName(db);
    SortFurnitureByNRC(db);
    SortCeilingsByCAC(db);
    SortCeilings13ByName(db);
    SortWallsBySTC(db);
    // A guard on the test itself: if the sorts had left the first record in place, the comparisons
    // below could pass without proving anything.
    ASSERT_NE(db.FurnitureDB.FilePosition(1), 1);  // the sorts did move records
    EXPECT_EQ(writeFurnitureDB(db.FurnitureDB), furniture);
    EXPECT_EQ(writeCeilingDB(db.CeilingDB), ceiling);
    EXPECT_EQ(writeCeiling13DB(db.Ceiling13DB), ceiling13);
    EXPECT_EQ(writeWallDB(db.WallDB), wall);
    // A record's place moves with it, and a reload numbers the records afresh.
    SaveFurnitureDB(db, dir.path());
    LoadFurnitureDB(db, dir.path(), status);
    ASSERT_EQ(status, 0);
    // After a load, position and record number agree again, because the records come in file
    // order.
    for (int i = 1; i <= db.FurnitureDB.FurnDBCount; ++i) EXPECT_EQ(db.FurnitureDB.FilePosition(i), i);
    EXPECT_EQ(writeFurnitureDB(db.FurnitureDB), furniture);
}
