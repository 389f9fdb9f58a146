#pragma once

#include <string>

// What a path names, checked before the file is opened for reading. Only
// a regular file is ever opened: a FIFO blocks the open (and then every
// read) until something writes to it, a device may never end, a folder
// has no bytes. Links are followed; nothing but a regular file is opened
// by the check itself.
class RegularFile
{
public:
    explicit RegularFile(const std::string& path);

    // Something is there: a file of any kind, or a name that cannot be
    // followed (a link loop, a folder that may not be searched). A name
    // that does not exist, or a link to nothing, is no file.
    bool exists() const { return exists_; }
    // Something is there whose kind could not be learnt: the name cannot
    // be followed.
    bool hidden() const { return exists_ && !known_; }
    // A regular file, readable or not.
    bool isRegular() const { return regular_; }
    // A regular file that opens for reading.
    bool readable() const { return readable_; }
    // Why it is not readable, for the log: "not a regular file" or the
    // system's reason.
    const std::string& error() const { return error_; }

private:
    bool exists_;
    bool known_;
    bool regular_;
    bool readable_;
    std::string error_;
};
