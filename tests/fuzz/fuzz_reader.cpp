// libFuzzer entry for one data-file reader, chosen at build time by CALYX_FUZZ_READER.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const auto &check = calyx::fuzz::readers().at(CALYX_FUZZ_READER);
    try {
        check(std::string(reinterpret_cast<const char *>(data), size));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", CALYX_FUZZ_READER, e.what());
        std::abort();
    }
    return 0;
}
