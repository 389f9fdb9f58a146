#pragma once

// The runs of the game in this process. The first begins at program load;
// each return to the state of program load (the game's process-state list,
// which tests and tools use between runs) begins the next.
class RunNumber
{
public:
    static unsigned current() { return number; }
    static void next() { number++; }

private:
    static unsigned number;
};

inline unsigned RunNumber::number = 0;

// A static that starts every run from its first value, as it would in a new
// process: for a function-local static of the game whose value belongs to
// one run (a counter, a flag, a cached index).
//
//     static PerRun<int32_t> count(0);
//     int32_t& n = *count;
template <class T>
class PerRun
{
public:
    explicit PerRun(T first) : first_(first), value_(first), run_(RunNumber::current()) {}

    // The value of this run.
    T& operator*()
    {
        if (run_ != RunNumber::current()) {
            value_ = first_;
            run_ = RunNumber::current();
        }
        return value_;
    }

private:
    T first_;
    T value_;
    unsigned run_;
};
