#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "support/RandomState.h"

// Takes over the shared generator for the lifetime of the object and puts
// it back as it was afterwards.
//
// script(): the next draws return exactly the given raw values (at most
// 32; values below 2^31 keep their meaning for Random::mod); later draws
// follow from them. zeros(): every draw is 0 for good.
// fresh(): the generator's state at program load, so that a test sees the
// draws of a fresh run.
class RandomScript
{
public:
    RandomScript() = default;

    static void script(std::initializer_list<uint32_t> draws);
    static void script(const std::vector<uint32_t>& draws);
    static void fresh();
    static void zeros() { script({}); }
    // Draws taken since the last script()/fresh()/zeros(), modulo 64.
    static int taken();

private:
    RandomState saved_;  // put back by its destructor
};
