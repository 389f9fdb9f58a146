#!/bin/bash
# Seeds for every fuzz target, the same on every run: for fuzz_pack and
# fuzz_zstream made from real packs, for the others from the shipped data
# and small documents of their own:
#   fuzz/make_seeds.sh BUILD_DIR [OUT_DIR]   (a build that has tools/makepack)
# writes OUT_DIR/corpus-NAME-seeds (OUT_DIR is fuzz/ when not given) and an
# empty OUT_DIR/corpus-NAME beside each, the corpus a run adds to; then e.g.
#   build-fuzz/fuzz/fuzz_pack -max_total_time=300 fuzz/corpus-pack fuzz/corpus-pack-seeds
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: make_seeds.sh BUILD_DIR [OUT_DIR]}" && pwd)
mkdir -p "${2:-$src/fuzz}"
out=$(cd "${2:-$src/fuzz}" && pwd)
# This run's seeds only: a set no longer made must not live on in a
# reused folder.
rm -rf "$out"/corpus-*-seeds
data="$src/game/data"
pack_dir="$out/corpus-pack-seeds"
stream_dir="$out/corpus-zstream-seeds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$pack_dir" "$stream_dir" "$work/tree/system" "$work/tree/bitmaps"
cp "$data"/system/* "$work/tree/system/"
printf 'abc\ndef\n' >"$work/tree/bitmaps/a.txt"
# Bytes that do not compress, the same each time.
/usr/bin/python3 -c 'import random, sys; sys.stdout.buffer.write(random.Random(3).randbytes(3000))' \
    >"$work/tree/bitmaps/noise.bin"
(cd "$work" && "$build/tools/makepack" "$data" "$pack_dir/game.dat" >/dev/null)
(cd "$work" && "$build/tools/makepack" tree "$pack_dir/tree.dat" >/dev/null)
/usr/bin/python3 "$src/tests/scripts/packformat.py" write "$pack_dir/mixed.dat" "$work/tree" .txt
/usr/bin/python3 - "$pack_dir/tree.dat" "$stream_dir" "$src/tests/scripts" <<'PY'
import os, struct, sys, zlib
sys.path.insert(0, sys.argv[3])
import packformat
pack, out = sys.argv[1], sys.argv[2]
data = open(pack, "rb").read()
for i, (name, (offset, size, stored, compressed, _)) in enumerate(sorted(packformat.read_pack(pack).items())):
    open(os.path.join(out, "entry%d" % i), "wb").write(data[offset:offset + stored])
sig = struct.pack("<I", 0xABCDEF55)
open(os.path.join(out, "raw"), "wb").write(b"plain text\nsecond line\n")
open(os.path.join(out, "empty"), "wb").write(sig + zlib.compress(b"", 9))
lines = zlib.compress(b"".join(b"line %d\n" % i for i in range(300)), 9)
open(os.path.join(out, "lines"), "wb").write(sig + lines)
# Damaged behind its signature: the game stops there, the fuzz targets end
# the stream instead.
open(os.path.join(out, "damaged"), "wb").write(sig + lines[:40] + bytes(range(255, -1, -1)) * 4)
PY
# Update documents for fuzz_update (a first byte of "<" keeps them raw).
update_dir="$out/corpus-update-seeds"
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
level_dir="$out/corpus-levelpack-seeds"
mkdir -p "$level_dir"
{ printf '\x3f'; cat "$data/levelpacks/OrbitPack.xml"; } >"$level_dir/shipped.xml"
printf '\x1a<LevelPack><L/><!-- c --><L>text<Enemy spawnTime="1"><Model Name="BigFoot"/><SpawnPoint x="80" y="0" z="0"/><Home x="0" y="20" z="0"/><EntryPath Name="paths/EntryRightLoop"/><IdlePath Name="paths/IdleSway"/><AttackPath Name="paths/AttackDive"/></Enemy></L></LevelPack>' >"$level_dir/small.xml"
# Saved games for fuzz_savedgame: a small campaign, and the same with a
# planet that reads inside the map but is written on its edge.
save_dir="$out/corpus-savedgame-seeds"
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
sprite_dir="$out/corpus-spritedata-seeds"
mkdir -p "$sprite_dir"
cp "$data"/bitmaps/*.data "$sprite_dir/"
# The heads-up display plans its texts from the same saved games.
mkdir -p "$out/corpus-hud-seeds"
cp "$save_dir"/* "$out/corpus-hud-seeds/"
# The shipped files that each of the other readers reads.
for set in font:bitmaps/*.font model:models/*.model path:paths/*.path wav:sounds/*.wav \
    config:system/config.txt bindings:system/config.txt menu:system/Menu.xml \
    xml:system/Menu.xml xml:levelpacks/OrbitPack.xml; do
    mkdir -p "$out/corpus-${set%%:*}-seeds"
    cp "$data"/${set#*:} "$out/corpus-${set%%:*}-seeds/"
done
head -c 44 "$data/sounds/bang.wav" >"$out/corpus-wav-seeds/header-only"
# Configuration lines quoted, malformed and unknown, then command-line
# arguments behind a NUL.
printf 'set a = "two words"\nset "b c" = 1\nset d\n# x = 1\nbind Rocket F\n\0+width\0640\0-fullscreen\0-x\0y\0+z' \
    >"$out/corpus-config-seeds/commandline"
# Bind lines; a first "u" unbinds the primary fire, a first "d" makes the
# default keys.
printf 'u\nbind "PrimaryFire" "SPACE"\nbind PrimaryFire MOUSEBUTTON1\nbind Nothing Q\nbind PrimaryFire\nbind Rocket NOSUCHKEY\n' \
    >"$out/corpus-bindings-seeds/unbind"
printf 'd\nbind Rocket F\nbind Motion MOTION\nbind MegaBomb F\n' >"$out/corpus-bindings-seeds/defaults"
# A small menu: a submenu, a setting, an item of every other kind.
cat >"$out/corpus-menu-seeds/small.xml" <<'XML'
<Menu Text="TOP">
  <Menu Text="SUB" Position="500 200" Info="in">
    <ActionItem Text="BACK" Action="MainMenu" Position="500 300"/>
    <Menu Text="DEEPER" Position="500 350"><TextItem Text="x" Size="0.5" Position="500 400"/></Menu>
  </Menu>
  <Bool Text="AUDIO" Variable="audio" Position="300 250"/>
  <Enum Text="SKILL" Variable="skill" Values="A B" Position="300 300"/>
  <Float Text="VOL" Variable="musicVolume" Range="0 1" Position="300 350"/>
  <KeyboardItem Text="FIRE" BindingName="PrimaryFire" KeyPosition="600 400" Position="300 400"/>
  <Resolution Text="RES" Position="300 450"/>
  <LeaderBoard Text="BEST" Position="500 480"/>
</Menu>
XML
# Nested past the parser's limit.
/usr/bin/python3 -c 'print("<a>" * 300 + "</a>" * 300)' >"$out/corpus-xml-seeds/deep.xml"
# Enemies: the shipped pack's first level and a boss's, and one enemy on a
# flight path of the input's own (after "%%").
/usr/bin/python3 - "$data" "$out/corpus-enemies-seeds" <<'PY'
import os, re, sys
data, out = sys.argv[1:]
os.makedirs(out, exist_ok=True)
levels = re.findall(r"<Level .*?</Level>", open(os.path.join(data, "levelpacks", "OrbitPack.xml")).read(), re.S)
open(os.path.join(out, "first"), "w").write(levels[0])
open(os.path.join(out, "boss"), "w").write(next(l for l in levels if 'type="1"' in l))
path = open(os.path.join(data, "paths", "EntryRightLoop.path")).read()
open(os.path.join(out, "own-path"), "w").write(
    '<L><Enemy spawnTime="0.5"><Model Name="BigFoot"/><SpawnPoint x="80" y="0" z="0"/>'
    '<Home x="0" y="20" z="0"/><EntryPath Name="fz"/><IdlePath Name="fz"/><AttackPath Name="fz"/>'
    '</Enemy><Enemy spawnTime="x"/></L>\n%%\n' + path)
PY
for seeds in "$out"/corpus-*-seeds; do
    mkdir -p "${seeds%-seeds}"
done
echo "seeds in $out/corpus-*-seeds"
