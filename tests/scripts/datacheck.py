"""Shared helpers of the data validators: paths, a small check reporter and
the settings the generators are checked under."""
import fnmatch
import os
import re
import subprocess
import sys
import tempfile

SOURCE = os.environ.get("DRAV_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", ".."))
GAME = os.path.join(SOURCE, "game")
DATA = os.path.join(GAME, "data")

# The names that the game writes at the top of its working directory when it
# runs (shell patterns): never shipped in game/.
with open(os.path.join(SOURCE, "tests", "runtime-files.txt")) as _f:
    RUNTIME = [line.strip() for line in _f if line.strip() and not line.startswith("#")]

# The table of named actions that the game's own table, the shipped
# configuration and the menu are made from.
sys.path.insert(0, os.path.join(SOURCE, "tools", "assets"))
from datagen.actions import ACTIONS  # noqa: E402

ACTION_NAMES = {a.name for a in ACTIONS}


class Report:
    """Collects failures so one run shows all of them."""

    def __init__(self):
        self.failures = []

    def check(self, ok, what):
        if not ok:
            self.failures.append(what)
        return ok

    def finish(self, checked):
        for f in self.failures:
            print("FAIL:", f)
        print("%d failure(s) in %s" % (len(self.failures), checked))
        sys.exit(1 if self.failures else 0)


def tokens(line, delims=" \t\n\r"):
    """Splits like the game's tokenizer with quote handling: a token that
    begins with a double quote runs to the next one, quotes dropped."""
    out, i, n = [], 0, len(line)
    while i < n:
        while i < n and line[i] in delims:
            i += 1
        if i >= n:
            break
        if line[i] == '"':
            j = line.find('"', i + 1)
            j = n if j < 0 else j
            out.append(line[i + 1:j])
            i = j + 1
        else:
            j = i
            while j < n and line[j] not in delims:
                j += 1
            out.append(line[i:j])
            i = j
    return out


# numpy picks its vector kernels by the processor's features and glibc its
# libm by FMA, and their last bits differ: generated data must not depend on
# them. The generators are checked as they come and on the plainest x86-64,
# every optional kernel off.
PLAIN_LIBM = "glibc.cpu.hwcaps=-AVX2,-FMA,-AVX"
_KERNELS = ("import numpy.core._multiarray_umath as m;"
            "print(' '.join(f for f in m.__cpu_dispatch__ if m.__cpu_features__.get(f)))")


# glibc ignores an unknown tunable or feature name without a word: its
# dynamic loader lists the tunables in force and the processor features it
# lets its libraries use. The features the plain setting turns off, as
# (CPUID leaf's place in that list, register: 0 eax .. 3 edx, bit, name).
LDSO = "/lib64/ld-linux-x86-64.so.2"
_PLAIN_OFF = [(0, 2, 12, "FMA"), (0, 2, 28, "AVX"), (1, 1, 5, "AVX2")]
_ACTIVE = re.compile(r"^x86\.cpu_features\.features\[0x([0-9a-f]+)\]\.active\[0x([0-9a-f]+)\]=0x([0-9a-f]+)$", re.M)


def libm_setting(env):
    """(glibc.cpu.hwcaps in force, the features of _PLAIN_OFF that libm may
    use) under env, as ld.so reports them; None where it reports nothing."""
    def ldso(option):
        try:
            run = subprocess.run([LDSO, option], env=env, capture_output=True, text=True)
        except OSError:
            return ""
        return run.stdout if run.returncode == 0 else ""
    name = PLAIN_LIBM.split("=", 1)[0]
    tunable = re.search(r"^%s: ?(.*)$" % re.escape(name), ldso("--list-tunables"), re.M)
    active = {(int(i, 16), int(j, 16)): int(v, 16) for i, j, v in _ACTIVE.findall(ldso("--list-diagnostics"))}
    on = None
    if active:
        on = [f for i, j, bit, f in _PLAIN_OFF if active.get((i, j), 0) >> bit & 1]
    return (tunable.group(1).strip() if tunable else None), on


def kernel_settings(r):
    """[(name, environment)]: numpy with every kernel this processor runs,
    and with none of its optional ones nor libm's FMA variants; checks that
    numpy and glibc took the second."""
    def kernels(env):
        run = subprocess.run([sys.executable, "-c", _KERNELS], env=env, capture_output=True, text=True)
        return run.stdout.split() if run.returncode == 0 else None
    full = {k: v for k, v in os.environ.items() if k not in ("NPY_DISABLE_CPU_FEATURES", "GLIBC_TUNABLES")}
    optional = kernels(full)
    if not r.check(optional is not None, "numpy lists its vector kernels"):
        return [("every kernel", full)]
    plain = dict(full, NPY_DISABLE_CPU_FEATURES=" ".join(optional), GLIBC_TUNABLES=PLAIN_LIBM)
    r.check(kernels(plain) == [], "numpy runs with its optional kernels (%s) off" % " ".join(optional))
    tunable, on = libm_setting(plain)
    want = PLAIN_LIBM.split("=", 1)[1]
    r.check(tunable == want, "glibc takes %s (in force: %r)" % (PLAIN_LIBM, tunable))
    r.check(on == [], "glibc's libraries run without %s (still on: %s)" %
            (" ".join(f for _, _, _, f in _PLAIN_OFF), "ld.so lists no features" if on is None else on))
    print("numpy's optional kernels here:", " ".join(optional) or "none")
    return [("all kernels", full), ("no optional kernels", plain)]


def stamps():
    """{path: (time, size, inode)} of every file of the checkout outside
    build folders and .git, to see that a run wrote none of them."""
    out = {}
    for folder, dirs, files in os.walk(SOURCE):
        if folder == SOURCE:
            dirs[:] = [d for d in dirs if d != ".git" and not d.startswith("build")]
        for f in files:
            path = os.path.join(folder, f)
            try:
                st = os.lstat(path)
            except FileNotFoundError:   # gone since the folder was read
                continue
            out[path] = (st.st_mtime_ns, st.st_size, st.st_ino)
    return out


def check_untouched(r, before, made, what):
    """The files of the checkout that the generators make by default (made,
    relative to the checkout, and everything in game/ but what the game
    writes there when it runs) are as they were in before: the generators
    wrote only the folders they were given."""
    after = stamps()
    paths = {os.path.join(SOURCE, rel) for rel in made}
    for path in set(before) | set(after):
        rel = os.path.relpath(path, GAME)
        if not rel.startswith(".." + os.sep) and not runtime(rel):
            paths.add(path)
    for path in sorted(paths):
        r.check(before.get(path) == after.get(path),
                "%s of the checkout is left as it was by %s" % (os.path.relpath(path, SOURCE), what))


def runtime(rel):
    """Whether rel (in game/) is a file that the game writes when it runs."""
    return os.path.dirname(rel) == "" and any(fnmatch.fnmatch(rel, p) for p in RUNTIME)


def run_together(jobs):
    """Runs [(argv, environment, folder)] at once; [(exit status, output)]."""
    logs = [tempfile.TemporaryFile("w+") for _ in jobs]
    procs = [subprocess.Popen(argv, env=env, cwd=cwd, stdout=log, stderr=subprocess.STDOUT, text=True)
             for (argv, env, cwd), log in zip(jobs, logs)]
    out = []
    for p, log in zip(procs, logs):
        p.wait()
        log.seek(0)
        out.append((p.returncode, log.read()))
        log.close()
    return out
