"""The log file of a test program (tests/support/LogCapture.cpp): a name
that another run (another user's, or one of the same process id) holds
does not stop it, a folder where none can be made stops it loudly, and
nothing is left when it ends."""
import os
import subprocess
import tempfile

program = os.path.join(os.environ["DRAV_BINARY_DIR"], "tests", "drav_unit_tests")
test = "--gtest_filter=TraceLog.LevelWords"


def run(tmpdir, prelude=""):
    """The test program's process id, status, output and errors. The shell
    runs prelude, then becomes the program, which keeps its process id."""
    env = dict(os.environ, TMPDIR=tmpdir)
    proc = subprocess.Popen(["/bin/sh", "-c", prelude + 'exec "$0" "$1"', program, test], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    out, err = proc.communicate()
    return proc.pid, proc.returncode, out, err


with tempfile.TemporaryDirectory() as work:
    # The name of the log an earlier version gave this process, taken by
    # something that not even root can write as a file.
    taken = os.path.join(work, "taken")
    os.mkdir(taken)
    pid, status, out, err = run(taken, 'mkdir "$TMPDIR/drav-unit-log-$$.txt" && ')
    assert status == 0, out + err
    assert "[  PASSED  ] 1 test" in out, out
    assert os.listdir(taken) == ["drav-unit-log-%d.txt" % pid], os.listdir(taken)

    # No log file can be made: the program says so and runs no test.
    missing = os.path.join(work, "missing")
    pid, status, out, err = run(missing)
    assert status != 0, out
    assert "LogCapture: cannot make the test log %s/drav-unit-log-" % missing in err, err
    assert "PASSED" not in out, out
print("ok")
