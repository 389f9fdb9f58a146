// The standalone main of a fuzz target, without libFuzzer: runs
// LLVMFuzzerInitialize when the target has one, then LLVMFuzzerTestOneInput
// once on each file named and on each file of each folder named, in name
// order. Arguments that begin with '-' are libFuzzer's options and are
// skipped. Each file is opened by its name only when its turn comes, so a
// target that leaves the working directory changed fails on the next
// relative one. Exits 1 when a file cannot be read or no input ran.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

bool isFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The files of a folder, in name order; false when it cannot be read.
bool filesOf(const std::string& folder, std::vector<std::string>& files)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return false;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string path = folder + "/" + entry->d_name;
        if (entry->d_name[0] != '.' && !isFolder(path)) {
            files.push_back(path);
        }
    }
    closedir(dir);
    std::sort(files.begin(), files.end());
    return true;
}

bool runFile(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) {
        fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    if (in.bad()) {
        fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return false;
    }
    printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
    fflush(stdout);
    // A block of its own (never a null pointer, also for an empty input).
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    data.reserve(1);
    LLVMFuzzerTestOneInput(data.data(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize != nullptr) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    int ran = 0;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg.empty() || arg[0] == '-') {
            continue;
        }
        std::vector<std::string> files;
        if (!isFolder(arg)) {
            files.push_back(arg);
        } else if (!filesOf(arg, files)) {
            fprintf(stderr, "replay: cannot read the folder %s\n", arg.c_str());
            return 1;
        }
        for (const std::string& file : files) {
            if (!runFile(file)) {
                return 1;
            }
            ran++;
        }
    }
    if (ran == 0) {
        fprintf(stderr, "replay: no input\n");
        return 1;
    }
    printf("%d input(s) run\n", ran);
    return 0;
}
