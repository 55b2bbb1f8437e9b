// Time of a spreadsheet import's read of an .xlsx workbook (opening the archive and reading the
// office test-source block), for a workbook as Excel writes one, with fifty thousand logged
// rows below its block, and for floods of markup built to make the reader slow: each is read
// or refused, and none may take more than two seconds.

#include <benchmark/benchmark.h>

#include <string>

#include "core/Fault.h"
#include "measurement/HandMadeWorkbooks.h"
#include "measurement/InstrumentFiles.h"
#include "measurement/Workbook.h"

namespace {

using namespace calyx;
using test::Flood;

constexpr std::size_t kFloodBytes = 60u << 20;

// Reads the block; the label says what came of it ("10 tests", or the refusal).
void readBlock(benchmark::State &state, const std::string &bytes) {
    std::string outcome;
    for (auto _ : state) {
        try {
            const Workbook book = Workbook::fromXlsx(bytes);
            outcome = std::to_string(readSpreadsheetBlock(book, measurementBlock(true, false)).size()) + " tests";
        } catch (const Fault &e) {
            outcome = e.description();
        }
    }
    state.SetLabel(outcome + ", " + std::to_string(bytes.size() / 1024) + " KB file");
}

void BM_WorkbookExcelLog(benchmark::State &state) { readBlock(state, test::excelStyleWorkbook(50000)); }
BENCHMARK(BM_WorkbookExcelLog)->Unit(benchmark::kMillisecond);

void BM_WorkbookFlood(benchmark::State &state, Flood flood) {
    readBlock(state, test::floodedWorkbook(flood, kFloodBytes));
}
BENCHMARK_CAPTURE(BM_WorkbookFlood, Attributes, Flood::Attributes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WorkbookFlood, EmptyTexts, Flood::EmptyTexts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WorkbookFlood, RepeatedCell, Flood::RepeatedCell)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WorkbookFlood, RelationshipIds, Flood::RelationshipIds)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WorkbookFlood, NamespaceNest, Flood::NamespaceNest)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
