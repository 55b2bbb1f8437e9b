#pragma once
// What the radius-of-distraction window shows, worked out without a screen: the workstation
// layout of the office type around the talker (frame, cells, walls, the talker's cell and dot),
// the five circles in their order, colours and fills (open arcs where the enclosed layout cuts
// them), the area the masking frees, and the window's texts.

#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/DesignRecord.h"

namespace calyx::radius {

// The middle position of a count q: n = q rounded (halves to even); (n + 1) / 2 for odd n,
// n / 2 for even n.
int MiddleOf(double q);

enum class Hatch { None, DownwardDiagonal, UpwardDiagonal };

struct Circle {
    int scenario;       // the radius it draws (1..5)
    double radius;      // inches
    Rgb colour;
    Hatch hatch = Hatch::None;
    bool arc = false;   // an open arc from start to end (radians, counter-clockwise as seen)
    double start = 0, end = 0;
};

struct Rect {
    double x1, y1, x2, y2;
};

struct RadiusLayout {
    int officeType = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the drawing frame in inches, y downward
    int Sc = 0, Sr = 0;                      // column and row steps
    int W = 0, talkerLength = 0;             // cell width and the separating element's place
    std::vector<std::pair<int, int>> cells;  // each cell's top-left corner, in drawing order
    std::pair<int, int> talkerCell;
    double talkerX = 0, talkerY = 0;         // centre of the talker's dot
    std::vector<Rect> walls;                 // filled in the wall colour
    bool wallsBeforeCircles = false;         // the enclosed layout draws its walls first
    std::vector<Circle> circles;             // in drawing order
    int circleDivisor = 1;                   // the share of a whole circle: 1, 1/2 or 1/4
};

// The layout of office types 1 to 5 for the design and its five radii (inches); nullopt for
// any other type.
std::optional<RadiusLayout> layoutFor(const DesignRecord &design, const Palette &palette);

// The floor area in square feet between the radius without masking (R3) and with it (R4):
// ((R3 / 12)^2 - (R4 / 12)^2) x 3.14159 / circleDivisor, halves to even. Raises "Overflow"
// beyond the 16-bit range.
Integer AreaReduction(Integer R3, Integer R4, int circleDivisor);

// A radius in whole feet, halves to even.
int radiusFeet(Integer radiusInches);

// The details text shown when the layout is clicked, and the height of its frame in twips.
std::string detailsText(const IndexedArray<Integer, 1, 5> &radii);
int detailsFrameHeight(const std::string &text);

// The notes of the window.
extern const char *const kRadiusNote;      // "Radius is distance at which ..."
extern const char *const kClickNote;       // "Click on picture for details."
// The note under the radii when the background or masking radius is beyond 100 ft ("" when
// neither is).
std::string beyondNote(Integer R3, Integer R4);
// The note on a separating panel above 60 in.
std::string overSixtyNote(Integer separatingPanelHeight);

}  // namespace calyx::radius
