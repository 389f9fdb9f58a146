"""Running the data generator again gives exactly the committed files (the
data under game/ and the code made from the generator's tables), so what we
ship and build is what the scripts make, and making it is deterministic."""
import os
import subprocess
import sys
import tempfile

import datacheck


def main():
    r = datacheck.Report()
    script = os.path.join(datacheck.SOURCE, "tools", "assets", "make_data.py")
    with tempfile.TemporaryDirectory(prefix="drav-regen-") as out:
        game, code = os.path.join(out, "game"), os.path.join(out, "code")
        env = dict(os.environ, DRAV_GAME_DIR=game, DRAV_CODE_DIR=code)
        run = subprocess.run([sys.executable, script], env=env, cwd=out, capture_output=True, text=True)
        if not r.check(run.returncode == 0, "generator ran: %s" % run.stderr[-2000:]):
            r.finish(script)
        made = {game: 0, code: 0}
        for top, committed_top in ((game, datacheck.GAME), (code, datacheck.SOURCE)):
            for folder, _, files in os.walk(top):
                for f in files:
                    path = os.path.join(folder, f)
                    rel = os.path.relpath(path, top)
                    committed = os.path.join(committed_top, rel)
                    made[top] += 1
                    if r.check(os.path.isfile(committed), "%s is committed" % rel):
                        r.check(open(path, "rb").read() == open(committed, "rb").read(),
                                "%s matches what the generator makes" % rel)
        r.check(made[game] > 50, "generator made %d data files" % made[game])
        r.check(made[code] > 0, "generator made the code of its tables")
    r.finish(script)


if __name__ == "__main__":
    main()
