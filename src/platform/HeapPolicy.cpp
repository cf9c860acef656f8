#include "platform/HeapPolicy.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void HeapPolicy::Apply()
{
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // Fixed values: the C library stops adapting both thresholds once either is set. A refused
    // option leaves the library's default.
    (void)mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    (void)mallopt(M_TRIM_THRESHOLD, kKeptBytes);
#endif
}
