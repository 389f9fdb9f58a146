#pragma once

#include <cstdint>
#include <limits>

// value + amount held at the ends of int32_t instead of overflowing: the
// game's running totals (money, kills, score, counts) stop at the top.
inline int32_t addSaturated(int32_t value, int32_t amount)
{
    int64_t sum = static_cast<int64_t>(value) + amount;
    if (sum > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (sum < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(sum);
}
