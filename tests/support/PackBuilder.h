#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds resource packs in memory for tests, straight from the format and
// zlib's own compress2 (not through the program's stream writer).
struct PackItem
{
    std::string name;
    std::string data;
    bool compressed = true;
};

// The data of one stream: the zlib signature and a zlib stream of data, or
// the data unchanged.
std::string packStream(const std::string& data, bool compressed);

// A whole pack: the streams one after another, then the directory block
// (a skipped word, the entries), its length and the pack signature.
std::string buildPack(const std::vector<PackItem>& items);

// Little-endian word, as stored in packs and streams.
std::string le32(uint32_t v);

// Writes bytes to a file, replacing it.
void writeFile(const std::string& path, const std::string& bytes);
