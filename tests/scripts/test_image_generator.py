"""The committed images are exactly what the generator makes, with numpy's
vector kernels of this processor and with none of its optional ones: a
change to the generator without regenerating, or an output that depends on
the run (time stamps, unseeded noise) or on the processor, shows up here.
And the other way round: every file under game/ is made by this generator
or the data generator, apart from what the game itself writes there when it
runs."""
import filecmp
import os
import sys
import tempfile

import datacheck


def main():
    r = datacheck.Report()
    assets = os.path.join(datacheck.SOURCE, "tools", "assets")
    settings = datacheck.kernel_settings(r)
    with tempfile.TemporaryDirectory() as tmp:
        outs = [os.path.join(tmp, "images%d" % i) for i in range(len(settings))]
        data_out, code_out = os.path.join(tmp, "made-data"), os.path.join(tmp, "made-code")
        os.makedirs(data_out)
        jobs = [([sys.executable, os.path.join(assets, "make_images.py"), "--out", out], env, tmp)
                for out, (_, env) in zip(outs, settings)]
        # The data generator's files, for the check that each file is made by one.
        jobs.append(([sys.executable, os.path.join(assets, "make_data.py")],
                     dict(settings[0][1], DRAV_GAME_DIR=data_out, DRAV_CODE_DIR=code_out), data_out))
        before = datacheck.stamps()
        runs = datacheck.run_together(jobs)
        made = []
        for out, (setting, _), (status, log) in zip(outs, settings, runs):
            r.check(status == 0, "generator runs (%s): %s" % (setting, log[-2000:]))
            files = []
            for folder, _, names in os.walk(out):
                files += [os.path.relpath(os.path.join(folder, f), out) for f in names]
            r.check(len(files) > 0, "generator wrote files (%s)" % setting)
            for rel in sorted(files):
                committed = os.path.join(datacheck.GAME, rel)
                r.check(os.path.exists(committed) and
                        filecmp.cmp(os.path.join(out, rel), committed, shallow=False),
                        "game/%s is the generator's output (%s)" % (rel, setting))
            made += files
        status, log = runs[-1]
        r.check(status == 0, "data generator runs: %s" % log[-2000:])
        # Everything under game/ comes from one of the two generators.
        for folder, _, files in os.walk(data_out):
            made += [os.path.relpath(os.path.join(folder, f), data_out) for f in files]
        code = []
        for folder, _, files in os.walk(code_out):
            code += [os.path.relpath(os.path.join(folder, f), code_out) for f in files]
        r.check(len(code) > 0, "the data generator wrote its code into the test's folder")
        datacheck.check_untouched(r, before, code, "the generators")
        made = set(made)
        for folder, _, files in os.walk(datacheck.GAME):
            for f in files:
                rel = os.path.relpath(os.path.join(folder, f), datacheck.GAME)
                if datacheck.runtime(rel):
                    continue
                r.check(rel in made, "game/%s is made by a generator" % rel)
    r.finish("the generated images")


if __name__ == "__main__":
    main()
