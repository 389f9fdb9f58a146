#pragma once

#include <string>

// Writes the new contents of a file so that a failed or interrupted write
// leaves the old ones whole, even with other writers of the same file at
// the same time. A regular file (or a missing one) is written to a
// temporary file of this writer's own beside it: an unnamed one where the
// file system makes them, which only gets a name (a unique hidden one)
// for the moment before the rename, else a uniquely named hidden file
// from the start. It is written, synced and renamed over the target with
// the old file's permissions, through this writer's descriptor alone. A
// symbolic link is followed, so the link stays and its target is
// replaced, or made through a temporary file beside it when the link
// leads to nothing. Anything that is not a regular file (a device, a FIFO) is
// written in place, and so is a regular file whose folder takes no
// temporary file, unless the caller forbids it. A regular file that this
// process may not write is not replaced. Each write of a regular file
// first removes the temporary files of that file that killed writers
// left, once they are an hour old.
class ReplaceFile
{
public:
    explicit ReplaceFile(const std::string& path, bool allowInPlace = true);
    ~ReplaceFile();  // removes this writer's temporary file unless it went in place

    ReplaceFile(const ReplaceFile&) = delete;
    ReplaceFile& operator=(const ReplaceFile&) = delete;

    // False when nothing can be written (error() says why).
    bool ready() const { return ready_; }
    // Writes data as the file's new contents and puts them in place,
    // synced to the disk with the folder's entry. Once only. Written in
    // place, a regular file first grows to the new length, so that a
    // write the disk or the file size limit refuses leaves the old
    // contents whole.
    bool write(const std::string& data);
    // What failed: the file's name and the system's reason.
    const std::string& error() const { return error_; }
    // The system's reason alone ("No space left on device").
    const std::string& reason() const { return reason_; }
    // The folder, by its full path, when it took no temporary file (for
    // reason()); else empty. A file that may not be written in place is
    // then not ready.
    const std::string& refusingFolder() const { return refusingFolder_; }

private:
    void fail(const std::string& path);
    bool writeInPlace(const std::string& data);
    bool putInPlace();

    std::string target_;
    std::string tempName_;  // this writer's named temporary file, if any
    std::string error_;
    std::string reason_;
    std::string refusingFolder_;
    int fd_;  // the temporary file; -1 when written in place
    bool ready_;
};
