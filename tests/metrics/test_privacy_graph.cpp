/*
 * Checks GetPrivacyHeight against a table of whole-number heights. The slope of 0.08 per point
 * carries on below zero, so -50 gives -4, while 32767 gives the same 98 as 100.
 */
#include <gtest/gtest.h>

#include "metrics/PrivacyGraph.h"

using namespace calyx;

TEST(PrivacyGraph, HeightFollowsTheCurveThroughItsCornersWithHalvesToEven) {
    struct Case { int16_t pi, height; };
    const Case cases[] = {
        {-50, -4}, {0, 0}, {12, 1},   // 0.96
        {25, 2}, {50, 4}, {55, 6}, {60, 8},
        {61, 9},                      // 9.2
        {65, 14}, {70, 20}, {71, 23}, // 23.2
        {75, 36}, {80, 52}, {81, 55}, {85, 67}, {86, 70}, {90, 82},
        {91, 84},                     // 83.875
        {94, 90},                     // 89.5, the curve's one exact half: to even
        {95, 91},                     // 91.375
        {98, 97}, {99, 98}, {100, 98}, {32767, 98},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so the message names the PI.
    for (const auto &c : cases) EXPECT_EQ(GetPrivacyHeight(c.pi), c.height) << "PI " << c.pi;
}
