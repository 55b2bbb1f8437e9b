// Loading the whole shipped data set, and saving and loading one design file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "core/DesignFile.h"
#include "core/Program.h"

using namespace calyx;

namespace {

const std::string kData = std::string(CALYX_SOURCE_DIR) + "/data";

void BM_LoadShippedDataSet(benchmark::State &state) {
    auto p = std::make_unique<Program>();
    p->folder = kData;
    // LoadDefaultSpectra is given no folder, unlike the other three loaders, so the path of its
    // file is set in the design beforehand.
    p->design.DefaultSpectraPath = kData + "/DEFSPEC.DAT";
    for (auto _ : state) {
        // One status for each loader, cleared every pass; any value other than zero counts as a
        // failed load. The same Program is loaded again each time, so later passes work on tables
        // that are already filled.
        Integer owner = 0, masking = 0, databases = 0, shapes = 0;
        LoadOwnerData(*p, kData, owner);
        LoadMaskingSpectra(*p, kData, masking);
        LoadDatabases(*p, kData, databases);
        LoadDefaultSpectra(*p, shapes);
        if (owner || masking || databases || shapes) state.SkipWithError("the shipped data set did not load");
        benchmark::DoNotOptimize(p->databases.WallDB.WallDBCount);
    }
}
BENCHMARK(BM_LoadShippedDataSet)->Unit(benchmark::kMicrosecond);

// Owns a folder on disk from construction to destruction. The unique_ptr member rules out copies,
// so the folder is removed by one owner only.
struct DesignFixture {
    std::string folder;
    std::string path;
    std::unique_ptr<Program> p = std::make_unique<Program>();
    DesignFixture() {
        // The process id in the name keeps two benchmark processes running at once out of each
        // other's folder.
        folder = (std::filesystem::temp_directory_path() / ("calyx-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        path = folder + "/BENCH.DSG";
        auto &d = p->design;
        d.OfficeType = 9;
        for (int i = 1; i <= 9; ++i) d.ClientInfo(i) = "Client field " + std::to_string(i);
        // Varied levels fill the bands: at band 22 the ceiling gets 20.5 + 8.14 = 28.64 and the
        // masking 48.1 - 9.9 = 38.2.
        for (int b = 22; b <= 39; ++b) {
            d.CeilingTL(b) = 20.5f + 0.37f * b;
            d.ModelMasking(b) = 48.1f - 0.45f * b;
            for (int k = 1; k <= 10; ++k) d.SourceTest(k)(b) = 80.3f - 0.1f * k;
            for (int k = 1; k <= 7; ++k) d.ClearPanelTL(k)(b) = 12.25f + k;
        }
        std::string title;
        // Writes the file during setup, because the load benchmark needs it on disk before its
        // first pass.
        SaveDesignFile(*p, path, title);
    }
    ~DesignFixture() { std::filesystem::remove_all(folder); }
};

void BM_LoadDesignFile(benchmark::State &state) {
    DesignFixture f;
    for (auto _ : state) {
        std::string title;
        Integer status = 0;
        // Reads the file back into the Program that wrote it.
        LoadDesignFile(*f.p, f.path, title, status);
        if (status) state.SkipWithError("the design file did not load");
        benchmark::DoNotOptimize(f.p->design.OfficeType);
    }
}
BENCHMARK(BM_LoadDesignFile)->Unit(benchmark::kMicrosecond);

void BM_SaveDesignFile(benchmark::State &state) {
    DesignFixture f;
    for (auto _ : state) {
        std::string title;
        // Every pass saves to the path the fixture has already used, so the timing is that of
        // replacing a design file and not of creating a new one.
        if (!SaveDesignFile(*f.p, f.path, title)) state.SkipWithError("the design file was not saved");
    }
}
BENCHMARK(BM_SaveDesignFile)->Unit(benchmark::kMicrosecond);

}  // namespace
