#pragma once

#include <string>
#include <vector>

// A fresh directory under $TMPDIR (or /tmp), removed with its contents on
// destruction. With `enter`, the working directory is changed to it for the
// object's lifetime.
class TempDir
{
public:
    explicit TempDir(bool enter = false);
    // The same under the folder base; none is made when base is "".
    TempDir(bool enter, const std::string& base);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const;
    // Writes `content` to path()/name, creating parent directories.
    void write(const std::string& name, const std::string& content) const;
    // The content of path()/name, or "" when it cannot be read.
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The names in the folder path()/sub (hidden ones too), sorted.
    std::vector<std::string> list(const std::string& sub = "") const;

private:
    std::string path_;
    std::string oldCwd_;
};
