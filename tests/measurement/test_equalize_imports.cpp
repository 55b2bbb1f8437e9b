// The equalization window's download and imports: its spreadsheet block and its refusals,
// the IE-45 example in tenths, DSP30 and B&K notes, the clearing before the dialogs, the
// averages handed on as the measured spectrum, and (SerialLink*, on the real clock against
// the fake meter) files 3 to 5 of 7 downloaded into tests 1 to 3.

#include <gtest/gtest.h>

#include "EqualizeRig.h"
#include "MeasurementFixtures.h"
#include "core/Formats.h"
#include "platform/SystemClock.h"
#include "support/FakeMeter.h"

namespace calyx {
namespace {

using test::EqualizeRig;

// Reads a cell by test and slot instead of by the grid's flat index. Slots run from 1 to 18, slot
// 1 being 160 Hz (band 22), so band = slot + 21.
std::string cell(const EqualizeModel &m, int test, int slot) {
    return m.grid.Test1(MeasurementGrid::TestCellIndex(test, slot));
}

// Mode 1 with one typed test, ready for an import.
EqualizeRig &typedRig(EqualizeRig &rig) {
    // The target has to be in the design before open(): mode 1 without a model masking spectrum
    // shows a message and asks to be closed, and no import could then be tried.
    rig.program.design.ModelMasking = test::maskingTarget();
    EqualizeModel &m = rig.open();
    // The cells are filled directly, so that an import or a clearing has old values of test 1 to
    // replace.
    for (int s = 1; s <= 18; ++s) m.grid.Test1(s) = "50.0";
    return rig;
}

TEST(EqualizeImports, SpreadsheetColumnsOfRowsNineToTwentySixBecomeTests) {
    EqualizeRig rig(1);
    test::XlsxSheet s{"Data", {}};
    std::vector<double> good, bad = std::vector<double>(18, 45.0);
    // Gives 60.25 in slot 1 down to 43.25 in slot 18, all exact in binary, so the rounding to
    // tenths checked below meets true halves.
    for (int i = 0; i < 18; ++i) good.push_back(60.25 - i);
    bad[4] = 100;  // a column with a value of 100 is dropped
    test::putColumn(s, 9, 2, good);   // B: test 1
    test::putColumn(s, 9, 3, bad);    // C: dropped
    test::putColumn(s, 9, 4, good);   // D: test 2
    // Row 31 lies below the block of rows 9 to 26. If it were read, column E would become a third
    // test and TestCount would be 3.
    test::putColumn(s, 31, 5, good);  // rows of the measurement window: not read
    ASSERT_TRUE(test::writeXlsx(rig.folder.file("eq.xlsx"), {s}));
    EqualizeModel &m = *typedRig(rig).model;
    rig.ui.files.paths = {rig.folder.file("eq.xlsx")};
    m.CmdDownload1_Click();
    EXPECT_TRUE(rig.ui.messages.shown.empty());
    // Columns B and D become tests 1 and 2: the dropped column C leaves no gap in the numbering.
    EXPECT_EQ(m.grid.TestCount, 2);
    // 60.25 shows as 60.3 and, in slot 18, 60.25 - 17 = 43.25 shows as 43.3. Halves go away from
    // zero here; rounding to even would give 60.2 and 43.2.
    EXPECT_EQ(cell(m, 1, 1), "60.3");
    EXPECT_EQ(cell(m, 2, 18), "43.3");
    EXPECT_FALSE(m.grid.columnVisible(3));
    EXPECT_EQ(m.grid.LabNote, "Download complete. You may edit the data, or press Start Calculation....");
    EXPECT_EQ(m.grid.DatAvg, formatNumber(m.grid.averageLevel(), "##.0"));
    EXPECT_TRUE(m.CmdCalc.enabled);
    EXPECT_TRUE(m.FramUploadEnabled);
    EXPECT_EQ(m.focus, (FocusRequest{"CmdCalc", 0}));
    EXPECT_TRUE(m.grid.addTestEnabled && m.grid.dropTestEnabled && m.grid.clearEnabled);
    EXPECT_EQ(rig.ui.files.calls[0].folder, rig.folder.path());
    EXPECT_EQ(m.download.state.StartFileNumber, 0);
    EXPECT_FALSE(rig.waitCursor);
}

TEST(EqualizeImports, ASpreadsheetWithoutAGoodColumnLeavesTheGridCleared) {
    EqualizeRig rig(1);
    test::XlsxSheet s{"Data", {}};
    test::putColumn(s, 9, 2, std::vector<double>(18, 0.0));
    ASSERT_TRUE(test::writeXlsx(rig.folder.file("zeros.xlsx"), {s}));
    test::XlsxSheet t{"Data", {}};
    test::putColumn(t, 9, 2, std::vector<double>(18, 50.0));
    // Row 12 of column C is inside the block that is read. The good column B beside it does not
    // save the import: one text cell ends it with an error.
    t.cells.emplace_back(12, 3, "loud");
    ASSERT_TRUE(test::writeXlsx(rig.folder.file("text.xlsx"), {t}));
    EqualizeModel &m = *typedRig(rig).model;
    // Switched on by hand, so that finding it off afterwards proves the click disabled it.
    m.CmdCalc.enabled = true;
    // One entry is used up by each of the three clicks below: a file of zeros, a file with text,
    // and a dialog closed without a choice.
    rig.ui.files.paths = {rig.folder.file("zeros.xlsx"), rig.folder.file("text.xlsx"), std::nullopt};
    m.CmdDownload1_Click();
    ASSERT_EQ(rig.ui.messages.shown.size(), 1u);
    EXPECT_EQ(rig.ui.messages.shown[0].title, "Data Recovery Error");
    EXPECT_EQ(rig.ui.messages.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(m.grid.TestCount, 1);
    EXPECT_EQ(cell(m, 1, 1), " ") << "cleared before the dialog and left so";
    EXPECT_EQ(m.grid.LabNote, "");
    EXPECT_FALSE(m.CmdCalc.enabled);
    EXPECT_FALSE(m.FramUploadEnabled);
    EXPECT_FALSE(m.grid.addTestEnabled || m.grid.dropTestEnabled || m.grid.clearEnabled);

    m.CmdDownload1_Click();  // a text cell that is no number
    EXPECT_EQ(rig.ui.messages.shown.back().text, "Type mismatch occurred in Excel download module.");
    EXPECT_EQ(rig.ui.messages.shown.back().title, "File Error");
    EXPECT_EQ(m.grid.LabNote, "");

    // A value is put back, because the earlier clicks left the cell blank and the third clearing
    // could not be seen otherwise.
    m.grid.Test1(1) = "61.0";
    m.CmdDownload1_Click();  // no file chosen: the clearing stays
    EXPECT_EQ(rig.ui.messages.shown.back().text, "No Excel file was chosen. Try again.");
    EXPECT_EQ(rig.ui.messages.shown.back().icon, MsgIcon::Exclamation);
    EXPECT_EQ(cell(m, 1, 1), " ");
    EXPECT_FALSE(rig.waitCursor);
}

TEST(EqualizeImports, InstrumentFilesFillTheGridAndTheMeasuredSpectrum) {
    struct Case {
        const char *name;
        int button;
        std::string file;
        const char *first;  // 160 Hz of test 1
        const char *note;
    } cases[] = {
        {"IE-45 of 10 dB in tenths", 2, "flat.ivi", "12.5",
         "Download complete. You may edit the data, or press Start Calculation...."},
        {"DSP30", 3, "gold.txt", "51.5", "Download complete. You may edit the data, or press Calculate...."},
        {"B&K 2250", 4, test::fixturePath("bk2250.xls"), "64.4",
         "Download complete. You may edit the data, or press Calculate...."},
    };
    for (const Case &c : cases) {
        EqualizeRig rig(1);
        rig.folder.write("flat.ivi", test::ivieText(std::vector<double>(410, 10.0)));
        rig.folder.write("gold.txt", test::dsp30Text(std::vector<double>(18, 51.5)));
        EqualizeModel &m = *typedRig(rig).model;
        // Only the fixture has a slash in its name. The bare names are files just written into
        // this rig's own folder, which differs in each round.
        const std::string path = c.file.find('/') == std::string::npos ? rig.folder.file(c.file) : c.file;
        rig.ui.files.paths = {path};
        switch (c.button) {
            case 2: m.CmdDownload2_Click(); break;
            case 3: m.CmdDownload3_Click(); break;
            default: m.CmdDownload4_Click(); break;
        }
        EXPECT_TRUE(rig.ui.messages.shown.empty()) << c.name;
        EXPECT_EQ(cell(m, 1, 1), c.first) << c.name;
        EXPECT_EQ(m.grid.LabNote, c.note) << c.name;
        EXPECT_TRUE(m.CmdCalc.enabled) << c.name;
        const BandSpectrum averages = m.grid.averageSpectrum();
        // Bands 22 to 39 must match exactly, since the import hands the averages on by itself,
        // without Calculate being pressed.
        for (int b = 22; b <= 39; ++b) EXPECT_EQ(m.state().MeasuredSpectrum(b), averages(b)) << c.name << " " << b;
        EXPECT_EQ(m.grid.DatAvg, formatNumber(m.grid.averageLevel(), "##.0")) << c.name;
    }
    // The IE-45 example in full: the noise floor taken off and rounded to tenths.
    EqualizeRig rig(1);
    rig.folder.write("flat.ivi", test::ivieText(std::vector<double>(410, 10.0)));
    EqualizeModel &m = *typedRig(rig).model;
    rig.ui.files.paths = {rig.folder.file("flat.ivi")};
    m.CmdDownload2_Click();
    // One text for each slot from 160 Hz up. From slot 7 the levels climb about 1 dB a band, 17.7
    // to 28.8 in eleven steps, as a flat spectrum does in third-octave bands that each are some 26
    // % wider than the one before.
    const char *want[] = {"12.5", "12.5", "14.7", "14.7", "15.6", "17.8", "17.7", "18.7", "19.8",
                          "20.8", "21.8", "22.8", "23.8", "24.8", "25.8", "26.8", "27.8", "28.8"};
    for (int s = 1; s <= 18; ++s) EXPECT_EQ(cell(m, 1, s), want[s - 1]) << s;
}

TEST(EqualizeImports, TheFirstLd824ClickClearsTheTestsAndAsksForFileNumbers) {
    EqualizeRig rig(1);
    EqualizeModel &m = *typedRig(rig).model;
    // Test 1 is filled in the download grid too, apart from the visible cells, because the first
    // click has to clear both.
    rig.data(1)(3) = 55;
    m.CmdDownload_Click();
    EXPECT_TRUE(m.download.frameVisible);
    EXPECT_EQ(m.FramFile.left, 1260);
    EXPECT_EQ(m.FramFile.top, 4905);
    EXPECT_EQ(m.focus, (FocusRequest{"DatFile", 0}));
    // A cleared cell holds one space, not an empty string.
    EXPECT_EQ(cell(m, 1, 3), " ");
    EXPECT_EQ(rig.data(1)(3), 0.0f);
    m.CmdAbort_Click();
    EXPECT_FALSE(m.download.frameVisible);
    EXPECT_EQ(cell(m, 1, 3), " ") << "Abort leaves the tests cleared";
}

// The equalization window's model whose COM7 is a fake LD824 holding seven files.
struct EqualizeMeterRig : EqualizeRig {
    EqualizeMeterRig() : EqualizeRig(1) {
        meter.linkAsPort(folder.path(), 7);
        // The real clock takes the place of the rig's own, since the serial link has to wait for a
        // meter that answers in real time.
        program.services.clock = &clock;
        ui.messages.defaultAnswer = MsgAnswer::Cancel;
        for (int n = 1; n <= 7; ++n) {
            std::vector<double> bands;
            // The level tells file and slot apart: file n, slot s holds 40.5 + n + s. File 3, slot
            // 1 gives 44.5 and file 5, slot 18 gives 63.5.
            for (int s = 1; s <= 18; ++s) bands.push_back(40.5 + n + s);
            instrument.files.push_back(test::Ld824::spectrum(bands, 120.0));
        }
        meter.setResponder(instrument.responder());
    }
    // Declared before the meter and therefore destroyed after it, so the responder made from this
    // instrument is gone before the instrument is.
    test::Ld824 instrument;
    test::FakeMeter meter;
    SystemClock clock;
};

TEST(SerialLinkEqualize, FilesThreeToFiveOfSevenBecomeTestsOneToThreeInTenths) {
    EqualizeMeterRig rig;
    EqualizeModel &m = *typedRig(rig).model;
    m.CmdDownload_Click();
    // Box 0 takes the first file number and box 1 the last. Each entry is a change followed by the
    // loss of focus, as when a user types and moves on.
    m.download.datFileChanged(0, "3");
    m.download.datFileLostFocus(0);
    m.download.datFileChanged(1, "5");
    m.download.datFileLostFocus(1);
    m.CmdFile_Click();
    EXPECT_TRUE(rig.ui.messages.shown.empty());
    // Files 3, 4 and 5 are renumbered from 1, so test 1 is file 3 and test 3 is file 5.
    EXPECT_EQ(m.grid.TestCount, 3);
    EXPECT_EQ(cell(m, 1, 1), "44.5");
    EXPECT_EQ(cell(m, 3, 18), "63.5");
    EXPECT_EQ(m.grid.LabNote, "Download complete. You may edit the data or press Start Calculation...");
    EXPECT_EQ(m.grid.DatAvg, formatNumber(m.grid.averageLevel(), "##.0"));
    EXPECT_TRUE(m.CmdCalc.enabled);
    EXPECT_TRUE(m.FramUploadEnabled);
    EXPECT_EQ(m.focus, (FocusRequest{"CmdCalc", 0}));
    EXPECT_EQ(m.download.state.StartFileNumber, 0);
    EXPECT_EQ(m.download.buttonCaption, "LD824");
    EXPECT_FALSE(m.downloadRunning());
    EXPECT_EQ(rig.meter.count("R173"), 5);
}

// The meter unplugged during file 2 of 4: one message in the window's words, file 1 as the
// only test, and a note that does not call the download complete.
TEST(SerialLinkEqualize, AMeterUnpluggedMidDownloadKeepsTheFilesBeforeIt) {
    EqualizeMeterRig rig;
    EqualizeModel &m = *typedRig(rig).model;
    // The responder answers normally until the second R94, then the meter is unplugged. File 1 is
    // complete by then.
    rig.meter.setResponder(test::lostAt(rig.instrument.responder(), "R94", 2, test::MeterReply::unplug()));
    m.CmdDownload_Click();
    m.download.datFileChanged(0, "1");
    m.download.datFileLostFocus(0);
    m.download.datFileChanged(1, "4");
    m.download.datFileLostFocus(1);
    m.CmdFile_Click();
    ASSERT_EQ(rig.ui.messages.shown.size(), 1u);
    const std::string &text = rig.ui.messages.shown[0].text;
    EXPECT_NE(text.find(" occurred in SMDCmd of Module TuneAvg."), std::string::npos) << text;
    EXPECT_EQ(rig.ui.messages.shown[0].title, "Program Error");
    EXPECT_EQ(rig.ui.messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(m.grid.TestCount, 1);
    // File 1, slot 1: 40.5 + 1 + 1 = 42.5.
    EXPECT_EQ(cell(m, 1, 1), "42.5");
    EXPECT_FALSE(m.grid.columnVisible(2));
    EXPECT_EQ(m.grid.LabNote,
              "Download incomplete: the LD824 was lost after 1 file. You may edit the data or press Start Calculation...");
    // A complete download sets this back to 0; after a loss the number that was entered stays.
    EXPECT_EQ(m.download.state.StartFileNumber, 1);
    EXPECT_EQ(m.download.buttonCaption, "LD824");
    EXPECT_FALSE(m.downloadRunning());
    EXPECT_EQ(rig.meter.count("R173"), 1);
}

}  // namespace
}  // namespace calyx
