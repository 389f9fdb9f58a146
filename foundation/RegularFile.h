#pragma once

#include <istream>
#include <memory>
#include <streambuf>
#include <string>

struct SDL_RWops;

// A file opened for reading only when it is a regular file. A FIFO blocks
// the open (and then every read) until something writes to it, a device
// may never end, a folder has no bytes. Links are followed.
//
// What the name's status calls no regular file is never opened. A regular
// file is opened once, without blocking and without becoming the
// controlling terminal, and the opened descriptor is checked again: a FIFO
// renamed over the name in the meantime is refused, not waited on. Every
// read goes through that one descriptor, so nothing can take the name's
// place between the check and the read.
class RegularFile
{
public:
    // Nothing: exists() is false.
    RegularFile();
    explicit RegularFile(const std::string& path);
    ~RegularFile();

    // A moved file keeps its descriptor and position; its stream starts
    // with a clear state.
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Something is there: a file of any kind, or a name that cannot be
    // followed (a link loop, a folder that may not be searched). A name
    // that does not exist, or a link to nothing, is no file.
    bool exists() const { return exists_; }
    // Something is there whose kind could not be learnt: the name cannot
    // be followed.
    bool hidden() const { return exists_ && !known_; }
    // A regular file, readable or not.
    bool isRegular() const { return regular_; }
    // A regular file, open for reading.
    bool readable() const { return fd_ >= 0; }
    // Why it is not readable, for the log: "not a regular file" or the
    // system's reason.
    const std::string& error() const { return error_; }

    // The opened descriptor, -1 when not readable; it stays the file's.
    int descriptor() const { return fd_; }
    // Its length in bytes when readable, else -1.
    long long size() const { return size_; }
    // The file's bytes, read through the opened descriptor; a stream that
    // fails at once when the file is not readable.
    std::istream& stream() { return in_; }
    // The file from its start as an SDL_RWops, reading through a copy of
    // the opened descriptor that closes with it (it shares its position
    // with stream(): read through one of them). Null when not readable.
    SDL_RWops* rwops() const;

private:
    bool exists_;
    bool known_;
    bool regular_;
    int fd_;  // owned by buf_
    long long size_;
    std::string error_;
    std::unique_ptr<std::streambuf> buf_;
    std::istream in_;
};
