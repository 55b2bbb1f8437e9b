#pragma once
// A drawing of the office window's views, without a window: constants, controls that
// remember what the drawings set, and helpers to read the recorded drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "officedraw/OfficeDrawing.h"

namespace calyx::test {

// Controls that count how often the drawings check each box.
class CountingControls : public DrawingControls {
public:
    void check(Box box) override {
        ++checks[box];
        DrawingControls::check(box);
    }
    int checks[2] = {0, 0};
};

// An open workstation pair of the given type: 96 in long offices, 72 in wide, panels of
// 60 in, a ceiling at 108 in and the structure at 144 in; no fixtures.
inline DrawingDesign plainDesign(int type) {
    DrawingDesign d;
    d.TempOfficeType = static_cast<Integer>(type);
    d.TempTalkerLength = 96;
    d.TempListenerLength = 96;
    d.TempTalkerWidth = 72;
    for (int k = 1; k <= 7; ++k) {
        d.TempPanelHeights(k) = 60;
        d.TempClearHeights(k) = 108;
    }
    d.TempSuspendedCeiling = true;
    d.TempSuspendedHeight = 108;
    d.TempStructuralHeight = 144;
    d.TempCeilingNRC = 0.85f;
    d.TempTalkerX = 30, d.TempTalkerY = 36, d.TempTalkerHeight = 48, d.TempTalkerFacing = 1;
    d.TempListenerX = 30, d.TempListenerY = 36, d.TempListenerHeight = 48, d.TempListenerFacing = 1;
    d.TempTalkerDoor = 1, d.TempListenerDoor = 1;
    d.TempLightType = 1;
    return d;
}

struct DrawingFixture {
    Constants constants;
    CountingControls controls;
    OfficeDrawing drawing;

    DrawingFixture() : drawing((InitConstants(constants), constants), "", controls) {
        drawing.DefaultHallWidth = 60;
    }
    const Palette &pal() const { return constants.Colors; }

    // As the office window does when it activates with this design and a type picked.
    void show(const DrawingDesign &d) {
        drawing.design = d;
        drawing.SetSketchConstants();
        drawing.SetScales();
        drawing.PickType();
    }
    Picture &pic(const std::string &name) {
        Picture *p = drawing.views.find(name);
        EXPECT_NE(p, nullptr) << name;
        static Picture none;
        return p ? *p : none;
    }
    const std::vector<Primitive> &sketch() const { return drawing.views.PicOffice.drawing(); }
};

inline std::vector<Primitive> withColor(const std::vector<Primitive> &prims, Rgb c) {
    std::vector<Primitive> out;
    for (const auto &p : prims)
        if (p.color == c) out.push_back(p);
    return out;
}

inline bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Whether a line from (x1, y1) to (x2, y2) was recorded, in either direction.
inline bool hasLine(const std::vector<Primitive> &prims, float x1, float y1, float x2, float y2,
                    Rgb color) {
    for (const auto &p : prims) {
        if (p.kind != Primitive::Line || !(p.color == color)) continue;
        if (near(p.x1, x1) && near(p.y1, y1) && near(p.x2, x2) && near(p.y2, y2)) return true;
        if (near(p.x1, x2) && near(p.y1, y2) && near(p.x2, x1) && near(p.y2, y1)) return true;
    }
    return false;
}

inline std::string describe(const Picture &p) {
    return p.name() + " left " + std::to_string(p.Left) + " top " + std::to_string(p.Top) + " width " +
           std::to_string(p.Width) + " height " + std::to_string(p.Height) +
           (p.Visible ? " visible" : " hidden");
}

}  // namespace calyx::test
