// A repeated analysis, which computes again only the pairs that read the changing product's
// spectra, gives for every product exactly what a whole analysis gives: every number to the
// bit, the design members the analysis writes, and the messages in their order.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Databases.h"
#include "core/SpectrumFiles.h"
#include "core/SurfaceSpectra.h"
#include "metrics/Analysis.h"
#include "metrics/MaterialSpectra.h"
#include "pathmodel/Designs.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace calyx::test {
namespace {

// ---- the products ------------------------------------------------------------------------

enum class Table { Ceilings, Furniture, Walls };

unsigned groupOf(Table t) {
    switch (t) {
    case Table::Ceilings: return kReadsCeiling;
    case Table::Furniture: return kReadsPanel;
    case Table::Walls: return kReadsWall;
    }
    return 0;
}

// Puts record r of the table into the design, as the product comparison does.
using PutProduct = std::function<void(DesignRecord &, int r)>;

struct ProductTable {
    std::string name;
    Table table;
    int count = 0;
    PutProduct put;
};

DefaultShapes shippedShapes() {
    std::ifstream in(shippedDataFolder() + "/DEFSPEC.DAT", std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(content.empty());
    return readDefaultSpectra(content);
}

struct Tables {
    MaterialDatabases shipped;
    MaterialDatabases generated;
    DefaultShapes shapes = shippedShapes();
    std::vector<ProductTable> all;

    Tables() {
        Integer status = 0;
        LoadCeilingDB(shipped, shippedDataFolder(), status);
        EXPECT_EQ(status, 0);
        LoadFurnitureDB(shipped, shippedDataFolder(), status);
        EXPECT_EQ(status, 0);
        LoadWallDB(shipped, shippedDataFolder(), status);
        EXPECT_EQ(status, 0);
        generate();
        for (const MaterialDatabases *db : {&shipped, &generated}) {
            const std::string from = db == &shipped ? "shipped " : "generated ";
            all.push_back({from + "ceilings", Table::Ceilings, db->CeilingDB.CeilDBCount,
                           [this, db](DesignRecord &d, int r) { putCeiling(*db, d, r); }});
            all.push_back({from + "furniture", Table::Furniture, db->FurnitureDB.FurnDBCount,
                           [this, db](DesignRecord &d, int r) { putPanel(*db, d, r); }});
            all.push_back({from + "walls", Table::Walls, db->WallDB.WallDBCount,
                           [this, db](DesignRecord &d, int r) { putWall(*db, d, r); }});
        }
    }

    // Full tables whose products step through the ranges the shipped ones span, and beyond.
    void generate() {
        CeilingTable &c = generated.CeilingDB;
        FurnitureTable &f = generated.FurnitureDB;
        WallTable &w = generated.WallDB;
        c.CeilDBCount = f.FurnDBCount = w.WallDBCount = kMaxDatabaseRecords;
        for (int r = 1; r <= kMaxDatabaseRecords; ++r) {
            const float step = static_cast<float>(r % 97) / 96.0f;
            for (int k = 1; k <= 5; ++k) {
                c.CeilDBAbsorption(r)(k) = 0.05f + 0.9f * step * static_cast<float>(k) / 5.0f;
                w.WallDBTL(r)(k) = 20.0f + 35.0f * step + 3.0f * static_cast<float>(k) -
                                   static_cast<float>(r % 5);
            }
            c.CeilDBCAC(r) = static_cast<Integer>(15 + r % 40);
            f.FurnDBSTC(r) = std::to_string(10 + r % 31);
            f.FurnDBNRC(r) = 0.3f + 0.0025f * static_cast<float>(r % 280);
            w.WallDBNRC(r) = 0.05f + 0.002f * static_cast<float>(r % 400);
        }
    }

    void putCeiling(const MaterialDatabases &db, DesignRecord &d, int r) const {
        const CeilingTable &t = db.CeilingDB;
        OctaveAbsorption absorption;
        for (int k = 1; k <= 5; ++k) absorption(k) = t.CeilDBAbsorption(r)(k);
        float nrc = 0;
        CeilingOctaveToLoss(absorption, d.CeilingReflLoss, nrc);
        d.CeilingCAC = t.CeilDBCAC(r);
        CeilingSpectrumFromCAC(d.CeilingCAC, shapes.CeilingCACShape, d.CeilingTL);
    }
    void putPanel(const MaterialDatabases &db, DesignRecord &d, int r) const {
        const FurnitureTable &t = db.FurnitureDB;
        d.PanelNRC = t.FurnDBNRC(r);
        ReflectionSpectrumFromNRC(fixtureConstants(), shapes, 3, d.PanelNRC, d.PanelReflLoss);
        d.PanelSTC = static_cast<Integer>(std::stoi(t.FurnDBSTC(r)));
        PanelSpectrumFromSTC(d.PanelSTC, shapes.PanelSTCShape, d.PanelTL);
    }
    void putWall(const MaterialDatabases &db, DesignRecord &d, int r) const {
        const WallTable &t = db.WallDB;
        d.WallNRC = t.WallDBNRC(r);
        ReflectionSpectrumFromNRC(fixtureConstants(), shapes, 3, d.WallNRC, d.WallReflLoss);
        OctaveTL tl;
        for (int k = 1; k <= 5; ++k) tl(k) = t.WallDBTL(r)(k);
        int16_t stc = 0;
        OctaveTLToThirdOctave(tl, d.WallTL, stc);
        d.WallSTC = stc;
    }
};

const Tables &tables() {
    static const Tables t;
    return t;
}

// ---- the designs ---------------------------------------------------------------------------

struct Office {
    std::string name;
    DesignRecord design;
};

std::vector<Office> offices() {
    std::vector<Office> list;
    // Open plan (1 to 6) and closed offices (7 to 12), each with its own surfaces and elements.
    for (int type : {1, 2, 4, 5, 6, 7, 9, 10, 12})
        list.push_back({"office type " + std::to_string(type), officeTypeDesign(type)});
    list.push_back({"closed offices with plenum and grilles", closedOfficesWithDoorsPlenumGrilles()});
    // Furniture panels as the wing and rear surfaces of closed offices, and a light fixture
    // whose kind takes the ceiling's spectrum in.
    DesignRecord panels = officeTypeDesign(9);
    panels.TalkerLeftKind = panels.ListenerRightKind = kFurniturePanel;
    panels.TalkerRearKind = kBoundingWall;
    panels.LightFixture = true;
    panels.LightType = 3;
    panels.LightX = -12;
    panels.LightY = 48;
    list.push_back({"closed offices with panels and a flat fixture", panels});
    return list;
}

// ---- one analysis -----------------------------------------------------------------------

struct Result {
    bool ok = false;
    Single overall = 0;
    PathSpeechLosses paths;
    BandSpectrum attenuation;
    Integer critical = 0;
    bool lightHit = false, grilleHit = false;
};

Result resultOf(bool ok, const DesignRecord &d, Single overall, const PathSpeechLosses &paths) {
    Result r;
    r.ok = ok;
    r.overall = overall;
    r.paths = paths;
    r.attenuation = d.ModelAttenuation;
    r.critical = d.CriticalPath;
    r.lightHit = d.LightHit;
    r.grilleHit = d.GrilleHit;
    return r;
}

uint32_t floatBits(float v) { return std::bit_cast<uint32_t>(v); }

void expectSameBits(const Result &whole, const Result &repeated, const std::string &where) {
    ASSERT_EQ(whole.ok, repeated.ok) << where;
    EXPECT_EQ(floatBits(whole.overall), floatBits(repeated.overall)) << where;
    for (int p = 1; p <= 46; ++p)
        EXPECT_EQ(floatBits(whole.paths(p)), floatBits(repeated.paths(p))) << where << ", path " << p;
    for (int n = kFirstBand; n <= kLastBand; ++n)
        EXPECT_EQ(floatBits(whole.attenuation(n)), floatBits(repeated.attenuation(n)))
            << where << ", band " << n;
    EXPECT_EQ(whole.critical, repeated.critical) << where;
    EXPECT_EQ(whole.lightHit, repeated.lightHit) << where;
    EXPECT_EQ(whole.grilleHit, repeated.grilleHit) << where;
}

void expectSameMessages(const ScriptedMessages &whole, const ScriptedMessages &repeated,
                        const std::string &where) {
    ASSERT_EQ(whole.shown.size(), repeated.shown.size()) << where;
    for (size_t i = 0; i < whole.shown.size(); ++i) {
        EXPECT_EQ(whole.shown[i].text, repeated.shown[i].text) << where;
        EXPECT_EQ(whole.shown[i].title, repeated.shown[i].title) << where;
        EXPECT_EQ(whole.shown[i].icon, repeated.shown[i].icon) << where;
    }
}

// Runs every product of the table through a repeated analysis of one design and a whole
// analysis of a twin, record after record as the comparison does, and compares each result.
// Returns the pair procedures the repeated analysis called after its first run.
long compareTable(const Office &office, const ProductTable &t,
                  const PathPairProc (&pairs)[23] = kPathPairs) {
    const DefaultFactors &defaults = fixtureDefaults();
    const Constants &constants = fixtureConstants();
    DesignRecord repeatedDesign = office.design;
    DesignRecord wholeDesign = office.design;
    ScriptedMessages repeatedMessages, wholeMessages;
    RepeatedAnalysis repeated(repeatedDesign, defaults, constants, &repeatedMessages,
                              groupOf(t.table), pairs);
    long laterRuns = 0;
    for (int r = 1; r <= t.count; ++r) {
        const std::string where = office.name + ", " + t.name + " record " + std::to_string(r);
        t.put(repeatedDesign, r);
        t.put(wholeDesign, r);
        Single repeatedLoss = 0, wholeLoss = 0;
        PathSpeechLosses repeatedPaths, wholePaths;
        const bool repeatedOk =
            repeated.run(repeatedLoss, repeatedPaths, repeatedDesign.ModelAttenuation);
        const bool wholeOk = DoAnalysis(wholeDesign, defaults, constants, &wholeMessages,
                                        wholeLoss, wholePaths, wholeDesign.ModelAttenuation, pairs);
        if (r > 1) laterRuns += repeated.pairsRun();
        expectSameBits(resultOf(wholeOk, wholeDesign, wholeLoss, wholePaths),
                       resultOf(repeatedOk, repeatedDesign, repeatedLoss, repeatedPaths), where);
        expectSameMessages(wholeMessages, repeatedMessages, where);
        if (::testing::Test::HasFailure()) return laterRuns;
    }
    return laterRuns;
}

// ---- tests ------------------------------------------------------------------------------

TEST(RepeatedAnalysis, EveryProductOfEveryTableGivesTheWholeAnalysisBits) {
    const auto list = offices();
    for (const ProductTable &t : tables().all) {
        ASSERT_GT(t.count, 0) << t.name;
        for (const Office &office : list) {
            compareTable(office, t);
            if (HasFailure()) return;
        }
    }
}

TEST(RepeatedAnalysis, GeneratedTablesFillTheWholeRecordRange) {
    for (const ProductTable &t : tables().all)
        if (t.name.rfind("generated", 0) == 0) {
            EXPECT_EQ(t.count, kMaxDatabaseRecords) << t.name;
        }
}

// The point of it: between products only the pairs that read the product are computed. In
// closed offices walled all round the furniture panels are read by no pair, and the walls by
// most; in open plan the panels are read by nearly every pair.
TEST(RepeatedAnalysis, LaterRunsComputeOnlyThePairsThatReadTheProduct) {
    const Tables &all = tables();
    auto table = [&](const std::string &name) {
        for (const ProductTable &t : all.all)
            if (t.name == name) return t;
        ADD_FAILURE() << name;
        return all.all.front();
    };
    const Office closed{"office type 9", officeTypeDesign(9)};
    const Office open{"office type 1", officeTypeDesign(1)};
    const ProductTable furniture = table("generated furniture");
    const ProductTable walls = table("generated walls");
    const ProductTable ceilings = table("generated ceilings");
    const long laterRuns = furniture.count - 1;

    EXPECT_EQ(compareTable(closed, furniture), 0);
    const long closedWalls = compareTable(closed, walls);
    EXPECT_GT(closedWalls, 0);
    EXPECT_LT(closedWalls, 23 * laterRuns);
    const long openCeilings = compareTable(open, ceilings);
    EXPECT_GT(openCeilings, 0);
    EXPECT_LT(openCeilings, compareTable(open, furniture));
}

// Failures repeat as the whole analysis shows them: a pair without a procedure is announced on
// every run, also when its result is taken as kept.
void unavailablePairs(const PathPairProc (&from)[23], PathPairProc (&to)[23]) {
    for (int i = 0; i < 23; ++i) to[i] = from[i];
    to[4] = nullptr;   // paths 9 and 10, whose skip text has its own spacing
    to[21] = nullptr;  // paths 43 and 44
}

TEST(RepeatedAnalysis, PairFailuresAreShownOnEveryRun) {
    PathPairProc pairs[23];
    unavailablePairs(kPathPairs, pairs);
    const ProductTable furniture = tables().all[1];
    const Office closed{"closed offices with plenum and grilles",
                        closedOfficesWithDoorsPlenumGrilles()};
    DesignRecord d = closed.design;
    ScriptedMessages messages;
    RepeatedAnalysis repeated(d, fixtureDefaults(), fixtureConstants(), &messages, kReadsPanel,
                              pairs);
    Single loss = 0;
    PathSpeechLosses paths;
    for (int r = 1; r <= 3; ++r) {
        furniture.put(d, r);
        ASSERT_TRUE(repeated.run(loss, paths, d.ModelAttenuation));
    }
    // Pair 43/44 is computed in these offices, so each run announces it.
    EXPECT_EQ(messages.count("Sub or Function not defined occurred in Module PathLoss4344 Paths 43 44 "
                             "will be skipped.",
                             ""),
              3);
    compareTable(closed, furniture, pairs);
}

// A product that drives the energy sum out of range fails the run as a whole analysis fails,
// with the same message, and leaves the outputs as they were; the other products run as
// usual, also when the very first run failed.
TEST(RepeatedAnalysis, AFailedRunFailsLikeTheWholeAnalysis) {
    ProductTable broken = tables().all[2];  // walls
    const PutProduct put = broken.put;
    broken.name = "walls, the first and third beyond range";
    broken.count = 4;
    broken.put = [put](DesignRecord &d, int r) {
        put(d, r);
        if (r == 1 || r == 3) d.WallReflLoss.fill(-1.0e6f);
    };
    for (int type : {7, 9, 12}) {
        ScriptedMessages messages;
        DesignRecord d = officeTypeDesign(type);
        Single loss = 0;
        PathSpeechLosses paths;
        broken.put(d, 1);
        ASSERT_FALSE(DoAnalysis(d, fixtureDefaults(), fixtureConstants(), &messages, loss, paths,
                                d.ModelAttenuation))
            << "the product must break the analysis of office type " << type;
        compareTable({"office type " + std::to_string(type), officeTypeDesign(type)}, broken);
    }
}

// ---- the contract between runs ----------------------------------------------------------

// A value that is not a number, as a design can come to hold one; the same bits each time.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Inputs holding such values where nothing changes them: they stay the same inputs.
void putNaNs(DesignRecord &design, DefaultFactors &defaults, Constants &constants) {
    design.FloorReflLoss(14) = kNaN;
    design.MaskingPrice = kNaN;
    defaults.QuickSpectrum(20) = kNaN;
    constants.PageShape(14) = kNaN;
}

// What a repeated analysis holds fixed: the products of the changing groups (spectra and
// ratings) and what the analysis itself writes may change between runs; any other change to
// the design, the default factors or the constants is found and named. Values compare by
// their bits: a value that is not a number and stays so is no change, a zero that becomes
// minus zero is one.
TEST(RepeatedAnalysis, FixedInputsFindEveryChangeOutsideTheChangingGroups) {
    using Change = std::function<void(DesignRecord &, DefaultFactors &, Constants &)>;
    struct Case {
        const char *name;
        unsigned changing;
        Change change;
        std::string found;
    };
    const Case cases[] = {
        {"nothing", kReadsPanel, [](DesignRecord &, DefaultFactors &, Constants &) {}, ""},
        {"the panel product while panels change", kReadsPanel,
         [](DesignRecord &d, DefaultFactors &, Constants &) {
             d.PanelTL(30) += 3.0f;
             d.PanelReflLoss(25) += 1.0f;
             d.PanelNRC += 0.1f;
             d.PanelSTC += 2;
         },
         ""},
        {"the ceiling product while ceilings change", kReadsCeiling,
         [](DesignRecord &d, DefaultFactors &, Constants &) {
             d.CeilingTL(22) += 3.0f;
             d.CeilingReflLoss(39) += 1.0f;
             d.CeilingNRC += 0.1f;
             d.CeilingCAC += 2;
         },
         ""},
        {"the wall product while walls change", kReadsWall,
         [](DesignRecord &d, DefaultFactors &, Constants &) {
             d.WallTL(31) += 3.0f;
             d.WallReflLoss(28) += 1.0f;
             d.WallNRC += 0.1f;
             d.WallSTC += 2;
         },
         ""},
        {"panels and walls while both change", kReadsPanel | kReadsWall,
         [](DesignRecord &d, DefaultFactors &, Constants &) {
             d.PanelTL(30) += 3.0f;
             d.WallTL(30) += 3.0f;
         },
         ""},
        {"what the analysis writes", kReadsPanel,
         [](DesignRecord &d, DefaultFactors &, Constants &) {
             d.CriticalPath = 17;
             d.ModelAttenuation(30) = 12.5f;
             d.LightHit = !d.LightHit;
             d.GrilleHit = !d.GrilleHit;
         },
         ""},
        {"the ceiling while panels change", kReadsPanel,
         [](DesignRecord &d, DefaultFactors &, Constants &) { d.CeilingTL(30) += 1.0f; },
         "the design"},
        {"a panel rating while walls change", kReadsWall,
         [](DesignRecord &d, DefaultFactors &, Constants &) { d.PanelSTC += 1; }, "the design"},
        {"the wall while ceilings change", kReadsCeiling,
         [](DesignRecord &d, DefaultFactors &, Constants &) { d.WallReflLoss(22) += 1.0f; },
         "the design"},
        {"the talker's place", kReadsPanel,
         [](DesignRecord &d, DefaultFactors &, Constants &) { d.TalkerX += 1; }, "the design"},
        {"the floor beyond the analysed bands", kReadsPanel,
         [](DesignRecord &d, DefaultFactors &, Constants &) { d.FloorReflLoss(41) += 1.0f; },
         "the design"},
        {"the client", kReadsPanel,
         [](DesignRecord &d, DefaultFactors &, Constants &) { d.ClientInfo(1) += "x"; },
         "the design"},
        {"a default factor", kReadsPanel,
         [](DesignRecord &, DefaultFactors &f, Constants &) { f.STCDegradation += 1; },
         "the default factors"},
        {"a weight of the constants", kReadsPanel,
         [](DesignRecord &, DefaultFactors &, Constants &c) { c.AIWeight30(30) += 0.01f; },
         "the constants"},
        {"a text of the constants", kReadsPanel,
         [](DesignRecord &, DefaultFactors &, Constants &c) { c.PathName(3) += "x"; },
         "the constants"},
        {"a value that was not a number becomes one", kReadsPanel,
         [](DesignRecord &d, DefaultFactors &, Constants &) { d.FloorReflLoss(14) = 0.0f; },
         "the design"},
        {"a number becomes a value that is not one", kReadsPanel,
         [](DesignRecord &, DefaultFactors &f, Constants &) { f.QuickSpectrum(21) = kNaN; },
         "the default factors"},
        {"a zero becomes minus zero", kReadsPanel,
         [](DesignRecord &, DefaultFactors &, Constants &c) { c.PageShape(15) = -0.0f; },
         "the constants"},
    };
    for (const Case &c : cases) {
        DesignRecord design = closedOfficesWithDoorsPlenumGrilles();
        DefaultFactors defaults = fixtureDefaults();
        Constants constants = fixtureConstants();
        putNaNs(design, defaults, constants);
        ASSERT_EQ(constants.PageShape(15), 0.0f);
        const RepeatedAnalysisInputs first(design, defaults, constants, c.changing);
        c.change(design, defaults, constants);
        EXPECT_EQ(first.changeIn(design, defaults, constants), c.found) << c.name;
    }
}

// With the check on, a run after a change outside the changing groups stops the program with
// a message that names what changed; a change inside them runs on, as do inputs that hold
// values that are not numbers and keep them. With the check off nothing is compared.
TEST(RepeatedAnalysis, ARunAfterAChangeOutsideTheChangingGroupsStopsWhenChecked) {
    const auto runTwice = [](bool checked, bool withNaNs,
                             const std::function<void(DesignRecord &)> &between) {
        DesignRecord d = closedOfficesWithDoorsPlenumGrilles();
        DefaultFactors defaults = fixtureDefaults();
        Constants constants = fixtureConstants();
        if (withNaNs) putNaNs(d, defaults, constants);
        RepeatedAnalysis repeated(d, defaults, constants, nullptr, kReadsWall);
        repeated.checkInputsBetweenRuns(checked);
        Single loss = 0;
        PathSpeechLosses paths;
        repeated.run(loss, paths, d.ModelAttenuation);
        between(d);
        repeated.run(loss, paths, d.ModelAttenuation);
    };
    const auto wall = [](DesignRecord &d) { d.WallTL(30) += 2.0f; };
    const auto panel = [](DesignRecord &d) { d.PanelTL(30) += 2.0f; };
    EXPECT_EXIT(
        {
            runTwice(true, false, wall);
            runTwice(true, true, wall);
            runTwice(false, false, panel);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_DEATH(runTwice(true, false, panel),
                 "RepeatedAnalysis: the design changed between runs outside the changing groups");
    EXPECT_DEATH(runTwice(true, true, panel),
                 "RepeatedAnalysis: the design changed between runs outside the changing groups");
}

}  // namespace
}  // namespace calyx::test
