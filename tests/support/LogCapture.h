#pragma once

#include <string>

// Collects what the program writes to its log from its construction on.
// In test programs the log goes to a file of the process's own (see the
// .cpp), so parallel tests and changes of the working directory are safe.
class LogCapture
{
public:
    LogCapture();
    // Everything logged since construction.
    std::string text() const;
    bool contains(const std::string& part) const;

private:
    long start_;
};

// How often part stands in text (overlapping matches count).
int occurrences(const std::string& text, const std::string& part);
