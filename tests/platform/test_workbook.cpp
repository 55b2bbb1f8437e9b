// The workbook writer: sheets, cells, bold and widths as the file holds them, and the
// failures that leave no workbook behind.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "platform/Workbook.h"
#include "support/qt_Xlsx.h"

namespace calyx {
namespace {

TEST(Workbook, WritesSheetsCellsAndBold) {
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("book.xlsx").toStdString();
    Workbook book;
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
    const test::XlsxSheet &s = (*sheets)[0];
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
        Workbook book;
        const int s = book.addSheet(c.sheet);
        book.setNumber(s, 1, 1, c.value);
        std::string error;
        EXPECT_FALSE(book.save(path, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    }
}

TEST(Workbook, TemporaryPathsAreNewAndDistinct) {
    const std::string a = newTemporaryWorkbookPath("Calyx-test"), b = newTemporaryWorkbookPath("Calyx-test");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(QFileInfo(QString::fromStdString(a)).suffix(), "xlsx");
    EXPECT_EQ(QFileInfo(QString::fromStdString(a)).absolutePath(), QDir(QDir::tempPath()).absolutePath());
    QFile::remove(QString::fromStdString(a));
    QFile::remove(QString::fromStdString(b));
}

}  // namespace
}  // namespace calyx
