#pragma once

// Counts every malloc of the program (operator new too), to show that a
// piece of code allocates nothing. It replaces malloc itself, so include it
// in exactly one source file of a program.
#include <cstddef>

static long mallocCount = 0;

extern "C" void* __libc_malloc(std::size_t n);

extern "C" void* malloc(std::size_t n)
{
    mallocCount++;
    return __libc_malloc(n);
}
