// The masking-spectra window driven offscreen: opening, choosing, typing, shifting, deleting,
// the octave entry, the Done checks and Cancel, saving and loading back, the graph, the
// pointer read-out and the two printouts.

#include <QGroupBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "DatabaseFixture.h"
#include "core/DataFile.h"
#include "core/SpectrumFiles.h"
#include "databases/MaskDB.h"
#include "officedraw/DrawingCanvas.h"
#include "support/qt_PdfReadBack.h"

using namespace calyx;
using test::DatabaseFixture;

namespace {

// The tests tell the curves apart by colour alone: yellow lines belong to the chosen spectrum and
// cyan ones to the neutral contour, so a colour changed in the window has to be changed here too.
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kCyan{0, 255, 255};

// Each test builds its own fixture as a local and calls the helpers through it, so no state passes
// from one test to the next. The QPointer turns null by itself once the window is deleted, which
// is why a test can check `f.w` after a click to learn whether the window stayed open.
struct MaskDbFixture : DatabaseFixture {
    QPointer<MaskDB> w;
    void openWindow() {
        w = open<MaskDB>("MaskDB", 9765, 6225);
        // A failed ASSERT returns from this helper only, not from the calling test, and it
        // compiles only in a function returning void.
        ASSERT_TRUE(w);
    }
    // Index 0 is the background and 1 to 20 are the entries of the table, the same numbering as
    // SpecName and SpecLevel.
    QRadioButton *opt(int k) { return child<QRadioButton>(w, QString("OptSpec%1").arg(k)); }
    // The boxes carry 1/3 octave band numbers, 22 to 39 in these tests. A band number is ten times
    // the base-ten logarithm of its frequency, rounded: 24 is 250 Hz and 33 is 2000 Hz, as the
    // messages below spell out.
    QString box(int band) { return QString("Test1_%1").arg(band); }
    std::string readout() { return child<QLabel>(w, "DatAWgt")->text().toStdString(); }
    bool enabled(const char *name) { return child<QPushButton>(w, name)->isEnabled(); }
    // Lines of one colour in the graph's drawing.
    int lines(Rgb colour) {
        int n = 0;
        for (const auto &p : w->spectrumPicture().drawing())
            if (p.kind == Primitive::Line && p.color == colour) ++n;
        return n;
    }
    // Return ends the entry, so a test that follows with a check sees the box after the window has
    // dealt with the level, not halfway through typing. An empty text is allowed and leaves the
    // band at 0.
    void typeLevel(int band, const char *text) {
        type(w, box(band), text);
        key(w, box(band), Qt::Key_Return);
    }
};

}  // namespace

TEST(MaskDBWindow, OpensOnTheBackgroundWithItsGraph) {
    MaskDbFixture f;
    f.openWindow();
    EXPECT_EQ(f.w->windowTitle(), "Background and Masking Spectra");
    // Exactly one call, with false: the main window is disabled while this one is open. The Cancel
    // test checks that it is enabled again at the end.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));
    EXPECT_EQ(f.text(f.w, f.box(22)), "34.3");
    EXPECT_EQ(f.text(f.w, f.box(39)), "9.7");
    // The expected text comes from dbaReadout itself, so this checks that the window passes it the
    // right spectrum, not that the computed figure is correct.
    EXPECT_EQ(f.readout(), dbaReadout(f.program.constants, f.program.maskingSpectra.SpecBackground));
    EXPECT_EQ(f.text(f.w, "TxtSpec"), "Background");
    EXPECT_TRUE(f.opt(0)->isChecked());
    EXPECT_EQ(f.opt(1)->text(), "Standard Open Office");
    EXPECT_EQ(f.opt(20)->text(), "Empty");
    EXPECT_TRUE(f.enabled("CmdUp"));
    EXPECT_TRUE(f.enabled("CmdDown"));
    // The background can be shifted but neither deleted nor filled from octave levels, so these
    // two stay disabled while it is chosen.
    EXPECT_FALSE(f.enabled("CmdClear"));
    EXPECT_FALSE(f.enabled("CmdOctave"));
    EXPECT_FALSE(f.child<QFrame>(f.w, "FramOctave")->isVisible());
    EXPECT_EQ(f.focusedName(), f.box(22));
    EXPECT_EQ(f.note(f.w), "Enter a background spectrum that you would like as a typical one. Use buttons to adjust level.");
    // The background in yellow, without the neutral contour; the axis numbers on the window.
    EXPECT_EQ(f.lines(kYellow), 17);
    EXPECT_EQ(f.lines(kCyan), 0);
    bool frequency = false;
    // The axis texts are drawn on the window's own surface, not in the graph's picture, so the
    // search has to run over windowSurface.
    for (const auto &p : f.w->windowSurface().drawing()) frequency = frequency || p.text == "Frequency";
    EXPECT_TRUE(frequency);
}

TEST(MaskDBWindow, ChoosingEntriesSetsTheButtonsAndDrawsTheContour) {
    MaskDbFixture f;
    f.openWindow();
    f.opt(12)->click();  // "Empty"
    EXPECT_EQ(f.text(f.w, f.box(30)), "0");
    EXPECT_EQ(f.readout(), "");
    EXPECT_TRUE(f.enabled("CmdOctave"));
    EXPECT_TRUE(f.enabled("CmdClear"));
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the note and leaves the rest of its wording free.
    EXPECT_EQ(f.note(f.w).rfind("Enter a 1/3 octave band spectrum in the table", 0), 0u);
    EXPECT_EQ(f.lines(kCyan), 17);  // the contour also for an empty entry
    EXPECT_EQ(f.focusedName(), f.box(22));
    f.opt(4)->click();
    // Octave entry is offered for an "Empty" entry only; a named one such as entry 4 turns it off
    // again.
    EXPECT_FALSE(f.enabled("CmdOctave"));
    EXPECT_EQ(f.text(f.w, "TxtSpec"), "Closed Office");
    EXPECT_EQ(f.readout(), dbaReadout(f.program.constants, f.program.maskingSpectra.SpecLevel(4)));
    f.opt(0)->click();
    EXPECT_FALSE(f.enabled("CmdOctave"));
    EXPECT_FALSE(f.enabled("CmdClear"));
    EXPECT_EQ(f.lines(kCyan), 0);
}

TEST(MaskDBWindow, LevelsOutsideOneToNinetyNineAreRefusedInTheNote) {
    MaskDbFixture f;
    f.openWindow();
    f.opt(1)->click();
    // 99.2 is just above the upper limit and is refused, so levels are not rounded to whole
    // numbers before the check. A refused level becomes 0 both in the box and in the working copy.
    f.typeLevel(24, "99.2");
    EXPECT_EQ(f.text(f.w, f.box(24)), "0");
    EXPECT_EQ(f.note(f.w), "The sound level at 250 Hz was outside the range 1 to 99. Reenter.");
    EXPECT_EQ(f.w->workingCopy().TempSpecLevel(1)(24), 0.0f);
    // 0.96 is below 1 as typed but is accepted and stored as 1.0, so the box and the working copy
    // differ here on purpose.
    f.typeLevel(25, "0.96");
    EXPECT_EQ(f.text(f.w, f.box(25)), "0.96");  // kept as typed
    EXPECT_EQ(f.w->workingCopy().TempSpecLevel(1)(25), 1.0f);
    // Nothing reaches the table before Done.
    EXPECT_EQ(f.program.maskingSpectra.SpecLevel(1)(25), 42.5f);
    // A box showing 0 empties when entered again.
    f.edit(f.w, f.box(24))->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(f.text(f.w, f.box(24)), "");
}

TEST(MaskDBWindow, ShiftAndDeleteThenCancelKeepsTheTableAndFile) {
    MaskDbFixture f;
    f.openWindow();
    // Read before anything is clicked, so that the comparison at the end covers the whole file
    // byte for byte.
    const std::string before = f.folder.read("SPECDATA.DAT");
    f.opt(2)->click();
    f.click(f.w, "CmdUp");
    EXPECT_EQ(f.text(f.w, f.box(22)), "41.6");
    f.click(f.w, "CmdClear");
    EXPECT_EQ(f.opt(2)->text(), "Empty");
    EXPECT_EQ(f.text(f.w, "TxtSpec"), "Empty");
    EXPECT_EQ(f.text(f.w, f.box(33)), "0");
    EXPECT_EQ(f.note(f.w), "To undo Clear, Press CANCEL and exit.");
    f.opt(12)->click();
    f.click(f.w, "CmdDown");  // on an "Empty" entry: nothing but an empty read-out
    EXPECT_EQ(f.text(f.w, f.box(22)), "0");

    // The answers are scripted ahead of each click. Cancel in the message keeps the window open,
    // Ok closes it, and the question is counted once for each of the two clicks.
    f.ui.messages.answers = {MsgAnswer::Cancel};
    f.click(f.w, "CmdCancel");
    ASSERT_TRUE(f.w);
    f.ui.messages.answers = {MsgAnswer::Ok};
    f.click(f.w, "CmdCancel");
    EXPECT_TRUE(f.gone(f.w));
    EXPECT_EQ(f.ui.messages.count("Ok to exit without saving changes?", "No Change"), 2);
    EXPECT_EQ(f.program.maskingSpectra.SpecName(2), "Open Office Soft");
    EXPECT_EQ(f.folder.read("SPECDATA.DAT"), before);
    EXPECT_EQ(f.ui.mainWindow.enabledCalls.back(), true);
}

TEST(MaskDBWindow, DeleteThenDoneSavesAnEmptyEntry) {
    MaskDbFixture f;
    f.openWindow();
    f.opt(3)->click();
    f.click(f.w, "CmdClear");
    f.click(f.w, "CmdDone");
    EXPECT_TRUE(f.gone(f.w));
    EXPECT_EQ(f.program.maskingSpectra.SpecName(3), "Empty");
    // The file is parsed afresh instead of relying on the table in memory, so both the table and
    // what was written are checked.
    const MaskingSpectra saved = readMaskingSpectra(f.folder.read("SPECDATA.DAT"));
    EXPECT_EQ(saved.SpecName(3), "Empty");
    EXPECT_EQ(saved.SpecLevel(3)(30), 0.0f);
}

TEST(MaskDBWindow, DoneAsksAboutAMissingPointAndShowsItsBand) {
    MaskDbFixture f;
    f.openWindow();
    f.opt(5)->click();
    // A level of 0 counts as missing, and in a named spectrum one such band is enough to hold up
    // Done.
    f.typeLevel(33, "");  // 2000 Hz of "Conference Area" becomes 0
    f.ui.messages.answers = {MsgAnswer::Yes};
    f.click(f.w, "CmdDone");
    ASSERT_TRUE(f.w);
    EXPECT_EQ(f.ui.messages.count("The masking spectrum Conference Area has a data point missing at 2000 Hz.  Yes to "
                                  "correct data. No to delete spectrum.",
                                  "Data Error"),
              1);
    EXPECT_EQ(f.focusedName(), f.box(33));
    EXPECT_EQ(f.w->workingCopy().SpecChoice, 5);

    // The gap at 2000 Hz is still there, so Done asks again. This time No empties the entry and
    // the window closes.
    f.ui.messages.answers = {MsgAnswer::No};
    f.click(f.w, "CmdDone");
    EXPECT_TRUE(f.gone(f.w));
    EXPECT_EQ(f.program.maskingSpectra.SpecName(5), "Empty");
}

TEST(MaskDBWindow, ARenamedBackgroundIsNamedAgainAndNamesAreCleaned) {
    MaskDbFixture f;
    f.openWindow();
    f.type(f.w, "TxtSpec", "Quiet \"room\"");
    EXPECT_EQ(f.text(f.w, "TxtSpec"), "Quiet room");  // the quotes never arrive
    EXPECT_EQ(f.note(f.w), "You may change the descriptor for the spectrum.");
    // Return commits the name to the option button and moves on. Leaving the box by a change of
    // focus commits it as well, which the longer name below relies on.
    f.key(f.w, "TxtSpec", Qt::Key_Return);
    EXPECT_EQ(f.focusedName(), "CmdDone");
    EXPECT_EQ(f.opt(0)->text(), "Quiet room");
    f.opt(1)->click();
    f.type(f.w, "TxtSpec", "A name far longer than twenty-five letters");
    f.edit(f.w, f.box(22))->setFocus(Qt::OtherFocusReason);
    // The name keeps 25 characters; its option button, narrower than that, cuts it at its end.
    const QString shown = f.opt(1)->text();
    // Where the cut falls depends on the font, so the test asks for an ellipsis (0x2026) at the
    // end and a true beginning of the name before it. The size check is needed because a lone
    // ellipsis would leave an empty string, which every name starts with.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(QString("A name far longer than tw").startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_GT(shown.size(), 10) << shown.toStdString();
    f.click(f.w, "CmdDone");
    EXPECT_TRUE(f.gone(f.w));
    // Only entry 0 has a fixed name. Done puts "Background" back, reports it and still closes,
    // while the new name of entry 1 is kept.
    EXPECT_EQ(f.ui.messages.count("The background spectrum title was changed or deleted. It has been re-entered.",
                                  "Data Error"),
              1);
    EXPECT_EQ(f.program.maskingSpectra.SpecName(0), "Background");
    EXPECT_EQ(f.program.maskingSpectra.SpecName(1), "A name far longer than tw");
}

TEST(MaskDBWindow, OctaveEntryFillsAnEmptyEntryThatSavesAndLoadsBack) {
    MaskDbFixture f;
    f.openWindow();
    f.opt(10)->click();
    f.click(f.w, "CmdOctave");
    EXPECT_TRUE(f.child<QFrame>(f.w, "FramOctave")->isVisible());
    EXPECT_EQ(f.focusedName(), "Test2_1");
    EXPECT_EQ(f.note(f.w).rfind("Enter a one octave band spectrum.", 0), 0u);
    // The first and last octaves are left blank on purpose. Bands 22 and 39 must still receive
    // levels, 57 and 37, and Done must find no missing point.
    const char *levels[] = {"", "60", "57", "54", "51", "48", ""};
    for (int i = 1; i <= 7; ++i) {
        f.type(f.w, QString("Test2_%1").arg(i), levels[i - 1]);
        f.key(f.w, QString("Test2_%1").arg(i), Qt::Key_Return);
    }
    EXPECT_EQ(f.focusedName(), "CmdOctaveDone");
    f.click(f.w, "CmdOctaveDone");
    EXPECT_FALSE(f.child<QFrame>(f.w, "FramOctave")->isVisible());
    EXPECT_EQ(f.text(f.w, f.box(22)), "57");
    EXPECT_EQ(f.text(f.w, f.box(39)), "37");
    EXPECT_EQ(f.focusedName(), "TxtSpec");
    f.type(f.w, "TxtSpec", "Octave Test");
    f.click(f.w, "CmdDone");
    ASSERT_TRUE(f.gone(f.w));
    EXPECT_TRUE(f.ui.messages.shown.empty());

    // The file holds it, and loading the folder as start-up does gives the same table.
    MaskingSpectra inMemory = f.program.maskingSpectra;
    // Status starts at 1 and the table is reset, so the checks below pass only if the load itself
    // sets 0 and fills the table again.
    Integer status = 1;
    f.program.maskingSpectra = MaskingSpectra{};
    LoadMaskingSpectra(f.program, f.program.folder, status);
    ASSERT_EQ(status, 0);
    // Both tables are compared in their written form, which covers all that goes into the file in
    // one check.
    EXPECT_EQ(writeMaskingSpectra(f.program.maskingSpectra), writeMaskingSpectra(inMemory));
    EXPECT_EQ(f.program.maskingSpectra.SpecName(10), "Octave Test");
    EXPECT_EQ(f.program.maskingSpectra.SpecLevel(10)(38), 39.0f);
}

TEST(MaskDBWindow, PointerReadoutFollowsTheMouse) {
    MaskDbFixture f;
    f.openWindow();
    f.opt(1)->click();
    auto *graph = f.child<DrawingCanvas>(f.w, "PicSpectrum");
    auto *box = f.child<QLabel>(f.w, "BoxLevel");
    struct Case {
        double band;
        const char *caption;
        double left;
    } cases[] = {{30.2, "37.1", 28}, {22.1, "42.5", 20}, {38.0, "23.8", 37}, {38.9, "22.1", 37}};
    // The last two cases lie less than one band apart yet read different levels, 23.8 and 22.1.
    // The label starts two bands left of the pointer's band at 30.2 (28) and 22.1 (20), but at 37
    // for both cases near the right edge, so the offset is not constant there.
    for (const Case &c : cases) {
        const QPointF at = graph->toPixels(QPointF(c.band, 30));
        QMouseEvent move(QEvent::MouseMove, at, graph->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the move at once, so the label can be read on the next line without
        // running the event loop.
        QApplication::sendEvent(graph, &move);
        EXPECT_EQ(box->text().toStdString(), c.caption) << c.band;
        EXPECT_NEAR(box->x(), graph->toPixels(QPointF(c.left, 30)).x(), 1.0) << c.band;
        EXPECT_LT(box->y(), at.y()) << c.band;  // above the pointer
    }
    // Over the window outside its controls the read-out goes blank.
    QMouseEvent away(QEvent::MouseMove, QPointF(2, f.w->height() - 2), f.w->mapToGlobal(QPointF(2, f.w->height() - 2)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.w, &away);
    EXPECT_EQ(box->text(), "");
}

TEST(MaskDBWindow, GraphColoursOnTheRenderedImage) {
    MaskDbFixture f;
    f.openWindow();
    // A table entry has to be chosen first, since the background is drawn without the cyan
    // contour.
    f.opt(1)->click();
    const QImage image = f.child<DrawingCanvas>(f.w, "PicSpectrum")->renderImage();
    int yellow = 0, cyan = 0, grey = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            yellow += c == QColor(255, 255, 0);
            cyan += c == QColor(0, 255, 255);
            grey += c == QColor(128, 128, 128);
        }
    // Only pixels of the exact colour are counted, and the limits are low so that blended edges or
    // another image size do not matter.
    EXPECT_GT(yellow, 100);
    EXPECT_GT(cyan, 100);
    EXPECT_GT(grey, 100);
}

TEST(MaskDBWindow, PrtFormPrintsOnePageAndPrtDataTheTable) {
    MaskDbFixture f;
    f.openWindow();
    f.click(f.w, "CmdPrtScr");
    EXPECT_EQ(f.printer.only(test::PrintOp::Picture).size(), 1u);
    EXPECT_EQ(f.printer.only(test::PrintOp::NewPage).size(), 0u);
    EXPECT_EQ(f.printer.ops.back().kind, test::PrintOp::EndDoc);
    EXPECT_EQ(f.note(f.w), "");

    // Without this, the operations of the first printout would be counted with those of the table.
    f.printer.ops.clear();
    f.click(f.w, "CmdPrtData");
    const auto texts = f.printer.texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, f.program.OwnerInfo(1));
    // Background and eight named spectra, each a name, 18 frequencies and 18 levels.
    EXPECT_EQ(texts.size(), 2u + 9u * 37u);
    EXPECT_EQ(f.printer.ops.back().kind, test::PrintOp::EndDoc);
}

TEST(MaskDBWindow, TheTableOfTwentySpectraPrintsToPdfWithinLetterPages) {
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "no PDF tools";
    QTemporaryDir dir;
    // Declared before the fixture, which keeps a plain pointer to it, so the printer is destroyed
    // after the fixture.
    auto pdf = QtPrinter::pdfOnly(dir.path().toStdString());
    MaskDbFixture f;
    f.program.services.printer = pdf.get();
    // The table is filled before the window opens, because the window works on its own copy. Ten
    // odd entries and the background give 11 blocks.
    for (int k = 1; k <= 20; k += 2) {  // every other entry in use, "Empty" between
        f.program.maskingSpectra.SpecName(k) = "Spectrum " + std::to_string(k);
        for (int b = 22; b <= 39; ++b) f.program.maskingSpectra.SpecLevel(k)(b) = 40;
    }
    for (int k = 2; k <= 20; k += 2) f.program.maskingSpectra.SpecName(k) = "Empty";
    f.openWindow();
    f.click(f.w, "CmdPrtData");
    ASSERT_TRUE(f.ui.messages.shown.empty());
    test::PdfReadBack read(pdf->lastOutput());
    EXPECT_EQ(read.pageCount(), 1);  // 11 blocks fit one page, and entry 16 is "Empty"
    const std::string text = read.text();
    EXPECT_NE(text.find("REFERENCE BACKGROUND/MASKING SPECTRUM DATABASE"), std::string::npos);
    EXPECT_NE(text.find("Spectrum 19"), std::string::npos);
    // Entry 2 had a name before the loop above emptied it. The search cannot trip over a longer
    // number, as entry 20 is "Empty" too.
    EXPECT_EQ(text.find("Spectrum 2"), std::string::npos);
}
