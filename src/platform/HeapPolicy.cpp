#include "platform/HeapPolicy.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include <cstdint>

void HeapPolicy::Apply()
{
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // Fixed values: the C library stops adapting both thresholds once either is set. A refused
    // option leaves the library's default.
    (void)mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    (void)mallopt(M_TRIM_THRESHOLD, kKeptBytes);
#endif
}

void HeapPolicy::PreferHugePages(void* begin, size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(begin) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(begin) + bytes) & ~(kHugePage - 1);
    // Only advice: where the system refuses, the pages stay small and nothing else changes.
    if (first < end)
        (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)bytes;
#endif
}
