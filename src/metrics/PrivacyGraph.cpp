/*
 * Maps a privacy index to a class, a colour and a bar height, each by plain arithmetic or lookup
 * with no shared state.
 */
#include "metrics/PrivacyGraph.h"

#include <cmath>

namespace calyx {

int PrivacyClass(int PI) {
    if (PI >= 95) return 1;
    if (PI >= 80) return 2;
    if (PI >= 70) return 3;
    return 4;
}

PrivacyClassColorTable PrivacyClassColors(const Palette &palette) {
    PrivacyClassColorTable t;
    t(1) = Rgb{0, 255, 255};
    t(2) = Rgb{0, 255, 0};
    t(3) = Rgb{255, 255, 0};
    t(4) = palette.LightRedColor;
    t(5) = Rgb{255, 255, 255};
    return t;
}

int16_t GetPrivacyHeight(int16_t PI) {
    // The differences and products are whole numbers; only the divisions are fractional.
    const int pi = PI;
    double h;
    // The tests run upward, so each branch relies on the ones before it having failed; PI 75 gives
    // 32 × 5 / 10 + 20 = 36.
    if (pi <= 50) h = 4.0 * pi / 50.0;
    else if (pi <= 60) h = (static_cast<double>(pi - 50) / 10.0 + 1.0) * 4.0;
    else if (pi <= 70) h = 12.0 * (pi - 60) / 10.0 + 8.0;
    else if (pi <= 80) h = 32.0 * (pi - 70) / 10.0 + 20.0;
    else if (pi <= 85) h = 15.0 * (pi - 80) / 5.0 + 52.0;
    else if (pi <= 90) h = 15.0 * (pi - 85) / 5.0 + 67.0;
    else if (pi <= 98) h = 15.0 * (pi - 90) / 8.0 + 82.0;
    else return 98;
    // PI 94 gives 89.5, which goes to the even 90.
    return static_cast<int16_t>(std::nearbyint(h));
}

}  // namespace calyx
