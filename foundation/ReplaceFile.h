#pragma once

#include <string>

// Where to write the new contents of a file so that a failed write leaves
// the old ones whole. A regular file (or a missing one) is written to a
// temporary file beside it, which commit renames over it with the old
// file's permissions; a symbolic link is followed, so the link stays and
// its target is replaced. Anything that is not a regular file (a device, a
// FIFO) is written in place, and so is a regular file whose folder takes no
// temporary file, unless the caller forbids it.
class ReplaceFile
{
public:
    explicit ReplaceFile(const std::string& path, bool allowInPlace = true);
    ~ReplaceFile();  // removes the temporary file unless committed

    ReplaceFile(const ReplaceFile&) = delete;
    ReplaceFile& operator=(const ReplaceFile&) = delete;

    // False when nothing can be written (error() says why).
    bool ready() const { return ready_; }
    // The file to open for writing now: the temporary file or the target.
    const std::string& writePath() const { return writePath_; }
    bool inPlace() const { return writePath_ == target_; }
    // After the caller has closed its stream without error: syncs the new
    // file to the disk and puts it in place (syncing its folder). False,
    // with error(), when that fails.
    bool commit();
    // Writes data as the file's new contents and puts them in place
    // (commit included). Written in place, a regular file first grows to
    // the new length, so that a write the disk or the file size limit
    // refuses leaves the old contents whole.
    bool write(const std::string& data);
    const std::string& error() const { return error_; }

private:
    std::string target_;
    std::string writePath_;
    std::string error_;
    bool ready_;
    bool committed_;
};
