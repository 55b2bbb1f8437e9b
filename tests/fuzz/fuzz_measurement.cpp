// libFuzzer entry for one instrument file reader of the measurement windows, chosen at build
// time by CALYX_FUZZ_READER.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "MeasurementFuzzChecks.h"

#ifdef CALYX_FUZZ_MEMORY_BUDGET
// The heap a read may hold at its peak: a reader that keeps a copy of a text for every cell
// that shows it, or every cell of a sheet, soon holds far more than its bounds allow.
#include <sanitizer/allocator_interface.h>

namespace {
bool watching = false;
long long live = 0, peak = 0;

void onMalloc(const volatile void *, size_t size) {
    if (!watching) return;
    live += static_cast<long long>(size);
    if (live > peak) peak = live;
}
void onFree(const volatile void *p) {
    if (watching) live -= static_cast<long long>(__sanitizer_get_allocated_size(const_cast<const void *>(p)));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    return 0;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const auto &check = calyx::fuzz::measurementReaders().at(CALYX_FUZZ_READER);
    const std::string input(reinterpret_cast<const char *>(data), size);
#ifdef CALYX_FUZZ_MEMORY_BUDGET
    live = peak = 0;
    watching = true;
#endif
    try {
        check(input);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", CALYX_FUZZ_READER, e.what());
        std::abort();
    }
#ifdef CALYX_FUZZ_MEMORY_BUDGET
    watching = false;
    if (peak > CALYX_FUZZ_MEMORY_BUDGET) {
        std::fprintf(stderr, "%s: held %lld bytes at its peak, more than %lld\n", CALYX_FUZZ_READER, peak,
                     static_cast<long long>(CALYX_FUZZ_MEMORY_BUDGET));
        std::abort();
    }
#endif
    return 0;
}
