/*
 * Counts open descriptors by comparing each /proc/self/fd link with the file's absolute path.
 */
#include "support/DescriptorsOn.h"

#include <filesystem>
#include <system_error>

int descriptorsOn(const std::string& name)
{
    const std::string target = std::filesystem::current_path().string() + "/" + name;
    int n = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // An unreadable link yields an empty path and is never counted.
        if (std::filesystem::read_symlink(fd.path(), error).string() == target) {
            n++;
        }
    }
    return n;
}
