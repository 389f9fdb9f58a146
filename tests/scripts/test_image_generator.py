"""The committed images are exactly what the generator makes: a change to
the generator without regenerating, or an output that depends on the run
(time stamps, unseeded noise), shows up here. And the other way round:
every file under game/ is made by this generator or the data generator,
apart from what the game itself writes there when it runs."""
import filecmp
import fnmatch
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
        # Everything under game/ comes from one of the two generators.
        data_out = os.path.join(tmp, "made-data")
        os.makedirs(data_out)
        run = subprocess.run([sys.executable, os.path.join(datacheck.SOURCE, "tools", "assets",
                                                           "make_data.py")],
                             env=dict(os.environ, DRAV_GAME_DIR=data_out), cwd=data_out,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        r.check(run.returncode == 0, "data generator runs: %s" % run.stdout[-2000:])
        for folder, _, files in os.walk(data_out):
            made += [os.path.relpath(os.path.join(folder, f), data_out) for f in files]
        made = set(made)
        for folder, _, files in os.walk(datacheck.GAME):
            for f in files:
                rel = os.path.relpath(os.path.join(folder, f), datacheck.GAME)
                runtime = any(fnmatch.fnmatch(rel, p) for p in datacheck.RUNTIME)
                if os.path.dirname(rel) == "" and runtime:
                    continue
                r.check(rel in made, "game/%s is made by a generator" % rel)
    r.finish("the generated images")


if __name__ == "__main__":
    main()
