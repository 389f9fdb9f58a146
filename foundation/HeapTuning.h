#pragma once

#include <cstddef>

// The allocator's settings for the whole run. A battle frame frees and
// allocates a few megabytes (the driver's vertex buffers, the particle
// pass's temporaries); glibc's default gives the top of the heap back to
// the system whenever 128 KiB lie free there, and every frame then takes
// the pages back one fault at a time. keepHeap() raises the trim threshold
// so that freed memory stays in the process for the next frame, and keeps
// blocks up to MMAP_THRESHOLD in the heap too (fixing the trim threshold
// also fixes the threshold of separately mapped blocks, which would
// otherwise be mapped and unmapped on every allocation).
//
// Called once, first thing in main; nothing elsewhere than with glibc.
class HeapTuning
{
public:
    static constexpr size_t TRIM_THRESHOLD = 64u << 20;
    static constexpr size_t MMAP_THRESHOLD = 16u << 20;

    // True when the allocator took both settings.
    static bool keepHeap();
};
