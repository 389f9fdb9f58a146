// makepack: builds a resource pack from a directory tree.
//
//   makepack <directory> <pack file>
//
// Every regular file below the directory becomes an entry named by its
// path below it ("bitmaps/titleA.png"), stored as a compressed stream.
// Entries are written in name order, so the same tree gives the same pack.
// The pack is made in memory and written to a temporary file of this run's
// own, put in place only when complete, so a failed run leaves an existing
// pack as it was.
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/ReplaceFile.h"
#include "foundation/VisitedDirectories.h"
#include "foundation/WalkDirectory.h"
#include "foundation/zStream.h"

static const unsigned kPackSignature = 0xFBFB3755u;

struct Source
{
    std::string name;  // resource name
    std::string path;  // file on disk
};

static void collect(const std::string& dir, const std::string& prefix, VisitedDirectories& visited,
                    std::vector<Source>& out)
{
    WalkDirectory walk(dir);
    DirEntry item;
    while (walk.getNext(item)) {
        if (item.name == "." || item.name == "..") {
            continue;
        }
        std::string path = dir + "/" + item.name;
        std::string name = prefix.empty() ? item.name : prefix + "/" + item.name;
        if (item.type == 0) {
            if (visited.firstVisit(path)) {
                collect(path, name, visited, out);
            }
        } else if (item.type == 1) {
            out.push_back({name, path});
        }
    }
}

// Reports what failed and gives the exit status of a failed run.
static int failed(const std::string& what, const std::string& why)
{
    fprintf(stderr, "makepack: %s: %s\n", what.c_str(), why.c_str());
    return 1;
}

static bool sameFile(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

int main(int argc, char* argv[])
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s <directory> <pack file>\n", argv[0]);
        return 2;
    }
    // A pack that runs into the file size limit fails with its reason.
    signal(SIGXFSZ, SIG_IGN);
    std::string root = argv[1];
    std::string packPath = argv[2];
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    struct stat st;
    if (stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        fprintf(stderr, "makepack: %s is not a directory\n", root.c_str());
        return 1;
    }

    std::vector<Source> sources;
    VisitedDirectories visited;
    visited.firstVisit(root);
    collect(root, "", visited, sources);
    std::sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return a.name < b.name; });

    ReplaceFile target(packPath, false);
    if (!target.ready()) {
        return failed("cannot write " + packPath, target.error());
    }
    // Made in memory, then written at once through the file's own
    // descriptor.
    std::ostringstream pack(std::ios::out | std::ios::binary);

    std::string directory;
    auto word = [&directory](uint32_t v) {
        for (int i = 0; i < 4; i++) {
            directory.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    word(0);  // the skipped word at the start of the directory block

    int count = 0;
    for (const Source& src : sources) {
        if (sameFile(src.path, packPath)) {
            continue;  // the pack being replaced
        }
        std::ifstream in(src.path.c_str(), std::ios::in | std::ios::binary);
        if (!in.is_open()) {
            return failed("cannot read " + src.path, strerror(errno));
        }
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            return failed("cannot read " + src.path, strerror(errno));
        }
        long long offset = static_cast<long long>(pack.tellp());
        {
            zoStream z(pack, zoStream::ZLibCompression);
            z.write(data.data(), static_cast<std::streamsize>(data.size()));
            if (!z.isOK() || !z) {
                return failed("cannot compress " + src.path, "zlib error");
            }
        }
        long long end = static_cast<long long>(pack.tellp());
        if (end > UINT32_MAX || data.size() > UINT32_MAX) {
            return failed(src.path, "does not fit a pack");
        }
        directory += src.name;
        directory.push_back('\0');
        word(static_cast<uint32_t>(offset));
        word(static_cast<uint32_t>(data.size()));
        word(static_cast<uint32_t>(end - offset));
        count++;
    }

    // The trailer: the directory block's length, then the signature.
    word(static_cast<uint32_t>(directory.size()));
    word(kPackSignature);
    pack.write(directory.data(), static_cast<std::streamsize>(directory.size()));
    if (!target.write(pack.str())) {
        return failed("cannot write " + packPath, target.reason());
    }
    printf("makepack: %d entries in %s\n", count, packPath.c_str());
    return 0;
}
