#pragma once

// Records the order in which chosen objects are freed: an object is freed
// once its destructor has run, so the order shows who deleted what inside
// whose destructor. It replaces the program's operator new and delete
// (malloc and free beneath), so include it in exactly one source file of a
// program. Lock-free and allocation-free on the delete path.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

class DeleteWatch
{
public:
    static const int MOST = 64;

    // Watches p from now on; its number is the count of objects watched
    // before it. Objects beyond MOST are not watched.
    static int watch(const void* p)
    {
        int n = count_.load();
        if (n < MOST) {
            watched_[n].store(p);
            count_.store(n + 1);
        }
        return n;
    }

    // The numbers of the watched objects freed so far, in the order freed.
    static std::vector<int> freed()
    {
        int n = freedCount_.load();
        return std::vector<int>(freed_, freed_ + (n < MOST ? n : MOST));
    }

    // Watches nothing and forgets what was freed.
    static void clear()
    {
        count_.store(0);
        freedCount_.store(0);
    }

    // Called by operator delete: records p once if it is watched.
    static void seen(const void* p)
    {
        int n = count_.load();
        for (int i = 0; i < n; i++) {
            const void* expected = p;
            if (p != nullptr && watched_[i].compare_exchange_strong(expected, nullptr)) {
                int at = freedCount_.fetch_add(1);
                if (at < MOST) {
                    freed_[at] = i;
                }
                return;
            }
        }
    }

private:
    static inline std::atomic<const void*> watched_[MOST];
    static inline std::atomic<int> count_{0};
    static inline int freed_[MOST];
    static inline std::atomic<int> freedCount_{0};
};

void* operator new(std::size_t size)
{
    for (;;) {
        if (void* p = std::malloc(size == 0 ? 1 : size)) {
            return p;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

// Out of line, so that no delete expression of this file sees the free.
__attribute__((noinline)) void operator delete(void* p) noexcept
{
    DeleteWatch::seen(p);
    std::free(p);
}

__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept
{
    DeleteWatch::seen(p);
    std::free(p);
}
