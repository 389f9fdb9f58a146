"""The generators' elementary functions (tools/assets/detmath.py): within an
ulp or two of libm's over the ranges the generators use and beyond, at the
edges (zeros, subnormals, overflow, the quadrants), and the same to the bit
for a number as for an array holding it, half-way cases of the argument
reductions and 0-d arrays included."""
import math

import numpy as np

import datacheck  # noqa: F401  (puts tools/assets on the path)
import detmath as dm


def ulps(a, b):
    """Distance in units in the last place, through the ordered bit patterns."""
    def ordered(v):
        i = np.asarray(v, dtype=np.float64).view(np.int64)
        return np.where(i < 0, np.int64(-2 ** 63) - i, i)
    return np.abs(ordered(a) - ordered(b))


def same_bits(a, b):
    return np.array_equal(np.asarray(a, dtype=np.float64).view(np.int64),
                          np.asarray(b, dtype=np.float64).view(np.int64))


def halfway(inverse, p):
    """An x whose product with inverse is exactly p, or None."""
    x = p / inverse
    for _ in range(8):
        if x * inverse == p:
            return x
        x = math.nextafter(x, math.inf if x * inverse < p else -math.inf)
    return None


def main():
    r = datacheck.Report()
    rng = np.random.RandomState(12)
    n = 20000
    wide = np.concatenate([rng.uniform(-1, 1, n), rng.uniform(-40, 40, n), rng.uniform(-745, 709, n)])
    positive = np.concatenate([rng.uniform(0, 2, n), np.exp(rng.uniform(-700, 700, n)),
                               [5e-324, 1e-310, 2.2250738585072014e-308, 1.7976931348623157e308]])
    angles = np.concatenate([rng.uniform(-4, 4, n), rng.uniform(-3e4, 3e4, n),
                             np.arange(-8, 9) * (math.pi / 4)])
    ys = rng.normal(size=n) * np.exp(rng.uniform(-6, 6, n))
    xs = rng.normal(size=n) * np.exp(rng.uniform(-6, 6, n))
    unit = np.concatenate([rng.uniform(-1, 1, n), [-1.0, -0.5, 0.0, 0.5, 1.0]])
    bases, exponents = rng.uniform(0.01, 20, n), rng.uniform(-3, 3, n)
    # function, libm's, arguments, most ulps apart
    cases = [
        ("exp", dm.exp, math.exp, [wide], 1),
        ("log", dm.log, math.log, [positive], 1),
        ("sin", dm.sin, math.sin, [angles], 1),
        ("cos", dm.cos, math.cos, [angles], 1),
        ("atan2", dm.atan2, math.atan2, [ys, xs], 1),
        ("acos", dm.acos, math.acos, [unit], 2),
        ("hypot", dm.hypot, math.hypot, [ys, xs], 1),
        ("power", dm.power, math.pow, [bases, exponents], 16),
    ]
    for name, fn, libm, args, most in cases:
        got = fn(*args)
        want = np.array([libm(*v) for v in zip(*args)])
        worst = int(ulps(got, want).max())
        r.check(worst <= most, "%s within %d ulp of libm's (%d)" % (name, most, worst))
        numbers = np.array([fn(*(float(a) for a in v)) for v in list(zip(*args))[::7]])
        r.check(same_bits(numbers, got[::7]), "%s of numbers is %s of arrays" % (name, name))
    t = rng.uniform(-20, 20, n)
    r.check(np.abs(dm.tanh(t) - np.array([math.tanh(v) for v in t])).max() <= 4e-16,
            "tanh within 4e-16 of libm's")
    r.check(same_bits([dm.tanh(float(v)) for v in t[:500]], dm.tanh(t[:500])), "tanh of numbers is tanh of arrays")

    # function, argument, what it gives (bit for bit)
    edges = [
        (dm.exp, 0.0, 1.0), (dm.exp, -0.0, 1.0), (dm.exp, 710.0, math.inf), (dm.exp, -746.0, 0.0),
        (dm.exp, -745.0, 5e-324), (dm.exp, 709.78, math.exp(709.78)), (dm.exp, -740.0, math.exp(-740.0)),
        (dm.log, 1.0, 0.0), (dm.log, 0.0, -math.inf), (dm.log, 5e-324, math.log(5e-324)),
        (dm.log, math.inf, math.inf),
        (dm.sin, 0.0, 0.0), (dm.sin, -0.0, -0.0), (dm.cos, 0.0, 1.0), (dm.sin, math.pi, math.sin(math.pi)),
        (dm.cos, math.pi / 2, math.cos(math.pi / 2)), (dm.sin, -math.pi / 2, -1.0),
        (dm.acos, 1.0, 0.0), (dm.acos, -1.0, math.pi), (dm.acos, 0.0, math.pi / 2),
    ]
    for fn, arg, want in edges:
        for got in (fn(arg), fn(np.array([arg]))[0]):
            r.check(same_bits(got, want), "%s(%r) is %r (%r)" % (fn.__name__, arg, want, got))
    for y, x in ((0.0, 0.0), (-0.0, 0.0), (0.0, -0.0), (-0.0, -1.0), (1.0, 0.0), (-1.0, -0.0), (1.0, -1.0)):
        r.check(same_bits(dm.atan2(y, x), math.atan2(y, x)) and
                same_bits(dm.atan2(np.array([y]), np.array([x]))[0], math.atan2(y, x)),
                "atan2(%r, %r) is %r" % (y, x, math.atan2(y, x)))
    for fn in (dm.exp, dm.log, dm.sin, dm.cos):
        r.check(math.isnan(fn(math.nan)) and np.isnan(fn(np.array([math.nan]))[0]),
                "%s(nan) is nan" % fn.__name__)

    # Half-way cases of the reductions' rounding: x * (1 / ln 2) or x * (2 / pi)
    # exactly n + 1/2, where rounding half to even and half away from zero
    # (or up, or to odd) take another n and end in other bits.
    for name, fn, inverse, ns in (("exp", dm.exp, dm.INV_LN2, range(-1075, 1024)),
                                  ("sin", dm.sin, dm.INV_PIO2, range(-300, 300)),
                                  ("cos", dm.cos, dm.INV_PIO2, range(-300, 300))):
        halves = [x for x in (halfway(inverse, n + 0.5) for n in ns) if x is not None]
        r.check(len(halves) > len(ns) // 4, "%d half-way arguments of %s found" % (len(halves), name))
        got = fn(np.array(halves))
        numbers = np.array([fn(x) for x in halves])
        apart = [x for x, a, b in zip(halves, numbers, got) if not same_bits(a, b)]
        r.check(not apart, "%s of numbers is %s of arrays half-way (%r)" % (name, name, apart[:3]))
        want = np.array([getattr(math, name)(x) for x in halves])
        r.check(int(ulps(got, want).max()) <= 1, "%s within 1 ulp of libm's half-way" % name)

    # A 0-d array is taken as the number it holds and gives a 0-d result.
    for fn, args in ((dm.exp, (0.7,)), (dm.exp, (-740.0,)), (dm.log, (0.7,)), (dm.sin, (2.0,)),
                     (dm.cos, (2.0,)), (dm.acos, (0.3,)), (dm.tanh, (-0.7,)), (dm.atan2, (-0.7, 0.3)),
                     (dm.hypot, (0.7, 0.3)), (dm.power, (0.7, 0.3)), (dm.norm, (0.7,))):
        try:
            got = fn(*(np.array(a) for a in args))
        except Exception as e:  # noqa: BLE001  (any failure is the finding)
            got = e
        r.check(not isinstance(got, Exception) and np.shape(got) == () and same_bits(got, fn(*args)),
                "%s%r of 0-d arrays is %r (%r)" % (fn.__name__, args, fn(*args), got))

    # The polar method draws as RandomState.normal does, stream and all.
    ours, theirs = np.random.RandomState(33), np.random.RandomState(33)
    normal = dm.PolarNormal(ours)
    for i in range(50):
        a, b = normal.draw(3), theirs.normal(size=3)
        if not r.check(ulps(a, b).max() <= 2, "normal draw %d follows RandomState's" % i):
            break
        if not r.check(ours.random_sample() == theirs.random_sample(), "uniform stream in step after draw %d" % i):
            break
    r.finish("detmath")


if __name__ == "__main__":
    main()
