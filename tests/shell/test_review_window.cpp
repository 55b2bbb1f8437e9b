// The review window offscreen, over design files written by the program itself: the grid's
// rows, texts and colours, deleting and moving up listings, the details, the read-outs under
// the mouse, the plan, the question about an open design and printing the window.

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/DefaultData.h"
#include "core/DesignFile.h"
#include "core/Program.h"
#include "core/Reset.h"
#include "metrics/SpeechWeighted.h"
#include "officedraw/DrawingCanvas.h"
#include "platform/ShowForm.h"
#include "platform/Twips.h"
#include "shell/MainMenu.h"
#include "shell/Review.h"
#include "shell/ShellWindows.h"
#include "support/FileWatch.h"
#include "support/SampleDesigns.h"
#include "support/qt_Places.h"
#include "support/qt_WindowFixture.h"
#include "ReviewFixture.h"

using namespace calyx;

namespace {

using Fixture = test::ReviewFixture;
using test::graph;
using test::loadThree;
using test::moveMouse;
using test::moveOverBand;
using test::ShownReview;

const char *kNote = "Click item in Index column to delete listing, Click in File Name column to redraw graphs, "
                    "Click in WS Nr column to see detailed data.";

QTableWidget *gridOf(QWidget &w) { return w.findChild<QTableWidget *>("GridRev"); }
std::string cell(QWidget &w, int row, int column) {
    QTableWidgetItem *i = gridOf(w)->item(row - 1, column);
    return i ? i->text().toStdString() : std::string();
}
QColor textColour(QWidget &w, int row, int column) { return gridOf(w)->item(row - 1, column)->foreground().color(); }
QColor backColour(QWidget &w, int row, int column) { return gridOf(w)->item(row - 1, column)->background().color(); }
std::string text(QWidget &w, const char *name) {
    auto *l = w.findChild<QLabel *>(name);
    return l ? l->text().toStdString() : std::string("<no " + std::string(name) + ">");
}
// The lines recorded on a graph, as graph lines.
std::vector<GraphLine> lines(QWidget &w, const char *name) {
    std::vector<GraphLine> out;
    for (const Primitive &p : graph(w, name)->view().drawing())
        if (p.kind == Primitive::Line) out.push_back({p.x1, p.y1, p.x2, p.y2, p.color, p.width, p.style});
    return out;
}
std::vector<GraphLine> spectrumLines(const BandLoss &levels, Rgb color) { return curveLines({levels, color}); }

std::string expectedLoss(const Constants &c, const DesignRecord &d) {
    return wholeAwayFromZero(SpeechWeightedLoss(c, d.ModelAttenuation));
}

}  // namespace

TEST(ReviewWindow, OpensFromTheFileMenuAndListsTheDesignFiles) {
    Fixture f;
    registerShellWindows(f.windows, f.program);
    MainMenu main(f.program, f.windows);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.trigger("PickCompare");
    Review *w = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *r = qobject_cast<Review *>(top)) w = r;
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->windowTitle().toStdString(), "Review of Saved Files");
    EXPECT_EQ(w->size(), QSize(twipsToPixels(7380), twipsToPixels(7265)));
    EXPECT_FALSE(main.isEnabled());
    auto *files = w->findChild<QListWidget *>("FileCompare");
    ASSERT_NE(files, nullptr);
    QStringList names;
    for (int i = 0; i < files->count(); ++i) names << files->item(i)->text();
    EXPECT_EQ(names, QStringList({"BAD.DSG", "OFFICE1.DSG", "OFFICE2.DSG", "OFFICE3.DSG", "STEP3.DSG", "STEP4.DSG"}));
    EXPECT_EQ(text(*w, "LabNote"), "Click on file to see ID.  Double Click to open.");
    EXPECT_EQ(gridOf(*w)->rowCount(), 1);
    EXPECT_EQ(gridOf(*w)->horizontalHeaderItem(4)->text().toStdString(), "MS,dBA");
    // The axes of both model graphs are printed on the window.
    EXPECT_EQ(w->windowTexts().size(), 14u + 12u);

    // A double click on a listed file loads it; the main window waits until the review closes.
    files->setCurrentRow(1);
    const QRect r = files->visualItemRect(files->item(1));
    QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(w->state().ListingCount, 1);
    EXPECT_EQ(w->state().Listings(1).ListingFileName, "OFFICE1.DSG");
    w->findChild<QPushButton *>("CmdDone")->click();
    QApplication::processEvents();
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(main.windowTitle().toStdString(), "ACOUSTICAL DESIGN BY Quiet Offices Ltd  Current File: NONE");
}

TEST(ReviewWindow, LoadedDesignsFillTheGridWithTheirTextsAndColours) {
    Fixture f;
    ShownReview s(f.program);
    Review &w = s.w;
    loadThree(w);
    EXPECT_TRUE(f.ui.messages.shown.empty());
    ASSERT_EQ(gridOf(w)->rowCount(), 3);
    EXPECT_EQ(w.state().ListingCount, 3);
    EXPECT_EQ(w.state().CurrentListing, 3);
    const std::vector<std::vector<std::string>> rows = {
        {"1", "OFFICE1", "4", expectedLoss(f.program.constants, test::analysedDesign(1)), "48", "96"},
        {"2", "OFFICE2", "9", expectedLoss(f.program.constants, test::analysedDesign(2)), "44", "82"},
        {"3", "OFFICE3", "1", expectedLoss(f.program.constants, test::analysedDesign(3)), "52", "65"},
    };
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(cell(w, r, c), rows[r - 1][c]) << r << "," << c;
    // Masking level: open office at its acceptable limit, closed office at its unacceptable
    // limit, open office above it. Privacy index: 96 cyan, 82 green, 65 light red.
    EXPECT_EQ(textColour(w, 1, 4), QColor(0, 255, 0));
    EXPECT_EQ(textColour(w, 2, 4), QColor(255, 255, 0));
    EXPECT_EQ(textColour(w, 3, 4), QColor(255, 140, 140));
    EXPECT_EQ(textColour(w, 1, 5), QColor(0, 255, 255));
    EXPECT_EQ(textColour(w, 2, 5), QColor(0, 255, 0));
    EXPECT_EQ(textColour(w, 3, 5), QColor(255, 140, 140));
    EXPECT_EQ(text(w, "LabNote"), kNote);

    // The model graphs show the last listing added.
    const ReviewListing &third = w.state().Listings(3);
    const auto tl = lines(w, "PicTL");
    ASSERT_GE(tl.size(), 17u);
    EXPECT_EQ(std::vector<GraphLine>(tl.end() - 17, tl.end()), spectrumLines(third.ModelAttenuation, {255, 255, 0}));
    const auto spec = lines(w, "PicSpec");
    ASSERT_GE(spec.size(), 34u);
    EXPECT_EQ(std::vector<GraphLine>(spec.end() - 34, spec.end() - 17),
              spectrumLines(third.ModelBackground, {255, 140, 140}));
    EXPECT_EQ(std::vector<GraphLine>(spec.end() - 17, spec.end()), spectrumLines(third.ModelMasking, {0, 255, 0}));

    // The record holds the file loaded last, but no file is current.
    EXPECT_EQ(f.program.design.OfficeType, 1);
    EXPECT_EQ(f.program.design.DesignTitle, "");
    // Clicking a file name redraws that listing's graphs and marks its row.
    w.clickGrid(1, 1);
    EXPECT_EQ(w.state().CurrentListing, 1);
    const auto first = lines(w, "PicTL");
    EXPECT_EQ(std::vector<GraphLine>(first.end() - 17, first.end()),
              spectrumLines(w.state().Listings(1).ModelAttenuation, {255, 255, 0}));
    for (int c = 0; c <= 2; ++c) {
        EXPECT_EQ(textColour(w, 1, c), QColor(255, 255, 0));
        EXPECT_EQ(backColour(w, 1, c), QColor(255, 0, 0));
        EXPECT_EQ(textColour(w, 2, c), QColor(Qt::white));
        EXPECT_EQ(backColour(w, 2, c), QColor(Qt::black));
    }

    // A listing is always added after the last one, whatever row was clicked.
    w.doubleClickFile("STEP4.DSG");
    EXPECT_EQ(cell(w, 4, 1), "STEP4");
    EXPECT_EQ(cell(w, 1, 1), "OFFICE1");

    // Closing the review clears the design record: no design and no file are current.
    w.close();
    EXPECT_EQ(f.program.design.OfficeType, 0);
    EXPECT_EQ(f.program.design.ClientInfo(1), "");
    EXPECT_EQ(f.program.design.ModelingStep, 0);
}

TEST(ReviewWindow, IncompleteUnreadableAndEleventhFilesAddNoListing) {
    Fixture f;
    ShownReview s(f.program);
    Review &w = s.w;
    w.doubleClickFile("STEP3.DSG");
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.count("The file does not contain sufficient information for review.", "Incomplete File"), 1);
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(w.state().ListingCount, 0);
    EXPECT_EQ(cell(w, 1, 1), "");

    w.doubleClickFile("BAD.DSG");
    ASSERT_EQ(f.ui.messages.shown.size(), 3u);
    EXPECT_EQ(f.ui.messages.shown[1].title, "File Error");
    EXPECT_EQ(f.ui.messages.shown[2].text, "File not found occurred when finding " + f.folder.file("BAD.DSG"));
    EXPECT_EQ(f.ui.messages.shown[2].title, "File Error");
    EXPECT_EQ(f.ui.messages.shown[2].icon, MsgIcon::Information);
    EXPECT_EQ(w.state().ListingCount, 0);

    w.doubleClickFile("STEP4.DSG");
    EXPECT_EQ(w.state().ListingCount, 1);
    for (int i = 0; i < 9; ++i) w.doubleClickFile("OFFICE1.DSG");
    EXPECT_EQ(w.state().ListingCount, 10);
    w.doubleClickFile("OFFICE2.DSG");
    EXPECT_EQ(w.state().ListingCount, 10);
    EXPECT_EQ(gridOf(w)->rowCount(), 10);
    EXPECT_EQ(f.ui.messages.shown.size(), 3u);
    w.clickGrid(1, 0);
    w.doubleClickFile("OFFICE2.DSG");
    EXPECT_EQ(w.state().ListingCount, 10);
    EXPECT_EQ(w.state().Listings(10).ListingFileName, "OFFICE2.DSG");
    EXPECT_EQ(cell(w, 10, 1), "OFFICE2");
}

TEST(ReviewWindow, DeletingListingsMovesTheLaterOnesUp) {
    Fixture f;
    ShownReview s(f.program);
    Review &w = s.w;
    loadThree(w);
    const ReviewListing third = w.state().Listings(3);
    w.clickGrid(2, 1);  // mark row 2
    // A click in the Index column of row 2, through the grid itself.
    QTableWidget *grid = gridOf(w);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualItemRect(grid->item(1, 0)).center());
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(text(w, "LabNote"), "Click item in Index column to delete listing.  Click in File Name column to redraw "
                                  "graphs.  Click in WS Nr column to see details.");
    EXPECT_EQ(w.state().ListingCount, 2);
    EXPECT_EQ(w.state().CurrentListing, 2);
    EXPECT_EQ(w.state().Listings(2), third);
    EXPECT_EQ(w.state().Listings(3), ReviewListing{});
    EXPECT_EQ(cell(w, 2, 0), "2");
    EXPECT_EQ(cell(w, 2, 1), "OFFICE3");
    EXPECT_EQ(cell(w, 2, 4), "52");
    EXPECT_EQ(textColour(w, 2, 4), QColor(255, 140, 140));
    EXPECT_EQ(textColour(w, 2, 5), QColor(255, 140, 140));
    // The rows after the first are written anew, so the moved-up row is no longer marked.
    EXPECT_NE(backColour(w, 2, 1), QColor(255, 0, 0));

    // Deleting the last listing draws the one before it.
    w.clickGrid(2, 0);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(w.state().CurrentListing, 1);
    const auto tl = lines(w, "PicTL");
    ASSERT_GE(tl.size(), 17u);
    EXPECT_EQ(std::vector<GraphLine>(tl.end() - 17, tl.end()),
              spectrumLines(w.state().Listings(1).ModelAttenuation, {255, 255, 0}));

    // Deleting the only listing empties its row and erases both graphs.
    w.clickGrid(1, 0);
    EXPECT_EQ(grid->rowCount(), 1);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(cell(w, 1, c), "");
    EXPECT_TRUE(graph(w, "PicTL")->view().drawing().empty());
    EXPECT_TRUE(graph(w, "PicSpec")->view().drawing().empty());
    EXPECT_EQ(w.state().ListingCount, 0);
    EXPECT_EQ(w.state().CurrentListing, 0);
    w.clickGrid(1, 2);  // nothing to show
    EXPECT_FALSE(w.findChild<QGroupBox *>("FramData")->isVisible());
}

TEST(ReviewWindow, ADoubleClickInTheIndexColumnDeletesOneListing) {
    Fixture f;
    ShownReview s(f.program);
    Review &w = s.w;
    loadThree(w);
    QTableWidget *grid = gridOf(w);
    // A double click as the platform delivers it: a click, then a second press that is a
    // double click, then its release.
    const QPoint at = grid->visualItemRect(grid->item(0, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(w.state().ListingCount, 2);
    EXPECT_EQ(cell(w, 1, 1), "OFFICE2");
}

// A client name that reads as markup shows as written in the preview and the details: nothing
// it names is read (it could be a device that never ends) and nothing is drawn from it.
TEST(ReviewWindow, AClientNameOfMarkupShowsAsWrittenAndReadsNothing) {
    Fixture f;
    const std::string picture = f.folder.file("red.png");
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(picture)));
    test::FileWatch watch(picture);
    ASSERT_TRUE(watch.ok());
    const std::string name = "<img src='" + picture + "'>";
    DesignRecord d = test::analysedDesign(1);
    d.ClientInfo(1) = name;
    d.ClientInfo(8) = "<h1>Big</h1>";
    f.save("MARKUP.DSG", d);
    ShownReview s(f.program);
    Review &w = s.w;
    auto redPixels = [&] {
        const QImage shot = w.grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) n += shot.pixelColor(x, y) == QColor(Qt::red);
        return n;
    };

    w.clickFile("MARKUP.DSG");
    EXPECT_EQ(text(w, "LabNote"), "Client: " + name + "\nProject Date: " + d.ClientInfo(9) +
                                      "\nProject Description: <h1>Big</h1>");
    EXPECT_EQ(redPixels(), 0);
    w.doubleClickFile("MARKUP.DSG");
    ASSERT_EQ(w.state().ListingCount, 1);
    w.clickGrid(1, 2);
    EXPECT_EQ(text(w, "DatClient"), name);
    EXPECT_EQ(text(w, "DatProject"), "<h1>Big</h1>");
    for (const char *label : {"LabNote", "DatClient", "DatProject"})
        EXPECT_EQ(w.findChild<QLabel *>(label)->textFormat(), Qt::PlainText) << label;
    EXPECT_EQ(redPixels(), 0);
    EXPECT_EQ(watch.opens(), 0) << "the picture the name names was read";
}

TEST(ReviewWindow, DetailsOfAListingWithItsMeasurementsAndPlan) {
    Fixture f;
    // Only the listener's picture is in the folder: the talker's icon stays empty.
    QFile::remove(QString::fromStdString(f.folder.file("T00.bmp")));
    QImage person(11, 11, QImage::Format_RGB32);
    person.fill(Qt::blue);
    ASSERT_TRUE(person.save(QString::fromStdString(f.folder.file("T270.bmp")), "BMP"));
    ShownReview s(f.program);
    Review &w = s.w;
    loadThree(w);
    w.clickGrid(2, 2);
    auto *data = w.findChild<QGroupBox *>("FramData");
    ASSERT_TRUE(data->isVisible());
    EXPECT_EQ(data->title().toStdString(), "File OFFICE2.DSG");
    EXPECT_EQ(w.state().CurrentListing, 2);
    EXPECT_EQ(text(w, "DatClient"), "Harbour Legal");
    EXPECT_EQ(text(w, "DatProject"), "Floor 2 fit-out");
    EXPECT_EQ(text(w, "DatWS"), f.program.constants.OfficeDescription(9));
    EXPECT_EQ(text(w, "DatCrit"), "The critical Path: " + f.program.constants.PathName(3));
    EXPECT_EQ(text(w, "DatRB"), "3 Ft.");
    EXPECT_EQ(text(w, "DatRM"), "2 Ft.");
    EXPECT_FALSE(w.findChild<QLabel *>("DatGrille")->isVisible());
    EXPECT_TRUE(w.findChild<QLabel *>("DatLight")->isVisible());
    EXPECT_EQ(text(w, "DatSuspended"), "9 Ft.");
    EXPECT_EQ(text(w, "DatStructural"), "12 Ft.");
    EXPECT_EQ(text(w, "LabPanHt"), "Dividing Wall Height");
    EXPECT_EQ(text(w, "DatCost"), "$48,250.75");
    EXPECT_EQ(text(w, "DatWMfr"), "Drywall Inc");
    EXPECT_EQ(text(w, "DatCNRC"), "0.75");
    EXPECT_EQ(text(w, "DatLFace"), "Facing 90 degrees right");
    EXPECT_EQ(text(w, "DatTalkZ"), f.program.defaults.DefaultSittingHeight == 48 ? "Seated" : "Standing");
    EXPECT_EQ(w.state().TalkerFacePicture, f.folder.file("T00.bmp"));
    EXPECT_EQ(w.state().ListenerFacePicture, f.folder.file("T270.bmp"));

    // Measured NIC and attenuation: the measurement frame with its graphs.
    auto *showMeas = w.findChild<QPushButton *>("CmdShowMeas");
    EXPECT_TRUE(showMeas->isVisible());
    showMeas->click();
    EXPECT_TRUE(w.findChild<QGroupBox *>("FramMeas")->isVisible());
    EXPECT_EQ(text(w, "DatSTC"), "38");
    EXPECT_EQ(text(w, "DatAC"), "33");
    EXPECT_FALSE(w.findChild<QLabel *>("LabMeasNote")->isVisible());
    const auto meas = lines(w, "PicMeasTL");
    ASSERT_GE(meas.size(), 17u);
    EXPECT_EQ(std::vector<GraphLine>(meas.end() - 17, meas.end()),
              spectrumLines(w.state().Listings(2).MeasAttenuation, {255, 255, 0}));
    EXPECT_EQ(w.measuredFrameTexts().size(), 2u * 14u - 2u);

    // The plan: floor, the wall along the offices, six walls of the closed offices (the
    // talker office's left, rear, right, the listener's left, the separating wall, the
    // listener's rear and right) and the two doors.
    std::vector<PlanRect> rects;
    for (const Primitive &p : graph(w, "PicPlan")->view().drawing())
        if (p.kind == Primitive::Box) rects.push_back({p.x1, p.y1, p.x2, p.y2, p.color});
    ASSERT_EQ(rects.size(), 1u + 1u + 7u + 2u);
    const Palette &pal = f.program.constants.Colors;
    EXPECT_EQ(rects[0], (PlanRect{0, 0, 312, 192, pal.FloorColor}));
    EXPECT_EQ(rects[1], (PlanRect{0, 0, 312, 4, pal.WallEdgeColor}));
    // Type 9: talker origin 100, listener origin 104, both y origins 4; the closed door sits
    // 24 in from the separating wall, the open one 12 in.
    EXPECT_EQ(rects[9], (PlanRect{100 - 60, 100, 100 - 24, 104, pal.PanelEdgeColor}));
    EXPECT_EQ(rects[10], (PlanRect{116, 100, 152, 104, pal.FloorColor}));
    auto *talker = w.findChild<QLabel *>("PicTalkPlan");
    auto *listener = w.findChild<QLabel *>("PicListPlan");
    EXPECT_EQ(talker->property("planLeft").toLongLong(), 100 - 30 - 7);
    EXPECT_EQ(talker->property("planTop").toLongLong(), 4 + 48 - 7);
    EXPECT_EQ(listener->property("planLeft").toLongLong(), 104 + 30 - 7);
    EXPECT_TRUE(talker->pixmap().isNull());
    EXPECT_FALSE(listener->pixmap().isNull());

    // The sub-frames switch; a click on the details view's own surface closes it.
    w.findChild<QPushButton *>("CmdShowMat")->click();
    EXPECT_TRUE(w.findChild<QGroupBox *>("FramMaterials")->isVisible());
    EXPECT_FALSE(w.findChild<QGroupBox *>("FramMeas")->isVisible());
    QTest::mouseClick(data, Qt::LeftButton, Qt::NoModifier, QPoint(data->width() - 5, data->height() - 5));
    EXPECT_FALSE(data->isVisible());

    // A listing without measurements hides the button; one without a radius hides the radii.
    w.clickGrid(3, 2);
    EXPECT_FALSE(showMeas->isVisible());
    EXPECT_FALSE(w.findChild<QLabel *>("DatRB")->isVisible());
    EXPECT_EQ(text(w, "DatWMfr"), "");
    EXPECT_EQ(w.state().ListenerFacePicture, f.folder.file("T180.bmp"));
    // Loading a file hides the details view.
    w.doubleClickFile("OFFICE1.DSG");
    EXPECT_FALSE(data->isVisible());
}

// Show Materials Data: a maker's or product's name from the tables shows whole in its box, or
// cut at its end with "…" and the whole name as the box's tip.
TEST(ReviewWindow, MaterialsNamesShowWholeOrEndInAnEllipsisWithTheWholeNameAsTip) {
    Fixture f;
    DesignRecord d = test::analysedDesign(1);
    d.CeilingMaker = "Ceilco";
    d.CeilingProduct = "Quiet Tile";
    d.PanelMaker = "Dellmont Office Systems";
    d.PanelProduct = "High Absorption Panel 80 in";
    f.save("LONG.DSG", d);
    ShownReview s(f.program);
    Review &w = s.w;
    w.doubleClickFile("LONG.DSG");
    w.clickGrid(1, 2);
    w.findChild<QPushButton *>("CmdShowMat")->click();
    ASSERT_TRUE(w.findChild<QGroupBox *>("FramMaterials")->isVisible());
    const struct {
        const char *box;
        std::string name;
        bool cut;
    } cases[] = {
        {"DatCMfr", d.CeilingMaker, false},
        {"DatCModel", d.CeilingProduct, false},
        {"DatPMFr", d.PanelMaker, false},
        {"DatPModel", d.PanelProduct, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        auto *box = w.findChild<QLabel *>(c.box);
        ASSERT_NE(box, nullptr);
        const QString whole = QString::fromStdString(c.name);
        const QString shown = box->text();
        // What the box has across for its text: its width less its border and padding.
        const int room = box->contentsRect().width() - 2 * 2;
        EXPECT_LE(box->fontMetrics().horizontalAdvance(shown), room) << shown.toStdString();
        if (!c.cut) {
            EXPECT_EQ(shown, whole);
            EXPECT_EQ(box->toolTip(), QString());
            continue;
        }
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_GT(shown.size(), 10) << "the box shows what it has room for";
        EXPECT_EQ(box->toolTip(), whole);
    }
}

TEST(ReviewWindow, ReadOutsFollowTheMouseOverTheGraphs) {
    Fixture f;
    ShownReview s(f.program);
    Review &w = s.w;
    DrawingCanvas *tl = graph(w, "PicTL");
    DrawingCanvas *spec = graph(w, "PicSpec");
    auto *box = w.findChild<QLabel *>("BoxLevel");
    auto *box1 = w.findChild<QLabel *>("BoxLevel1");
    auto *box2 = w.findChild<QLabel *>("BoxLevel2");

    // Without a listing the box only moves sideways.
    moveOverBand(tl, 30.2);
    EXPECT_EQ(box->property("graphLeft").toDouble(), 30);
    EXPECT_EQ(box->text().toStdString(), "");

    loadThree(w);
    w.clickGrid(1, 1);
    const ReviewListing &l = w.state().Listings(1);
    moveOverBand(tl, 38.8);  // band 39: the box stays at 37
    EXPECT_EQ(box->property("graphLeft").toDouble(), 37);
    EXPECT_EQ(box->text().toStdString(), readoutCaption(l.ModelAttenuation(39)));
    EXPECT_DOUBLE_EQ(box->property("graphTop").toDouble(), std::min(60.0, double(l.ModelAttenuation(39)) + 10));
    moveOverBand(tl, 26.4);
    EXPECT_EQ(box->property("graphLeft").toDouble(), 26);
    EXPECT_EQ(box->text().toStdString(), readoutCaption(l.ModelAttenuation(26)));
    EXPECT_DOUBLE_EQ(box->property("graphTop").toDouble(), double(l.ModelAttenuation(26)) + 10);
    const QPoint boxAt = tl->toPixels(QPointF(26, double(l.ModelAttenuation(26)) + 10)).toPoint();
    EXPECT_LE(std::abs(box->pos().x() - boxAt.x()) + std::abs(box->pos().y() - boxAt.y()), 2);

    moveOverBand(spec, 33);
    EXPECT_EQ(box1->text().toStdString(), readoutCaption(l.ModelMasking(33)));
    EXPECT_EQ(box2->text().toStdString(), readoutCaption(l.ModelBackground(33)));
    EXPECT_DOUBLE_EQ(box1->property("graphTop").toDouble(), double(l.ModelMasking(33)));
    // The background of band 39 lies under the lower limit of the box.
    moveOverBand(spec, 39);
    EXPECT_DOUBLE_EQ(box2->property("graphTop").toDouble(), 24);

    // Over the window's own surface the captions go.
    moveMouse(&w, QPoint(twipsToPixels(150), twipsToPixels(7000)));
    EXPECT_EQ(box->text().toStdString(), "");
    EXPECT_EQ(box1->text().toStdString(), "");
    EXPECT_EQ(box2->text().toStdString(), "");

    // The measured graphs of listing 2.
    w.clickGrid(2, 2);
    w.findChild<QPushButton *>("CmdShowMeas")->click();
    auto *box3 = w.findChild<QLabel *>("BoxLevel3");
    auto *box4 = w.findChild<QLabel *>("Boxlevel4");
    const ReviewListing &m = w.state().Listings(2);
    moveOverBand(graph(w, "PicMeasTL"), 24);
    EXPECT_EQ(box3->text().toStdString(), readoutCaption(m.MeasAttenuation(24)));
    EXPECT_DOUBLE_EQ(box3->property("graphTop").toDouble(), std::max(24.0, double(m.MeasAttenuation(24)) + 10));
    moveOverBand(graph(w, "PicMeasSpec"), 28);
    EXPECT_EQ(box4->text().toStdString(), readoutCaption(m.MeasMasking(28)));
    EXPECT_DOUBLE_EQ(box4->property("graphTop").toDouble(), std::min(60.0, double(m.MeasMasking(28)) + 5));
    QWidget *frame = w.findChild<QWidget *>("PicMeasFram");
    moveMouse(frame, QPoint(2, frame->height() - 2));
    EXPECT_EQ(box3->text().toStdString(), "");
    EXPECT_EQ(box4->text().toStdString(), "");
}

TEST(ReviewWindow, AnOpenDesignClosesOnlyWhenTheUserAgrees) {
    Fixture f;
    DesignRecord &d = f.program.design;
    d.DesignTitle = "MINE.DSG";
    d.DesignPath = f.folder.file("MINE.DSG");
    d.ModelingStep = 2;
    d.OfficeType = 5;
    d.ClientInfo(1) = "My client";
    const DesignRecord before = d;
    {
        // Cancel: the review closes and the open design is as it was.
        ShownReview s(f.program);
        f.ui.messages.answers = {MsgAnswer::Cancel};
        s.w.clickFile("OFFICE1.DSG");
        ASSERT_EQ(f.ui.messages.shown.size(), 1u);
        EXPECT_EQ(f.ui.messages.shown[0].text, "If you proceed, the currently open file will close. Ok?");
        EXPECT_EQ(f.ui.messages.shown[0].title, "File Conflict");
        EXPECT_EQ(f.ui.messages.shown[0].buttons, MsgButtons::OkCancel);
        EXPECT_FALSE(s.w.isVisible());
        EXPECT_TRUE(f.program.design == before);
    }
    {
        // OK on a preview closes the design; the following load asks nothing more.
        f.ui.messages.shown.clear();
        ShownReview s(f.program);
        f.ui.messages.answers = {MsgAnswer::Ok};
        s.w.clickFile("OFFICE2.DSG");
        EXPECT_EQ(f.ui.messages.shown.size(), 1u);
        ASSERT_FALSE(f.ui.mainWindow.captions.empty());
        EXPECT_EQ(f.ui.mainWindow.captions.back(), "ACOUSTICAL DESIGN BY Quiet Offices Ltd  Current File: NONE");
        EXPECT_EQ(d.DesignTitle, "");
        EXPECT_EQ(d.DesignPath, "");
        EXPECT_EQ(text(s.w, "LabNote"),
                  "Client: Harbour Legal\nProject Date: 3/4/2026\nProject Description: Floor 2 fit-out");
        s.w.doubleClickFile("OFFICE2.DSG");
        EXPECT_EQ(f.ui.messages.shown.size(), 1u);
        EXPECT_EQ(s.w.state().ListingCount, 1);
    }
    {
        // An untitled design with work in it is no open file: no conflict is asked, and the
        // work is offered for saving before the load replaces it (here declined).
        f.ui.messages.shown.clear();
        d.DesignTitle.clear();
        d.ModelingStep = 1;
        d.ClientInfo(1) = "Unsaved client";
        ShownReview s(f.program);
        f.ui.messages.answers = {MsgAnswer::No};
        s.w.doubleClickFile("OFFICE3.DSG");
        EXPECT_EQ(f.ui.messages.count("If you proceed, the currently open file will close. Ok?", "File Conflict"), 0);
        EXPECT_EQ(f.ui.messages.count("Save changes to the design before opening another design?", "Save Changes"), 1);
        EXPECT_EQ(s.w.state().ListingCount, 1);
    }
    {
        // Nothing open: no question, and a review closed without loading leaves the record.
        f.ui.messages.shown.clear();
        ResetDesign(f.program);
        d.ClientInfo(1) = "Client typed in";
        ShownReview s(f.program);
        s.w.clickFile("OFFICE1.DSG");
        EXPECT_TRUE(f.ui.messages.shown.empty());
        EXPECT_EQ(text(s.w, "LabNote").substr(0, 22), "Client: Acme Insurance");
        s.w.close();
        EXPECT_EQ(d.ClientInfo(1), "Client typed in");
    }
}

TEST(ReviewWindow, PrtFormPrintsTheWindowAndEmptiesTheNote) {
    Fixture f;
    f.program.defaults.PrintScale = 0.75f;
    ShownReview s(f.program);
    loadThree(s.w);
    s.w.findChild<QPushButton *>("CmdPrtScr")->click();
    ASSERT_GE(f.printer.ops.size(), 2u);
    EXPECT_TRUE(std::any_of(f.printer.ops.begin(), f.printer.ops.end(),
                            [](const test::PrintOp &op) { return op.kind == test::PrintOp::Picture; }));
    EXPECT_EQ(f.printer.ops.back().kind, test::PrintOp::EndDoc);
    EXPECT_EQ(text(s.w, "LabNote"), "");
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

TEST(ReviewWindow, PrtFormReportsAFailedEndOfTheDocumentAsAPrintingError) {
    Fixture f;
    test::FailingEndPrinter printer;
    f.program.services.printer = &printer;
    ShownReview s(f.program);
    s.w.findChild<QPushButton *>("CmdPrtScr")->click();
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Printer error occurred during printing.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "Print Error");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(text(s.w, "LabNote"), "");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The details view covers the grid and the note whole but for an edge where the twips round
// apart: nothing of either, nor of any other control under it, shows beside it, whichever of its
// frames is up over part of them. The note grows downwards for a long preview only as far as the
// details view's foot.
TEST(ReviewWindow, NothingOfWhatTheDetailsCoverShowsBesideThem) {
    Fixture f;
    ShownReview s(f.program);
    Review &w = s.w;
    loadThree(w);
    w.clickGrid(1, 2);
    auto *data = w.findChild<QGroupBox *>("FramData");
    ASSERT_TRUE(data->isVisible());
    for (const char *frame : {"", "CmdShowMat", "CmdShowOffice", "CmdShowMeas"}) {
        SCOPED_TRACE(frame);
        if (*frame) w.findChild<QPushButton *>(frame)->click();
        QApplication::processEvents();  // what a frame covers is worked out once the handler is over
        for (QObject *o : w.children()) {
            auto *c = qobject_cast<QWidget *>(o);
            if (!c || c == data || c->isWindow() || !test::inSight(c)) continue;
            const QRegion drawn = test::drawnInWindow(c);
            const QRegion beside = drawn - test::drawnInWindow(data);
            EXPECT_TRUE(beside.isEmpty() || beside == drawn)
                << test::controlName(c) << " shows " << beside.boundingRect().width() << " x "
                << beside.boundingRect().height() << " pixels beside the details";
        }
    }
}
