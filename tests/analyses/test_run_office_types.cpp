// A full run on a design of every office type: the pairs analysed are exactly those whose
// geometry exists, their rays reach the view, and the real path procedures run through.

#include <algorithm>

#include "RunFixture.h"
#include "metrics/Contour.h"

namespace calyx::test {
namespace {

using OfficeTypeRunTest = RunFixture;

TEST_F(OfficeTypeRunTest, AnalysesExactlyThePairsWhoseGeometryExists) {
    for (int type = 1; type <= 12; ++type) {
        SCOPED_TRACE(type);
        useDesign(officeTypeDesign(type));
        called.clear();
        view.drawn.clear();
        for (auto &s : script) s = scripted(40.0f, 45.0f, "a", "b");
        auto e = engine(/*realGeometry=*/true);
        ASSERT_TRUE(runAll(e));

        const bool openPlan = isOpenPlanType(program.temp.TempOfficeType);
        std::vector<int> expected;
        for (int n = 1; n <= 45; n += 2) {
            const PairRays rays = PairGeometry(n, program.design, origins, openPlan);
            if (rays.exists()) expected.push_back(n);
            ASSERT_TRUE(view.drawn.count(n));
            EXPECT_EQ(view.drawn[n].planCount, rays.planCount) << n;
            EXPECT_EQ(view.drawn[n].vertCount, rays.vertCount) << n;
        }
        EXPECT_EQ(called, expected);
        // Every office has its direct path and its ceiling and floor reflections.
        for (int n : {1, 3, 5}) EXPECT_NE(std::find(called.begin(), called.end(), n), called.end());
        const bool flanking = std::find(called.begin(), called.end(), 43) != called.end();
        if (type == 6) {
            EXPECT_FALSE(flanking);
        }
        if (type == 9) {
            EXPECT_TRUE(flanking);  // both doors open
        }
    }
}

TEST_F(OfficeTypeRunTest, RealProceduresRunEveryOfficeTypeWithoutFailure) {
    for (int type = 1; type <= 12; ++type) {
        SCOPED_TRACE(type);
        useDesign(officeTypeDesign(type));
        PathRunEngine e(program, state, view);
        ASSERT_TRUE(e.run(origins, PathRunRequest{1, 45, true, false}));
        EXPECT_TRUE(ui.messages.shown.empty());
        const Integer critical = program.temp.TempCriticalPath;
        EXPECT_GE(critical, 1);
        EXPECT_LE(critical, 46);
        EXPECT_EQ(program.temp.TempModelNIC,
                  CalcContourRating(26, 33, 4, 16, program.temp.TempModelAttenuation));
        EXPECT_GT(state.OverallSpeechLoss, 0.0f);
        EXPECT_LT(state.OverallSpeechLoss, 70.0f);
        ASSERT_GE(view.list.size(), 3u);
        EXPECT_EQ(view.list[0], kPathListHeader);
        // The critical path has the smallest loss above 0, and the first such path wins.
        Single smallest = 70.0f;
        int first = 0;
        for (int p = 1; p <= 46; ++p) {
            const Single loss = state.PathSpeechLoss(p);
            if (loss > 0.0f && loss < smallest) {
                smallest = loss;
                first = p;
            }
        }
        EXPECT_EQ(critical, first);
    }
}

}  // namespace
}  // namespace calyx::test
