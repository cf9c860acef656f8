#pragma once

#include <cstddef>

// How the program's heap keeps memory it frees. The C library returns a freed top of the heap to
// the system as soon as it exceeds a few megabytes and gives large blocks their own mappings, so
// every list, export or import of a large card index touches fresh pages again; on a virtual
// machine those page faults cost more than the work itself (the attachment list of 100,000 entries
// 89 ms instead of 37 ms). The program therefore keeps up to kKeptBytes of freed memory for reuse.
// Every thread shares the one heap, so what a worker thread freed can go back to the system too.
// The benchmarks apply the same policy, so they measure what the program does.
class HeapPolicy
{
public:
    static constexpr int kOwnMappingBytes = 32 * 1024 * 1024;  // blocks from this size on are mapped
    static constexpr int kKeptBytes = 128 * 1024 * 1024;       // freed heap top kept for reuse

    // Call first in main(), before the first allocation that matters.
    static void Apply();

    // Gives every freed page of the heap back to the system, also those kept below kKeptBytes:
    // once the windows that list the card index have been closed a while (IdleHeapReturn), their
    // memory is not wanted back soon.
    static void ReturnFreed();

    // Asks the system to back the pages of [begin, begin + bytes) with huge pages where it allows
    // (transparent huge pages on request): a large block filled at once then takes one page fault a
    // 2 MB instead of one a 4 KB, which on a virtual machine is most of a load's time. Only whole
    // huge pages inside the range are asked for; a system without them keeps small pages.
    static void PreferHugePages(void* begin, std::size_t bytes);
};
