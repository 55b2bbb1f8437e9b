/*
 * Draws a plan of repeated workstation pairs, with the talker marked in one cell and five
 * distraction circles or arcs around that point. gridGeometry turns the design's dimensions into
 * cell sizes and picks the talker's cell; PrintWorkstationGrid then draws the walls, the cells and
 * the circles. The circles need the talker point, which is found while the cells are drawn, so
 * they have to come last. Coordinates are 16-bit, and a value that does not fit raises a fault
 * instead of wrapping.
 */
#include "reports/WorkstationGrid.h"

#include "core/Fault.h"
#include "platform/Printer.h"

namespace calyx {

namespace {

Integer i16(long long v) { return int16Checked(v); }

// The middle one of n cells, counted from 1.
Integer middle(Integer n) { return n % 2 == 0 ? static_cast<Integer>(n / 2) : i16((n + 1LL) / 2); }

constexpr Rgb kBlack{0, 0, 0};

}  // namespace

// With scale 5, both lengths 96 and TalkerWidth 96, a cell is 960 wide and 480 deep, its panel is
// at 480 and the row pitch is 5 * (96 + 48) = 720. An area of 9000 by 7200 then counts 9 columns
// (9.375 rounded) and 10 rows, and variant 1 puts the talker in column 5, row 5.
GridGeometry gridGeometry(const DesignRecord &d, const GridSettings &grid, Integer GridVariant) {
    const Integer S = grid.GridScale;
    GridGeometry g;
    g.CellWidth = i16(S * static_cast<long long>(i16(static_cast<long long>(d.TalkerLength) + d.ListenerLength)));
    g.PanelX = i16(static_cast<long long>(S) * d.TalkerLength);
    g.CellDepth = i16(static_cast<long long>(S) * d.TalkerWidth);
    g.RowPitch = i16(S * static_cast<long long>(i16(d.TalkerWidth + 48LL)));
    // A zero would be divided by below, and a step of zero or less would keep the drawing loops
    // from ever reaching their limits.
    if (g.CellWidth <= 0 || g.RowPitch <= 0) raise(FaultCode::InvalidCall);
    g.Columns = toInteger(static_cast<double>(i16(static_cast<long long>(grid.GridRight) - grid.GridLeft)) / g.CellWidth);
    g.Rows = toInteger(static_cast<double>(i16(static_cast<long long>(grid.GridBottom) - grid.GridTop)) / g.RowPitch);
    // Variants 2 and 4 have a wall along the top and put the talker in the first row; variants 3
    // and 4 have one down the left side and use the first column.
    switch (GridVariant) {
    case 1:
        g.TalkerColumn = middle(g.Columns);
        g.TalkerRow = middle(g.Rows);
        break;
    case 2:
        g.TalkerColumn = middle(g.Columns);
        g.TalkerRow = 1;
        break;
    case 3:
        g.TalkerColumn = 1;
        g.TalkerRow = middle(g.Rows);
        break;
    case 4:
        g.TalkerColumn = 1;
        g.TalkerRow = 1;
        break;
    default:
        break;
    }
    return g;
}

// Kind 1 is a strip along the top edge from X1 to X2, kind 2 one down the left edge from Y1 to Y2.
// Any other kind draws nothing.
void PrintGridWall(Printer &printer, const GridSettings &grid, Integer WallKind, Integer X1, Integer X2,
                   Integer Y1, Integer Y2) {
    const Integer thickness = i16(8LL * grid.GridScale);
    if (WallKind == 1) printer.filledBox(X1, Y1, X2, i16(static_cast<long long>(Y1) + thickness), kBlack);
    else if (WallKind == 2) printer.filledBox(X1, Y1, i16(static_cast<long long>(X1) + thickness), Y2, kBlack);
}

void PrintWorkstationGrid(Printer &printer, const DesignRecord &d, const GridSettings &grid, Integer OriginX,
                          Integer OriginY, Integer GridVariant) {
    const GridGeometry g = gridGeometry(d, grid, GridVariant);
    const Integer S = grid.GridScale;
    const Integer L = g.CellWidth, T = g.PanelX, W = g.CellDepth, R = g.RowPitch;
    const Integer left = i16(static_cast<long long>(OriginX) + grid.GridLeft);
    const Integer right = i16(static_cast<long long>(OriginX) + grid.GridRight);
    const Integer top = i16(static_cast<long long>(OriginY) + grid.GridTop);
    const Integer bottom = i16(static_cast<long long>(OriginY) + grid.GridBottom);

    switch (GridVariant) {
    case 2:
        PrintGridWall(printer, grid, 1, left, right, top, bottom);
        break;
    case 3:
        PrintGridWall(printer, grid, 2, left, right, top, bottom);
        break;
    case 4: {
        // A cell that starts on the right limit reaches one cell width beyond it, and one on the
        // bottom limit one cell depth, so the corner walls run that far.
        const Integer farRight = i16(static_cast<long long>(right) + L);
        const Integer farBottom = i16(static_cast<long long>(bottom) + W);
        PrintGridWall(printer, grid, 1, left, farRight, top, farBottom);
        PrintGridWall(printer, grid, 2, left, farRight, top, farBottom);
        break;
    }
    default:
        break;
    }

    bool haveTalker = false;
    Integer talkerX = 0, talkerY = 0;
    Integer row = 0;
    // Each loop steps as a 16-bit counter does: a step past the range is an overflow.
    for (Integer y = top; y <= bottom; y = i16(static_cast<long long>(y) + R)) {
        row = i16(row + 1LL);
        Integer column = 0;
        for (Integer x = left; x <= right; x = i16(static_cast<long long>(x) + L)) {
            column = i16(column + 1LL);
            const Integer xEnd = i16(static_cast<long long>(x) + L);
            const Integer yEnd = i16(static_cast<long long>(y) + W);
            const Integer xPanel = i16(static_cast<long long>(x) + T);
            printer.line(x, y, xEnd, y);
            printer.line(x, yEnd, xEnd, yEnd);
            printer.line(x, y, x, yEnd);
            printer.line(xPanel, y, xPanel, yEnd);
            printer.line(xEnd, y, xEnd, yEnd);
            // Rows and columns count from 1 here, as in the geometry. If the talker's cell is not
            // reached, no circles are drawn.
            if (column == g.TalkerColumn && row == g.TalkerRow) {
                // The talker point is worked in 32 bits and must then fit in 16.
                talkerX = i16(add32(x, mul32(S, sub32(d.TalkerLength, d.TalkerX))));
                talkerY = i16(add32(y, mul32(S, d.TalkerY)));
                haveTalker = true;
                printer.setFillStyle(FillPattern::Solid);
                printer.circle(talkerX, talkerY, i16(12LL * S));
            }
        }
    }

    printer.setLineWidth(2);
    // The talker's dot left the fill solid, which would make the circles cover the grid.
    printer.setFillStyle(FillPattern::Transparent);
    if (haveTalker) {
        // Angles in radians: pi, three halves of pi and half of pi. The one-wall variants use
        // limits half a turn apart, and variant 1, without walls, gets full circles.
        constexpr double kHalfTurn = 3.14159, kThreeQuarters = 4.712385, kQuarter = 1.570795;
        for (int k = 1; k <= 5; ++k) {
            // The radius takes the same scale as the cells, so distances can be read against the
            // grid. At scale 5 a radius above 6553 overflows.
            const Integer radius = i16(static_cast<long long>(S) * d.DistractionRadius(k));
            switch (GridVariant) {
            case 1:
                printer.circle(talkerX, talkerY, radius);
                break;
            case 2:
                printer.arc(talkerX, talkerY, radius, kHalfTurn, 0);
                break;
            case 3:
                printer.arc(talkerX, talkerY, radius, kThreeQuarters, kQuarter);
                break;
            case 4:
                printer.arc(talkerX, talkerY, radius, kThreeQuarters, 0);
                break;
            default:
                break;
            }
        }
    }
    printer.setLineWidth(1);
}

}  // namespace calyx
