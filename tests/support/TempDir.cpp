/*
 * Creates a uniquely named scratch directory with mkdtemp and can make it the working directory.
 * The destructor first returns to the old working directory, then deletes the scratch directory
 * with everything in it. The file helpers all build paths as path_ + "/" + name.
 */
#include "support/TempDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

static std::string tempBase()
{
    const char* base = getenv("TMPDIR");
    // An unset TMPDIR and an empty one both fall back to /tmp.
    return base && *base ? base : "/tmp";
}

TempDir::TempDir(bool enter) : TempDir(enter, tempBase()) {}

TempDir::TempDir(bool enter, const std::string& base)
{
    if (!base.empty()) {
        std::string pattern = base + "/drav-test-XXXXXX";
        // mkdtemp fills in the trailing XXXXXX in place, so the pattern must be a writable buffer;
        // on failure it returns null and path_ stays empty, so nothing is entered or removed
        // later.
        char* made = mkdtemp(&pattern[0]);
        path_ = made ? made : "";
    }
    if (enter && !path_.empty()) {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof(cwd)) != nullptr) {
            oldCwd_ = cwd;
        }
        // If the change fails, oldCwd_ is cleared so the destructor does not chdir to a directory
        // it never left.
        if (chdir(path_.c_str()) != 0) {
            oldCwd_.clear();
        }
    }
}

TempDir::~TempDir()
{
    // Going back first means the process is not left inside a directory that is about to be
    // deleted.
    if (!oldCwd_.empty() && chdir(oldCwd_.c_str()) != 0) {
        // Nothing better to do in a destructor.
    }
    if (!path_.empty()) {
        std::error_code ec;
        // The error_code overload keeps remove_all from throwing out of a destructor.
        std::filesystem::remove_all(path_, ec);
    }
}

std::string TempDir::file(const std::string& name) const
{
    return path_ + "/" + name;
}

void TempDir::write(const std::string& name, const std::string& content) const
{
    std::filesystem::path p(file(name));
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string TempDir::read(const std::string& name) const
{
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool TempDir::exists(const std::string& name) const
{
    struct stat st;
    return stat(file(name).c_str(), &st) == 0;
}

std::vector<std::string> TempDir::list(const std::string& sub) const
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(sub.empty() ? path_ : file(sub), ec)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
