"""The validators' tokenizer splits as the game's does: a quoted token runs
to the next quote and comes without its quotes, also when it holds a
delimiter or is never closed."""
import sys

import datacheck

CONFIG = " \t\n\r="
CASES = [
    ("bind PrimaryFire SPACE", None, ["bind", "PrimaryFire", "SPACE"]),
    ('bind "PrimaryFire" "SPACE"', None, ["bind", "PrimaryFire", "SPACE"]),
    ('set name = "two words=x"', CONFIG, ["set", "name", "two words=x"]),
    ('set name "open', None, ["set", "name", "open"]),
    ('a "" b', None, ["a", "", "b"]),
    ('a"b" c', None, ['a"b"', "c"]),
    ("\t set  x=1 \r\n", CONFIG, ["set", "x", "1"]),
    (" \t", None, []),
]

failures = 0
for line, delims, want in CASES:
    got = datacheck.tokens(line) if delims is None else datacheck.tokens(line, delims)
    if got != want:
        failures += 1
        print("FAIL: tokens(%r) gave %r, not %r" % (line, got, want))
print("%d failure(s) in %d lines" % (failures, len(CASES)))
sys.exit(1 if failures else 0)
