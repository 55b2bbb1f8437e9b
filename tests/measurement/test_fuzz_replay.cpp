// Replays the instrument-file fuzzers' kept inputs (seeds and fixed findings) through the
// checks the fuzz targets make, and reads the hand-made workbook seed, whose layout is not
// libxlsxwriter's.

#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include <filesystem>

#include "core/DataFile.h"
#include "fuzz/MeasurementFuzzChecks.h"

namespace fs = std::filesystem;

namespace calyx {
namespace {

TEST(InstrumentFuzzInputs, KeptInputsAreReadOrRefusedCleanly) {
    const fs::path root = fs::path(calyx::test::sourceFolder()) / "tests" / "fuzz";
    // Folders that do not exist are skipped below, so without this count a missing or moved input
    // tree would let the test pass having read nothing.
    int replayed = 0;
    for (const auto &[reader, check] : fuzz::measurementReaders()) {
        for (const char *kind : {"seeds", "regressions"}) {
            const fs::path dir = root / kind / reader;
            if (!fs::is_directory(dir)) continue;
            for (const auto &entry : fs::directory_iterator(dir)) {
                SCOPED_TRACE(entry.path().string());
                // Reading the file happens inside the assertion too, so a throw from either the
                // read or the check fails that one input and the loop goes on to the next.
                EXPECT_NO_THROW(check(readWholeFile(entry.path().string())));
                ++replayed;
            }
        }
    }
    EXPECT_GE(replayed, 3);
}

TEST(InstrumentFuzzInputs, AWorkbookOfAnotherProgramsLayoutReads) {
    const std::string path = calyx::test::sourceFolder() + "/tests/fuzz/seeds/workbook/handmade.xlsx";
    const Workbook w = Workbook::open(path);
    ASSERT_EQ(w.sheetCount(), 2);
    EXPECT_EQ(w.cell(1, 1, 1).text, "Office test source") << "an inline string";
    EXPECT_EQ(w.cell(1, 1, 2).number, 1.0) << "a cell without a reference follows the one before";
    EXPECT_EQ(w.cell(1, 31, 3).number, 65.0) << "a formula's cached value";
    EXPECT_EQ(w.cell(1, 31, 4).text, "n/a");
    EXPECT_EQ(w.cell(2, 1, 147).text, "LZFeq") << "rich text runs without the phonetic guide";
    // Reaching the line after the read is itself the failure. It is recorded without ending the
    // test, so the second reader is still tried on the same workbook.
    try {
        readSpreadsheetBlock(w, measurementBlock(true, false));
        ADD_FAILURE() << "a text in the block must fail the import";
    } catch (const Fault &e) {
        EXPECT_EQ(e.description(), "Type mismatch");
    }
    const auto tests = readBKWorkbook(w);
    // An assertion that ends the test, because the lines below index both entries. Tests count
    // from 0 in the vector, while the bands within each count from 1.
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_FLOAT_EQ(tests[0](1), 60.4f);
    EXPECT_FLOAT_EQ(tests[1](18), 43.4f);
}

}  // namespace
}  // namespace calyx
