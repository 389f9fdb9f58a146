#pragma once

// Resolves resource names ("bitmaps/titleA.png", "system/Menu.xml") to byte
// streams. The directory of named entries is filled from resource packs
// (later packs replace entries of the same name) or from a data directory
// tree; a regular file of that name in the working directory always takes
// the place of a directory entry.
//
// One resource is open at a time: selectResource makes it current and
// getInputStream hands out its stream, which the next selectResource
// invalidates. All resources share one file stream, kept open on the last
// file used. Files are opened only as regular files (RegularFile) and read
// through the descriptor that was checked; a selection that fails because
// its file is there but no regular, readable file logs the reason.

#include <cstdint>
#include <ios>
#include <list>
#include <string>
#include <unordered_map>

#include "foundation/HashMap.h"
#include "foundation/RegularFile.h"

class GLTexture;
class VisitedDirectories;
class ziStream;

// One named resource: where its data lies and how long it is.
struct DirectoryEntry
{
    std::string name;         // "/"-separated, relative
    std::string file;         // pack file or disk file holding the data
    uint32_t offset = 0;      // position of the data in that file
    uint32_t size = 0;        // bytes the resource's stream delivers
    uint32_t storedSize = 0;  // bytes stored in the file; only logged
};

// Process-wide (Singleton<ResourceManager>): created on first use by the
// entry function, which adds the packs; deleted at shut-down.
class ResourceManager
{
public:
    ResourceManager();
    ~ResourceManager();

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Adds the entries of the pack name (or, failing that, dir + name).
    // A missing file or a damaged pack adds nothing and gives false.
    bool addResourcePack(const std::string& name, const std::string& dir = "");
    // Adds every regular file under root, named by its path below root; a
    // directory reached again through a link is walked once.
    void addResourceDirectory(const std::string& root);

    // A name with a leading "/" or a ".." component climbs out of the data
    // and is refused like a missing one (here and in getResourceSize).
    bool selectResource(const std::string& name);
    // Selects a loose file that the caller has opened already under name,
    // as selectResource would for a regular file of that name; false when
    // it is not readable or the name climbs out of the data.
    bool selectFile(const std::string& name, RegularFile&& file);
    // The stream of the last selected resource, null when that selection
    // failed; owned by the manager.
    ziStream* getInputStream() { return current; }
    // Bytes the resource that selectResource would open delivers; -1 when
    // there is none (or its size does not fit an int).
    int getResourceSize(const std::string& name);
    // Appends every directory entry's name in the directory's order; loose
    // files are not listed.
    void getResourceList(std::list<std::string>& out);
    // A new texture decoded from the PNG resource, owned by the caller.
    // Null, with WARNING "NAME not found." for a missing resource or an
    // ERROR for one that does not decode.
    GLTexture* getTexture(const std::string& name);
    // Lists every entry at INFO level.
    void dump();

    int trailerSize;
    std::string currentFile;
    RegularFile infile;
    ziStream* current;
    HashMap<std::string, DirectoryEntry*> directory;
    unsigned rootPrefixLen;

private:
    void updateInfile(const std::string& path);
    void addResourceDirectoryRecursive(const std::string& dir, VisitedDirectories& visited);
    void addEntry(DirectoryEntry* entry);
    bool openCurrent(std::streamoff offset, long long rawLimit);
    // A failed selection or pack that is logged: one ERROR line, and false.
    bool refuse(const std::string& why);
    // A file of the data that did not open: its name, then why when
    // something is there.
    bool refuseFile(const std::string& path, const RegularFile& file);

    // Files of the data directory that are there but were not added (a
    // FIFO, a device): resource name to the reason, for the log.
    std::unordered_map<std::string, std::string> refused;
};
