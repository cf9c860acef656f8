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
#if defined(M_ARENA_MAX)
    // One heap for every thread. A worker thread would otherwise get a heap of its own, whose freed
    // top the library keeps below the trim threshold and malloc_trim never gives back: every list
    // built on a worker left its size in memory for the rest of the run. The parallel parts of the
    // program allocate little, so they seldom wait for the shared heap.
    (void)mallopt(M_ARENA_MAX, 1);
#endif
}

void HeapPolicy::ReturnFreed()
{
#if defined(M_TRIM_THRESHOLD)
    (void)malloc_trim(0);  // nothing given back changes nothing for the caller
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
