#pragma once

#include <string>

// The format fields of a RIFF WAVE file, checked before the mixer sees the
// file: its converter fails hard (it overflows the stack) on 0 channels or
// a sample rate far from its own.
class WavHeader
{
public:
    static const unsigned kMinRate = 1000;
    static const unsigned kMaxRate = 384000;
    static const unsigned kMaxChannels = 8;

    // True when bytes (the file, or at least its start) are no RIFF WAVE,
    // which the mixer judges itself, or one whose format chunk holds a
    // channel count and sample rate within bounds. Otherwise false, with
    // the reason in why.
    static bool check(const std::string& bytes, std::string& why);
};
