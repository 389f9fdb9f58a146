#pragma once

// Shared set-up of the fuzz targets that read their input from a file.
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/zStream.h"
#include "fuzz/FuzzScratch.h"

static void fuzzKeepGoing(int) {}

// Runs one input in the scratch folder, where the target's files named
// relative to the working directory go (loose resources take the place of
// the shipped ones there), and goes back to the folder the fuzzer started
// in: libFuzzer reads and writes the folders it was given between inputs.
class FuzzInScratch
{
public:
    FuzzInScratch()
    {
        static const int home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        home_ = home;
        if (chdir(fuzzScratchFolder()) != 0) {
            abort();
        }
    }
    ~FuzzInScratch()
    {
        if (fchdir(home_) != 0) {
            abort();
        }
    }
    FuzzInScratch(const FuzzInScratch&) = delete;
    FuzzInScratch& operator=(const FuzzInScratch&) = delete;

private:
    int home_;
};

// A crash, a time-out or running out of memory is written while an input
// runs, in the scratch folder: the artifacts' paths are made absolute (the
// folder the fuzzer started in when none is given), so that they are
// found where they were asked for.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof(cwd)) == nullptr) {
        return 0;
    }
    const std::string prefixFlag = "-artifact_prefix=";
    const std::string exactFlag = "-exact_artifact_path=";
    static std::vector<std::string> args;
    bool prefixed = false;
    for (int i = 0; i < *argc; i++) {
        std::string arg = (*argv)[i];
        for (const std::string& flag : {prefixFlag, exactFlag}) {
            if (arg.compare(0, flag.size(), flag) != 0) {
                continue;
            }
            const std::string path = arg.substr(flag.size());
            // An empty prefix is the working directory; an empty exact path is none.
            if (path.empty() ? flag == prefixFlag : path[0] != '/') {
                arg = flag + cwd + "/" + path;
            }
        }
        prefixed = prefixed || arg.compare(0, prefixFlag.size(), prefixFlag) == 0;
        args.push_back(arg);
    }
    if (!prefixed) {
        args.push_back(prefixFlag + cwd + "/");
    }
    static std::vector<char*> pointers;
    for (std::string& arg : args) {
        pointers.push_back(&arg[0]);
    }
    pointers.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = pointers.data();
    return 0;
}

// Damaged streams end the program; here they end the stream instead.
// Returns a file name in the scratch folder.
static std::string fuzzSetUp(const char* tag)
{
    ziStreamBuffer::fatal = fuzzKeepGoing;
    return std::string(fuzzScratchFolder()) + "/" + tag + ".bin";
}

static void fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
