#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "foundation/HeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

// Memory freed at the top of the heap stays with the process, and blocks
// of a few megabytes come from the heap instead of maps of their own, so
// that the next frame reuses the pages without faulting them in again.
TEST(HeapTuningTest, FreedBlocksStayInTheHeap)
{
    ASSERT_TRUE(HeapTuning::keepHeap());
    struct Case
    {
        size_t block;
        int count;
    };
    const Case cases[] = {{4096, 6000}, {1u << 20, 24}, {8u << 20, 3}};
    for (const Case& c : cases) {
        malloc_trim(0);
        const size_t mapped = mallinfo2().hblkhd;
        std::vector<void*> blocks;
        for (int i = 0; i < c.count; i++) {
            blocks.push_back(std::malloc(c.block));
            ASSERT_NE(blocks.back(), nullptr);
        }
        const size_t grown = mallinfo2().arena;
        EXPECT_EQ(mallinfo2().hblkhd, mapped) << c.block << "-byte blocks were mapped";
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
            std::free(*it);
        }
        EXPECT_GE(mallinfo2().arena + (1u << 20), grown)
            << c.block << "-byte blocks: the heap was trimmed after the free";
    }
}

}  // namespace
#endif
