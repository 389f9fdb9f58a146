#pragma once

// Keeps a flood of identical log lines from filling the disk. The filter
// sits between the log's stream and its file and sees whole lines: a line
// is passed on the first REPEATS_SHOWN times it comes within one second
// (counted from its first coming); further copies in that second are only
// counted, and one line sums them up once the second is over, written when
// the next line of any kind comes or at flushRepeats() (at shut-down):
//
//     INFO: Repeated 57 more times: *ERROR*: HeroBullets is out of particles!
//
// A line that comes less often than that is passed on unchanged, every time.

#include <climits>
#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <unordered_map>

class LogRepeatFilter : public std::streambuf
{
public:
    // Milliseconds on a clock that never goes back.
    typedef long long (*Clock)();

    // A few copies a second are ordinary (the banner repeats its own
    // line, a short run writes it four times); floods come by hundreds.
    static const int REPEATS_SHOWN = 4;
    static const long long WINDOW_MS = 1000;
    // Lines followed at once; beyond that new lines pass unfiltered.
    static const size_t MAX_FOLLOWED = 512;

    // Writes whole lines to sink; clock null means the steady clock.
    explicit LogRepeatFilter(std::ostream& sink, Clock clock = nullptr);
    // Sums up what is pending and passes on an unfinished line.
    ~LogRepeatFilter() override;

    LogRepeatFilter(const LogRepeatFilter&) = delete;
    LogRepeatFilter& operator=(const LogRepeatFilter&) = delete;

    // Writes every pending sum, whether its second is over or not, and
    // forgets the lines seen so far.
    void flushRepeats();
    void setClock(Clock clock);

    static long long steadyClock();

protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    // Flushes the sink; an unfinished line waits for its end.
    int sync() override;

private:
    struct Seen
    {
        long long since = 0;           // start of its second
        int shown = 0;                 // copies passed on in that second
        long long counted = 0;         // copies held back in that second
        unsigned long long order = 0;  // when the line was first followed
    };

    void endLine();
    // Writes the sums of the lines whose second is over (all of them with
    // all) and forgets those lines.
    void sweep(long long now, bool all);
    void writeSum(const std::string& line, long long count);
    // To the sink, clearing an earlier failure first.
    void write(const char* s, size_t n);

    std::ostream& sink_;
    Clock clock_;
    std::string line_;
    std::unordered_map<std::string, Seen> seen_;
    long long nextDue_ = LLONG_MAX;  // when the first pending sum is due
    unsigned long long lines_ = 0;   // lines followed so far
};
