// Time of a spreadsheet import's read of an .xlsx workbook (opening the archive and reading its
// block), for genuine workbooks (one as Excel writes it with fifty thousand logged rows below
// its block, one as LibreOffice saves a B&K 2250 export beside a long text log, sheets of 70 rows
// by 8,000 and 16,384 columns) and for floods of markup built to make the reader slow, above
// the block, where the import passes over them, and in it, where it reads them, and the
// costliest of them together: each is read or refused, and none may take more than two seconds.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "core/Fault.h"
#include "measurement/HandMadeWorkbooks.h"
#include "measurement/InstrumentFiles.h"
#include "measurement/Workbook.h"

namespace {

using namespace calyx;
using test::Flood;
using test::FloodPlace;

constexpr std::size_t kFloodBytes = 60u << 20;

// Reads a workbook's tests as `import` does; the label says what came of it ("10 tests", or
// the refusal).
void readTests(benchmark::State &state, const std::string &bytes,
               const std::function<std::vector<DownloadSpectrum>(const Workbook &)> &import) {
    std::string outcome;
    for (auto _ : state) {
        try {
            const Workbook book = Workbook::fromXlsx(bytes);
            outcome = std::to_string(import(book).size()) + " tests";
        } catch (const Fault &e) {
            outcome = e.description();
        }
    }
    state.SetLabel(outcome + ", " + std::to_string(bytes.size() / 1024) + " KB file");
}

// The office test-source block.
void readBlock(benchmark::State &state, const std::string &bytes) {
    readTests(state, bytes,
              [](const Workbook &book) { return readSpreadsheetBlock(book, measurementBlock(true, false)); });
}

void BM_WorkbookExcelLog(benchmark::State &state) { readBlock(state, test::excelStyleWorkbook(50000)); }
BENCHMARK(BM_WorkbookExcelLog)->Unit(benchmark::kMillisecond);

// The B&K 2250 rows on the second sheet, after 250,000 texts of the first.
void BM_WorkbookTextLog(benchmark::State &state) {
    readTests(state, test::libreOfficeTextLogWorkbook(250000),
              [](const Workbook &book) { return readBKWorkbook(book); });
}
BENCHMARK(BM_WorkbookTextLog)->Unit(benchmark::kMillisecond)->Iterations(3);

// The office NIC block (rows 53..70) of a sheet of 70 rows and as many columns as the argument.
void BM_WorkbookWideSheet(benchmark::State &state) {
    readTests(state, test::wideSheetWorkbook(70, static_cast<int>(state.range(0))),
              [](const Workbook &book) { return readSpreadsheetBlock(book, measurementBlock(false, true)); });
}
BENCHMARK(BM_WorkbookWideSheet)->Arg(8000)->Arg(16384)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WorkbookFlood(benchmark::State &state, Flood flood, FloodPlace place) {
    readBlock(state, test::floodedWorkbook(flood, kFloodBytes, place));
}
#define CALYX_FLOOD(name, place)                                                                 \
    BENCHMARK_CAPTURE(BM_WorkbookFlood, name##place, Flood::name, FloodPlace::place)             \
        ->Unit(benchmark::kMillisecond)                                                          \
        ->Iterations(1)
CALYX_FLOOD(Attributes, AboveTheBlock);
CALYX_FLOOD(EmptyTexts, AboveTheBlock);
CALYX_FLOOD(RepeatedCell, AboveTheBlock);
CALYX_FLOOD(NamespaceNest, AboveTheBlock);
CALYX_FLOOD(QualifiedAttributes, AboveTheBlock);
CALYX_FLOOD(Attributes, InTheBlock);
CALYX_FLOOD(EmptyTexts, InTheBlock);
CALYX_FLOOD(RepeatedCell, InTheBlock);
CALYX_FLOOD(NamespaceNest, InTheBlock);
BENCHMARK_CAPTURE(BM_WorkbookFlood, RelationshipIds, Flood::RelationshipIds, FloodPlace::AboveTheBlock)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The most a workbook can cost: elements of a few bytes, the slowest markup to parse, above the
// block to near what a workbook's reads may unpack, and tags of many attributes in its first
// cell to beyond what they may take in, and so to what they may unpack.
void BM_WorkbookCostliest(benchmark::State &state) {
    readBlock(state, test::floodedWorkbook(Flood::NamespaceNest, 80u << 20, Flood::Attributes, 20u << 20));
}
BENCHMARK(BM_WorkbookCostliest)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
