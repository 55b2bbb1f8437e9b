// libFuzzer entry for one instrument file reader of the measurement windows, chosen at build
// time by CALYX_FUZZ_READER.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "MeasurementFuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const auto &check = calyx::fuzz::measurementReaders().at(CALYX_FUZZ_READER);
    try {
        check(std::string(reinterpret_cast<const char *>(data), size));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", CALYX_FUZZ_READER, e.what());
        std::abort();
    }
    return 0;
}
