// The radius-of-distraction page and its workstation grid figure.

#include <gtest/gtest.h>

#include <cmath>

#include "ReportFixture.h"
#include "reports/PrintReport.h"
#include "reports/ReportSections.h"
#include "reports/WorkstationGrid.h"

using namespace calyx;

namespace {

using test::PrintOp;

// Checks the figure of workstations around a talker, and the report page that carries it, by
// recording printer calls and comparing them with hand-worked positions in twips. workstations
// builds a design, gridGeometry turns it into cell sizes at scale 5, and PrintWorkstationGrid
// draws walls, cells, talker disc and radii for one wall variant around the origin (5760, 7000).
// The DistractionPage tests go through a prepared report run or the whole of PrintReport, where
// the office type decides the figure and a fault must not end the report. The grid below spans
// 6000 twips in both directions.
const GridSettings kReportGrid{5, -3000, -3000, 3000, 3000};

// The defaults are the numbers of the worked example, so a test passes just what it changes. One
// length is given to both talker and listener, so that passing 0 leaves the cell without any
// width.
DesignRecord workstations(Integer length = 96, Integer width = 96, Long x = 48, Long y = 48) {
    DesignRecord d;
    d.TalkerLength = d.ListenerLength = length;
    d.TalkerWidth = width;
    d.TalkerX = x;
    d.TalkerY = y;
    const Integer radii[] = {600, 480, 360, 240, 120};
    // DistractionRadius counts from 1 and the array from 0.
    for (int k = 1; k <= 5; ++k) d.DistractionRadius(k) = radii[k - 1];
    return d;
}

std::vector<PrintOp> ofKind(const test::RecordingPrinter &p, PrintOp::Kind kind) { return p.only(kind); }

}  // namespace

TEST(WorkstationGrid, WorkedExampleOfTheOpenOffice) {
    const DesignRecord d = workstations();
    const GridGeometry g = gridGeometry(d, kReportGrid, 1);
    // Scale 5 turns the two lengths into 5 x (96 + 96) = 960, and the panel stands halfway, at 5 x
    // 96 = 480.
    EXPECT_EQ(g.CellWidth, 960);
    EXPECT_EQ(g.PanelX, 480);
    EXPECT_EQ(g.CellDepth, 480);
    EXPECT_EQ(g.RowPitch, 720);
    // 6000 / 960 and 6000 / 720 lose their fractions. Drawing starts at 0 and includes these
    // counts, which is why 7 x 9 cells are expected further down.
    EXPECT_EQ(g.Columns, 6);  // 6.25
    EXPECT_EQ(g.Rows, 8);     // 8.33
    // The talker's cell is counted from 1: column 3 starts at -3000 + 2 x 960 = -1080 and row 4 at
    // -3000 + 3 x 720 = -840.
    EXPECT_EQ(g.TalkerColumn, 3);
    EXPECT_EQ(g.TalkerRow, 4);

    test::RecordingPrinter p;
    p.setLineWidth(3);  // the grid keeps the pen it is given
    PrintWorkstationGrid(p, d, kReportGrid, 5760, 7000, 1);
    const auto lines = ofKind(p, PrintOp::Line);
    ASSERT_EQ(lines.size(), 7u * 9u * 5u);
    for (const auto &l : lines) EXPECT_EQ(l.lineWidth, 3);
    // Rows start every 720 twips, columns every 960, each cell drawn as five lines.
    std::vector<double> rowStarts, columnStarts;
    // A row is finished before the next begins, so the first seven cells give the column starts,
    // and a new row opens after 7 x 5 = 35 lines.
    for (std::size_t i = 0; i < lines.size(); i += 5) {
        if (columnStarts.size() < 7) columnStarts.push_back(lines[i].x - 5760);
        if (i % 35 == 0) rowStarts.push_back(lines[i].y - 7000);
    }
    EXPECT_EQ(columnStarts, (std::vector<double>{-3000, -2040, -1080, -120, 840, 1800, 2760}));
    EXPECT_EQ(rowStarts, (std::vector<double>{-3000, -2280, -1560, -840, -120, 600, 1320, 2040, 2760}));
    const PrintOp &panel = lines[3];  // the separating panel of the first cell
    EXPECT_EQ(panel.x, 5760 - 3000 + 480);
    EXPECT_EQ(panel.y2 - panel.y, 480);

    const auto circles = ofKind(p, PrintOp::Circle);
    ASSERT_EQ(circles.size(), 6u);
    // The disc lies 5 x (96 - 48) = 240 to the right of the cell's corner and 5 x 48 = 240 below
    // it. TalkerX is subtracted from the length, so a larger value moves the disc to the left.
    EXPECT_EQ(circles[0].x, 5760 - 840);  // the talker disc in the cell at (-1080, -840)
    EXPECT_EQ(circles[0].y, 7000 - 600);
    EXPECT_EQ(circles[0].radius, 60);
    EXPECT_EQ(circles[0].fill, FillPattern::Solid);
    EXPECT_EQ(circles[0].lineWidth, 3);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(circles[k].x, circles[0].x);
        EXPECT_EQ(circles[k].y, circles[0].y);
        // Radii use the same scale as the cells: 600 becomes 3000 twips and 120 becomes 600.
        EXPECT_EQ(circles[k].radius, 5 * d.DistractionRadius(k));
        EXPECT_EQ(circles[k].lineWidth, 2);
        EXPECT_EQ(circles[k].fill, FillPattern::Transparent);
    }
    EXPECT_TRUE(ofKind(p, PrintOp::FilledBox).empty());
    // The pen of 3 set by the caller does not come back: whatever is printed after the grid starts
    // with width 1 and a transparent fill.
    EXPECT_EQ(p.lineWidth(), 1);
    EXPECT_EQ(p.fillStyle(), FillPattern::Transparent);
}

TEST(WorkstationGrid, WallsTalkerCellAndArcsOfEachVariant) {
    struct Bar {
        double x, y, x2, y2;
    };
    // A wall pulls the talker's cell against it: the top wall into the first row, the left wall
    // into the first column, both into the corner. The bars are 40 twips thick, and with two walls
    // they run past the grid's edge at 3000, to 3960 and 3480.
    struct Case {
        Integer variant;
        std::vector<Bar> bars;  // offsets from the origin
        double cellX, cellY;    // the talker cell's corner
        double start, end;      // of the arcs (none for variant 1: whole circles)
    } cases[] = {
        {1, {}, -1080, -840, 0, 0},
        {2, {{-3000, -3000, 3000, -2960}}, -1080, -3000, 3.14159, 0},
        {3, {{-3000, -3000, -2960, 3000}}, -3000, -840, 4.712385, 1.570795},
        {4, {{-3000, -3000, 3960, -2960}, {-3000, -3000, -2960, 3480}}, -3000, -3000, 4.712385, 0},
    };
    for (const Case &c : cases) {
        test::RecordingPrinter p;
        PrintWorkstationGrid(p, workstations(), kReportGrid, 5760, 7000, c.variant);
        const auto bars = ofKind(p, PrintOp::FilledBox);
        ASSERT_EQ(bars.size(), c.bars.size()) << c.variant;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_EQ(bars[i].x - 5760, c.bars[i].x) << c.variant;
            EXPECT_EQ(bars[i].y - 7000, c.bars[i].y) << c.variant;
            EXPECT_EQ(bars[i].x2 - 5760, c.bars[i].x2) << c.variant;
            EXPECT_EQ(bars[i].y2 - 7000, c.bars[i].y2) << c.variant;
            EXPECT_EQ(bars[i].fillColor, (Rgb{0, 0, 0}));
        }
        // The walls come before the grid.
        if (!bars.empty()) EXPECT_EQ(p.ops.front().kind, PrintOp::FilledBox);
        const auto circles = ofKind(p, PrintOp::Circle);
        ASSERT_GE(circles.size(), 1u);
        EXPECT_EQ(circles[0].x - 5760, c.cellX + 5 * (96 - 48)) << c.variant;
        EXPECT_EQ(circles[0].y - 7000, c.cellY + 5 * 48) << c.variant;
        const auto arcs = ofKind(p, PrintOp::Arc);
        if (c.variant == 1) {
            EXPECT_EQ(circles.size(), 6u);
            EXPECT_TRUE(arcs.empty());
        } else {
            // Beside a wall the radii become arcs, which leaves the talker disc as the one circle.
            EXPECT_EQ(circles.size(), 1u) << c.variant;
            ASSERT_EQ(arcs.size(), 5u) << c.variant;
            for (const auto &a : arcs) {
                // The expected angles are multiples of 3.14159 (half of it is 1.570795), not of a
                // full-precision pi. The tolerance tells them apart: pi / 2 would already be off
                // by about 1.3e-6.
                EXPECT_NEAR(a.start, c.start, 1e-6) << c.variant;
                EXPECT_NEAR(a.end, c.end, 1e-6) << c.variant;
                EXPECT_EQ(a.lineWidth, 2);
                EXPECT_EQ(a.x, circles[0].x);
            }
        }
        EXPECT_EQ(p.lineWidth(), 1);
    }
}

TEST(WorkstationGrid, AnyOtherVariantDrawsTheGridAlone) {
    test::RecordingPrinter p;
    PrintWorkstationGrid(p, workstations(), kReportGrid, 5760, 7000, 5);
    EXPECT_FALSE(ofKind(p, PrintOp::Line).empty());
    EXPECT_TRUE(ofKind(p, PrintOp::FilledBox).empty());
    EXPECT_TRUE(ofKind(p, PrintOp::Circle).empty());
    EXPECT_TRUE(ofKind(p, PrintOp::Arc).empty());
    EXPECT_EQ(p.lineWidth(), 1);
    test::RecordingPrinter q;
    // A wall kind of 3 is likewise passed over without a fault.
    PrintGridWall(q, kReportGrid, 3, 0, 100, 0, 100);
    EXPECT_TRUE(q.ops.empty());
}

TEST(WorkstationGrid, DamagedSizesFailInsteadOfSteppingForever) {
    // A step of zero or less would not reach the far edge, so it is refused as an invalid
    // argument. The overflows come from scaling: 5 x (96 + 10000) = 50480 and 5 x (4000 + 4000) =
    // 40000 both exceed 32767.
    struct Case {
        const char *what;
        DesignRecord d;
        const char *fault;
    } cases[] = {
        {"no workstation length", workstations(0), "Invalid procedure call or argument"},
        {"negative row pitch", workstations(96, -60), "Invalid procedure call or argument"},
        {"talker point beyond 16 bits", workstations(96, 96, -10000), "Overflow"},
        {"cell wider than 16 bits", workstations(4000), "Overflow"},
    };
    for (const Case &c : cases) {
        test::RecordingPrinter p;
        try {
            PrintWorkstationGrid(p, c.d, kReportGrid, 5760, 7000, 1);
            ADD_FAILURE() << c.what;
        } catch (const Fault &f) {
            EXPECT_EQ(f.description(), c.fault) << c.what;
        }
    }
}

TEST(DistractionPage, AreaReductionAndFigureByOfficeType) {
    // The area is the ring between radii 3 and 4 in square feet: pi x (600² - 240²) / 144 = 6597.
    // One wall leaves half of it, 3299, and two walls a quarter, 1649. Office type 3 has the two
    // walls and type 4 the one, the reverse of the grid variants with those numbers.
    struct Case {
        Integer type;
        Integer area;
        std::size_t bars;
        bool figure;
    } cases[] = {
        {1, 6597, 0, true}, {2, 3299, 1, true}, {3, 1649, 2, true}, {4, 3299, 1, true},
        {5, 0, 0, false},   {9, 0, 0, false},
    };
    for (const Case &c : cases) {
        test::ReportFixture f;
        DesignRecord &d = f.program.design;
        d.OfficeType = c.type;
        d.DistractionRadius(3) = 600;
        d.DistractionRadius(4) = 240;
        auto run = f.run();
        run->PageNumber = 2;
        PrintDistractionPage(*run);
        EXPECT_EQ(run->AreaReduction, c.area) << c.type;
        EXPECT_EQ(f.printer.only(PrintOp::FilledBox).size(), c.bars) << c.type;
        EXPECT_EQ(!f.printer.only(PrintOp::Circle).empty(), c.figure) << c.type;
        EXPECT_NE(test::findText(f.printer.ops, "Reduction in Area of Distraction by adding Masking: " +
                                                    std::to_string(c.area) + " Square Feet"),
                  nullptr)
            << c.type;
        // The scale, the page number and the page break are the same for types 5 and 9, which have
        // no figure.
        EXPECT_EQ(run->grid.GridScale, 5);
        EXPECT_EQ(run->PageNumber, 3);
        EXPECT_EQ(f.printer.ops.back().kind, PrintOp::NewPage);
    }
}

TEST(DistractionPage, HeadingLevelsAndRadiiInWholeFeet) {
    test::ReportFixture f;
    DesignRecord &d = f.program.design;
    // Inches chosen so that three of them end in half a foot: 42 / 12 = 3.5 goes up to 4 but 30 /
    // 12 = 2.5 goes down to 2, as halves go to the even number. The background level of 44.5
    // becomes 44 by the same rule.
    const Integer radii[] = {42, 30, 600, 18, 1200};
    for (int k = 1; k <= 5; ++k) d.DistractionRadius(k) = radii[k - 1];
    d.ModelBackgroundLevel = 44.5f;
    auto run = f.run();
    run->PageNumber = 2;
    PrintDistractionPage(*run);
    const auto &ops = f.printer.ops;
    const PrintOp *title = test::findText(ops, "RADIUS OF DISTRACTION (PARTIAL PRIVACY)");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->y, 2000);
    EXPECT_EQ(title->size, 12);
    EXPECT_NE(test::findText(ops, "B-2"), nullptr);
    const PrintOp *bg = test::findText(ops, "Background Sound Level: 44 dBA");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->y, 10000 + 3 * 252);
    EXPECT_EQ(bg->x, run->layout.BandColumn(24));
    const std::vector<std::string> rows = {
        "   No Panels, Standard Ceiling, No Masking 4 Feet",          // 3.5 ft
        "         Panels, Standard Ceiling, No Masking 2 Feet",       // 2.5 ft
        "         Panels,    Design Ceiling, No Masking 50 Feet",
        "          Panels,    Design Ceiling,     Masking 2 Feet",    // 1.5 ft
        "Line-of-Sight,    Design Ceiling,     Masking 100 Feet",
    };
    int at = test::indexOfText(ops, "Masking Sound Level: 48 dBA");
    // Must stop the test on a missing text, since a negative index would become a huge one in the
    // casts below.
    ASSERT_GE(at, 0);
    EXPECT_EQ(ops[static_cast<std::size_t>(at + 1)].text, "RADIUS OF DISTRACTION");
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(ops[static_cast<std::size_t>(at + 2) + i].text, rows[i]);
}

TEST(DistractionPage, NothingWithoutAThirdRadius) {
    test::ReportFixture f;
    // A zero here makes the page return before it prints or counts, so the next section can take
    // the number B-2.
    f.program.design.DistractionRadius(3) = 0;
    auto run = f.run();
    run->PageNumber = 2;
    PrintDistractionPage(*run);
    EXPECT_TRUE(f.printer.ops.empty());
    EXPECT_EQ(run->PageNumber, 2);
    EXPECT_EQ(run->AreaReduction, 0);
}

TEST(DistractionPage, ADamagedGridIsReportedAndTheReportGoesOn) {
    test::ReportFixture f;
    // Cells without width raise the same fault as the first damaged size above, this time inside a
    // whole report.
    f.program.design.TalkerLength = 0;
    f.program.design.ListenerLength = 0;
    // PrintReport asks for the number of copies before it prints, so the answer has to be waiting.
    f.ui.messages.inputs = {std::string("1")};
    EXPECT_TRUE(PrintReport(f.program, kTechnicalPagesOnly));
    EXPECT_EQ(f.ui.messages.count("Error Invalid procedure call or argument occurred. Could not print partial privacy data.",
                                  "Printing Error"),
              1);
    const test::PrintOp *office = test::findText(f.printer.ops, "OVERALL OFFICE DESCRIPTION");
    ASSERT_NE(office, nullptr);
    // The page's rest and its page break were dropped: the office description shares its sheet.
    EXPECT_EQ(office->page, test::findText(f.printer.ops, "RADIUS OF DISTRACTION (PARTIAL PRIVACY)")->page);
    // The results page quotes no reduction, as none was reached.
    EXPECT_NE(test::findText(f.printer.ops, "The change in radius reduced the area of distraction by 0 square feet."),
              nullptr);
}
