// The workbook writer: sheets, cells, bold and widths as the file holds them, the failures
// that leave no workbook behind, and the names under which exports are kept.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "platform/Workbook.h"
#include "support/FakeUi.h"
#include "support/qt_Xlsx.h"

namespace calyx {
namespace {

TEST(Workbook, WritesSheetsCellsAndBold) {
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("book.xlsx").toStdString();
    WorkbookWriter book;
    const int first = book.addSheet("Sound Attenuation Spectrum");
    const int second = book.addSheet("Second");
    book.setText(first, 1, 1, "Freq", true);
    book.setText(first, 1, 2, " 1", true);
    book.setNumber(first, 2, 1, 160, true);
    book.setNumber(first, 2, 2, 31.2);
    book.setText(second, 3, 28, "Gr\xC3\xBC\xC3\x9F" "e & <tags>");
    book.setColumnWidth(first, 1, 12);
    std::string error;
    ASSERT_TRUE(book.save(path, error)) << error;

    const auto sheets = test::readXlsx(path);
    ASSERT_TRUE(sheets);
    ASSERT_EQ(sheets->size(), 2u);
    const test::ReadBackSheet &s = (*sheets)[0];
    EXPECT_EQ(s.name, "Sound Attenuation Spectrum");
    EXPECT_EQ((*sheets)[1].name, "Second");
    ASSERT_TRUE(s.at(1, 1) && s.at(1, 2) && s.at(2, 1) && s.at(2, 2));
    EXPECT_EQ(s.at(1, 1)->text, "Freq");
    EXPECT_TRUE(s.at(1, 1)->bold);
    EXPECT_EQ(s.at(1, 2)->text, " 1");
    EXPECT_FALSE(s.at(2, 1)->isText);
    EXPECT_EQ(s.at(2, 1)->number, 160);
    EXPECT_TRUE(s.at(2, 1)->bold);
    EXPECT_DOUBLE_EQ(s.at(2, 2)->number, 31.2);
    EXPECT_FALSE(s.at(2, 2)->bold);
    ASSERT_TRUE((*sheets)[1].at(3, 28));
    EXPECT_EQ((*sheets)[1].at(3, 28)->text, "Gr\xC3\xBC\xC3\x9F" "e & <tags>");
}

TEST(Workbook, RefusesWhatTheFormatCannotHold) {
    QTemporaryDir dir;
    struct Case {
        const char *name;
        std::string sheet;
        double value;
        std::string folder;
    };
    const std::string ok = dir.path().toStdString();
    const Case cases[] = {
        {"sheet name with a bracket", "Spectrum [1]", 1.0, ok},
        {"sheet name of 32 characters", std::string(32, 'x'), 1.0, ok},
        {"a value that is not a number", "Sheet", std::numeric_limits<double>::quiet_NaN(), ok},
        {"an infinite value", "Sheet", std::numeric_limits<double>::infinity(), ok},
        {"a folder that does not exist", "Sheet", 1.0, ok + "/missing/deeper"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.folder + "/bad.xlsx";
        WorkbookWriter book;
        const int s = book.addSheet(c.sheet);
        book.setNumber(s, 1, 1, c.value);
        std::string error;
        EXPECT_FALSE(book.save(path, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    }
}

// An export's name says what it holds and when; a name already taken gets the next counter,
// so no export overwrites another.
TEST(Workbook, ExportPathsAreNewAndDistinct) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    test::FakeClock clock;
    clock.date = {2026, 12, 7};
    clock.now = 9 * 3600 + 5 * 60 + 3.75;
    const std::string exports = folder + "/Exports/";
    const std::string first = newExportWorkbookPath(folder, "Sound attenuation spectra", &clock);
    EXPECT_EQ(first, exports + "Sound attenuation spectra 20261207-090503.xlsx");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(exports)).isDir()) << "the folder is made";
    EXPECT_EQ(newExportWorkbookPath(folder, "Sound attenuation spectra", &clock), first) << "nothing holds the name yet";
    std::vector<std::string> taken;
    for (int i = 0; i < 3; ++i) {
        const std::string path = newExportWorkbookPath(folder, "Sound attenuation spectra", &clock);
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
        taken.push_back(path);
    }
    EXPECT_EQ(taken, (std::vector<std::string>{first, exports + "Sound attenuation spectra 20261207-090503 (2).xlsx",
                                               exports + "Sound attenuation spectra 20261207-090503 (3).xlsx"}));
    EXPECT_EQ(newExportWorkbookPath(folder, "Measured masking spectra", &clock),
              exports + "Measured masking spectra 20261207-090503.xlsx");
    // Without a clock the system's time names it.
    const std::string now = newExportWorkbookPath(folder, "Now", nullptr);
    EXPECT_EQ(QFileInfo(QString::fromStdString(now)).fileName().size(), QString("Now yyyyMMdd-hhmmss.xlsx").size());
    // A file where the folder should be: no name at all.
    QTemporaryDir blocked;
    QFile block(QDir(blocked.path()).filePath("Exports"));
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    EXPECT_EQ(newExportWorkbookPath(blocked.path().toStdString(), "Sound attenuation spectra", &clock), "");
}

// A workbook reaches its name only complete: a failed save leaves the earlier file as it was
// and nothing beside it.
TEST(Workbook, SaveReplacesTheNamedFileOnlyWhenComplete) {
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("book.xlsx").toStdString();
    auto bookOf = [](double value) {
        WorkbookWriter book;
        book.setNumber(book.addSheet("Sheet"), 1, 1, value);
        return book;
    };
    std::string error;
    ASSERT_TRUE(bookOf(1).save(path, error)) << error;
    EXPECT_FALSE(bookOf(std::numeric_limits<double>::quiet_NaN()).save(path, error));
    auto cell = [&] {
        const auto sheets = test::readXlsx(path);
        return sheets && (*sheets)[0].at(1, 1) ? (*sheets)[0].at(1, 1)->number : -1.0;
    };
    EXPECT_EQ(cell(), 1);
    WorkbookWriter badName;
    badName.setNumber(badName.addSheet("Bad [name]"), 1, 1, 5);
    EXPECT_FALSE(badName.save(path, error));
    EXPECT_EQ(cell(), 1);
    ASSERT_TRUE(bookOf(2).save(path, error)) << error;
    EXPECT_EQ(cell(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"book.xlsx"});
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther)
        << "an export is readable as any file the user writes";
}

}  // namespace
}  // namespace calyx
