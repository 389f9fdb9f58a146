"""Resource packs read and written from the file format alone.

A pack holds the entries' data, then a directory block: one skipped word,
then per entry the name, a NUL byte and three little-endian words (offset,
size, stored size); then the block's length (the skipped word included)
and the signature word 0xFBFB3755. An entry's data is a zlib stream behind
the signature word 0xABCDEF55, or raw bytes.

As a program:  packformat.py write OUT DIR [RAW_SUFFIX]
packs every file below DIR into OUT, compressed except names that end
with RAW_SUFFIX.
"""
import os
import struct
import sys
import zlib

PACK_SIGNATURE = 0xFBFB3755
ZLIB_SIGNATURE = 0xABCDEF55


def write_pack(path, entries):
    """entries: (name, data, compressed) tuples, written in that order."""
    body = bytearray()
    block = bytearray(struct.pack("<I", 0))
    for name, data, compressed in entries:
        stored = struct.pack("<I", ZLIB_SIGNATURE) + zlib.compress(data, 9) if compressed else data
        block += name.encode("utf-8") + b"\0" + struct.pack("<III", len(body), len(data), len(stored))
        body += stored
    with open(path, "wb") as f:
        f.write(bytes(body) + bytes(block) + struct.pack("<II", len(block), PACK_SIGNATURE))


def read_pack(path):
    """{name: (offset, size, stored_size, compressed, decoded data)}"""
    with open(path, "rb") as f:
        pack = f.read()
    dir_len, signature = struct.unpack("<II", pack[-8:])
    if signature != PACK_SIGNATURE:
        raise ValueError("not a pack: signature %08x" % signature)
    if dir_len < 4 or dir_len > len(pack) - 8:
        raise ValueError("directory length %d" % dir_len)
    block = pack[len(pack) - 8 - dir_len + 4:len(pack) - 8]
    entries = {}
    pos = 0
    while pos < len(block):
        nul = block.index(b"\0", pos)
        name = block[pos:nul].decode("utf-8")
        offset, size, stored = struct.unpack("<III", block[nul + 1:nul + 13])
        raw = pack[offset:offset + stored]
        compressed = len(raw) >= 4 and struct.unpack("<I", raw[:4])[0] == ZLIB_SIGNATURE
        data = zlib.decompress(raw[4:]) if compressed else raw[:size]
        entries[name] = (offset, size, stored, compressed, data)
        pos = nul + 13
    return entries


def files_below(root):
    """{resource name: bytes} of every regular file below root."""
    out = {}
    for dirpath, _, names in os.walk(root):
        for n in names:
            p = os.path.join(dirpath, n)
            if os.path.isfile(p):
                with open(p, "rb") as f:
                    out[os.path.relpath(p, root).replace(os.sep, "/")] = f.read()
    return out


if __name__ == "__main__":
    if len(sys.argv) < 4 or sys.argv[1] != "write":
        sys.exit("usage: packformat.py write OUT DIR [RAW_SUFFIX]")
    raw_suffix = sys.argv[4] if len(sys.argv) > 4 else None
    files = files_below(sys.argv[3])
    write_pack(sys.argv[2], [(n, d, not (raw_suffix and n.endswith(raw_suffix)))
                             for n, d in sorted(files.items())])
