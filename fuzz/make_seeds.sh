#!/bin/bash
# Seeds for fuzz_pack and fuzz_zstream, made from real packs, and for
# fuzz_update, fuzz_levelpack, fuzz_savedgame and fuzz_spritedata:
#   fuzz/make_seeds.sh BUILD_DIR   (a build that has tools/makepack)
# writes fuzz/corpus-NAME-seeds and an empty fuzz/corpus-NAME beside each,
# the corpus a run adds to; then e.g.
#   build-fuzz/fuzz/fuzz_pack -max_total_time=300 fuzz/corpus-pack fuzz/corpus-pack-seeds
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: make_seeds.sh BUILD_DIR}" && pwd)
pack_dir="$src/fuzz/corpus-pack-seeds"
stream_dir="$src/fuzz/corpus-zstream-seeds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$pack_dir" "$stream_dir" "$work/tree/system" "$work/tree/bitmaps"
cp "$src"/game/data/system/* "$work/tree/system/" 2>/dev/null || true
printf 'abc\ndef\n' >"$work/tree/bitmaps/a.txt"
head -c 3000 /dev/urandom >"$work/tree/bitmaps/noise.bin"
(cd "$work" && "$build/tools/makepack" "$src/game/data" "$pack_dir/game.dat" >/dev/null)
(cd "$work" && "$build/tools/makepack" tree "$pack_dir/tree.dat" >/dev/null)
/usr/bin/python3 "$src/tests/scripts/packformat.py" write "$pack_dir/mixed.dat" "$work/tree" .txt
/usr/bin/python3 - "$pack_dir/tree.dat" "$stream_dir" <<'PY'
import os, struct, sys, zlib
sys.path.insert(0, os.path.join(os.path.dirname(sys.argv[1]), "..", "..", "tests", "scripts"))
import packformat
pack, out = sys.argv[1], sys.argv[2]
data = open(pack, "rb").read()
for i, (name, (offset, size, stored, compressed, _)) in enumerate(sorted(packformat.read_pack(pack).items())):
    open(os.path.join(out, "entry%d" % i), "wb").write(data[offset:offset + stored])
sig = struct.pack("<I", 0xABCDEF55)
open(os.path.join(out, "raw"), "wb").write(b"plain text\nsecond line\n")
open(os.path.join(out, "empty"), "wb").write(sig + zlib.compress(b"", 9))
open(os.path.join(out, "lines"), "wb").write(sig + zlib.compress(b"".join(b"line %d\n" % i for i in range(300)), 9))
PY
# Update documents for fuzz_update (a first byte of "<" keeps them raw).
update_dir="$src/fuzz/corpus-update-seeds"
mkdir -p "$update_dir"
cat >"$update_dir/full.xml" <<'XML'
<Program Name="Other"><Release Version="9.9.9" Date="x"/></Program>
<Program Name="DRAV">
  <Release Version="1.0.0" Date="2006-12-30"><Body>First release.</Body>
    <UpdateVar maxFPS="30" musicVolume="0.5" showFPS="1" soundtrack="x.ogg"/></Release>
  <Release Version="1.1.0" Date="2007-02-01"><Body>Fixes.</Body></Release>
</Program>
<NewsItem Title="Hello" Date="2007-01-01"><Body Color="0.5,1,0.25">News text.</Body></NewsItem>
<NewsItem Title="Plain" Date="2007-01-02"><Body>More.</Body></NewsItem>
XML
printf '<NewsItem Title="t" Date="d"><Body Color="1,0">x</Body></NewsItem>' >"$update_dir/news.xml"
printf '\001<Program Name="DRAV"><Release Version="2" Date="d"/></Program>' >"$update_dir/compressed.xml"
printf '<Program Name="DRAV"><Release Version="1.0.0" Date="d"><UpdateVar skill="INSANE" width="800"/></Release></Program>' >"$update_dir/skill.xml"
# Level packs for fuzz_levelpack: a first byte choosing the waves, then the
# shipped pack and a small one whose levels hold comments and text.
level_dir="$src/fuzz/corpus-levelpack-seeds"
mkdir -p "$level_dir"
{ printf '\x3f'; cat "$src/game/data/levelpacks/OrbitPack.xml"; } >"$level_dir/shipped.xml"
printf '\x1a<LevelPack><L/><!-- c --><L>text<Enemy spawnTime="1"><Model Name="BigFoot"/><SpawnPoint x="80" y="0" z="0"/><Home x="0" y="20" z="0"/><EntryPath Name="paths/EntryRightLoop"/><IdlePath Name="paths/IdleSway"/><AttackPath Name="paths/AttackDive"/></Enemy></L></LevelPack>' >"$level_dir/small.xml"
# Saved games for fuzz_savedgame: a small campaign, and the same with a
# planet that reads inside the map but is written on its edge.
save_dir="$src/fuzz/corpus-savedgame-seeds"
mkdir -p "$save_dir"
/usr/bin/python3 - "$src/galaxy/CargoItemInfo.cpp" "$save_dir" <<'PY'
import os, re, sys
goods = re.findall(r'\{[0-9.]+f, "([^"]+)"', open(sys.argv[1]).read())
out = sys.argv[2]
def prices(base):
    return " ".join("%s 0 %d" % (g.replace(" ", "_"), base + 10 * i) for i, g in enumerate(goods)) + " CARGOEND"
hold = " ".join("%s %d 0" % (g.replace(" ", "_"), 30 if g == "Fuel" else 0) for g in goods) + " CARGOEND"
def game(third):
    planets = ["XEN 30 30 60 3 9 0 5 " + prices(50), "TORRES 630 130 58 2 4 99 97 CARGOEND", third]
    return ("#------ DRAV Saved Game -----#\nMY_SAVE " + " ".join(planets) + " GALAXY_END 30 30 " + hold +
            " 11345 0 1 321 2 1 98765 TORRES QUEST_TARGETS_END 630 130 0 Jumped_hyperspace_to_planet_XEN 1 News -1")
open(os.path.join(out, "campaign"), "w").write(game("BAKU 402.5 17 45 6 1.3 50 100 " + prices(90)))
open(os.path.join(out, "edge"), "w").write(game("EDGE 759.99994 300 70 0 8.7 29 0 CARGOEND"))
PY
# Sprite data for fuzz_spritedata: the shipped sheets' and fonts' files.
sprite_dir="$src/fuzz/corpus-spritedata-seeds"
mkdir -p "$sprite_dir"
cp "$src"/game/data/bitmaps/*.data "$sprite_dir/"
for seeds in "$pack_dir" "$stream_dir" "$update_dir" "$level_dir" "$save_dir" "$sprite_dir"; do
    mkdir -p "${seeds%-seeds}"
done
echo "seeds in $pack_dir, $stream_dir, $update_dir, $level_dir, $save_dir and $sprite_dir"
