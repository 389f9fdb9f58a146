"""Running the data generator again gives exactly the committed files (the
data under game/ and the code made from the generator's tables), with
numpy's vector kernels of this processor and with none of its optional
ones, so what we ship and build is what the scripts make, and making it is
deterministic and the same on every processor."""
import os
import sys
import tempfile

import datacheck


def main():
    r = datacheck.Report()
    script = os.path.join(datacheck.SOURCE, "tools", "assets", "make_data.py")
    settings = datacheck.kernel_settings(r)
    with tempfile.TemporaryDirectory(prefix="drav-regen-") as out:
        jobs, tops = [], []
        for i, (_, env) in enumerate(settings):
            game, code = os.path.join(out, "game%d" % i), os.path.join(out, "code%d" % i)
            jobs.append(([sys.executable, script], dict(env, DRAV_GAME_DIR=game, DRAV_CODE_DIR=code), out))
            tops.append((game, code))
        before = datacheck.stamps()
        runs = datacheck.run_together(jobs)
        code = set()
        for _, top in tops:
            for folder, _, files in os.walk(top):
                code.update(os.path.relpath(os.path.join(folder, f), top) for f in files)
        datacheck.check_untouched(r, before, code, "the generator")
        for (setting, _), (game, code), (status, log) in zip(settings, tops, runs):
            if not r.check(status == 0, "generator ran (%s): %s" % (setting, log[-2000:])):
                continue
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
                                    "%s matches what the generator makes (%s)" % (rel, setting))
            r.check(made[game] > 50, "generator made %d data files (%s)" % (made[game], setting))
            r.check(made[code] > 0, "generator made the code of its tables (%s)" % setting)
    r.finish(script)


if __name__ == "__main__":
    main()
