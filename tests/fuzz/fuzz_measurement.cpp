// libFuzzer entry for one instrument file reader of the measurement windows, chosen at build
// time by CALYX_FUZZ_READER.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "MeasurementFuzzChecks.h"

#ifndef __has_feature
#define __has_feature(x) 0
#endif

#ifdef CALYX_FUZZ_ASAN_OPTIONS
// The address sanitizer's settings for this reader, which the environment can still override.
extern "C" const char *__asan_default_options() { return CALYX_FUZZ_ASAN_OPTIONS; }
#endif

#ifdef CALYX_FUZZ_MEMORY_BUDGET
// The heap a read may hold at its peak: a reader that keeps a copy of a text for every cell
// that shows it, or every cell of a sheet, soon holds far more than its bounds allow. The
// allocation that goes beyond the budget ends the run at once, with its stack.
#include <sanitizer/common_interface_defs.h>

#include <atomic>

namespace {
std::atomic<bool> watching{false};
std::atomic<long long> live{0};

void took(std::size_t size) {
    if (!watching.load(std::memory_order_relaxed)) return;
    const long long now = live.fetch_add(static_cast<long long>(size), std::memory_order_relaxed) +
                          static_cast<long long>(size);
    if (now <= CALYX_FUZZ_MEMORY_BUDGET || !watching.exchange(false)) return;
    std::fprintf(stderr, "%s: held %lld bytes, more than %lld, at\n", CALYX_FUZZ_READER, now,
                 static_cast<long long>(CALYX_FUZZ_MEMORY_BUDGET));
    __sanitizer_print_stack_trace();
    std::abort();
}
void gave(std::size_t size) {
    if (watching.load(std::memory_order_relaxed))
        live.fetch_sub(static_cast<long long>(size), std::memory_order_relaxed);
}
}  // namespace

#if __has_feature(address_sanitizer)
// Under the address sanitizer its allocator reports every block.
#include <sanitizer/allocator_interface.h>

namespace {
void onMalloc(const volatile void *, std::size_t size) { took(size); }
void onFree(const volatile void *p) { gave(__sanitizer_get_allocated_size(const_cast<const void *>(p))); }
void watchHeap() { __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree); }
}  // namespace
#else
// Without it the C library's allocator is wrapped: every block the program, Qt, libzip or
// zlib takes or gives back passes here. The heap is never trimmed and large blocks are not
// mapped one by one, since giving memory back to the system costs more than a whole read.
#include <malloc.h>

extern "C" {
void *__libc_malloc(std::size_t);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);
void *__libc_memalign(std::size_t, std::size_t);
void __libc_free(void *);

static void *counted(void *p) {
    if (p) took(malloc_usable_size(p));
    return p;
}
void *malloc(std::size_t size) { return counted(__libc_malloc(size)); }
void *calloc(std::size_t n, std::size_t size) { return counted(__libc_calloc(n, size)); }
void *memalign(std::size_t alignment, std::size_t size) { return counted(__libc_memalign(alignment, size)); }
void *aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
void *valloc(std::size_t size) { return memalign(4096, size); }
void *pvalloc(std::size_t size) { return memalign(4096, (size + 4095) & ~std::size_t{4095}); }
int posix_memalign(void **out, std::size_t alignment, std::size_t size) {
    if (alignment % sizeof(void *) != 0 || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
    void *p = memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void *p) {
    if (p) gave(malloc_usable_size(p));
    __libc_free(p);
}
void *realloc(void *p, std::size_t size) {
    const std::size_t before = p ? malloc_usable_size(p) : 0;
    void *q = __libc_realloc(p, size);
    if (q || size == 0) gave(before);
    return counted(q);
}
}

namespace {
void watchHeap() {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
}
}  // namespace
#endif
#endif

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // A zone given outright: libzip turns each entry's time into local time, and without one
    // the C library looks at the zone file again for every entry of every input.
    setenv("TZ", "UTC0", 1);
#ifdef CALYX_FUZZ_MEMORY_BUDGET
    watchHeap();
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const auto &check = calyx::fuzz::measurementReaders().at(CALYX_FUZZ_READER);
    const std::string input(reinterpret_cast<const char *>(data), size);
#ifdef CALYX_FUZZ_MEMORY_BUDGET
    live = 0;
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
#endif
    return 0;
}
