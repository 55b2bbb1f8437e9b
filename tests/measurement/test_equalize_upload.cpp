// The spreadsheet upload of the equalization window's grid: the sheet, its cells, widths and
// bold header as the workbook holds them, kept in Exports/ and handed to the spreadsheet
// program; a failure says so, with its cause and the kept workbook, and changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "EqualizeRig.h"
#include "measurement/EqualizeUpload.h"
#include "support/qt_Xlsx.h"

namespace calyx {
namespace {

using test::EqualizeRig;

// Mode 1 with the two stored tests and a third typed in, one of its cells left blank.
EqualizeModel &threeTests(EqualizeRig &rig) {
    rig.program.design.ModelMasking = test::maskingTarget();
    rig.program.design.MaskTestCount = 2;
    for (int b = 22; b <= 39; ++b) {
        rig.program.design.MaskTest(1)(b) = test::maskingTarget(44)(b);
        rig.program.design.MaskTest(2)(b) = test::maskingTarget(46)(b);
    }
    EqualizeModel &m = rig.open();
    m.grid.TestCount = 3;
    m.grid.ShowTests(3);
    for (int s = 1; s <= 18; ++s) m.grid.Test1(MeasurementGrid::TestCellIndex(3, s)) = s == 5 ? "" : "51.5";
    return m;
}

TEST(EqualizeUpload, TheSheetHoldsTenTestColumnsAgainstTheBandFrequencies) {
    EqualizeRig rig(1);
    EqualizeModel &m = threeTests(rig);
    const std::string before = m.grid.Test1(1);
    m.CmdUpload_Click();
    EXPECT_TRUE(rig.ui.messages.shown.empty());
    ASSERT_EQ(rig.ui.documents.opened.size(), 1u);
    const std::string path = rig.ui.documents.opened[0];
    EXPECT_EQ(path, rig.folder.file("Exports/Measured masking spectra 20090305-000000.xlsx"));
    const auto sheets = test::readXlsx(path);
    ASSERT_TRUE(sheets);
    ASSERT_EQ(sheets->size(), 1u);
    const test::ReadBackSheet &s = (*sheets)[0];
    EXPECT_EQ(s.name, "Download Data");
    ASSERT_TRUE(s.at(1, 1));
    EXPECT_EQ(s.at(1, 1)->text, "Freq");
    EXPECT_TRUE(s.at(1, 1)->bold);
    for (int t = 1; t <= 10; ++t) {
        const test::ReadBackCell *head = s.at(1, t + 1);
        ASSERT_TRUE(head) << t;
        EXPECT_EQ(head->text, " " + std::to_string(t));
        EXPECT_TRUE(head->bold) << t;
        EXPECT_NEAR(s.widths.at(t + 1), 5, 0.75) << t;
    }
    EXPECT_NEAR(s.widths.at(1), 8, 0.75);
    const int frequencies[] = {160, 200, 250, 315, 400, 500, 630, 800, 1000,
                               1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000};
    for (int slot = 1; slot <= 18; ++slot) {
        ASSERT_TRUE(s.at(slot + 1, 1)) << slot;
        EXPECT_EQ(s.at(slot + 1, 1)->number, frequencies[slot - 1]);
        EXPECT_FALSE(s.at(slot + 1, 1)->bold);
        for (int t = 1; t <= 10; ++t) ASSERT_TRUE(s.at(slot + 1, t + 1)) << slot << " " << t;
    }
    EXPECT_DOUBLE_EQ(s.at(2, 2)->number, 44.0);
    EXPECT_DOUBLE_EQ(s.at(19, 3)->number, static_cast<float>(test::maskingTarget(46)(39)));
    EXPECT_DOUBLE_EQ(s.at(2, 4)->number, 51.5);
    EXPECT_DOUBLE_EQ(s.at(6, 4)->number, 0) << "a blank cell of a shown test";
    for (int slot = 1; slot <= 18; ++slot)
        for (int column = 5; column <= 11; ++column) EXPECT_EQ(s.at(slot + 1, column)->number, 0) << slot << " " << column;
    EXPECT_EQ(m.grid.Test1(1), before) << "the grid is not changed";
    EXPECT_EQ(m.grid.TestCount, 3);
}

// No spreadsheet application starts: the workbook stays in Exports/ and the message says why
// and where it is. A second upload in the same second is kept beside the first, which it
// leaves as it was.
TEST(EqualizeUpload, AFailedSpreadsheetStartKeepsTheWorkbookAndNamesIt) {
    EqualizeRig rig(1);
    EqualizeModel &m = threeTests(rig);
    rig.ui.documents.succeed = false;
    const std::string kept[] = {rig.folder.file("Exports/Measured masking spectra 20090305-000000.xlsx"),
                                rig.folder.file("Exports/Measured masking spectra 20090305-000000 (2).xlsx")};
    const char *firstLevel[] = {"51.5", "60"};
    for (int upload = 0; upload < 2; ++upload) {
        for (int s = 1; s <= 18; ++s) m.grid.Test1(MeasurementGrid::TestCellIndex(3, s)) = firstLevel[upload];
        m.CmdUpload_Click();
        ASSERT_EQ(rig.ui.messages.shown.size(), static_cast<std::size_t>(upload + 1));
        const test::ShownBox &box = rig.ui.messages.shown.back();
        EXPECT_EQ(box.text, "The Upload routine works only once.  Exit program to reset.\n"
                            "The spreadsheet application could not be started.\n"
                            "The workbook is kept as " + kept[upload]);
        EXPECT_EQ(box.title, "File Error");
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(rig.ui.documents.opened.back(), kept[upload]);
        EXPECT_EQ(m.grid.TestCount, 3);
        EXPECT_FALSE(rig.waitCursor);
    }
    for (int upload = 0; upload < 2; ++upload) {
        const auto sheets = test::readXlsx(kept[upload]);
        ASSERT_TRUE(sheets) << kept[upload];
        ASSERT_TRUE((*sheets)[0].at(2, 4));
        EXPECT_DOUBLE_EQ((*sheets)[0].at(2, 4)->number, upload == 0 ? 51.5 : 60) << "each upload keeps its own grid";
    }
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(rig.folder.file("Exports")))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Measured masking spectra 20090305-000000 (2).xlsx",
                                               "Measured masking spectra 20090305-000000.xlsx"}))
        << "nothing half-written is left beside them";
}

// The spreadsheet application starts and gives up on the workbook later: the upload's failure
// message is shown then, with the kept workbook; the grid stays as it was.
TEST(EqualizeUpload, ASpreadsheetApplicationThatGivesUpLaterIsReportedWithTheKeptWorkbook) {
    EqualizeRig rig(1);
    EqualizeModel &m = threeTests(rig);
    m.CmdUpload_Click();
    ASSERT_EQ(rig.ui.documents.opened.size(), 1u);
    EXPECT_TRUE(rig.ui.messages.shown.empty()) << "nothing is said while the application runs";
    ASSERT_TRUE(rig.ui.documents.failLater(0));
    ASSERT_EQ(rig.ui.messages.shown.size(), 1u);
    const test::ShownBox &box = rig.ui.messages.shown[0];
    EXPECT_EQ(box.text, "The Upload routine works only once.  Exit program to reset.\n"
                        "The spreadsheet application could not open the workbook.\n"
                        "The workbook is kept as " + rig.folder.file("Exports/Measured masking spectra 20090305-000000.xlsx"));
    EXPECT_EQ(box.title, "File Error");
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_TRUE(rig.folder.exists("Exports/Measured masking spectra 20090305-000000.xlsx"));
    EXPECT_EQ(m.grid.TestCount, 3);
}

// A workbook that cannot be written keeps nothing and names nothing.
TEST(EqualizeUpload, AWorkbookThatCannotBeWrittenNamesNoFile) {
    EqualizeRig rig(1);
    EqualizeModel &m = threeTests(rig);
    rig.folder.write("Exports", "a file where the folder should be");
    m.CmdUpload_Click();
    ASSERT_EQ(rig.ui.messages.shown.size(), 1u);
    EXPECT_EQ(rig.ui.messages.shown[0].text,
              "The Upload routine works only once.  Exit program to reset.\nPath not found.");
    EXPECT_TRUE(rig.ui.documents.opened.empty());
}

}  // namespace
}  // namespace calyx
