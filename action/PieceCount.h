#pragma once

// How many explosion pieces a burst of the given size makes: the value cut
// to 0..2048 before it is truncated, so that a wild "horsePower" (NaN,
// infinite, huge or negative) can neither overflow nor spawn for ever.
inline int pieceCount(float value)
{
    if (!(value > 0.0f)) {
        return 0;
    }
    if (value > 2048.0f) {
        return 2048;
    }
    return static_cast<int>(value);
}
