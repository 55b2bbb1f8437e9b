// The masking printouts on the recording printer (lines, positions, fonts), their failures,
// and one printed to PDF and read back.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "MaskingFixture.h"
#include "masking/MaskingPrintouts.h"
#include "metrics/OctaveBands.h"
#include "platform/Printer.h"
#include "support/qt_PdfReadBack.h"
#include "support/qt_RecordingPrinter.h"

namespace calyx::test::masking {
namespace {

using namespace calyx::masking;

// A printer that fails at its first access, as one that is switched off does.
class DeadPrinter : public RecordingPrinter {
public:
    // A fault raised here must end in "Printer not responding.", while FailingEndPrinter leads to
    // each printout's own error text; the tests check both paths.
    double scaleWidth() const override { raise(FaultCode::PrinterError); }
};

// The texts of a printout in order, with their positions.
std::vector<PrintOp> textsOf(const RecordingPrinter &p) { return p.texts(); }

// Levels fall 1.5 dB per band from 46.4 at band 22, so band 30 has 34.4 and prints as 34. The
// spectrum is returned and its octave levels go out through the reference.
BandSpectrum designedMasking(const Constants &c, BandSpectrum &octave) {
    BandSpectrum m;
    for (int b = 22; b <= 39; ++b) m(b) = 46.4f - 1.5f * static_cast<float>(b - 22);
    m(33) = 0.0f;  // a band at 0 dB prints no level
    // The loop sets only bands 22 to 39, but the printout runs from 20 to 40. The extension has to
    // come before the octave levels, which are printed from band 21 on.
    ExtendMaskingBands(m);
    MaskingOctaveLevels(c, m, octave);
    return m;
}

TEST(SpectrumPrintout, ClientTitleBandsOctavesAndLevelInTimesAtFiveEightieths) {
    MaskingProgram fx;
    RecordingPrinter printer;
    BandSpectrum octave;
    const BandSpectrum m = designedMasking(fx.p.constants, octave);
    PrintSpectrum(printer, &fx.ui.messages, fx.p.constants, "ACME", m, octave, 45.5f);
    const auto t = textsOf(printer);
    // Four heading lines, one line for each band from 20 to 40, and the overall level. Band b is
    // therefore at index 4 + (b - 20): 14 is band 30 and 24 is band 40.
    ASSERT_EQ(t.size(), 4u + 21u + 1u);
    // 11520 / 80 gives columns of 144, so the left margin is 720.
    const double x = 5 * (11520 / 80);
    for (const auto &op : t) {
        EXPECT_EQ(op.x, x) << op.text;
        EXPECT_EQ(op.font, "Times New Roman");
        EXPECT_EQ(op.size, 12);
    }
    EXPECT_EQ(t[0].text, "ACME");
    EXPECT_EQ(t[0].y, 0);
    EXPECT_EQ(t[1].text, "Masking Spectrum");
    EXPECT_GT(t[1].y, t[0].y);
    EXPECT_EQ(t[2].text, "Freq     1/3   1/1");
    EXPECT_EQ(t[3].text, "================");
    EXPECT_EQ(t[4].text, " 100      48");           // band 20, extended: 46.4 + 2
    EXPECT_EQ(t[5].text, " 125      47   " + formatNumber(octave(21), "##"));
    EXPECT_EQ(t[14].text, " 1000     34   " + formatNumber(octave(30), "##"));
    // Band 33 was set to 0 after the loop, so its third-octave column stays blank while the octave
    // level is still printed.
    EXPECT_EQ(t[17].text, " 2000        " + formatNumber(octave(33), "##"));  // 0 dB: no level
    EXPECT_EQ(t[24].text, " 10000   " + formatNumber(m(40), "##"));         // three blanks
    // 45.5 is rounded to 46.
    EXPECT_EQ(t[25].text, "46 dBA    ");
    EXPECT_EQ(printer.only(PrintOp::EndDoc).size(), 1u);
    EXPECT_TRUE(fx.ui.messages.shown.empty());

    // An empty client name leaves an empty first line.
    RecordingPrinter second;
    PrintSpectrum(second, &fx.ui.messages, fx.p.constants, "", m, octave, 45.5f);
    EXPECT_EQ(textsOf(second)[0].text, "");
}

TEST(SpectrumPrintout, FailuresAreReportedAndTheJobIsEnded) {
    MaskingProgram fx;
    BandSpectrum octave;
    const BandSpectrum m = designedMasking(fx.p.constants, octave);
    FailingEndPrinter failing;
    PrintSpectrum(failing, &fx.ui.messages, fx.p.constants, "ACME", m, octave, 45);
    // One failure gives exactly one message box, with no second one from ending the job.
    ASSERT_EQ(fx.ui.messages.shown.size(), 1u);
    EXPECT_EQ(fx.ui.messages.shown[0].text, "Printer error occurred during printout.");
    EXPECT_EQ(fx.ui.messages.shown[0].title, "Print Error");
    EXPECT_EQ(fx.ui.messages.shown[0].icon, MsgIcon::Critical);

    DeadPrinter dead;
    PrintSpectrum(dead, &fx.ui.messages, fx.p.constants, "ACME", m, octave, 45);
    // The fake message box keeps what was shown before, so the newest entry is read from the back.
    EXPECT_EQ(fx.ui.messages.shown.back().text, "Printer not responding.");
    EXPECT_EQ(fx.ui.messages.shown.back().icon, MsgIcon::Critical);
    EXPECT_EQ(dead.only(PrintOp::EndDoc).size(), 1u);  // nothing half-composed is left open
}

TEST(SpectraPrintout, EveryComparedRowInItsColumns) {
    MaskingProgram fx;
    CompareTable rows;
    // Just three rows of the table are filled, with gaps between them. Rows left untouched must
    // print nothing, which the text count below proves.
    rows(0) = {"Automatic", 95, 45, 61.25f};
    rows(3) = {"Third", 91, 44, 0.0f};
    rows(15) = {"Fifteenth", 80, 47, 58.0f};  // past the first eleven rows: printed too
    RecordingPrinter printer;
    PrintSpectra(printer, &fx.ui.messages, "ACME", rows);
    const double c = 11520 / 80;
    auto t = textsOf(printer);
    // Client name and title, four column heads, the rule, then three rows of four cells. Cell i of
    // printed row r is thus at index 7 + 4 * r + i.
    ASSERT_EQ(t.size(), 2u + 4u + 1u + 3u * 4u);
    EXPECT_EQ(t[0].text, "ACME");
    EXPECT_EQ(t[0].x, 25 * c);
    EXPECT_EQ(t[1].text, "COMPARISON OF MASKING SPECTRA");
    const char *heads[] = {"Spectrum Name", "Privacy Index", "dBA", "Zwicker Loudness"};
    const double cols[] = {5 * c, 25 * c, 35 * c, 40 * c};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t[2 + i].text, heads[i]);
        EXPECT_EQ(t[2 + i].x, cols[i]);
        EXPECT_EQ(t[2 + i].y, t[2].y);
    }
    EXPECT_EQ(t[6].text, std::string(54, '='));
    // 61.25 is exact in binary and prints as 61.3, so this format rounds a half up, not to even.
    // Zero prints as ".0" without a leading digit, and the whole numbers keep a blank on both
    // sides.
    const char *expected[3][4] = {{"Automatic", " 95 ", " 45 ", "61.3"},
                                  {"Third", " 91 ", " 44 ", ".0"},
                                  {"Fifteenth", " 80 ", " 47 ", "58.0"}};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(t[7 + 4 * r + i].text, expected[r][i]);
            EXPECT_EQ(t[7 + 4 * r + i].x, cols[i]);
        }
    EXPECT_EQ(printer.only(PrintOp::EndDoc).size(), 1u);

    // Without a client name the title comes first; failures name the printout.
    RecordingPrinter untitled;
    PrintSpectra(untitled, &fx.ui.messages, "", rows);
    // PrintSpectrum keeps an empty first line for a missing client name; this printout drops the
    // line.
    EXPECT_EQ(textsOf(untitled)[0].text, "COMPARISON OF MASKING SPECTRA");
    FailingEndPrinter failing;
    PrintSpectra(failing, &fx.ui.messages, "", rows);
    EXPECT_EQ(fx.ui.messages.shown.back().text, "Printer error occurred in printing masking spectra.");
    // This failure is shown with the Information icon, unlike the Critical one of the other two
    // printouts.
    EXPECT_EQ(fx.ui.messages.shown.back().icon, MsgIcon::Information);
    DeadPrinter dead;
    PrintSpectra(dead, &fx.ui.messages, "", rows);
    EXPECT_EQ(fx.ui.messages.shown.back().text, "Printer not responding.");
    EXPECT_EQ(dead.only(PrintOp::EndDoc).size(), 1u);
}

TEST(MeasurementReport, BlocksOfAveragesAndTestsAndTheDesiredSpectrum) {
    MaskingProgram fx;
    auto &t = fx.p.temp;
    t.TempSourceTestCount = 2;
    // The average is printed as stored, not worked out from the tests: 80.0 and 81.4 would give
    // 80.7, which rounds to 81, not 80.
    t.TempSourceAvg = flatSpectrum(80.5f);  // halves to even: 80
    t.TempSourceTest(1) = flatSpectrum(80.0f);
    t.TempSourceTest(2) = flatSpectrum(81.4f);
    // With no received tests the stored average must still be printed, but no test rows may follow
    // it.
    t.TempReceivedTestCount = 0;
    t.TempReceivedAvg = flatSpectrum(50.0f);
    t.TempMeasMasking = flatSpectrum(40.6f);
    RecordingPrinter printer;
    PrintMeasurementReport(printer, &fx.ui.messages, fx.p.constants, "ACME", t);
    ASSERT_TRUE(fx.ui.messages.shown.empty());
    const auto texts = printer.texts();
    const ReportColumns col = ReportColumnPositions();
    EXPECT_EQ(col(1), 650);
    // 18 columns from 650 to 10000 are (10000 - 650) / 17 = 550 apart, which is also how far the
    // rules run past the last one.
    EXPECT_EQ(col(18), 10000);
    // Title, bold 12, centred on 6120.
    const PrintOp &title = texts[0];
    EXPECT_EQ(title.text, "SOUND MASKING MEASUREMENT DATA FOR ACME");
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.size, 12);
    EXPECT_EQ(title.y, 10);
    // The width depends on the current font, and the report body has left the printer at another
    // size. The title's font must be set again before its text is measured.
    printer.setFontSize(12);
    printer.setFontBold(true);
    EXPECT_NEAR(title.x, 6120 - std::nearbyint(printer.textWidth(title.text)) / 2, 1);
    // Rows by y: headings, frequency rows, averages, tests, desired spectrum.
    auto rowAt = [&](double y) {
        std::vector<std::string> out;
        for (const auto &op : texts)
            if (op.y == y) out.push_back(op.text);
        return out;
    };
    EXPECT_EQ(rowAt(510), (std::vector<std::string>{
                              "First Row: Average Test Source Spectrum. Other Rows: Spectrum Measurements."}));
    // Rows are 250 apart, and the frequencies stand 500 below their heading. The rule takes the
    // row at 1260, between the frequencies and the average.
    const auto freq = rowAt(1010);
    ASSERT_EQ(freq.size(), 18u);
    EXPECT_EQ(freq.front(), " 160 ");
    EXPECT_EQ(freq.back(), " 8000 ");
    const auto avg = rowAt(1510);
    // The row label and 18 band levels, so index 1 is band 22.
    ASSERT_EQ(avg.size(), 19u);
    EXPECT_EQ(avg[0], "Avg");
    EXPECT_EQ(avg[1], " 80 ");
    EXPECT_EQ(rowAt(1760)[0], "Actual");
    EXPECT_EQ(rowAt(2010)[1], " 81 ");
    // The received block without tests: heading, frequencies, rule and average only.
    EXPECT_EQ(rowAt(2510)[0], "First Row: Average Received Spectrum. Other Rows: Spectrum Measurements.");
    EXPECT_EQ(rowAt(3010).size(), 18u);
    EXPECT_EQ(rowAt(3510)[0], "Avg");
    // One row below the average at 3510 is where a first test would stand.
    EXPECT_EQ(rowAt(3760).size(), 0u);
    EXPECT_EQ(rowAt(4010)[0], "DESIRED MASKING SPECTRUM");
    EXPECT_EQ(rowAt(4510).size(), 18u);
    const auto desired = rowAt(5010);
    // This row has no label, so there are 18 texts and index 0 is already band 22: 40.6 rounds to
    // 41.
    ASSERT_EQ(desired.size(), 18u);
    EXPECT_EQ(desired[0], " 41 ");
    // Three rules from the first band column to 550 past the last.
    const auto lines = printer.only(PrintOp::Line);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto &l : lines) {
        EXPECT_EQ(l.x, 650);
        EXPECT_EQ(l.x2, 10550);
        EXPECT_EQ(l.y, l.y2);
    }
    EXPECT_EQ(lines[0].y, 1260);
    EXPECT_EQ(lines[2].y, 4760);
    for (const auto &op : texts)
        if (&op != &texts[0]) {
            EXPECT_EQ(op.size, 10) << op.text;
        }

    FailingEndPrinter failing;
    PrintMeasurementReport(failing, &fx.ui.messages, fx.p.constants, "ACME", t);
    // The whole text is compared, including the blanks around the number.
    EXPECT_EQ(fx.ui.messages.shown.back().text, "Printer error   93  occurred in Module TuneM_CmdPrt.");
    EXPECT_EQ(fx.ui.messages.shown.back().icon, MsgIcon::Critical);
}

TEST(SpectrumPrintout, PrintedToPdfReadsBack) {
    if (!pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    // Declared before the printer and the read-back, so it is destroyed after them and the PDF's
    // directory outlives both.
    QTemporaryDir dir;
    MaskingProgram fx;
    BandSpectrum octave;
    const BandSpectrum m = designedMasking(fx.p.constants, octave);
    auto printer = QtPrinter::pdfOnly(dir.path().toStdString());
    PrintSpectrum(*printer, &fx.ui.messages, fx.p.constants, "ACME OFFICES", m, octave, 45.5f);
    ASSERT_TRUE(fx.ui.messages.shown.empty());
    PdfReadBack pdf(printer->lastOutput());
    EXPECT_EQ(pdf.pageCount(), 1);
    const std::string text = pdf.pageText(1);
    // Short pieces are searched for instead of whole lines, so the column spacing of the extracted
    // text does not matter. On failure the full page text is shown.
    for (const char *s : {"ACME OFFICES", "Masking Spectrum", "Freq", "1/3", "1/1", "1000", "10000", "46 dBA"})
        EXPECT_NE(text.find(s), std::string::npos) << s << " in\n" << text;
}

}  // namespace
}  // namespace calyx::test::masking
