#pragma once
// The plan figure of the radius-of-distraction page: a field of workstation pairs around the
// talker, the walls of the office type as heavy bars, the talker as a disc and the five radii
// of distraction as circles or arcs. All coordinates are twips of the page, worked in 16-bit
// integers: a result outside that range raises "Overflow".

#include "core/DesignRecord.h"

namespace calyx {

class Printer;

// Scale and limits of the figure, set by the page before each drawing.
struct GridSettings {
    Integer GridScale = 0;   // twips of paper per inch of office
    Integer GridLeft = 0;    // edges of the field, twips from the origin
    Integer GridTop = 0;
    Integer GridRight = 0;
    Integer GridBottom = 0;
};

// What the figure works out before it draws.
struct GridGeometry {
    Integer CellWidth = 0;   // L: a talker and a listener workstation back to back
    Integer PanelX = 0;      // T: the separating panel within a cell
    Integer CellDepth = 0;   // W: the workstation width
    Integer RowPitch = 0;    // R: a cell and a 48-inch aisle
    Integer Columns = 0;     // nx, ny: cells across and down the field, rounded
    Integer Rows = 0;
    Integer TalkerColumn = 0;  // the talker's cell, from 1; 0 for no talker cell
    Integer TalkerRow = 0;
};

// The geometry for a design and variant 1 (no walls), 2 (a wall along the pairs), 3 (a wall
// behind the talker) or 4 (both). A cell width or row pitch of 0 or less (a damaged design)
// raises "Invalid procedure call or argument", so that the grid never steps without end.
GridGeometry gridGeometry(const DesignRecord &d, const GridSettings &grid, Integer GridVariant);

// One wall bar, a black box 8 inches thick at the figure's scale: kind 1 horizontal with its
// top edge at Y1 from X1 to X2, kind 2 vertical with its left edge at X1 from Y1 to Y2, any
// other kind nothing.
void PrintGridWall(Printer &printer, const GridSettings &grid, Integer WallKind, Integer X1, Integer X2,
                   Integer Y1, Integer Y2);

// Draws the figure around the origin. Grid lines and the talker disc use the pen in force;
// the radius marks are 2 wide. Leaves line width 1 and a transparent fill.
void PrintWorkstationGrid(Printer &printer, const DesignRecord &d, const GridSettings &grid, Integer OriginX,
                          Integer OriginY, Integer GridVariant);

}  // namespace calyx
