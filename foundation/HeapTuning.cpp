/*
 * Passes both heap thresholds to glibc's mallopt, which returns 1 on success; other C libraries
 * report false.
 */
#include "foundation/HeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool HeapTuning::keepHeap()
{
#if defined(__GLIBC__)
    return mallopt(M_TRIM_THRESHOLD, static_cast<int>(TRIM_THRESHOLD)) == 1 &&
           mallopt(M_MMAP_THRESHOLD, static_cast<int>(MMAP_THRESHOLD)) == 1;
#else
    return false;
#endif
}
