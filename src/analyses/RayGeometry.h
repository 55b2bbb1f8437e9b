#pragma once
// The sound rays of each path pair in the sound-attenuation window, and whether the pair's
// two paths exist in this office. One pure function per pair: it reads the design record and
// the plan origins and returns the two flags with the polylines to draw; drawing only renders
// what it returns. Every point is a whole inch, rounded with halves to even as it is made.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "analyses/PlanOrigins.h"
#include "core/DesignRecord.h"

namespace calyx {

struct RayPoint {
    Long x = 0, y = 0;
    bool operator==(const RayPoint &) const = default;
};

// A polyline of 2 to 5 points.
struct Ray {
    uint8_t count = 0;
    std::array<RayPoint, 5> points{};

    const RayPoint *begin() const { return points.data(); }
    const RayPoint *end() const { return points.data() + count; }
    bool operator==(const Ray &o) const;
};

struct PairRays {
    // Through flag: the odd path of the pair exists; over flag: the even path exists. A pair
    // with both off is not analysed.
    bool through = false;
    bool over = false;
    // Rays in drawing order: plan rays in the plan's inches (y downwards), elevation rays in
    // inches above the floor.
    uint8_t planCount = 0, vertCount = 0;
    std::array<Ray, 4> plan{}, vert{};

    bool exists() const { return through || over; }
    void addPlan(std::initializer_list<RayPoint> points);
    void addVert(std::initializer_list<RayPoint> points);
};

// The pair whose odd path is firstPath (1, 3, ..., 45). openPlan is true for the working
// copy's office types outside 7..12: only those draw the rays over the separating element.
// A layout on which the geometry has no answer (a zero divisor, a value that is not finite or
// leaves the integer range) gives a pair that does not exist, with nothing to draw.
PairRays PairGeometry(int firstPath, const DesignRecord &design, const analyses::PlanOrigins &origins,
                      bool openPlan);

// Whether an office type counts as open-plan for the drawing of the rays.
inline bool isOpenPlanType(int officeType) { return officeType < 7 || officeType > 12; }

}  // namespace calyx
