// Replays every input the fuzzers keep (their seeds and the inputs of fixed findings) through
// the same checks the fuzz targets make: each reader reads or refuses it with a Fault, and
// what it reads writes back to the same bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/DataFile.h"
#include "fuzz/FuzzChecks.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

TEST(FuzzRegressions, KeptInputsAreReadOrRefusedCleanly) {
    const fs::path root = fs::path(calyx::test::sourceFolder()) / "tests" / "fuzz";
    int replayed = 0;
    for (const auto &[reader, check] : calyx::fuzz::readers()) {
        for (const char *kind : {"seeds", "regressions"}) {
            const fs::path dir = root / kind / reader;
            if (!fs::is_directory(dir)) continue;
            for (const auto &entry : fs::directory_iterator(dir)) {
                SCOPED_TRACE(entry.path().string());
                const std::string bytes = calyx::readWholeFile(entry.path().string());
                EXPECT_NO_THROW(check(bytes));
                ++replayed;
            }
        }
    }
    EXPECT_GT(replayed, 0);
}

TEST(FuzzRegressions, ShippedFilesPassTheReaderChecks) {
    const fs::path data = calyx::test::shippedDataFolder();
    const std::pair<const char *, const char *> files[] = {
        {"furniture", "FURN30.DAT"}, {"ceiling", "CEIL30.DAT"}, {"ceiling13", "CEIL31.DAT"},
        {"wall", "WALL30.DAT"}, {"masking_prices", "MASK30.DAT"}, {"default_spectra", "DEFSPEC.DAT"},
        {"masking_spectra", "SPECDATA.DAT"}, {"owner", "DNAME.DAT"}, {"default_data", "ZIDE95.DAT"}};
    for (const auto &[reader, name] : files) {
        const std::string bytes = calyx::readWholeFile((data / name).string());
        EXPECT_NO_THROW(calyx::fuzz::readers().at(reader)(bytes)) << name;
    }
}
