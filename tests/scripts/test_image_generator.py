"""The committed images are exactly what the generator makes: a change to
the generator without regenerating, or an output that depends on the run
(time stamps, unseeded noise), shows up here."""
import filecmp
import os
import subprocess
import sys
import tempfile

import datacheck


def main():
    r = datacheck.Report()
    script = os.path.join(datacheck.SOURCE, "tools", "assets", "make_images.py")
    with tempfile.TemporaryDirectory() as tmp:
        run = subprocess.run([sys.executable, script, "--out", tmp], cwd=tmp,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        r.check(run.returncode == 0, "generator runs: %s" % run.stdout[-2000:])
        made = []
        for folder, _, files in os.walk(tmp):
            made += [os.path.relpath(os.path.join(folder, f), tmp) for f in files]
        r.check(len(made) > 0, "generator wrote files")
        for rel in sorted(made):
            committed = os.path.join(datacheck.GAME, rel)
            r.check(os.path.exists(committed) and
                    filecmp.cmp(os.path.join(tmp, rel), committed, shallow=False),
                    "game/%s is the generator's output" % rel)
    r.finish("the generated images")


if __name__ == "__main__":
    main()
