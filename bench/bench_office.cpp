// The office window's interactive updates: one bar change, with the redraw of the plan, the
// elevation and the sketch that the window shows afterwards, must fit in a frame (16 ms).
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include <QImage>

#include "core/Constants.h"
#include "core/DataFile.h"
#include "core/Databases.h"
#include "core/DefaultData.h"
#include "core/Program.h"
#include "core/SpectrumFiles.h"
#include "office/OfficeEditor.h"
#include "officedraw/PictureRenderer.h"

namespace {

using namespace calyx;

// The editor over the shipped data set, with a type picked.
struct OfficeBench {
    Program program;
    std::unique_ptr<OfficeEditor> editor;
    BitmapStore bitmaps{CALYX_SOURCE_DIR "/data"};

    explicit OfficeBench(int type) {
        program.folder = CALYX_SOURCE_DIR "/data";
        parseDefaultData(readWholeFile(program.filePath("ZIDE95.DAT")), program.defaults);
        InitConstants(program.constants, program.defaults);
        Integer status = 0;
        LoadDatabases(program, program.folder, status);
        program.shapes = readDefaultSpectra(readWholeFile(program.filePath("DEFSPEC.DAT")));
        program.maskingSpectra = readMaskingSpectra(readWholeFile(program.filePath("SPECDATA.DAT")));
        program.design.OpenArea = 2000;
        program.design.ClosedArea = 600;
        program.design.SuspendedCeiling = true;
        editor = std::make_unique<OfficeEditor>(program, program.windowStates.get<OfficeWindowState>());
        editor->Load();
        editor->Activate();
        if (type > 6) editor->CmdNext_Click();
        editor->CmdPick_Click(type > 6 ? type - 6 : type);
    }
    // What the screen shows of the three views after a change.
    void render() {
        OfficeViews &v = editor->drawing.views;
        for (const Picture *view : {&v.PicPlan, &v.PicVert, &v.PicOffice}) {
            const QSize size(static_cast<int>(layoutPixels(view->LayoutWidthTwips)),
                             static_cast<int>(layoutPixels(view->LayoutHeightTwips)));
            QImage img = renderView(*view, size, &bitmaps);
            benchmark::DoNotOptimize(img.constBits());
        }
    }
};

// The talker length moved by an inch, then the three views drawn on the screen.
void BM_OfficeBarChange(benchmark::State &state) {
    bench::needApplication();
    OfficeBench b(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        b.editor->set(b.editor->HScrTalk, 100 + (step++ & 1));
        b.render();
    }
}
BENCHMARK(BM_OfficeBarChange)->Arg(3)->Arg(6)->Arg(9)->Arg(12)->Unit(benchmark::kMillisecond);

// The suspended ceiling moved: the longest cascade of one bar (limits, walls, every label).
void BM_OfficeCeilingChange(benchmark::State &state) {
    bench::needApplication();
    OfficeBench b(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        b.editor->set(b.editor->HScrCeil, 100 + (step++ & 1));
        b.render();
    }
}
BENCHMARK(BM_OfficeCeilingChange)->Arg(1)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);

// The talker dropped on the plan as a drag ends: limits, positions, markers placed again,
// and the three views drawn on the screen.
void BM_OfficeTalkerDrop(benchmark::State &state) {
    bench::needApplication();
    OfficeBench b(static_cast<int>(state.range(0)));
    OfficeEditor &e = *b.editor;
    int step = 0;
    for (auto _ : state) {
        e.MarkerMouseDown(PlanMarker::Talker, 5, 5);
        e.PicPlan_DragDrop(60 + (step++ & 7), 50);
        b.render();
    }
}
BENCHMARK(BM_OfficeTalkerDrop)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);

// One quick analysis: the 46 paths analysed and the masking designed for the goal, one line
// listed. The list is cleared when full so every pass runs a whole trial.
void BM_OfficeQuickAnalysis(benchmark::State &state) {
    bench::needApplication();
    OfficeBench b(static_cast<int>(state.range(0)));
    OfficeEditor &e = *b.editor;
    TempDesignRecord &t = b.program.temp;
    t.TempCeilingMaker = "C", t.TempCeilingCost = 1.5f;
    t.TempPanelMaker = "P", t.TempPanelCost = 30;
    t.TempWallMaker = "W", t.TempWallCost = 4;
    e.CmdMaterial_Click();
    e.DatCeilType_Click(0);
    e.DatPanType_Click(0);
    e.CmdMatDone_Click();
    for (auto _ : state) {
        if (e.QuickCount == 20) e.CmdQuickClr_Click();
        e.CmdQuick_Click();
    }
}
BENCHMARK(BM_OfficeQuickAnalysis)->Arg(3)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
