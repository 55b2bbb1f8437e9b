/*
 * Works out the drawing and texts of the radius window as plain data, with no painting of its own.
 * layoutFor chooses a frame and the talker's cell by office type, tiles the frame with workstation
 * pairs, then adds walls and circles; the vectors are filled in the order in which they are to be
 * drawn. Lengths are in inches until AreaReduction and radiusFeet convert them, and the text
 * functions build on radiusFeet.
 */
#include "analyses/RadiusLayout.h"

#include <cmath>

#include "core/Fault.h"

namespace calyx::radius {

namespace {

constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr double kAisle = 48;     // between rows of workstations
constexpr double kWall = 4;       // thickness of a wall strip
constexpr double kTwoPi = 6.28318;

// Gives 45 as " 45" but -3 as "-3", the sign taking the blank's place. Texts put in front of a
// number therefore end without a space.
std::string withLeadingBlank(int n) { return (n >= 0 ? " " : "") + std::to_string(n); }

}  // namespace

const char *const kRadiusNote = "Radius is distance at which listeners are not distracted by talker.";
const char *const kClickNote = "Click on picture for details.";

int MiddleOf(double q) {
    const double n = std::nearbyint(q);
    const long long whole = static_cast<long long>(n);
    return static_cast<int>(whole % 2 != 0 ? (whole + 1) / 2 : whole / 2);
}

std::optional<RadiusLayout> layoutFor(const DesignRecord &d, const Palette &palette) {
    if (d.OfficeType < 1 || d.OfficeType > 5) return std::nullopt;
    RadiusLayout L;
    L.officeType = d.OfficeType;
    L.Sc = d.TalkerLength + d.ListenerLength;
    L.Sr = d.TalkerWidth + static_cast<int>(kAisle);
    L.W = d.TalkerWidth;
    L.talkerLength = d.TalkerLength;
    // Cells need a step to advance by; a design without one has no layout to draw.
    if (L.Sc <= 0 || L.Sr <= 0) return std::nullopt;

    // Frame, the talker's row and column (1-based), walls, the circle fraction.
    int row = 1, column = 1;
    // The flags ask for a wall along the frame's top edge, one along its left edge and the two
    // that close off the enclosed pair.
    bool top = false, left = false, round = false;
    switch (d.OfficeType) {
    case 1:
        L.x1 = -600; L.x2 = 600; L.y1 = -600; L.y2 = 600;
        // With pairs 120 in long, 1200 / 120 = 10 gives column 5, whose cell runs from -600 + 4 x
        // 120 = -120 to 0. The talker thus lands near the middle of the frame.
        column = MiddleOf(1200.0 / L.Sc);
        row = MiddleOf(1200.0 / L.Sr);
        L.circleDivisor = 1;
        break;
    case 2:
        L.x1 = -600; L.x2 = 600; L.y1 = 0; L.y2 = 1200;
        column = MiddleOf(1200.0 / L.Sc);
        top = true;
        L.circleDivisor = 2;
        break;
    case 3:
        L.x1 = 0; L.x2 = 1200; L.y1 = 0; L.y2 = 1200;
        top = left = true;
        L.circleDivisor = 4;
        break;
    case 4:
        L.x1 = 0; L.x2 = 1200; L.y1 = -600; L.y2 = 600;
        row = MiddleOf(1200.0 / L.Sr);
        left = true;
        L.circleDivisor = 2;
        break;
    case 5:
        L.x1 = 0; L.x2 = 1200; L.y1 = 0; L.y2 = 1200;
        top = left = round = true;
        L.circleDivisor = 4;
        L.wallsBeforeCircles = true;
        break;
    }

    int r = 0;
    for (double y = L.y1; y <= L.y2; y += L.Sr) {
        ++r;
        int c = 0;
        // The far edge is included, so a cell may start on it or run past it; a 120 in step across
        // 1200 in gives 11 cells. The loops end only because both steps were checked to be
        // positive.
        for (double x = L.x1; x <= L.x2; x += L.Sc) {
            ++c;
            if (d.OfficeType == 5 && r == 1 && c > 1) break;  // the enclosed pair stands alone
            L.cells.emplace_back(static_cast<int>(x), static_cast<int>(y));
        }
    }
    L.talkerCell = {static_cast<int>(L.x1) + (column - 1) * L.Sc,
                    static_cast<int>(L.y1) + (row - 1) * L.Sr};
    // TalkerX is measured back from the separating element and TalkerY down from the cell's top:
    // in an office 60 in deep, a TalkerX of 24 puts the dot 36 in from the cell's left end.
    L.talkerX = L.talkerCell.first + d.TalkerLength - d.TalkerX;
    L.talkerY = L.talkerCell.second + d.TalkerY;

    if (top) L.walls.push_back({L.x1, L.y1, L.x2, L.y1 + kWall});
    if (left) L.walls.push_back({L.x1, L.y1, L.x1 + kWall, L.y2});
    if (round) {
        // The first wall closes the pair's far end over its width; the second runs from there to
        // the frame's right edge, along the line of the pair's lower side.
        L.walls.push_back({L.x1 + L.Sc, L.y1, L.x1 + L.Sc + kWall, L.y1 + L.W});
        L.walls.push_back({L.x1 + L.Sc, L.y1 + L.W, L.x2, L.y1 + L.W + kWall});
    }

    // The circles, the line of sight first; the enclosed pair has no line of sight.
    const auto &R = d.DistractionRadius;
    if (d.OfficeType != 5) L.circles.push_back({5, double(R(5)), kCyan});
    L.circles.push_back({1, double(R(1)), kWhite});
    L.circles.push_back({2, double(R(2)), palette.LightRedColor});
    // Circles 3 and 4 are hatched in opposite directions, so where they overlap the lines cross,
    // and the ring between them shows the yellow hatch alone.
    L.circles.push_back({3, double(R(3)), kYellow, Hatch::DownwardDiagonal});
    L.circles.push_back({4, double(R(4)), palette.LightGreenColor, Hatch::UpwardDiagonal});
    if (d.OfficeType == 5) {
        // A circle that reaches past the pair's end leaves it only along the aisle: an arc.
        const double reach = static_cast<double>(d.ListenerLength) + d.TalkerX;
        for (Circle &c : L.circles) {
            // Reach is the distance from the talker to the listener's rear end. Smaller circles
            // stay whole, and a radius of zero or less is skipped before the divisions below.
            if (c.radius < reach || c.radius <= 0) continue;
            c.arc = true;
            c.hatch = Hatch::None;
            // The gap faces the listener's side, between the top wall and the lower one. For a
            // radius of 600, TalkerY 30 and TalkerWidth 60, the arc runs from atan(30 / 600) =
            // 0.05 to 6.28318 - atan(34 / 600) = 6.227.
            c.start = std::atan(d.TalkerY / c.radius);
            c.end = kTwoPi - std::atan((d.TalkerWidth + kWall - d.TalkerY) / c.radius);
        }
    }
    return L;
}

// Radii of 600 and 360 in with divisor 4 give (2500 - 900) x 3.14159 / 4 = 1257. Below 100 ft the
// result stays under 31416 and fits 16 bits; it is negative when R4 is the larger.
Integer AreaReduction(Integer R3, Integer R4, int circleDivisor) {
    const double a = R3 / 12.0, b = R4 / 12.0;
    return toInteger((a * a - b * b) * 3.14159 / circleDivisor);
}

// 30 in is 2.5 ft and gives 2, while 42 in is 3.5 ft and gives 4. A radius of 1194 in already
// reads 100, though it is still under the 1200 in limit.
int radiusFeet(Integer radiusInches) {
    return static_cast<int>(std::nearbyint(radiusInches / 12.0));
}

std::string detailsText(const IndexedArray<Integer, 1, 5> &radii) {
    static const char *const leadIns[5] = {
        " The Radius of  Distraction is",
        " The Radius of Distraction is",
        " The Radius of Distraction is",
        " The Radius of Distraction is",
        " The Radius of Distraction is for line-of-sight situations is",
    };
    static const char *const endings[5] = {
        " Feet for an office with no panels, standard ceiling and no masking (white circle).",
        " Feet when panels are added (Red Circle).",
        " Feet with panels and the design ceiling (Yellow Circle).",
        " Feet with panels,the design ceiling and masking (Green Circle).",
        " Feet (Cyan Circle).",
    };
    std::string text =
        "The Radius of Distraction defines the area within which occupants are distracted by the "
        "conversation of the person talking in the center of the circles.";
    for (int k = 1; k <= 5; ++k)
        text += leadIns[k - 1] + withLeadingBlank(radiusFeet(radii(k))) + endings[k - 1];
    text += " The people within the yellow hatched area are freed from distractions when masking "
            "is added.";
    return text;
}

// Allows 280 twips for every 50 characters begun, plus 200 for the frame: 620 characters give 13 x
// 280 + 200 = 3840.
int detailsFrameHeight(const std::string &text) {
    return (static_cast<int>(text.size()) / 50 + 1) * 280 + 200;
}

// When both radii are too large the two sentences go on separate lines.
std::string beyondNote(Integer R3, Integer R4) {
    std::string note;
    if (R3 >= 1200) note = "The Background Radius of Distraction was greater than 100 feet.";
    if (R4 >= 1200) {
        if (!note.empty()) note += "\n";
        note += "The Masking Radius of Distraction was greater than 100 feet.";
    }
    return note;
}

std::string overSixtyNote(Integer separatingPanelHeight) {
    return "NOTE: It is not possible to accurately calculate the Radius of Distraction for panels "
           "over 60 inches. The results shown are for a 60 inch high panel.  The actual results "
           "for the" +
           withLeadingBlank(separatingPanelHeight) + " inch high panel will be much better.";
}

}  // namespace calyx::radius
