// makepack: builds a resource pack from a directory tree.
//
//   makepack <directory> <pack file>
//
// Every regular file below the directory becomes an entry named by its
// path below it ("bitmaps/titleA.png"), stored as a compressed stream.
// Entries are written in name order, so the same tree gives the same pack.
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/WalkDirectory.h"
#include "foundation/zStream.h"

static const unsigned kPackSignature = 0xFBFB3755u;

struct Source
{
    std::string name; // resource name
    std::string path; // file on disk
};

static void collect(const std::string& dir, const std::string& prefix, std::vector<Source>& out)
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
            collect(path, name, out);
        } else if (item.type == 1) {
            out.push_back({name, path});
        }
    }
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
    collect(root, "", sources);
    std::sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return a.name < b.name; });

    std::ofstream pack(packPath.c_str(), std::ios::out | std::ios::binary | std::ios::trunc);
    if (!pack.is_open()) {
        fprintf(stderr, "makepack: cannot write %s\n", packPath.c_str());
        return 1;
    }

    std::string directory;
    auto word = [&directory](uint32_t v) {
        for (int i = 0; i < 4; i++) {
            directory.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    word(0); // the skipped word at the start of the directory block

    int count = 0;
    for (const Source& src : sources) {
        if (sameFile(src.path, packPath)) {
            continue; // the pack being written
        }
        std::ifstream in(src.path.c_str(), std::ios::in | std::ios::binary);
        if (!in.is_open()) {
            fprintf(stderr, "makepack: cannot read %s\n", src.path.c_str());
            return 1;
        }
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        long long offset = static_cast<long long>(pack.tellp());
        {
            zoStream z(pack, zoStream::ZLibCompression);
            z.write(data.data(), static_cast<std::streamsize>(data.size()));
            if (!z.isOK() || !z) {
                fprintf(stderr, "makepack: cannot compress %s\n", src.path.c_str());
                return 1;
            }
        }
        long long end = static_cast<long long>(pack.tellp());
        if (!pack || end > UINT32_MAX || data.size() > UINT32_MAX) {
            fprintf(stderr, "makepack: %s does not fit a pack\n", src.path.c_str());
            return 1;
        }
        directory += src.name;
        directory.push_back('\0');
        word(static_cast<uint32_t>(offset));
        word(static_cast<uint32_t>(data.size()));
        word(static_cast<uint32_t>(end - offset));
        count++;
    }

    pack.write(directory.data(), static_cast<std::streamsize>(directory.size()));
    pack << static_cast<unsigned>(directory.size()) << kPackSignature;
    pack.close();
    if (!pack) {
        fprintf(stderr, "makepack: error writing %s\n", packPath.c_str());
        return 1;
    }
    printf("makepack: %d entries in %s\n", count, packPath.c_str());
    return 0;
}
