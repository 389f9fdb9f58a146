/*
 * Swaps RealTime's clock and sleep hooks for static functions over one shared fake time, restoring
 * the saved hooks on destruction.
 */
#include "support/FakeTime.h"

float FakeTime::time_ = 0.0f;
uint32_t FakeTime::lastSleep = 0;
uint32_t FakeTime::totalSleep = 0;
int FakeTime::sleeps = 0;

FakeTime::FakeTime(float start) : oldSource_(RealTime::source), oldSleeper_(RealTime::sleeper)
{
    // Clock and counters are static, so each new FakeTime resets them for everyone.
    time_ = start;
    lastSleep = 0;
    totalSleep = 0;
    sleeps = 0;
    RealTime::source = &FakeTime::source;
    RealTime::sleeper = &FakeTime::sleeper;
}

FakeTime::~FakeTime()
{
    RealTime::source = oldSource_;
    RealTime::sleeper = oldSleeper_;
}

void FakeTime::set(float seconds)
{
    time_ = seconds;
}
void FakeTime::advance(float seconds)
{
    time_ += seconds;
}
float FakeTime::now()
{
    return time_;
}

float FakeTime::source()
{
    return time_;
}

void FakeTime::sleeper(uint32_t ms)
{
    lastSleep = ms;
    totalSleep += ms;
    sleeps++;
    // A sleep of 250 ms moves the clock 0.25 s.
    time_ += static_cast<float>(ms) / 1000.0f;
}
