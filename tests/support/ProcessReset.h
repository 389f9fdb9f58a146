#pragma once

// Resets the process (ProcessState::reset: every manager deleted in the
// shut-down order, every static back to program load) when it goes out of
// scope, also when a test stops at a failed assertion. Declared after the
// test's working directory, so that it runs while that is still current.
class ProcessReset
{
public:
    ProcessReset() = default;
    ~ProcessReset();

    ProcessReset(const ProcessReset&) = delete;
    ProcessReset& operator=(const ProcessReset&) = delete;
};
