// The direct pair: through the separating element and over its top.

#include <cmath>
#include <string>

#include "PathFixture.h"

namespace calyx::test {
namespace {

// Tests change design and then call run(); env sees those changes without being rebuilt. The
// starting layout has the mouth at 60 inches, 24 from the element, and the ear at 48, 72 from it.
class DirectPair : public PathFixture {
protected:
    DirectPair() {
        design.TalkerFacing = 1;
        design.TalkerOpen = true;
        place(24, 72, 60, 48);
    }
    // Both X values are distances from the element, on opposite sides, so they add up to the
    // distance along x. With the default Y values there is no sideways offset.
    void place(Long talkerX, Long listenerX, Long talkerHeight, Long listenerHeight,
               Long talkerY = 60, Long listenerY = 60) {
        design.TalkerX = talkerX;
        design.ListenerX = listenerX;
        design.TalkerHeight = talkerHeight;
        design.ListenerHeight = listenerHeight;
        design.TalkerY = talkerY;
        design.ListenerY = listenerY;
    }
    void run() {
        // The markers make omissions visible: 123 is above the cap of 70, and the stale error must
        // be replaced by an empty one on success.
        first.fill(123);
        second.fill(123);
        texts.fill("untouched");
        error = "stale";
        PathLoss0102(env, first, second, error, texts);
    }
    // Spreading of the straight distance, for checks of the per-band sums.
    float spreading() const {
        // In the starting layout dx is 96 and dz is -12, a distance of 96.75 inches and about 7.89
        // dB.
        const double dx = design.TalkerX + design.ListenerX, dy = design.ListenerY - design.TalkerY;
        const double dz = design.ListenerHeight - design.TalkerHeight;
        return 20.0f * static_cast<float>(std::log10(std::sqrt(dx * dx + dy * dy + dz * dz) / 39));
    }
    BandSpectrum first, second;
    std::string error;
    PathTexts texts;
};

// Mouth 60, ear 48, 24 and 72 inches from the element: the line meets it at 57 inches.
TEST_F(DirectPair, WorkedGeometriesAroundTheCrossingHeight) {
    struct Case {
        const char *name; Long talkerHeight; Integer panel; float first22, second22, second30, second39;
        const char *text1, *text2;
    } cases[] = {
        {"60-inch panel, line 3 below the top", 60, 60, 28.1115f, 12.9964f, 13.5197f, 16.6749f,
         "Transmission through furniture panel", "Diffraction over the furniture panel"},
        {"54-inch panel, line 3 above the top", 60, 54, 70, 12.7964f, 12.2976f, 8.1406f, "",
         "Directly above the panel"},
    };
    for (const auto &c : cases) {
        design.SeparatingPanelHeight = c.panel;
        run();
        EXPECT_EQ(error, "") << c.name;
        EXPECT_NEAR(first(22), c.first22, 0.001) << c.name;
        EXPECT_NEAR(second(22), c.second22, 0.001) << c.name;
        EXPECT_NEAR(second(30), c.second30, 0.001) << c.name;
        EXPECT_NEAR(second(39), c.second39, 0.001) << c.name;
        EXPECT_EQ(texts(1), c.text1) << c.name;
        EXPECT_EQ(texts(2), c.text2) << c.name;
        // A first22 of 70 marks the rows in which path 1 is blocked, and then every analysed band
        // must be exactly 70.
        if (c.first22 == 70) {
            for (int n = 22; n <= 39; ++n) EXPECT_EQ(first(n), 70.0f) << c.name << " " << n;
        }
    }
}

TEST_F(DirectPair, DiffractionPathLeavesTowardTheTopWhenTheLineIsBlocked) {
    // Mouth and ear at 48 under a 72-inch panel: the way over leaves at 45 degrees up, the
    // straight line dead ahead. Gap of 36 inches to the ceiling.
    place(24, 72, 48, 48);
    design.SeparatingPanelHeight = 72;
    run();
    // The way over is 33.94 + 75.89 = 109.84 inches against 96 straight, a detour of 13.84.
    EXPECT_NEAR(second(22), 16.9414f, 0.001);
    EXPECT_NEAR(second(30), 25.9248f, 0.001);
    EXPECT_NEAR(second(39), 37.9423f, 0.001);
    EXPECT_NEAR(first(22), 28.0441f, 0.001);  // no directivity straight ahead
}

// Without a height difference the line does not slope, so distances and sideways offset must not
// move the crossing from 52. A top at exactly that height still counts as in the way.
TEST_F(DirectPair, SameHeightsCrossAtTheMouthHeightAnywhere) {
    struct Case { Long tx, lx, ty, ly; } cases[] = {{24, 72, 60, 60}, {10, 200, 0, 150}, {90, 5, 100, 20}};
    for (const auto &c : cases) {
        place(c.tx, c.lx, 52, 52, c.ty, c.ly);
        design.SeparatingPanelHeight = 52;  // exactly at the crossing: through the panel
        run();
        EXPECT_EQ(texts(1), "Transmission through furniture panel") << c.tx;
        design.SeparatingPanelHeight = 51;  // just below: the line passes over it
        run();
        EXPECT_EQ(texts(1), "") << c.tx;
        EXPECT_EQ(texts(2), "Directly above the panel") << c.tx;
    }
}

TEST_F(DirectPair, TalkerFacingAwayAddsDirectivityOnlyWhenTheTalkerIsOpen) {
    // The cosine is -96 / 96.75 = -0.992, between the boundaries -0.966 and -0.996, which selects
    // row 17.
    static const int row17[18] = {1, 2, 3, 4, 4, 5, 6, 7, 8, 10, 13, 15, 16, 18, 19, 21, 23, 24};
    design.TalkerFacing = 5;
    run();
    const float S = spreading();
    for (int n = 22; n <= 39; ++n)
        EXPECT_NEAR(first(n), S + design.PanelTL(n) + row17[n - 22], 0.001) << n;

    design.TalkerOpen = false;
    // With the talker not open, path 1 is the bare panel loss without spreading or directivity.
    // The 75 shows that the cap of 70 still applies to it.
    design.PanelTL(30) = 75;
    run();
    for (int n = 22; n <= 39; ++n)
        EXPECT_EQ(first(n), n == 30 ? 70.0f : design.PanelTL(n)) << n;
    EXPECT_NEAR(second(22), 12.9964f + row17[0], 0.001);  // the way over keeps both
}

TEST_F(DirectPair, OfficeWallBlocksTheWayOver) {
    design.SeparatingKind = kOfficeWall;
    run();
    EXPECT_EQ(error, "");
    for (int n = 22; n <= 39; ++n) EXPECT_EQ(second(n), 70.0f) << n;
    EXPECT_EQ(texts(1), "Transmission through the wall");
    EXPECT_EQ(texts(2), "");
    EXPECT_NEAR(first(22), spreading() + design.WallTL(22) - 5, 0.001);
}

TEST_F(DirectPair, ElementUpToTheCeilingBlocksTheWayOver) {
    // The panel reaches the 108-inch ceiling, which leaves no opening.
    design.SeparatingPanelHeight = 108;
    run();
    for (int n = 22; n <= 39; ++n) EXPECT_EQ(second(n), 70.0f) << n;
    EXPECT_EQ(texts(2), "");
}

TEST_F(DirectPair, ClearPanelsSetTheTopForTheGeometry) {
    design.ClearPanels = true;
    design.SeparatingPanelHeight = 54;
    // The crossing at 57 lies between the panel's 54 and the clear part's 66, so the clear part is
    // what the line meets.
    design.SeparatingClearHeight = 66;
    run();  // crossing at 57: on the clear panel, diffraction over its top
    EXPECT_EQ(texts(1), "Transmission through clear panel");
    EXPECT_EQ(texts(2), "Diffraction over the clear panel");
}

TEST_F(DirectPair, PersonsInThePlaneOfTheElementReportDivisionByZero) {
    // The distance along x is 0 while the persons are still apart sideways; the second placement
    // makes them coincide. Both must end in the same error text, which starts with "Error " here,
    // unlike those of the listener rear pairs.
    place(0, 0, 60, 48, 10, 90);
    run();
    EXPECT_EQ(error, "Error Division by zero occurred in Module PathLoss0102");
    for (int n = 14; n <= 42; ++n) {
        EXPECT_TRUE(std::isfinite(first(n))) << n;
        EXPECT_TRUE(std::isfinite(second(n))) << n;
    }
    place(0, 0, 60, 60, 10, 10);
    run();
    EXPECT_EQ(error, "Error Division by zero occurred in Module PathLoss0102");
}

TEST_F(DirectPair, WritesOnlyItsBandsAndTextsAndNeverAbove70) {
    // Every case has a sideways offset of 333 inches, which alone costs over 18 dB of spreading,
    // so 68 dB of panel loss takes path 1 past 70 whenever it is not blocked.
    design.PanelTL.fill(22, 39, 68);
    struct Case { Long tx, lx, th, lh; Integer facing; } cases[] = {
        {24, 72, 60, 48, 5}, {1, 1, 60, 48, 1}, {500, 900, 48, 60, 3}, {3, 2000, 70, 20, 6},
    };
    for (const auto &c : cases) {
        place(c.tx, c.lx, c.th, c.lh, 0, 333);
        design.TalkerFacing = c.facing;
        run();
        ASSERT_EQ(error, "") << c.tx;
        for (int n = 22; n <= 39; ++n) {
            EXPECT_LE(first(n), 70.0f) << n;
            EXPECT_LE(second(n), 70.0f) << n;
        }
        // Bands 21 and 40 are the direct neighbours of the analysed range, where a loop running
        // one too far would write.
        for (int n : {14, 21, 40, 42}) {
            EXPECT_EQ(first(n), 123.0f) << n;
            EXPECT_EQ(second(n), 123.0f) << n;
        }
        for (int p = 3; p <= 46; ++p) EXPECT_EQ(texts(p), "untouched") << p;
    }
}

TEST_F(DirectPair, RepeatedCallsGiveTheSameResultWhateverTheArraysHeld) {
    run();
    const BandSpectrum a = first, b = second;
    first.fill(-5);
    second.fill(1e6f);
    std::string err;
    PathLoss0102(env, first, second, err, texts);
    for (int n = 22; n <= 39; ++n) {
        EXPECT_EQ(first(n), a(n)) << n;
        EXPECT_EQ(second(n), b(n)) << n;
    }
}

TEST(PathPairTable, HoldsEveryPairInPathOrder) {
    // Entry i holds paths 2i + 1 and 2i + 2, an order that tests indexing the table rely on. The
    // two ends are checked by name, the others only for being set.
    EXPECT_EQ(kPathPairs[0], &PathLoss0102);
    EXPECT_EQ(kPathPairs[22], &PathLoss4546);
    for (const PathPairProc p : kPathPairs) EXPECT_NE(p, nullptr);
}

}  // namespace
}  // namespace calyx::test
