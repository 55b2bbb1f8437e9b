// The shipped material tables rate as they claim: each wall's STC is the rating of its own
// octave losses as the program fills them, each one-third-octave ceiling's CAC the rating of
// its own attenuation.

#include <gtest/gtest.h>

#include <memory>

#include "core/Databases.h"
#include "metrics/Contour.h"
#include "metrics/MaterialSpectra.h"
#include "support/TempFolder.h"

using namespace calyx;

namespace {
std::unique_ptr<MaterialDatabases> shippedTables() {
    auto db = std::make_unique<MaterialDatabases>();
    Integer status = 0;
    for (auto load : {LoadCeiling13DB, LoadWallDB}) {
        load(*db, test::shippedDataFolder(), status);
        EXPECT_EQ(status, 0);
    }
    return db;
}
}  // namespace

TEST(ShippedRatings, WallStcIsTheRatingOfItsOctaveLosses) {
    const auto db = shippedTables();
    const auto &w = db->WallDB;
    ASSERT_GT(w.WallDBCount, 0);
    for (int i = 1; i <= w.WallDBCount; ++i) {
        OctaveTL tl;
        for (int k = 1; k <= 5; ++k) tl(k) = w.WallDBTL(i)(k);
        BandSpectrum spectrum;
        int16_t stc = 0;
        OctaveTLToThirdOctave(tl, spectrum, stc);
        EXPECT_EQ(stc, w.WallDBSTC(i)) << w.WallDBMaker(i) << " " << w.WallDBProduct(i);
    }
}

TEST(ShippedRatings, ThirdOctaveCeilingCacIsTheRatingOfItsAttenuation) {
    const auto db = shippedTables();
    const auto &c = db->Ceiling13DB;
    ASSERT_GT(c.Ceil13DBCount, 0);
    for (int i = 1; i <= c.Ceil13DBCount; ++i) {
        BandSpectrum tl;
        for (int k = 1; k <= 19; ++k) tl(k + 20) = c.Ceil13DBTL(i)(k);
        EXPECT_EQ(CalcContourRating(21, 36, 8, 32, tl), c.Ceil13DBCAC(i))
            << c.Ceil13DBMaker(i) << " " << c.Ceil13DBProduct(i);
    }
}
