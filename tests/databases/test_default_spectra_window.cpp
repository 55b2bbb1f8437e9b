// The default-spectra window driven offscreen: opening on the ceiling shape, band entries and
// their refusals, the menus, the model frame, the Done check, Cancel, saving and loading back,
// and the graph on the rendered image.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "DatabaseFixture.h"
#include "core/BandUtils.h"
#include "core/Formats.h"
#include "core/SpectrumFiles.h"
#include "databases/DefaultSpectra.h"
#include "officedraw/DrawingCanvas.h"

using namespace calyx;
using test::DatabaseFixture;

namespace {

// Each test calls openWindow first, since the helpers reach widgets through w. A test then acts on
// widgets by object name and compares up to three places: the window's workingCopy, which takes
// entries at once; program.shapes, which changes only when the window is finished; and the
// DEFSPEC.DAT text in the test folder. Shapes are indexed by kind, then by band, so Temp(1)(22) is
// the ceiling shape at band 22 and Temp(6) is panel absorption.
struct SpectraFixture : DatabaseFixture {
    // A QPointer turns null when the window is destroyed, so ASSERT_TRUE(f.w) after a click proves
    // the window stayed open.
    QPointer<DefaultSpectra> w;
    void openWindow() {
        w = open<DefaultSpectra>("DefaultSpectra", 6900, 7050);
        // A failed ASSERT returns from this function only; the calling test would carry on with a
        // null w.
        ASSERT_TRUE(w);
    }
    // Bands are third-octave numbers, ten times the base-10 logarithm of the frequency: band 22 is
    // 160 Hz, 26 is 400 Hz and 33 is 2000 Hz.
    QString box(int band) { return QString("STC1_%1").arg(band); }
    void menu(const char *item) { child<QAction>(w, item)->trigger(); }
    std::string label(const char *name) { return child<QLabel>(w, name)->text().toStdString(); }
    void enter(int band, const char *text) {
        type(w, box(band), text);
        key(w, box(band), Qt::Key_Return);
        QCoreApplication::processEvents();  // a refused value takes the focus back
    }
    // Texts come back in drawing order, so the comparisons also fix the order: frequency labels
    // and title first, then the axis values from the bottom value up.
    std::vector<std::string> surfaceTexts() {
        std::vector<std::string> out;
        for (const auto &p : w->windowSurface().drawing())
            if (!p.text.empty()) out.push_back(p.text);
        return out;
    }
};

}  // namespace

TEST(DefaultSpectraWindow, OpensOnTheCeilingShapeWithItsRating) {
    SpectraFixture f;
    f.openWindow();
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false}));
    EXPECT_EQ(f.w->windowTitle(), "Ceiling Two Room Sound Transmission Loss");
    EXPECT_EQ(f.label("LabLevel"), "Ceiling Two Room Transmission Loss");
    EXPECT_EQ(f.label("LabRating"), "Ceiling Attenuation Class");
    EXPECT_EQ(f.label("DatRating"), std::to_string(f.w->workingCopy().CurrentSTC));
    EXPECT_EQ(f.text(f.w, f.box(22)), "24");
    EXPECT_FALSE(f.child<QLabel>(f.w, "LabdB22")->isVisible());
    EXPECT_EQ(f.text(f.w, "TxtModel"), "");
    EXPECT_TRUE(f.edit(f.w, "TxtModel")->isEnabled());
    EXPECT_FALSE(f.child<QPushButton>(f.w, "CmdModCalc")->isEnabled());
    EXPECT_EQ(f.label("LabModel"), "STC");
    EXPECT_EQ(f.focusedName(), f.box(22));
    EXPECT_EQ(f.note(f.w), "Click on the Transmission Loss or Sound Absorption Menu to show existing data or modify the "
                           "data at 160Hz");
    EXPECT_EQ(f.surfaceTexts(), (std::vector<std::string>{"250", "500", "1000", "2000", "4000", "8000", "Frequency",
                                                          "0", "20", "40", "60"}));
}

TEST(DefaultSpectraWindow, BandEntriesAreRatedOrRefused) {
    SpectraFixture f;
    f.openWindow();
    f.enter(25, "45.5");
    EXPECT_EQ(f.text(f.w, f.box(25)), "45.5");
    // 45.5 has an exact float value, so plain equality holds here.
    EXPECT_EQ(f.w->workingCopy().Temp(1)(25), 45.5f);
    EXPECT_EQ(f.label("DatRating"), std::to_string(shapeRating(f.w->workingCopy().Temp(1))));
    EXPECT_EQ(f.note(f.w), "Modify data for 400 Hz");  // the next box's note
    // The refusal shows no message box. Only band 25 was edited, so band 30 of the working copy
    // must still match the program's shape.
    f.enter(30, "71");
    EXPECT_EQ(f.text(f.w, f.box(30)), "");
    EXPECT_EQ(f.focusedName(), f.box(30));
    EXPECT_EQ(f.w->workingCopy().Temp(1)(30), f.program.shapes.CeilingCACShape(30));
    EXPECT_TRUE(f.ui.messages.shown.empty());
    // Nothing reaches the shapes before Done.
    EXPECT_EQ(f.program.shapes.CeilingCACShape(25), readDefaultSpectra(f.folder.read("DEFSPEC.DAT")).CeilingCACShape(25));
}

TEST(DefaultSpectraWindow, AbsorptionKindsShowCoefficientsAndReflectionLoss) {
    SpectraFixture f;
    f.openWindow();
    f.menu("GoPanelNRC");
    EXPECT_EQ(f.w->windowTitle(), "Default Furniture Panel Sound Absorption Spectrum");
    EXPECT_EQ(f.label("LabModel"), "NRC");
    EXPECT_TRUE(f.child<QLabel>(f.w, "LabdB22")->isVisible());
    EXPECT_EQ(f.label("LabdB22").empty(), false);
    // Changing kind redraws the vertical axis: coefficients run to 1.20 in steps of 0.20, where
    // decibels ran to 60 in steps of 20.
    EXPECT_EQ(f.surfaceTexts(), (std::vector<std::string>{"250", "500", "1000", "2000", "4000", "8000", "Frequency",
                                                          "0.00", "0.20", "0.40", "0.60", "0.80", "1.00", "1.20"}));
    f.enter(30, "1");  // refused for panel absorption
    EXPECT_EQ(f.text(f.w, f.box(30)), "");
    // An accepted coefficient is rewritten with two decimals, so \".5\" reads back as \"0.50\".
    f.enter(30, ".5");
    EXPECT_EQ(f.text(f.w, f.box(30)), "0.50");
    EXPECT_EQ(f.label("DatRating"), formatNumber(CalcNRC(f.w->workingCopy().Temp(6)), "0.00"));

    // The red line at 1.0 on the rendered graph, and the yellow shape.
    const QImage image = f.child<DrawingCanvas>(f.w, "PicSpectrum")->renderImage();
    int red = 0, yellow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The comparison adds 0 or 1, and only for an exact colour match; blended edge pixels
            // are not counted.
            red += image.pixelColor(x, y) == QColor(255, 0, 0);
            yellow += image.pixelColor(x, y) == QColor(255, 255, 0);
        }
    EXPECT_GT(red, image.width() / 2);
    EXPECT_GT(yellow, 50);
    // The red line lies a sixth of the height from the top (1.0 of 1.2).
    int redRow = -1;
    // The scan stops at the first red pixel from the top. With none in that column redRow stays
    // -1.
    for (int y = 0; y < image.height() && redRow < 0; ++y)
        if (image.pixelColor(image.width() / 2 + 3, y) == QColor(255, 0, 0)) redRow = y;
    // At a height of 300, for example, the line belongs at row 50, give or take two.
    EXPECT_NEAR(redRow, image.height() / 6.0, 2.0);

    f.menu("GoWallSTC");  // back to decibels: the coefficient labels are gone
    EXPECT_EQ(f.surfaceTexts().back(), "60");
}

TEST(DefaultSpectraWindow, ModelFrameShowsAFittedShapeAndBack) {
    SpectraFixture f;
    f.openWindow();
    // The rating is read from the window, not written in, so the targets below stay relative to
    // the shape in use.
    const Integer rated = f.w->workingCopy().CurrentSTC;
    f.type(f.w, "TxtModel", QString::number(rated + 5));
    EXPECT_EQ(f.note(f.w), "Enter a desired STC rating.");
    f.key(f.w, "TxtModel", Qt::Key_Return);
    EXPECT_EQ(f.focusedName(), "CmdModDone");
    EXPECT_EQ(f.note(f.w), "Press Calculate");
    EXPECT_TRUE(f.child<QPushButton>(f.w, "CmdModCalc")->isEnabled());
    f.click(f.w, "CmdModCalc");
    EXPECT_EQ(f.note(f.w), "Modified data are being shown.");
    EXPECT_FALSE(f.edit(f.w, "TxtModel")->isEnabled());
    EXPECT_EQ(f.text(f.w, f.box(22)), "29");  // 24 raised five steps
    // Modelling changes only what the boxes show. The rating label and the working copy keep the
    // stored shape, which is why CmdModDone can bring 24 back.
    EXPECT_EQ(f.label("DatRating"), std::to_string(rated));
    EXPECT_EQ(f.w->workingCopy().Temp(1)(22), 24.0f);
    f.click(f.w, "CmdModDone");
    EXPECT_EQ(f.note(f.w), "Stored data are being shown.");
    EXPECT_EQ(f.text(f.w, f.box(22)), "24");
    EXPECT_TRUE(f.edit(f.w, "TxtModel")->isEnabled());
    EXPECT_FALSE(f.child<QPushButton>(f.w, "CmdModCalc")->isEnabled());

    // An equal target: "No change", and the shape as it is.
    f.type(f.w, "TxtModel", QString::number(rated));
    f.key(f.w, "TxtModel", Qt::Key_Return);
    f.click(f.w, "CmdModCalc");
    EXPECT_EQ(f.ui.messages.count("The data shown are the same as the model STC.", "No change"), 1);
    EXPECT_EQ(f.note(f.w), "Modified data are being shown.");
    // A target out of range is emptied and keeps the focus.
    f.click(f.w, "CmdModDone");
    // TxtModel is disabled while modified data are shown, so CmdModDone has to be clicked before
    // another target can be typed.
    f.type(f.w, "TxtModel", "71");
    f.key(f.w, "TxtModel", Qt::Key_Return);
    // Unlike enter(), type and key are called directly here, so the pending events that return the
    // focus must be run by hand.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.text(f.w, "TxtModel"), "");
    EXPECT_EQ(f.focusedName(), "TxtModel");
}

TEST(DefaultSpectraWindow, DoneNamesTheMissingValueAndShowsItsKind) {
    SpectraFixture f;
    f.openWindow();
    f.menu("GoPanelNRC");
    f.enter(33, "");
    // Leaving the incomplete kind makes Done find a gap in a shape that is not on screen, and
    // switch back to it.
    f.menu("GoCAC");
    f.click(f.w, "CmdDone");
    ASSERT_TRUE(f.w);
    EXPECT_EQ(f.ui.messages.count("Data are missing for Panel Absorption at 2000 Hz.  Please correct.", "Data Error"), 1);
    EXPECT_EQ(f.ui.messages.shown.back().icon, MsgIcon::Critical);
    EXPECT_EQ(f.w->workingCopy().ShapeKind, 6);
    EXPECT_EQ(f.focusedName(), f.box(33));
    f.enter(33, ".4");
    f.click(f.w, "CmdDone");
    EXPECT_TRUE(f.gone(f.w));
    EXPECT_EQ(f.program.shapes.PanelNRCShape(33), 0.4f);
    // The file loads back to the shapes in memory.
    Integer status = 1;
    const DefaultShapes inMemory = f.program.shapes;
    // The shapes are cleared and status starts at 1, so the checks below can pass only if the load
    // really filled them in.
    f.program.shapes = DefaultShapes{};
    LoadDefaultSpectra(f.program, status);
    ASSERT_EQ(status, 0);
    // Both sides are compared as file text, which covers every value the file holds.
    EXPECT_EQ(writeDefaultSpectra(f.program.shapes), writeDefaultSpectra(inMemory));
    EXPECT_EQ(f.ui.mainWindow.enabledCalls.back(), true);
}

TEST(DefaultSpectraWindow, CancelAsksAndLeavesTheShapesAndFile) {
    SpectraFixture f;
    f.openWindow();
    const std::string before = f.folder.read("DEFSPEC.DAT");
    const DefaultShapes shapes = f.program.shapes;
    f.enter(25, "50");
    // The first answer refuses the exit, so the window and its edit must survive for the second
    // attempt.
    f.ui.messages.answers = {MsgAnswer::Cancel};
    f.click(f.w, "CmdCancel");
    ASSERT_TRUE(f.w);
    f.ui.messages.answers = {MsgAnswer::Ok};
    f.w->close();  // the close box after a refused Cancel asks again
    EXPECT_TRUE(f.gone(f.w));
    // One question for the Cancel button and one for the close box.
    EXPECT_EQ(f.ui.messages.count("Ok to exit without saving changes?", "Save to File"), 2);
    EXPECT_EQ(writeDefaultSpectra(f.program.shapes), writeDefaultSpectra(shapes));
    EXPECT_EQ(f.folder.read("DEFSPEC.DAT"), before);
}

TEST(DefaultSpectraWindow, TheCloseBoxActsAsDone) {
    SpectraFixture f;
    f.openWindow();
    // Without an earlier Cancel, closing saves this edit and asks nothing.
    f.enter(25, "50");
    f.w->close();
    EXPECT_TRUE(f.gone(f.w));
    EXPECT_TRUE(f.ui.messages.shown.empty());
    EXPECT_EQ(readDefaultSpectra(f.folder.read("DEFSPEC.DAT")).CeilingCACShape(25), 50.0f);
}
