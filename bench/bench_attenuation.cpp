// The sound-attenuation window's work: the ray geometry of all 23 pairs of a design, and one
// "Analyze All Paths" run.

#include <benchmark/benchmark.h>

#include "analyses/Comparisons.h"
#include "analyses/PathRun.h"
#include "analyses/RayGeometry.h"
#include "core/Program.h"
#include "core/WorkingCopy.h"
#include "pathmodel/Designs.h"

namespace {

using namespace calyx;
using calyx::analyses::PlanOrigins;

void BM_PairGeometry_AllPairs(benchmark::State &state) {
    const DesignRecord d = test::closedOfficesWithDoorsPlenumGrilles();
    PlanOrigins origins;
    GetPlanOrigins(d.OfficeType, d.TalkerLength, origins);
    // Holds the count of one pass only. It is set back to zero inside the timed loop, so the
    // counter below does not grow with the number of iterations.
    int existing = 0;
    for (auto _ : state) {
        existing = 0;
        // Each pair goes by its odd path number: 1, 3, 5 up to 45 makes (45 - 1) / 2 + 1 = 23
        // calls a pass.
        for (int n = 1; n <= 45; n += 2) {
            const PairRays r = PairGeometry(n, d, origins, isOpenPlanType(d.OfficeType));
            existing += r.exists();
            benchmark::DoNotOptimize(r);
        }
    }
    state.counters["pairs"] = existing;
}
BENCHMARK(BM_PairGeometry_AllPairs);

void BM_AnalyzeAllPaths_NoDrawing(benchmark::State &state) {
    Program program;
    program.constants = test::fixtureConstants();
    program.defaults = test::fixtureDefaults();
    program.design = test::closedOfficesWithDoorsPlenumGrilles();
    BackupDesign(program);
    PlanOrigins origins;
    // The origins depend on the office type and the talker's length, so the design has to be
    // assigned before this call.
    GetPlanOrigins(program.design.OfficeType, program.design.TalkerLength, origins);
    PathRunState runState;
    PathRunView view;
    // The engine, its state and its view are built once, so the timing covers the runs alone and
    // every pass after the first starts from what the previous one left in them.
    PathRunEngine engine(program, runState, view);
    bool ok = true;
    for (auto _ : state) {
        // The call stands to the left of && so that it runs even after an earlier failure. The
        // other way round, one failed pass would short-circuit the rest and the loop would time
        // nothing.
        ok = engine.run(origins, PathRunRequest{}) && ok;
        benchmark::DoNotOptimize(program.temp.TempModelAttenuation);
    }
    if (!ok) state.SkipWithError("run failed");
}
BENCHMARK(BM_AnalyzeAllPaths_NoDrawing);

}  // namespace

namespace {

using namespace calyx;

// Every furniture panel of a full 400-record table compared against a closed-office design.
void BM_CompareProducts_FullTable(benchmark::State &state) {
    Program program;
    program.constants = test::fixtureConstants();
    program.defaults = test::fixtureDefaults();
    program.design = test::closedOfficesWithDoorsPlenumGrilles();
    // Both shapes are straight lines through band 22: 10.0 and 0.3 there, 22.0 and 0.6 ten bands
    // higher.
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        program.shapes.PanelSTCShape(n) = 10.0f + 1.2f * static_cast<float>(n - 22);
        program.shapes.PanelNRCShape(n) = 0.3f + 0.03f * static_cast<float>(n - 22);
    }
    FurnitureTable &t = program.databases.FurnitureDB;
    t.FurnDBCount = kMaxDatabaseRecords;
    // Records count from 1, and the remainders vary the fields from record to record. Record 18
    // becomes "Maker 1", "Panel 18" with STC "33" and NRC 0.418; record 20 wraps to STC "15". The
    // STC is stored as text, the NRC as a number.
    for (int r = 1; r <= kMaxDatabaseRecords; ++r) {
        t.FurnDBMaker(r) = "Maker " + std::to_string(r % 17);
        t.FurnDBProduct(r) = "Panel " + std::to_string(r);
        t.FurnDBSTC(r) = std::to_string(15 + r % 20);
        t.FurnDBNRC(r) = 0.4f + 0.001f * static_cast<float>(r % 300);
    }
    size_t lines = 0;
    for (auto _ : state) {
        Single overall = 0;
        PathSpeechLosses paths;
        // Only the length of the returned list is kept, overwritten by each pass; the check after
        // the loop expects one line for each record of the table.
        lines = CompareProducts(program, ProductTable::Furniture, overall, paths).size();
        benchmark::DoNotOptimize(overall);
    }
    if (lines != kMaxDatabaseRecords) state.SkipWithError("a product was not listed");
}
BENCHMARK(BM_CompareProducts_FullTable)->Unit(benchmark::kMillisecond);

}  // namespace

#include <QImage>

#include "analyses/AnalysisModel.h"
#include "analyses/AnalysisViews.h"
#include "BenchApp.h"
#include "officedraw/PictureRenderer.h"
#include "platform/Twips.h"

namespace {

using namespace calyx;

// Paints the three pictures at their laid-out sizes whenever the run lets events in, as the
// window's canvases do.
struct PaintingHost : AnalysisHost {
    // Both pointers are borrowed and must be set before the model first lets events run, since
    // letEventsRun uses the model without a null check.
    AnalysisModel *model = nullptr;
    BitmapStore *bitmaps = nullptr;
    void letEventsRun() override {
        const AnalysisViews &v = model->views();
        // The loop goes over addresses, so the pictures are painted in place and not copied.
        for (const Picture *p : {&v.PicPlan, &v.PicVert, &v.PicSpec}) {
            const QImage image = renderView(*p, QSize(twipsToPixels(p->LayoutWidthTwips),
                                                      twipsToPixels(p->LayoutHeightTwips)),
                                            bitmaps);
            // Handing over the pixel pointer keeps the painting from being dropped as unused work.
            benchmark::DoNotOptimize(image.constBits());
        }
    }
};

// One "Analyze All Paths" of closed offices with doors, plenum and grilles, without Slow
// mode: redrawing the office, drawing every pair's rays and spectra, and painting them.
void BM_AnalyzeAllPaths_WithDrawing(benchmark::State &state) {
    bench::needApplication();
    Program program;
    program.folder = std::string(CALYX_SOURCE_DIR) + "/data";
    program.constants = test::fixtureConstants();
    program.defaults = test::fixtureDefaults();
    program.design = test::closedOfficesWithDoorsPlenumGrilles();
    program.design.LightFixture = true;
    program.design.LightType = 1;
    BitmapStore bitmaps(program.folder);
    // Host and model refer to each other: the model takes the host's address when built, and the
    // host gets the model's address afterwards, before Activate. Declared in this order, the model
    // is also destroyed before the host, bitmaps and program it works with.
    PaintingHost host;
    AnalysisModel model(program, &host);
    host.model = &model;
    host.bitmaps = &bitmaps;
    model.Activate();
    for (auto _ : state) {
        model.AnalyzeAllPaths();
        benchmark::DoNotOptimize(program.temp.TempModelAttenuation);
    }
    if (!model.controls().CmdDone) state.SkipWithError("run failed");
}
BENCHMARK(BM_AnalyzeAllPaths_WithDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
