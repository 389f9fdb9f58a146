"""Running the data generator again gives exactly the committed files, so
what we ship is what the scripts make, and making it is deterministic."""
import os
import subprocess
import sys
import tempfile

import datacheck


def main():
    r = datacheck.Report()
    script = os.path.join(datacheck.SOURCE, "tools", "assets", "make_data.py")
    with tempfile.TemporaryDirectory(prefix="drav-regen-") as out:
        env = dict(os.environ, DRAV_GAME_DIR=out)
        run = subprocess.run([sys.executable, script], env=env, cwd=out, capture_output=True, text=True)
        if not r.check(run.returncode == 0, "generator ran: %s" % run.stderr[-2000:]):
            r.finish(script)
        made = 0
        for folder, _, files in os.walk(out):
            for f in files:
                path = os.path.join(folder, f)
                rel = os.path.relpath(path, out)
                committed = os.path.join(datacheck.GAME, rel)
                made += 1
                if r.check(os.path.isfile(committed), "%s is committed" % rel):
                    r.check(open(path, "rb").read() == open(committed, "rb").read(),
                            "%s matches what the generator makes" % rel)
        r.check(made > 50, "generator made %d files" % made)
    r.finish(script)


if __name__ == "__main__":
    main()
