// What the analysis leaves out to go faster changes no number: the pairs give the same bits
// without their descriptions, the final cap reports a non-finite band as the pair's
// "Overflow", the talker's directivity row is the one of the sector the cosine falls in, and
// the remembered path energies are the powers themselves.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/Fault.h"
#include "metrics/Analysis.h"
#include "pathmodel/Designs.h"
#include "pathmodel/Kernel.h"

namespace calyx::test {
namespace {

uint32_t bits(float v) { return std::bit_cast<uint32_t>(v); }
uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }

struct Outcome {
    BandSpectrum first, second;
    std::string error;
    PathTexts text;
    bool lightHit = false, grilleHit = false;
};

Outcome runNumbered(int i, DesignRecord design, bool describe) {
    Outcome r;
    for (int p = 1; p <= 46; ++p) r.text(p) = "untouched";
    const PathEnv env = describe ? makePathEnv(design, fixtureDefaults(), fixtureConstants())
                                 : makeNumbersOnlyPathEnv(design, fixtureDefaults(), fixtureConstants());
    kPathPairs[i](env, r.first, r.second, r.error, r.text);
    r.lightHit = design.LightHit;
    r.grilleHit = design.GrilleHit;
    return r;
}

// Every pair on every office type, computed or not by the analysis (a pair must not care):
// the numbers, the error text and the flags are the same with and without descriptions, and
// without them the descriptions are left as they were.
TEST(NumbersOnly, PairsGiveTheSameBitsWithoutDescriptions) {
    std::vector<DesignRecord> designs;
    for (int type = 1; type <= 12; ++type) designs.push_back(officeTypeDesign(type));
    designs.push_back(closedOfficesWithDoorsPlenumGrilles());
    int described = 0;
    for (size_t k = 0; k < designs.size(); ++k) {
        for (int i = 0; i < 23; ++i) {
            const std::string where =
                "design " + std::to_string(k) + ", pair " + std::to_string(2 * i + 1);
            const Outcome full = runNumbered(i, designs[k], true);
            const Outcome bare = runNumbered(i, designs[k], false);
            EXPECT_EQ(full.error, bare.error) << where;
            EXPECT_EQ(full.lightHit, bare.lightHit) << where;
            EXPECT_EQ(full.grilleHit, bare.grilleHit) << where;
            if (!full.error.empty()) continue;
            for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
                EXPECT_EQ(bits(full.first(n)), bits(bare.first(n))) << where << ", band " << n;
                EXPECT_EQ(bits(full.second(n)), bits(bare.second(n))) << where << ", band " << n;
            }
            for (int p = 1; p <= 46; ++p) {
                EXPECT_EQ(bare.text(p), "untouched") << where << ", path " << p;
                if (full.text(p) != "untouched" && !full.text(p).empty()) ++described;
            }
        }
    }
    EXPECT_GT(described, 100);  // the descriptions were really written when asked for
}

// The final sums of a pair are capped and judged in one pass: a NaN or minus infinity is the
// pair's "Overflow", plus infinity caps to 70, and a band set to the blocked 70 needs no
// judging.
TEST(NumbersOnly, TheFinalCapReportsNonFiniteSums) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char *name;
        float sum;
        std::string error;
        float stored;  // what the band holds when no error is reported
    };
    const Case cases[] = {
        {"an ordinary sum", 42.5f, "", 42.5f},
        {"a sum above the cap", 93.0f, "", 70.0f},
        {"a negative sum", -3.25f, "", -3.25f},
        {"plus infinity", inf, "", 70.0f},
        {"minus infinity", -inf, "Overflow occurred in Module PathLoss2324", 0.0f},
        {"not a number", nan, "Overflow occurred in Module PathLoss2324", 0.0f},
    };
    for (const Case &c : cases) {
        BandSpectrum a, b;
        std::string error = "old";
        RunPathPair("PathLoss2324", false, a, b, error, [&](LossCap &cap) {
            a.fill(kFirstAnalysisBand, kLastAnalysisBand, kBlockedLoss);
            for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
                b(n) = n == 30 ? cap(c.sum) : cap(10.0f);
        });
        EXPECT_EQ(error, c.error) << c.name;
        if (c.error.empty()) {
            EXPECT_EQ(bits(b(30)), bits(c.stored)) << c.name;
            EXPECT_FLOAT_EQ(b(29), 10.0f) << c.name;
        }
    }
    // A band the pair sets to the blocked loss instead of its sum is not judged by that sum.
    std::string error;
    BandSpectrum a, b;
    RunPathPair("PathLoss1112", false, a, b, error, [&](LossCap &cap) {
        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
            const bool blocked = n < 25;
            a(n) = blocked ? kBlockedLoss : cap(1.0f);
            b(n) = cap(2.0f);
        }
    });
    EXPECT_EQ(error, "");
}

// The sector of a cosine is the number of boundaries at or above it, at every boundary and
// on both sides of it. Each sector's row is known by two values written out from the table of
// directivity losses, by boundary count: its loss in band 39 and the sum of its losses in
// bands 22..39. Together they tell every row from its neighbours (rows 0 to 2 are all zeros,
// rows 13 and 14 are equal).
TEST(NumbersOnly, DirectivitySectorMatchesTheBoundaryCount) {
    const float boundaries[18] = {0.996f,  0.966f,  0.906f,  0.819f,  0.707f,  0.574f,
                                  0.423f,  0.259f,  0.009f,  -0.009f, -0.259f, -0.423f,
                                  -0.574f, -0.707f, -0.819f, -0.906f, -0.966f, -0.996f};
    const float band39[19] = {0, 0, 0, 1, 3, 4, 5, 7, 10, 14, 20, 23, 25, 25, 25, 25, 24, 24, 24};
    const float rowSum[19] = {0,   0,   0,   13,  31,  42,  66,  84,  101, 130,
                              164, 188, 213, 219, 219, 215, 207, 199, 195};
    std::vector<float> cosines = {1.0f, -1.0f, 0.0f, 2.0f, -2.0f};
    for (float b : boundaries) {
        cosines.push_back(b);
        cosines.push_back(std::nextafter(b, 2.0f));
        cosines.push_back(std::nextafter(b, -2.0f));
    }
    for (float c : cosines) {
        int count = 0;
        for (float b : boundaries)
            if (b >= c) ++count;
        BandLoss row;
        TalkerDirectivity(c, row);
        float sum = 0;
        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) sum += row(n);
        EXPECT_EQ(row(39), band39[count]) << "cosine " << c << ", sector " << count;
        EXPECT_EQ(sum, rowSum[count]) << "cosine " << c << ", sector " << count;
    }
}

// A remembered energy is the power itself, for losses met once and again, for losses that
// share a place in the table, and a loss whose power fails fails every time.
TEST(NumbersOnly, PathEnergiesAreThePowers) {
    auto power = [](float loss) { return checkedPow(10.0, -static_cast<double>(loss) / 10.0); };
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = -4000; k <= 8000; ++k) {
            const float loss = static_cast<float>(k) * 0.0173f;
            ASSERT_EQ(bits(PathEnergy(loss)), bits(power(loss))) << "loss " << loss;
        }
        for (float loss : {70.0f, 0.0f, -0.0f, 69.99999f, 70.00001f, -12.5f})
            EXPECT_EQ(bits(PathEnergy(loss)), bits(power(loss))) << "loss " << loss;
    }
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_THROW(PathEnergy(-4000.0f), Fault);
        EXPECT_THROW(PathEnergy(std::numeric_limits<float>::quiet_NaN()), Fault);
    }
}

}  // namespace
}  // namespace calyx::test
