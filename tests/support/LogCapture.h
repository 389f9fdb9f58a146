#pragma once

#include <string>
#include <vector>

// Collects what the program writes to its log from its construction on.
// It starts by writing the sums of repeated lines and forgetting the lines
// seen, so its own lines are the first of their kind.
// In test programs the log goes to a file of the process's own (see the
// .cpp), so parallel tests and changes of the working directory are safe.
class LogCapture
{
public:
    LogCapture();
    // Everything logged since construction.
    std::string text() const;
    // The same, one entry per line, without its line end: a whole log to
    // compare line by line.
    std::vector<std::string> lines() const;
    bool contains(const std::string& part) const;

private:
    long start_;
};

// How often part stands in text (overlapping matches count).
int occurrences(const std::string& text, const std::string& part);

// How many logged lines in text contain part (not a line end): each line
// written plus each copy summed up by a "Repeated N more times" line.
// Call Trace::flushRepeats() first to have every sum written.
long long linesLogged(const std::string& text, const std::string& part);
