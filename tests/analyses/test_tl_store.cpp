// The transmission-loss store: saving the overall spectrum, deleting the store and exporting
// it to a workbook, on a temporary program folder with small store files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sstream>

#include "analyses/TLStore.h"
#include "core/DataFile.h"
#include "core/SpectrumFiles.h"
#include "support/qt_WindowFixture.h"
#include "support/qt_Xlsx.h"

namespace calyx::test {
namespace {

// One record line of the store: the overall loss, then bands 22..39 as base + band - 22.
std::string recordLine(int overall, double base) {
    std::ostringstream s;
    s << overall;
    for (int b = 22; b <= 39; ++b) s << "," << base + (b - 22);
    s << "\r\n";
    return s.str();
}

// Records count from 1, and each differs from its neighbours, so a swapped or lost record shows in
// the checks. Record 1 is overall 21 with bands 11.5 to 28.5, record 2 is overall 22 with bands
// 12.5 to 29.5. The remainder keeps the overall loss in 20..49: record 29 holds 49 and record 30
// wraps to 20.
std::string records(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += recordLine(20 + i % 30, 10.5 + i);
    return text;
}

// googletest builds a new fixture object for each test, so a test that needs a store writes its
// own TLDATA.DAT first. The loops inside a test share one fixture, which is why they clear the
// messages or count them up.
struct TLStoreTest : ::testing::Test {
    WindowFixture f{WindowFixture::Data::DefaultsOnly};

    TLStoreTest() {
        // The overall spectrum of a run: a speech-weighted loss of 22.5 dB, and bands outside
        // the weighted range that hold halves.
        BandSpectrum &a = f.program.temp.TempModelAttenuation;
        // This writes through the reference into the program's own spectrum, which is what the
        // save reads. 22.52 is stored as 22.5 in a band, so the tests can tell a rounded record
        // from a raw copy.
        a.fill(22.52f);
        // 31.25 and 31.75 are exact in binary, so both are true ties at one decimal. Rounding half
        // to even takes one down to 31.2 and the other up to 31.8; rounding half up would give
        // 31.3 for the first.
        a(38) = 31.25f;
        a(39) = 31.75f;
    }
    bool storeExists() const { return f.folder.exists("TLDATA.DAT"); }
    // The raw bytes, line ends included, so that comparing them with records() also catches a
    // store rewritten with the same values.
    std::string store() const { return f.folder.read("TLDATA.DAT"); }
};

TEST_F(TLStoreTest, FirstSaveCreatesTheStoreWithOneRoundedRecord) {
    ASSERT_TRUE(SaveToTLFile(f.program));
    EXPECT_TRUE(f.ui.messages.shown.empty());
    const TLFile t = readTLData(store());
    // A fatal check, because the lines below index record 1.
    ASSERT_EQ(t.TLFileCount, 1);
    EXPECT_EQ(t.TLFileOverall(1), 22.0f);  // 22.5 to the even neighbour
    EXPECT_EQ(t.TLFileBand(1)(30), 22.5f);
    EXPECT_EQ(t.TLFileBand(1)(38), 31.2f);  // 31.25
    EXPECT_EQ(t.TLFileBand(1)(39), 31.8f);  // 31.75
    // TLTEMP.DAT is the file a rewrite goes through; a finished save leaves only TLDATA.DAT.
    EXPECT_FALSE(f.folder.exists("TLTEMP.DAT"));
}

// The new record goes last and the old ones keep their places: overall 21 stays first, band 22 of
// the second is still 10.5 + 2 = 12.5, and the saved run is record 3 with overall 22.
TEST_F(TLStoreTest, SaveAppendsToAStoreOfTwoRecords) {
    f.folder.write("TLDATA.DAT", records(2));
    ASSERT_TRUE(SaveToTLFile(f.program));
    const TLFile t = readTLData(store());
    ASSERT_EQ(t.TLFileCount, 3);
    EXPECT_EQ(t.TLFileOverall(1), 21.0f);
    EXPECT_EQ(t.TLFileBand(2)(22), 12.5f);
    EXPECT_EQ(t.TLFileOverall(3), 22.0f);
}

// An empty file counts as unreadable, unlike a file that does not exist, which a save creates. The
// corrupt row has four fields, one of them not a number. The full row sits exactly at the limit of
// 100 records, so the save that would make 101 is refused.
TEST_F(TLStoreTest, SaveIsRefusedWithoutTouchingTheStore) {
    struct Case {
        const char *name;
        std::string content;
        std::string message;
    };
    const Case cases[] = {
        {"empty file", "", "File could not be opened.  Save has been aborted."},
        {"corrupt file", "22,1,2,x\r\n", "File could not be opened.  Save has been aborted."},
        {"full store", records(100), "The TL file holds 100 records and is full.  Save has been aborted."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture; without this the count of one message below would fail from
        // the second row on.
        f.ui.messages.shown.clear();
        f.folder.write("TLDATA.DAT", c.content);
        EXPECT_FALSE(SaveToTLFile(f.program));
        ASSERT_EQ(f.ui.messages.shown.size(), 1u);
        EXPECT_EQ(f.ui.messages.shown[0].text, c.message);
        EXPECT_EQ(f.ui.messages.shown[0].title, "File Error");
        EXPECT_EQ(store(), c.content);
    }
}

TEST_F(TLStoreTest, FailedWriteKeepsTheOldStoreAndSaysSo) {
    f.folder.write("TLDATA.DAT", records(2));
    // A folder in the place of the rewrite file: the new store cannot be written.
    ASSERT_TRUE(QDir(QString::fromStdString(f.folder.path())).mkpath("TLTEMP.DAT/blocked"));
    // TLTEMP.DAT is now a folder with something in it, so it can be neither opened as a file nor
    // removed as an empty folder.
    EXPECT_FALSE(SaveToTLFile(f.program));
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].title, "File Error");
    // Only the fixed part of the text is matched; what stands before it is left open and is
    // printed when the check fails.
    EXPECT_NE(f.ui.messages.shown[0].text.find(" occurred in saving the TL file."), std::string::npos)
        << f.ui.messages.shown[0].text;
    EXPECT_EQ(store(), records(2));
    // The test never sets this count: the save read the two records from the file, and the one it
    // could not write is not counted.
    EXPECT_EQ(f.program.tlFile.TLFileCount, 2);
}

TEST_F(TLStoreTest, DeleteRemovesTheFileAndAsksNothing) {
    f.folder.write("TLDATA.DAT", records(2));
    // Set by hand because nothing has loaded the store here; it gives the check after the delete a
    // value to find unchanged.
    f.program.tlFile.TLFileCount = 2;
    DeleteTLFile(f.program);
    EXPECT_FALSE(storeExists());
    EXPECT_EQ(f.program.tlFile.TLFileCount, 2);  // the store in memory is kept
    DeleteTLFile(f.program);                      // no file: no failure, no message
    EXPECT_TRUE(f.ui.messages.shown.empty());
    // The next save starts a new store.
    ASSERT_TRUE(SaveToTLFile(f.program));
    // One record and not three: the count of 2 still in memory does not bring the deleted records
    // back into the new file.
    EXPECT_EQ(readTLData(store()).TLFileCount, 1);
}

TEST_F(TLStoreTest, ExportRefusesAMissingOrUnreadableStore) {
    struct Case {
        const char *name;
        // No value means that no file is written, which has a message of its own; an empty string
        // means a file of zero bytes, which is reported as corrupted.
        std::optional<std::string> content;
        std::string message;
    };
    // The row without a file has to come first. The fixture is shared and nothing deletes
    // TLDATA.DAT between rows, so after any other row a store would exist.
    const Case cases[] = {
        {"no file", std::nullopt, "The TL file does not exist"},
        {"empty file", std::string(), "The TL file appears corrupted."},
        {"corrupt file", std::string("1,2\r\n"), "The TL file appears corrupted."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f.ui.messages.shown.clear();
        if (c.content) f.folder.write("TLDATA.DAT", *c.content);
        EXPECT_EQ(CreateExcelFile(f.program), "");
        ASSERT_EQ(f.ui.messages.shown.size(), 1u);
        EXPECT_EQ(f.ui.messages.shown[0].text, c.message);
        EXPECT_EQ(f.ui.messages.shown[0].title, "File Error");
        EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Information);
        EXPECT_TRUE(f.ui.documents.opened.empty());
    }
}

// In the sheet a record is a column and a band is a row: record r is in column r + 1, band b in
// row b - 20. Band 22 (160 Hz) is therefore row 2 and band 39 (8000 Hz) row 19, with the overall
// losses below them in row 20.
TEST_F(TLStoreTest, ExportWritesTheSheetAndHandsItToTheSpreadsheet) {
    f.folder.write("TLDATA.DAT", records(2));
    const std::string path = CreateExcelFile(f.program);
    EXPECT_EQ(path, f.folder.file("Exports/Sound attenuation spectra 20090305-000000.xlsx"));
    EXPECT_EQ(f.ui.documents.opened, std::vector<std::string>{path});
    EXPECT_EQ(f.ui.documents.folders, std::vector<std::string>{""});
    EXPECT_TRUE(f.ui.messages.shown.empty());

    const auto sheets = readXlsx(path);
    ASSERT_TRUE(sheets);
    const ReadBackSheet &s = sheets->front();
    EXPECT_EQ(s.name, "Sound Attenuation Spectrum");
    struct Bold {
        int row, column;
        std::string text;
    };
    // The record numbers are text cells with a leading space, so they are compared as text and not
    // as numbers.
    for (const Bold &b : {Bold{1, 1, "Freq"}, Bold{1, 2, " 1"}, Bold{1, 3, " 2"}}) {
        ASSERT_TRUE(s.at(b.row, b.column));
        EXPECT_EQ(s.at(b.row, b.column)->text, b.text);
        EXPECT_TRUE(s.at(b.row, b.column)->bold);
    }
    // An absent cell comes back as a null pointer, so the cells are checked before the lines below
    // look into them.
    ASSERT_TRUE(s.at(2, 1) && s.at(19, 1) && s.at(2, 2) && s.at(20, 3));
    EXPECT_TRUE(s.at(2, 1)->bold);
    EXPECT_EQ(s.at(2, 1)->number, 160);
    EXPECT_EQ(s.at(19, 1)->number, 8000);
    EXPECT_FALSE(s.at(2, 2)->bold);
    // The overall row has no label in the frequency column, which is why its line in the CSV text
    // below starts with a comma.
    EXPECT_EQ(s.at(20, 1), nullptr);

    // The values as the spreadsheet application reads them.
    if (!libreOfficeAvailable()) GTEST_SKIP() << "LibreOffice is not installed";
    const auto csv = libreOfficeCsv(path, f.folder.path());
    ASSERT_TRUE(csv);
    std::vector<std::string> rows;
    std::istringstream lines(*csv);
    for (std::string line; std::getline(lines, line);) {
        // getline splits at the line feed only, so a carriage return before it would stay on the
        // row and break the comparisons.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rows.push_back(line);
    }
    // One heading row, 18 bands and the overall row.
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0], "Freq, 1, 2");
    EXPECT_EQ(rows[1], "160,11.5,12.5");
    // The last band adds 17 to the base: 11.5 + 17 = 28.5 for record 1 and 12.5 + 17 = 29.5 for
    // record 2.
    EXPECT_EQ(rows[18], "8000,28.5,29.5");
    EXPECT_EQ(rows[19], ",21,22");
    QFile::remove(QString::fromStdString(path));
}

// No spreadsheet application starts: the workbook stays in Exports/ and the failure message
// names it. A second export at the same time is kept beside the first, which stays as it was.
TEST_F(TLStoreTest, ExportThatNoApplicationTakesIsKeptAndNamed) {
    f.ui.documents.succeed = false;
    // Both exports get the same time in their names, so the second can only be told apart by the
    // number added to it.
    const std::string kept[] = {f.folder.file("Exports/Sound attenuation spectra 20090305-000000.xlsx"),
                                f.folder.file("Exports/Sound attenuation spectra 20090305-000000 (2).xlsx")};
    for (int n = 0; n < 2; ++n) {
        // The store grows from two records to three between the exports, so the two workbooks
        // differ in their number of columns.
        f.folder.write("TLDATA.DAT", records(2 + n));
        EXPECT_EQ(CreateExcelFile(f.program), "");
        // Messages are not cleared here: export n adds the message at index n.
        ASSERT_EQ(f.ui.messages.shown.size(), static_cast<std::size_t>(n + 1));
        EXPECT_EQ(f.ui.messages.shown[n].text,
                  "The spreadsheet application could not be started occurred on line 4 in opening to "
                  "Excel file.\nThe workbook is kept as " + kept[n]);
        EXPECT_EQ(f.ui.messages.shown[n].title, "File Error");
        EXPECT_EQ(f.ui.messages.shown[n].icon, MsgIcon::Critical);
        EXPECT_EQ(f.ui.documents.opened.back(), kept[n]);
    }
    // Read only after both exports have run, so a second export that wrote over the first would be
    // noticed.
    for (int n = 0; n < 2; ++n) {
        const auto sheets = readXlsx(kept[n]);
        ASSERT_TRUE(sheets) << kept[n];
        const ReadBackSheet &s = sheets->front();
        // Records 1..2+n fill columns 2..3+n.
        EXPECT_TRUE(s.at(1, 3 + n)) << "record columns of export " << n + 1;
        EXPECT_FALSE(s.at(1, 4 + n)) << "record columns of export " << n + 1;
    }
    // Hidden files are counted too, so a temporary file under a hidden name would also fail this.
    EXPECT_EQ(QDir(QString::fromStdString(f.folder.file("Exports")))
                  .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                  .size(),
              2)
        << "nothing half-written is left beside them";
}

// The spreadsheet application starts and gives up on the workbook later: the export's failure
// message is shown then, naming the kept workbook.
TEST_F(TLStoreTest, ExportWhoseApplicationGivesUpLaterIsReportedWithTheKeptWorkbook) {
    f.folder.write("TLDATA.DAT", records(2));
    const std::string path = CreateExcelFile(f.program);
    ASSERT_EQ(path, f.folder.file("Exports/Sound attenuation spectra 20090305-000000.xlsx"));
    EXPECT_TRUE(f.ui.messages.shown.empty()) << "nothing is said while the application runs";
    // Up to here the export counts as a success, with a path returned and no message. The failure
    // arrives only with this call, after CreateExcelFile has returned, so the message must still
    // know the path.
    ASSERT_TRUE(f.ui.documents.failLater(0));
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text,
              "The spreadsheet application could not open the workbook occurred on line 4 in opening to Excel "
              "file.\nThe workbook is kept as " + path);
    EXPECT_EQ(f.ui.messages.shown[0].title, "File Error");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(readXlsx(path)) << "the workbook stays";
}

// A workbook that cannot be written is not named as kept.
TEST_F(TLStoreTest, ExportThatCannotBeWrittenNamesNoFile) {
    f.folder.write("TLDATA.DAT", records(2));
    // A plain file takes the name of the export folder, so the folder cannot be made and no
    // workbook can be written.
    f.folder.write("Exports", "a file where the folder should be");
    EXPECT_EQ(CreateExcelFile(f.program), "");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    // The whole text is compared, so an added line about a kept workbook would fail here.
    EXPECT_EQ(f.ui.messages.shown[0].text, "Path not found occurred on line 4 in opening to Excel file.");
    EXPECT_TRUE(f.ui.documents.opened.empty());
}

}  // namespace
}  // namespace calyx::test
