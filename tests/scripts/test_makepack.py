"""The pack tool's output, read back with Python's zlib from the format alone."""
import os
import resource
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import packformat  # noqa: E402

tool = os.path.join(os.environ["DRAV_BINARY_DIR"], "tools", "makepack")


def check(root, work):
    pack = os.path.join(work, "out.dat")
    subprocess.run([tool, root, pack], check=True, cwd=work, stdout=subprocess.DEVNULL)
    expected = packformat.files_below(root)
    entries = packformat.read_pack(pack)
    assert sorted(entries) == sorted(expected), (sorted(entries), sorted(expected))
    end = 0
    for name, (offset, size, stored, compressed, data) in sorted(entries.items(), key=lambda e: e[1][0]):
        assert compressed, name + " is not compressed"
        assert data == expected[name], name
        assert size == len(expected[name]), name
        assert offset == end, "%s starts at %d, not %d" % (name, offset, end)
        end = offset + stored
    return len(entries)


with tempfile.TemporaryDirectory() as work:
    root = os.path.join(work, "tree")
    files = {
        "system/config.txt": b"set width 800\nset height 600\n",
        "empty.txt": b"",
        "bitmaps/deep/er/noise.bin": os.urandom(70000),
        "bitmaps/lines.txt": b"".join(b"line %d\n" % i for i in range(20000)),
    }
    for name, data in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, name)) or root, exist_ok=True)
        with open(os.path.join(root, name), "wb") as f:
            f.write(data)
    assert check(root, work) == len(files)

    # The game's own data, when it has been generated.
    game_data = os.path.join(os.environ["DRAV_SOURCE_DIR"], "game", "data")
    if os.path.isdir(game_data):
        print("game data: %d entries" % check(game_data, work))

    # Links back to the tree's own folders are walked once.
    os.symlink(".", os.path.join(root, "self"))
    os.symlink(".", os.path.join(root, "again"))
    os.symlink("..", os.path.join(root, "bitmaps", "up"))
    assert check(root, work) == len(files)

    # A failed run (here: files may not grow past 64 KiB, and the tool
    # itself keeps the limit from ending it) says what failed and leaves the
    # old pack as it was, with no temporary file.
    pack = os.path.join(work, "out.dat")
    old = open(pack, "rb").read()
    before = sorted(os.listdir(work))

    def small_files():
        resource.setrlimit(resource.RLIMIT_FSIZE, (65536, 65536))

    r = subprocess.run([tool, root, pack], capture_output=True, cwd=work, preexec_fn=small_files)
    assert r.returncode == 1, r
    assert b"makepack: cannot write " + pack.encode() + b": File too large" in r.stderr, r.stderr
    assert open(pack, "rb").read() == old
    assert sorted(os.listdir(work)) == before, sorted(os.listdir(work))

    # A device is written in place and stays a device.
    r = subprocess.run([tool, root, "/dev/full"], capture_output=True, cwd=work)
    assert r.returncode == 1 and b"cannot write /dev/full: No space left" in r.stderr, r.stderr

    # Not a directory: refused.
    r = subprocess.run([tool, os.path.join(work, "missing"), os.path.join(work, "x.dat")],
                       capture_output=True, cwd=work)
    assert r.returncode != 0
print("ok")
