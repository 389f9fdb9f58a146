/*
 * Builds a map from resource names to DirectoryEntry records and opens one of them at a time as a
 * ziStream. A pack is read from its end: an eight-byte trailer gives the directory's length and a
 * signature, and the directory block before it is split into entries. A directory tree adds each
 * regular file as an entry covering the whole file. addEntry owns every entry and frees any entry
 * it replaces. selectResource prefers a regular file in the working directory; otherwise it seeks
 * the shared infile to the entry's offset and wraps it in current, which selectResource and
 * selectFile delete before anything else.
 */
#include "foundation/ResourceManager.h"

#include <climits>
#include <iomanip>
#include <utility>
#include <vector>

#include "foundation/RegularFile.h"
#include "foundation/Trace.h"
#include "foundation/VisitedDirectories.h"
#include "foundation/WalkDirectory.h"
#include "foundation/zStream.h"

static const unsigned kPackSignature = 0xFBFB3755u;

#ifdef _WIN32
static const char* kSeparator = "\\";
#else
static const char* kSeparator = "/";
#endif

// A resource name stays inside the data: no leading separator and no ".."
// component, whichever separator is used.
static bool staysInside(const std::string& name)
{
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) {
        return false;
    }
    // Walks every component between separators, including the empty last one, since start may
    // equal the size. Only a component that is exactly ".." is refused, so "a..b" passes while
    // "a/../b" and "..\x" fail. An empty name passes.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) {
            end = name.size();
        }
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Reads the four bytes at pos as an unsigned word, least significant byte first; the caller must
// leave four bytes there.
static uint32_t wordAt(const std::string& block, size_t pos)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(block.data()) + pos;
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

// Splits a pack's directory block into entries, from its start up to its
// end or up to an entry that would run past it; what lies after the last
// whole entry is reported in rest (empty when the block ends cleanly).
static std::vector<DirectoryEntry> parseDirectory(const std::string& block, const std::string& path,
                                                  std::string& rest)
{
    std::vector<DirectoryEntry> out;
    size_t pos = 0;
    // Each entry is its name, a NUL, then three words (offset, size, stored size): 13 bytes plus
    // the name. For a 20-byte block holding "abc", a NUL and 12 bytes, then 4 bytes with no NUL,
    // one entry is read and rest becomes "4 byte(s) after 1 entries".
    while (pos < block.size()) {
        size_t nul = block.find('\0', pos);
        if (nul == std::string::npos || block.size() - (nul + 1) < 12) {
            rest = std::to_string(block.size() - pos) + " byte(s) after " +
                   std::to_string(out.size()) + " entries";
            break;
        }
        DirectoryEntry e;
        e.name = block.substr(pos, nul - pos);
        e.file = path;
        e.offset = wordAt(block, nul + 1);
        e.size = wordAt(block, nul + 5);
        e.storedSize = wordAt(block, nul + 9);
        out.push_back(e);
        pos = nul + 13;
    }
    return out;
}

// The trailer is two words: the directory length, then the signature.
ResourceManager::ResourceManager() : trailerSize(8), current(nullptr), rootPrefixLen(0) {}

ResourceManager::~ResourceManager()
{
    for (auto& entry : directory) {
        delete entry.second;
    }
    directory.clear();
    delete current;
    current = nullptr;
}

void ResourceManager::addEntry(DirectoryEntry* entry)
{
    // operator[] makes a null slot for a new name, and deleting null does nothing. An existing
    // entry of the same name is freed and replaced, so the later pack wins.
    DirectoryEntry*& slot = directory[entry->name];
    delete slot;
    slot = entry;
}

bool ResourceManager::addResourcePack(const std::string& name, const std::string& dir)
{
    std::string path = name;
    RegularFile file(path);
    if (!file.readable()) {
        // dir is prepended only when the name alone cannot be read; the log line below marks that
        // fallback.
        path = dir + name;
        file = RegularFile(path);
        if (!file.readable()) {
            return refuseFile(path, file);
        }
        Trace::Log(LOG_INFO) << "Using global resource file." << std::endl;
    }

    std::istream& pack = file.stream();
    pack.seekg(0, std::ios::end);
    long long fileSize = static_cast<long long>(pack.tellg());
    unsigned dirLen = 0;
    unsigned signature = 0;
    // A file shorter than the trailer leaves signature at 0 and is refused below, as is a failed
    // trailer read, which leaves pack false.
    if (fileSize >= trailerSize) {
        pack.seekg(-trailerSize, std::ios::end);
        readWord(pack, dirLen);
        readWord(pack, signature);
    }
    if (!pack || signature != kPackSignature) {
        return refuse("Incorrect packfile signature! [" + path + "]");
    }
    // dirLen also counts the skipped leading word, hence at least 4, and it must fit before the
    // trailer.
    if (dirLen < 4 || static_cast<long long>(dirLen) > fileSize - trailerSize) {
        return refuse("Damaged pack directory in [" + path + "]: directory length " +
                      std::to_string(dirLen) + " outside 4.." +
                      std::to_string(fileSize - trailerSize));
    }

    // For a 100-byte file with dirLen 30 the directory starts at 62: the word at 62 is skipped,
    // and the 26-byte block runs from 66 up to the trailer at 92.
    pack.seekg(fileSize - trailerSize - dirLen, std::ios::beg);
    unsigned skipped = 0;
    readWord(pack, skipped);
    std::string block(dirLen - 4, '\0');
    pack.read(&block[0], static_cast<std::streamsize>(block.size()));
    std::streamsize got = pack.gcount();
    Trace::Log(LOG_INFO) << "Dirlen = " << (dirLen - 4) << ", Read = " << got << std::endl;
    Trace::Log(LOG_INFO) << "Loading: " << path << std::endl;
    // A short read shrinks the block to the bytes actually got, so parsing never sees the
    // zero-filled tail.
    block.resize(static_cast<size_t>(got));

    std::string rest;
    std::vector<DirectoryEntry> entries = parseDirectory(block, path, rest);
    if (!rest.empty()) {
        Trace::Log(LOG_WARNING) << "Pack directory of [" << path
                                << "] ends inside an entry: " << rest << " skipped" << std::endl;
    }
    // Each entry is copied to the heap and handed to addEntry, which takes ownership.
    for (const DirectoryEntry& e : entries) {
        Trace::Log(LOG_INFO) << "  " << e.name << " (" << e.size << "/" << e.storedSize << ") "
                             << std::endl;
        addEntry(new DirectoryEntry(e));
    }
    return true;
}

// The resource name of a file found under the data directory: its path
// with "/" separators, less the directory's prefix.
static std::string resourceName(std::string path, unsigned prefixLen)
{
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    // min keeps substr in range when path is shorter than the prefix. With root "data" the prefix
    // is 5, so "data/bitmaps/a.png" becomes "bitmaps/a.png".
    return path.substr(std::min<size_t>(prefixLen, path.size()));
}

void ResourceManager::addResourceDirectory(const std::string& root)
{
    // One more than the root's length, so the separator after the root is cut as well; the
    // recursive walk names each file with it.
    rootPrefixLen = static_cast<unsigned>(root.length() + 1);
    VisitedDirectories visited;
    if (visited.firstVisit(root)) {
        addResourceDirectoryRecursive(root, visited);
    }
}

void ResourceManager::addResourceDirectoryRecursive(const std::string& dir,
                                                    VisitedDirectories& visited)
{
    WalkDirectory walk(dir);
    DirEntry item;
    while (walk.getNext(item)) {
        if (item.name == "." || item.name == "..") {
            continue;
        }
        std::string path = dir + kSeparator + item.name;
        // Type 0 is walked into, each directory once through firstVisit. Type 1 becomes an entry
        // covering the whole file from offset 0, with its stored size equal to its size.
        if (item.type == 0) {
            if (visited.firstVisit(path)) {
                addResourceDirectoryRecursive(path, visited);
            }
        } else if (item.type == 1) {
            DirectoryEntry* e = new DirectoryEntry;
            e->file = path;
            e->offset = 0;
            e->size = static_cast<uint32_t>(item.size);
            e->storedSize = e->size;
            e->name = resourceName(path, rootPrefixLen);
            addEntry(e);
        } else {
            // Only what is there is remembered: an entry whose status could
            // not be read may be a link to nothing.
            RegularFile file(path);
            if (file.exists() && !file.readable()) {
                // Kept under its resource name so that selectResource can log why a name with no
                // entry is missing.
                refused[resourceName(path, rootPrefixLen)] = path + ": " + file.error();
            }
        }
    }
}

void ResourceManager::updateInfile(const std::string& path)
{
    // Reuses the open stream while the same file is asked for again and still reads. currentFile
    // is set even when the open fails, but readable() is then false, which forces a retry next
    // time.
    if (path == currentFile && infile.readable()) {
        return;
    }
    // Left closed on anything but a regular file (see RegularFile).
    infile = RegularFile(path);
    currentFile = path;
}

bool ResourceManager::refuse(const std::string& why)
{
    Trace::Log(LOG_ERROR) << why << std::endl;
    return false;
}

bool ResourceManager::refuseFile(const std::string& path, const RegularFile& file)
{
    refuse("Unable to open resource file: " + path);
    if (file.exists()) {
        refuse(path + ": " + file.error());
    }
    return false;
}

// The current stream from the shared file at offset.
bool ResourceManager::openCurrent(std::streamoff offset, long long rawLimit)
{
    std::istream& in = infile.stream();
    // Clears the eof or fail state left by the previous resource's reads, which would otherwise
    // make seekg fail.
    in.clear();
    in.seekg(offset, std::ios::beg);
    if (!in.good()) {
        Trace::Log(LOG_ERROR) << "INFILE BAD... (gcc3.0 again?)" << std::endl;
    }
    // selectFile passes -1; selectResource passes the entry's size.
    current = new ziStream(in, rawLimit);
    if (current->isOK()) {
        return true;
    }
    // Resetting to null lets getInputStream report the failed selection.
    delete current;
    current = nullptr;
    return false;
}

bool ResourceManager::selectFile(const std::string& name, RegularFile&& file)
{
    // The previous stream is dropped before any check, so a refused name leaves getInputStream
    // null rather than pointing at the old resource.
    delete current;
    current = nullptr;
    if (!staysInside(name)) {
        return false;
    }
    infile = std::move(file);
    // currentFile takes the name, so a later entry held in that same file reuses this stream
    // through updateInfile.
    currentFile = name;
    return infile.readable() && openCurrent(0, -1);
}

bool ResourceManager::selectResource(const std::string& name)
{
    delete current;
    current = nullptr;
    if (!staysInside(name)) {
        return false;
    }

    // A regular file of that name in the working directory comes first. If it is there but
    // unreadable, the selection fails with its reason instead of falling back to an entry.
    RegularFile loose(name);
    if (loose.isRegular()) {
        if (!loose.readable()) {
            return refuse(name + ": " + loose.error());
        }
        return selectFile(name, std::move(loose));
    }
    DirectoryEntry* e = findHash(name, directory);
    if (e == nullptr) {
        // Something of that name that is no regular file hides no entry,
        // but where no entry has the name it is why there is none.
        if (loose.exists()) {
            return refuse(name + ": " + loose.error());
        }
        // Otherwise a file skipped during the directory walk logs its stored reason, and a name
        // never seen fails without a log line.
        auto skipped = refused.find(name);
        return skipped != refused.end() ? refuse(skipped->second) : false;
    }
    updateInfile(e->file);
    if (!infile.readable()) {
        // Reporting success here would hand out a stream of nothing.
        return refuseFile(e->file, infile);
    }
    // A raw entry ends at its own size, not at the end of the pack.
    return openCurrent(e->offset, e->size);
}

int ResourceManager::getResourceSize(const std::string& name)
{
    if (!staysInside(name)) {
        return -1;
    }
    // Follows the same order as selectResource, so the size matches the stream that selectResource
    // would open.
    long long size = -1;
    RegularFile loose(name);
    if (loose.isRegular()) {
        if (!loose.readable()) {
            return -1;
        }
        size = loose.size();
    } else {
        DirectoryEntry* e = findHash(name, directory);
        if (e == nullptr) {
            return -1;
        }
        size = e->size;
    }
    // Entry sizes are unsigned 32-bit, so an entry of 3000000000 bytes passes the lookup but gets
    // -1 here.
    if (size < 0 || size > INT_MAX) {
        Trace::Log(LOG_ERROR) << "Resource [" << name << "] has a size of " << size
                              << " bytes, beyond what can be read." << std::endl;
        return -1;
    }
    return static_cast<int>(size);
}

void ResourceManager::getResourceList(std::list<std::string>& out)
{
    for (auto& entry : directory) {
        // Appends without clearing out, in the map's iteration order.
        out.push_back(entry.first);
    }
}

static std::string dotted(std::string label)
{
    // Pads the label with dots to 50 characters so the sizes line up: "Total" gets 45 dots, and
    // longer labels stay whole.
    if (label.size() < 50) {
        label.append(50 - label.size(), '.');
    }
    return label;
}

void ResourceManager::dump()
{
    // The totals are 64-bit, so summing many 32-bit sizes cannot wrap.
    unsigned long long total = 0;
    unsigned long long totalStored = 0;
    for (auto& entry : directory) {
        const DirectoryEntry* e = entry.second;
        Trace::Log(LOG_INFO) << dotted(e->file + ":" + e->name) << std::setw(12) << e->size << "  ("
                             << e->storedSize << ")" << std::endl;
        total += e->size;
        totalStored += e->storedSize;
    }
    Trace::Log(LOG_INFO) << dotted("Total") << std::setw(12) << total << "  (" << totalStored
                         << ") bytes." << std::endl;
}
