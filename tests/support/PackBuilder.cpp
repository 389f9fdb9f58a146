/*
 * Writes test resource packs byte by byte: each item's stream is appended to the body while a
 * directory entry records its name, its offset in the body, its raw size and its stored size.
 * Words are written little-endian whatever the host's byte order.
 */
#include "support/PackBuilder.h"

#include <zlib.h>

#include <fstream>

std::string le32(uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; i++) {
        s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return s;
}

std::string packStream(const std::string& data, bool compressed)
{
    if (!compressed) {
        return data;
    }
    uLongf len = compressBound(data.size());
    std::string out(len, '\0');
    compress2(reinterpret_cast<Bytef*>(&out[0]), &len, reinterpret_cast<const Bytef*>(data.data()),
              data.size(), 9);
    out.resize(len);
    // A compressed stream is the zlib signature word followed by compress2 output at level 9; an
    // uncompressed one carries no signature.
    return le32(0xABCDEF55u) + out;
}

std::string buildPack(const std::vector<PackItem>& items)
{
    std::string body;
    // The directory starts with a zero word ahead of its entries.
    std::string dir = le32(0);
    for (const PackItem& item : items) {
        std::string stream = packStream(item.data, item.compressed);
        // Offsets count from the start of the body: for stored sizes of 3 and 5 bytes the entries
        // hold offsets 0 and 3.
        dir += item.name + std::string(1, '\0') + le32(static_cast<uint32_t>(body.size())) +
               le32(static_cast<uint32_t>(item.data.size())) +
               le32(static_cast<uint32_t>(stream.size()));
        body += stream;
    }
    return body + dir + le32(static_cast<uint32_t>(dir.size())) + le32(0xFBFB3755u);
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
