#pragma once

#include <cstdint>

#include "shell/platform/RealTime.h"

// Replaces the program's real time for the lifetime of the object: the clock
// stands at set()/advance() values, and a sleep advances it by the slept time
// (and is recorded), so clocks and loops are tested without waiting.
class FakeTime
{
public:
    explicit FakeTime(float start = 100.0f);
    ~FakeTime();

    FakeTime(const FakeTime&) = delete;
    FakeTime& operator=(const FakeTime&) = delete;

    static void set(float seconds);
    static void advance(float seconds);
    static float now();

    static uint32_t lastSleep;   // ms of the last sleep
    static uint32_t totalSleep;  // ms slept since construction
    static int sleeps;           // number of sleeps since construction

private:
    static float time_;
    static float source();
    static void sleeper(uint32_t ms);
    RealTime::Source oldSource_;
    RealTime::Sleeper oldSleeper_;
};
