/*
 * Turns characters written through the stream buffer interface into whole lines: overflow and
 * xsputn gather bytes in line_ and call endLine at each newline. endLine decides for each line
 * whether to pass it on or count it, keeping per-line state in seen_. nextDue_ holds the earliest
 * time a held-back count falls due, so sweep runs only when needed. sweep writes the due sums in
 * first-seen order and forgets lines whose second has ended. The destructor sweeps everything and
 * passes on an unfinished last line.
 */
#include "foundation/LogRepeatFilter.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <tuple>
#include <vector>

LogRepeatFilter::LogRepeatFilter(std::ostream& sink, Clock clock) : sink_(sink)
{
    setClock(clock);
}

LogRepeatFilter::~LogRepeatFilter()
{
    flushRepeats();
    if (!line_.empty()) {
        write(line_.data(), line_.size());
        line_.clear();
    }
    sink_.flush();
}

void LogRepeatFilter::setClock(Clock clock)
{
    // A null clock falls back to steadyClock, so clock_ is never null; endLine calls it on every
    // line without checking.
    clock_ = clock ? clock : &LogRepeatFilter::steadyClock;
}

long long LogRepeatFilter::steadyClock()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int LogRepeatFilter::overflow(int c)
{
    if (c == traits_type::eof()) {
        // EOF is not a character: nothing is added, and not_eof reports success.
        return traits_type::not_eof(c);
    }
    line_ += static_cast<char>(c);
    if (c == '\n') {
        endLine();
    }
    return c;
}

std::streamsize LogRepeatFilter::xsputn(const char* s, std::streamsize n)
{
    const char* end = s + n;
    while (s < end) {
        const char* nl = std::find(s, end, '\n');
        if (nl == end) {
            line_.append(s, end);
            break;
        }
        // The newline stays part of the line, so seen_ keys and the passed-on text end with it; a
        // line split across several writes is joined in line_ first.
        line_.append(s, nl + 1);
        endLine();
        s = nl + 1;
    }
    return n;
}

int LogRepeatFilter::sync()
{
    // The log is best effort: a failed flush is not passed up, where it
    // would stop the program's log stream for good; the next line tries
    // the sink again.
    sink_.flush();
    return 0;
}

void LogRepeatFilter::endLine()
{
    const long long now = clock_();
    // The sweep runs before the lookup, so a sum that came due is written ahead of the line that
    // arrives after its second.
    if (now >= nextDue_) {
        sweep(now, false);
    }
    auto found = seen_.find(line_);
    bool pass = true;
    if (found == seen_.end()) {
        // When the table is full, a sweep may free room; if it does not, the line is still passed
        // on, only unfollowed.
        if (seen_.size() >= MAX_FOLLOWED) {
            sweep(now, false);  // forgets the lines whose second is over
        }
        if (seen_.size() < MAX_FOLLOWED) {
            Seen& s = seen_[line_];
            s.since = now;
            s.shown = 1;
            s.order = ++lines_;
        }
    } else {
        Seen& s = found->second;
        // With since 1000 and now 2000 a new second begins; any count from the old second is
        // summed first.
        if (now - s.since >= WINDOW_MS) {
            if (s.counted > 0) {
                writeSum(line_, s.counted);
            }
            s.since = now;
            s.shown = 1;
            s.counted = 0;
        } else if (s.shown < REPEATS_SHOWN) {
            s.shown++;
        } else {
            // Only the first held-back copy schedules nextDue_, because later copies in that
            // second share the same since.
            if (s.counted++ == 0) {
                nextDue_ = std::min(nextDue_, s.since + WINDOW_MS);
            }
            pass = false;
        }
    }
    if (pass) {
        write(line_.data(), line_.size());
    }
    line_.clear();
}

void LogRepeatFilter::sweep(long long now, bool all)
{
    // Reset here, then recomputed from the entries that still hold counts.
    nextDue_ = LLONG_MAX;
    // Sums in the order the lines first came.
    std::vector<std::tuple<unsigned long long, std::string, long long>> sums;
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (all || now - it->second.since >= WINDOW_MS) {
            if (it->second.counted > 0) {
                sums.emplace_back(it->second.order, it->first, it->second.counted);
            }
            it = seen_.erase(it);
        } else {
            if (it->second.counted > 0) {
                nextDue_ = std::min(nextDue_, it->second.since + WINDOW_MS);
            }
            ++it;
        }
    }
    // Tuples compare by order first, and each followed line gets a distinct order from ++lines_,
    // so the sums come out in first-seen order.
    std::sort(sums.begin(), sums.end());
    for (const auto& sum : sums) {
        writeSum(std::get<1>(sum), std::get<2>(sum));
    }
}

void LogRepeatFilter::flushRepeats()
{
    sweep(clock_(), true);
}

void LogRepeatFilter::writeSum(const std::string& line, long long count)
{
    // The trailing newline is dropped, so the sum line ends with exactly one.
    const size_t length = line.empty() || line.back() != '\n' ? line.size() : line.size() - 1;
    const std::string text = "INFO: Repeated " + std::to_string(count) +
                             (count == 1 ? " more time: " : " more times: ") +
                             line.substr(0, length) + '\n';
    write(text.data(), text.size());
}

void LogRepeatFilter::write(const char* s, size_t n)
{
    // A write that failed once (a full disk) must not silence the rest of
    // the run: each line tries again.
    if (!sink_) {
        // Clearing the failure state lets this write be attempted even after an earlier one
        // failed.
        sink_.clear();
    }
    sink_.write(s, static_cast<std::streamsize>(n));
}
