// The wing-reflection pairs (paths 11 to 22). The talker's mouth is mirrored in the wing plane;
// every path of a pair then lies over one straight plan line from that image to the listener,
// and a ceiling or floor reflection only bends it in height. A path is a chain of vertices
// (plan distance from the image, height) from which its heights, lengths and first direction
// follow.

#include <array>
#include <string>

#include "pathmodel/Kernel.h"
#include "pathmodel/ReflectedPaths.h"

namespace calyx::reflected {

namespace {

struct Vertex {
    float d = 0;  // plan distance from the image
    float h = 0;  // height above the floor
};

// A path from the image to the listener through at most two intermediate vertices.
struct Chain {
    std::array<Vertex, 4> v{};
    int count = 0;
    int edge = -1;  // index of the diffraction point E, -1 on a path through the element
    void add(Vertex x) { v[static_cast<std::size_t>(count++)] = x; }
    const Vertex &at(int i) const { return v[static_cast<std::size_t>(i)]; }
};

using kernel::dbl;

// Height of a chain at plan distance d: on the segment whose far end is the first vertex at d
// or beyond (the last segment past the listener), measured from the segment's first vertex.
float heightAt(const Chain &c, float d) {
    int k = 1;
    while (k + 1 < c.count && c.at(k).d < d) ++k;
    const Vertex &p = c.at(k - 1);
    const Vertex &q = c.at(k);
    const float rise = toSingle(checkedDiv(dbl(d - p.d) * dbl(p.h - q.h), dbl(q.d - p.d)));
    return p.h - rise;
}

float between(const Vertex &p, const Vertex &q) {
    return PlanDistance(dbl(q.d - p.d), dbl(q.h - p.h));
}

// "a < b < c" of the description tables.
bool inOrder(float a, float b, float c) { return a < b && b < c; }

}  // namespace

void WingPairLoss(const PathEnv &env, WingSide Side, WingThird Third, int OddPath,
                  BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  PathTexts &PathText, LossCap &cap) {
    const DesignRecord &ds = env.design;
    const bool left = Side == WingSide::Left;

    // Step 1: the element's top and, for the ceiling pairs, the ceiling.
    const float S = ElementTop(ds);
    const float C = static_cast<float>(CeilingHeight(ds));

    // Step 2: the unfolded plan line.
    const float talkerX = static_cast<float>(ds.TalkerX);
    const float talkerY = static_cast<float>(ds.TalkerY);
    const float Th = static_cast<float>(ds.TalkerHeight);
    const float Lh = static_cast<float>(ds.ListenerHeight);
    const float X = toSingle(dbl(talkerX) + static_cast<double>(ds.ListenerX));
    // The right wing plane is y = W; its image stands at 2W - TalkerY, with 2W a 16-bit figure.
    const Integer twoW = left ? Integer{0} : int16Checked(2 * static_cast<long long>(ds.TalkerWidth));
    const float W = static_cast<float>(ds.TalkerWidth);
    const float Yi = left ? toSingle(dbl(talkerY) + static_cast<double>(ds.ListenerY))
                          : toSingle(static_cast<double>(twoW) - dbl(talkerY) -
                                     static_cast<double>(ds.ListenerY));
    const float R = PlanDistance(X, Yi);
    const float dc = toSingle(checkedDiv(dbl(R) * dbl(talkerX), dbl(X)));
    const float dw = left ? toSingle(checkedDiv(dbl(R) * dbl(talkerY), dbl(Yi)))
                          : toSingle(checkedDiv(dbl(R) * dbl(W - talkerY), dbl(Yi)));
    // Distance of the crossing point from the left wing plane (the left gap test).
    float yc = 0;
    if (left)
        yc = dw <= dc ? toSingle(checkedDiv(dbl(dc) * dbl(Yi), dbl(R)) - dbl(talkerY))
                      : toSingle(dbl(talkerY) - checkedDiv(dbl(dc) * dbl(Yi), dbl(R)));

    // The vertices of the two paths.
    const Vertex image{0.0f, Th};
    const Vertex listener{R, Lh};
    const Vertex E{dc, S};
    Chain odd, even;
    odd.add(image);
    even.add(image);
    float dThird = 0;   // plan distance of the odd path's ceiling or floor point
    float dThird2 = 0;  // the same point of the even path
    if (Third == WingThird::None) {
        even.edge = even.count;
        even.add(E);
    } else if (Third == WingThird::Ceiling) {
        dThird = toSingle(checkedDiv(dbl(R) * dbl(C - Th), dbl(2.0f * C - Th - Lh)));
        odd.add({dThird, C});
        if (dc > dThird) {  // the ceiling comes first on the even path
            dThird2 = toSingle(checkedDiv(dbl(dc) * dbl(C - Th), dbl(2.0f * C - Th - S)));
            even.add({dThird2, C});
            even.edge = even.count;
            even.add(E);
        } else {
            dThird2 = toSingle(dbl(dc) + checkedDiv(dbl(R - dc) * dbl(C - S),
                                                    dbl(2.0f * C - Lh - S)));
            even.edge = even.count;
            even.add(E);
            even.add({dThird2, C});
        }
    } else {
        dThird = toSingle(checkedDiv(dbl(R) * dbl(Th), dbl(Th + Lh)));
        odd.add({dThird, 0.0f});
        if (dc > dThird) {  // the floor comes first on the even path
            dThird2 = toSingle(checkedDiv(dbl(dc) * dbl(Th), dbl(S + Th)));
            even.add({dThird2, 0.0f});
            even.edge = even.count;
            even.add(E);
        } else {
            dThird2 = toSingle(dbl(dc) + checkedDiv(dbl(R - dc) * dbl(S), dbl(S + Lh)));
            even.edge = even.count;
            even.add(E);
            even.add({dThird2, 0.0f});
        }
    }
    odd.add(listener);
    even.add(listener);

    const float crossingHeight = heightAt(odd, dc);
    const float wingHeightOdd = heightAt(odd, dw);
    const float wingHeightEven = heightAt(even, dw);

    // Step 3: the image radiates with the mirrored facing.
    const Integer facing = MirrorFacingWing(ds.TalkerFacing);

    // Step 4: the surface that reflects, on the listener's side when the crossing comes first.
    const bool listenerSide = dw > dc;
    const WingSurface surface = WingSurfaceOf(ds, Side, listenerSide);
    const Integer kind = surface.kind, top = surface.top;

    // Step 5: directivity toward each path's first vertex after the image.
    auto directivity = [&](const Chain &c, BandLoss &out) {
        const Vertex &v = c.at(1);
        const float length = PlanDistance(v.d, dbl(v.h - Th));
        const float dz = v.h - Th;
        if (c.edge == 1) {
            // Toward the diffraction point: its y taken back across the wing plane where the
            // crossing lies beyond the wing reflection, less the image's y.
            const double along = checkedDiv(dbl(dc) * dbl(Yi), dbl(R));
            if (left) {
                const float dy = listenerSide ? toSingle(2.0 * dbl(talkerY) - along) : toSingle(along);
                PathDirectivity(facing, talkerX, dy, dz, length, out);
            } else {
                const float dx = toSingle(checkedDiv(dbl(dc) * dbl(X), dbl(R)));
                const float dy = listenerSide ? toSingle(along - 2.0 * dbl(W - talkerY))
                                              : toSingle(-along);
                PathDirectivity(facing, dx, dy, dz, length, out);
            }
            return;
        }
        const float dx = toSingle(checkedDiv(dbl(v.d) * dbl(X), dbl(R)));
        const double along = checkedDiv(dbl(v.d) * dbl(Yi), dbl(R));
        const float dy = toSingle(left ? along : -along);
        PathDirectivity(facing, dx, dy, dz, length, out);
    };
    BandLoss dirOdd, dirEven;
    directivity(odd, dirOdd);
    directivity(even, dirEven);

    // Step 6: spreading over each path's length through its reflection points, without E.
    float lengthOdd, lengthEven;
    if (Third == WingThird::None) {
        lengthOdd = PlanDistance(R, dbl(Lh - Th));
        lengthEven = lengthOdd;
    } else {
        lengthOdd = Third == WingThird::Ceiling ? PlanDistance(R, dbl(2.0f * C - Th - Lh))
                                                : PlanDistance(R, dbl(Th + Lh));
        const Vertex bend{dThird2, Third == WingThird::Ceiling ? C : 0.0f};
        lengthEven = toSingle(dbl(between(image, bend)) + dbl(between(bend, listener)));
    }
    const float spreadOdd = SpreadingLoss(env, lengthOdd);
    const float spreadEven = SpreadingLoss(env, lengthEven);

    // Step 7: the way over the edge between E's neighbours on the even path.
    const Vertex &before = even.at(even.edge - 1);
    const Vertex &after = even.at(even.edge + 1);
    const float fresnel = FresnelFactorOf(between(before, E), between(E, after),
                                          between(before, after), S, crossingHeight);

    // Step 8: the wing reflections.
    BandLoss wingOdd, wingEven;
    std::string wordOdd, wordEven;
    VerticalReflectionLoss(env, kind, top, wingHeightOdd, 0.0f, wingOdd, wordOdd);
    VerticalReflectionLoss(env, kind, top, wingHeightEven, 0.0f, wingEven, wordEven);

    // Step 9: the ceiling reflections, at the points' places on the unfolded line.
    BandLoss ceilOdd, ceilEven;
    bool lightHit = false;  // where the even path's ceiling point lies, for the description
    if (Third == WingThird::Ceiling) {
        auto ceilingAt = [&](float d, BandLoss &out) {
            const float x = toSingle(checkedDiv(dbl(d) * dbl(X), dbl(R)) - dbl(talkerX));
            const double along = checkedDiv(dbl(d) * dbl(Yi), dbl(R));
            const float y = left ? toSingle(along - dbl(talkerY))
                                 : toSingle(static_cast<double>(twoW) - dbl(talkerY) - along);
            CeilingReflectionLoss(env, x, y, out);
        };
        ceilingAt(dThird, ceilOdd);
        ceilingAt(dThird2, ceilEven);
        lightHit = env.LightHit;
    }

    // Step 10: the separating element.
    ElementWordArray words;
    SeparatingElementLoss(env, crossingHeight, fresnel, FirstPathLoss, SecondPathLoss, words);

    // Step 11: descriptions.
    if (env.describe) {
        const std::string ceiling =
            Third != WingThird::Ceiling ? std::string()
            : lightHit                  ? std::string("ceiling light fixture")
                                        : std::string(ds.SuspendedCeiling ? "suspended" : "structural") +
                                              " ceiling";
        const std::string side = surface.name;
        const std::string &E1 = words(1);
        const std::string &E2 = words(2);
        const std::string E2D = OpeningWord(E2);
        const std::string wing1 = side + " " + wordOdd;
        const std::string wing2 = side + " " + wordEven;
        std::string textOdd, textEven;
        if (Third == WingThird::None) {
            if (listenerSide) {
                textOdd = "Transmission " + E1 + ", then reflection from " + wing1;
                textEven = E2D + ", then reflection from " + wing2;
            } else {
                textOdd = "Reflection from " + wing1 + ", then transmission " + E1;
                textEven = "Reflection from " + wing2 + ", then " + E2;
            }
        } else if (Third == WingThird::Ceiling) {
            const float dk = dThird, dk2 = dThird2;
            if (inOrder(dc, dw, dk))
                textOdd = "Transmission " + E1 + ", then reflection from " + wing1 +
                          ", then reflection from " + ceiling;
            else if (inOrder(dc, dk, dw))
                textOdd = "Transmission " + E1 + ", then reflection from " + ceiling +
                          ", then reflection from " + wing1;
            else if (inOrder(dk, dc, dw))
                textOdd = "Reflection from " + ceiling + ", then transmission " + E1 +
                          ", then reflection from " + wing1;
            else if (inOrder(dk, dw, dc))
                textOdd = "Reflection from " + ceiling + ", then reflection from " + wing1 +
                          ", then transmission " + E1;
            else if (inOrder(dw, dc, dk))
                textOdd = "Reflection from " + wing1 + ", then transmission " + E1 +
                          ", then reflection from " + ceiling;
            else
                textOdd = "Reflection from " + wing1 + ", then reflection from " + ceiling +
                          ", then transmission " + E1;

            if (inOrder(dc, dw, dk2))
                textEven = E2D + ", then reflection from " + wing2 + ", then reflection from " + ceiling;
            else if (inOrder(dc, dk2, dw))
                textEven = E2D + ", then reflection from " + ceiling + ", then reflection from " + wing2;
            else if (inOrder(dk2, dc, dw))
                textEven = "Reflection from " + ceiling + ", then " + E2 + ", then reflection from " + wing2;
            else if (inOrder(dk2, dw, dc))
                textEven = "Reflection from " + ceiling + ", then reflection from " + wing2 + ", then " + E2;
            else if (inOrder(dw, dc, dk2))
                textEven = "Reflection from  " + wing2 + ", then " + E2 + ", then reflection from " + ceiling;
            else
                textEven = "Reflection from  " + wing2 + ", then reflection from " + ceiling + ", then " + E2;
        } else {
            const float df = dThird, df2 = dThird2;
            if (inOrder(dc, df, dw))
                textOdd = "Transmission " + E1 + ", then reflection from floor, then reflection from " + wing1;
            else if (inOrder(dc, dw, df))
                textOdd = "Transmission " + E1 + ", then reflection from " + wing1 + ", then reflection from floor";
            else if (inOrder(dw, dc, df))
                textOdd = "Reflection from " + wing1 + ", then transmission " + E1 + ", then reflection from floor";
            else if (inOrder(dw, df, dc))
                textOdd = "Reflection from " + wing1 + ", then reflection from floor, then transmission " + E1;
            else if (inOrder(df, dc, dw))
                textOdd = "Reflection from floor, then transmission " + E1 + ", then reflection from " + wing1;
            else
                textOdd = "Reflection from floor, then reflection from " + wing1 + ", then transmission " + E1;

            if (inOrder(dc, dw, df2))
                textEven = E2D + ", then reflection from " + wing2 + ", then reflection from floor";
            else if (inOrder(dc, df2, dw))
                textEven = E2D + ", then reflection from floor, then reflection from " + wing2;
            else if (inOrder(df2, dc, dw))
                textEven = "Reflection from floor, then " + E2 + ", then reflection from " + wing2;
            else if (df2 < dw && df2 < dc)
                textEven = "Reflection from floor, then reflection from " + wing2 + ", then " + E2;
            else if (inOrder(dw, dc, df2))
                textEven = "Reflection from  " + wing2 + ", then " + E2 + ", then reflection from floor";
            else
                textEven = "Reflection from  " + wing2 + ", then reflection from floor, then " + E2;
        }
        PathText(OddPath) = (E1.empty() || wordOdd.empty()) ? std::string() : textOdd;
        PathText(OddPath + 1) = (E2.empty() || wordEven.empty()) ? std::string() : textEven;
    }

    // Step 12: band sums, each capped at 70 dB.
    const bool suspended = ds.SuspendedCeiling;
    // The left pair's path through the element drops the element where the crossing lies in
    // the gap at the element's left end.
    const bool inGap = left && Third == WingThird::None && yc > 0.0f &&
                       static_cast<double>(yc) < static_cast<double>(ds.LeftGapWidth);
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        float first = FirstPathLoss(n);
        float second = SecondPathLoss(n);
        switch (Third) {
        case WingThird::None:
            first = first + spreadOdd + wingOdd(n) + dirOdd(n);
            second = second + spreadEven + wingEven(n) + dirEven(n);
            break;
        case WingThird::Ceiling:
            first = first + spreadOdd + dirOdd(n);
            second = second + spreadEven + dirEven(n);
            if (suspended) {
                first += ceilOdd(n);
                second += ceilEven(n);
            }
            first += wingOdd(n);
            second += wingEven(n);
            break;
        case WingThird::Floor:
            first = first + spreadOdd + wingOdd(n) + dirOdd(n) + ds.FloorReflLoss(n);
            second = second + spreadEven + wingEven(n) + dirEven(n) + ds.FloorReflLoss(n);
            break;
        }
        FirstPathLoss(n) = inGap ? kBlockedLoss : cap(first);
        SecondPathLoss(n) = cap(second);
    }
}

}  // namespace calyx::reflected
