"""Elementary functions that give the same bits on every processor.

numpy picks its exp, log, sin, cos, arctan2, power... kernels by the
processor's vector features (AVX-512 has kernels of its own), and glibc's
libm, which numpy's other kernels and Python's math module call, picks its
variant by FMA; their results differ in the last bits, which a rounding to
8 or 16 bits or a threshold now and then turns into a different byte. These
are made of + - * / and sqrt on float64, which IEEE rounds the same way in
every kernel, and of exact steps (rint, floor, powers of two): the classic
polynomial approximations, good to an ulp or two.

Each takes a number, giving a float, or float64 arrays, giving an array;
both go through the same operations, so they agree to the bit. The
polynomial kernels below are written once for both.
"""
import math

import numpy as np

__all__ = ["exp", "log", "power", "sin", "cos", "atan2", "acos", "hypot", "tanh", "norm",
           "PolarNormal"]


def _scalar(*xs):
    return all(isinstance(x, (int, float, np.integer, np.floating)) for x in xs)


def _arrays(*xs):
    return [np.asarray(x, dtype=np.float64) for x in xs]


def _rint(v):
    """np.rint of a number: to the nearest integer, halves to even, the sign kept."""
    return math.copysign(float(round(v)), v)


# ---- exp and log -------------------------------------------------------------

LN2_HI = 6.93147180369123816490e-01   # ln 2 in its upper 32 bits: k * LN2_HI is exact
LN2_LO = 1.90821492927058770002e-10
INV_LN2 = 1.44269504088896338700e+00
EXP_MAX = 709.782712893384            # above: inf
EXP_MIN = -745.1332191019412          # below: 0
_P = [1.66666666666666019037e-01, -2.77777777770155933842e-03, 6.61375632143793436117e-05,
      -1.65339022054652515390e-06, 4.13813679705723846039e-08]


def _exp_kernel(x, k):
    """exp(x - k ln2) for |x - k ln2| <= ln2 / 2."""
    hi = x - k * LN2_HI
    lo = k * LN2_LO
    r = hi - lo
    t = r * r
    c = r - t * (_P[0] + t * (_P[1] + t * (_P[2] + t * (_P[3] + t * _P[4]))))
    return 1.0 - ((lo - (r * c) / (2.0 - c)) - hi)


def _exp_kernel_arrays(x, k):
    """_exp_kernel, the same operations in place (exp is the one used on
    whole images)."""
    hi = k * LN2_HI
    np.subtract(x, hi, out=hi)
    lo = k * LN2_LO
    r = hi - lo
    t = r * r
    c = t * _P[4]
    for coefficient in _P[3::-1]:
        c += coefficient
        c *= t
    np.subtract(r, c, out=c)
    d = 2.0 - c
    c *= r
    c /= d
    np.subtract(lo, c, out=c)
    c -= hi
    np.subtract(1.0, c, out=c)
    return c


def _pow2(k):
    """2 ** k for integral float64 k in the normal range, from its bits."""
    return ((k.astype(np.int64) + 1023) << 52).view(np.float64)


def exp(x):
    if _scalar(x):
        x = float(x)
        if x != x:
            return x
        if x > EXP_MAX:
            return math.inf
        if x < EXP_MIN:
            return 0.0
        k = _rint(x * INV_LN2)
        half = math.floor(k * 0.5)
        # Two steps, so that neither factor leaves the normal range and a
        # result near the bottom becomes subnormal by one rounding (in the
        # normal range the same as one step).
        return _exp_kernel(x, k) * math.ldexp(1.0, half) * math.ldexp(1.0, int(k) - half)
    (x,) = _arrays(x)
    if x.ndim == 0:
        return np.float64(exp(float(x)))
    v = np.clip(x, -746.0, 710.0)
    nan = np.isnan(x)
    v[nan] = 0.0
    k = v * INV_LN2
    np.rint(k, out=k)
    out = _exp_kernel_arrays(v, k)
    if k.size and -1021 <= k.min() and k.max() <= 1023:
        out *= _pow2(k)
    else:
        half = np.floor(k * 0.5)
        with np.errstate(over="ignore"):
            out *= _pow2(half)
            out *= _pow2(k - half)
    out[x > EXP_MAX] = np.inf
    out[x < EXP_MIN] = 0.0
    out[nan] = np.nan
    return out


_LG = [6.666666666666735130e-01, 3.999999999940941908e-01, 2.857142874366239149e-01,
       2.222219843214978396e-01, 1.818357216161805012e-01, 1.531383769920937332e-01,
       1.479819860511658591e-01]
SQRT2 = 1.4142135623730951


def _log_kernel(m, k):
    """log(m * 2 ** k) for m in [sqrt(2) / 2, sqrt(2))."""
    f = m - 1.0
    hfsq = 0.5 * f * f
    s = f / (2.0 + f)
    z = s * s
    w = z * z
    t1 = w * (_LG[1] + w * (_LG[3] + w * _LG[5]))
    t2 = z * (_LG[0] + w * (_LG[2] + w * (_LG[4] + w * _LG[6])))
    return k * LN2_HI - ((hfsq - (s * (hfsq + t1 + t2) + k * LN2_LO)) - f)


def log(x):
    if _scalar(x):
        x = float(x)
        if x != x or x < 0:
            return math.nan
        if x == 0:
            return -math.inf
        if x == math.inf:
            return x
        m, e = math.frexp(x)               # exact: m in [0.5, 1)
        m, k = m * 2.0, float(e - 1)
        if m > SQRT2:
            m, k = m * 0.5, k + 1.0
        return _log_kernel(m, k)
    (x,) = _arrays(x)
    good = np.isfinite(x) & (x > 0)
    v = np.where(good, x, 1.0)
    sub = v < 2.2250738585072014e-308
    v = np.where(sub, np.where(sub, v, 1.0) * 18014398509481984.0, v)   # * 2 ** 54: subnormals made normal
    bits = v.view(np.int64)
    k = ((bits >> 52) & 0x7FF).astype(np.float64) - np.where(sub, 1077.0, 1023.0)
    m = ((bits & 0xFFFFFFFFFFFFF) | (1023 << 52)).view(np.float64)    # in [1, 2)
    high = m > SQRT2
    out = _log_kernel(np.where(high, m * 0.5, m), k + np.where(high, 1.0, 0.0))
    out = np.where(x == 0, -np.inf, out)
    out = np.where(x == np.inf, np.inf, out)
    return np.where((x < 0) | np.isnan(x), np.nan, out)


def power(x, y):
    """x ** y for x > 0, as exp(y log x): within an ulp times |y log x|."""
    return exp(y * log(x)) if _scalar(x, y) else exp(np.multiply(y, log(x)))


def tanh(x):
    """tanh from one exp: within about 2e-16 of the true value."""
    t = exp(-2.0 * abs(x)) if _scalar(x) else exp(-2.0 * np.abs(x))
    out = (1.0 - t) / (1.0 + t)
    if _scalar(x):
        return -out if x < 0 else out
    return np.where(np.asarray(x) < 0, -out, out)


# ---- sin and cos -------------------------------------------------------------

INV_PIO2 = 6.36619772367581382433e-01
# pi/2 in pieces of 33 bits and the rest: k * piece is exact for |k| < 2 ** 20
PIO2_1 = 1.57079632673412561417e+00
PIO2_2 = 6.07710050630396597660e-11
PIO2_2T = 2.02226624879595063154e-21
_S = [-1.66666666666666324348e-01, 8.33333333332248946124e-03, -1.98412698298579493134e-04,
      2.75573137070700676789e-06, -2.50507602534068634195e-08, 1.58969099521155010221e-10]
_C = [4.16666666666666019037e-02, -1.38888888888741095749e-03, 2.48015872894767294178e-05,
      -2.75573143513906633035e-07, 2.08757232129817482790e-09, -1.13596475577881948265e-11]


def _reduce(x, k):
    """x - k pi / 2 as a head and a tail."""
    t = x - k * PIO2_1
    w = k * PIO2_2
    r = t - w
    w = k * PIO2_2T - ((t - r) - w)
    y0 = r - w
    return y0, (r - y0) - w


def _ksin(x, y):
    z = x * x
    v = z * x
    r = _S[1] + z * (_S[2] + z * (_S[3] + z * (_S[4] + z * _S[5])))
    return x - ((z * (0.5 * y - v * r) - y) - v * _S[0])


def _kcos(x, y):
    z = x * x
    w = z * z
    r = z * (_C[0] + z * (_C[1] + z * _C[2])) + w * w * (_C[3] + z * (_C[4] + z * _C[5]))
    hz = 0.5 * z
    w = 1.0 - hz
    return w + (((1.0 - w) - hz) + (z * r - x * y))


def _sincos(x, shift):
    """sin(x + shift pi / 2)."""
    if _scalar(x):
        x = float(x)
        if not math.isfinite(x):
            return math.nan
        k = _rint(x * INV_PIO2)
        y0, y1 = _reduce(x, k)
        if x == 0:
            return x if shift == 0 else 1.0     # sin keeps the zero's sign
        q = (int(k) + shift) % 4
        if q % 2 == 0:
            v = _ksin(y0, y1)
        else:
            v = _kcos(y0, y1)
        return -v if q >= 2 else v
    (x,) = _arrays(x)
    finite = np.isfinite(x)
    k = np.rint(np.where(finite, x, 0.0) * INV_PIO2)
    y0, y1 = _reduce(np.where(finite, x, 0.0), k)
    q = np.mod(k + shift, 4.0)
    s, c = _ksin(y0, y1), _kcos(y0, y1)
    out = np.select([q == 0, q == 1, q == 2], [s, c, -s], -c)
    if shift == 0:
        out = np.where(x == 0, x, out)
    return np.where(finite, out, np.nan)


def sin(x):
    return _sincos(x, 0)


def cos(x):
    return _sincos(x, 1)


# ---- arctangents -------------------------------------------------------------

_ATANHI = [4.63647609000806093515e-01, 7.85398163397448278999e-01, 9.82793723247329054082e-01,
           1.57079632679489655800e+00]
_ATANLO = [2.26987774529616870924e-17, 3.06161699786838301793e-17, 1.39033110312309984516e-17,
           6.12323399573676603587e-17]
_AT = [3.33333333333329318027e-01, -1.99999999998764832476e-01, 1.42857142725034663711e-01,
       -1.11111104054623557880e-01, 9.09088713343650656196e-02, -7.69187620504482999495e-02,
       6.66107313738753120669e-02, -5.83357013379057348645e-02, 4.97687799461593236017e-02,
       -3.65315727442169155270e-02, 1.62858201153657823623e-02]
PI = 3.14159265358979311600e+00
PI_LO = 1.2246467991473531772e-16
# atan(t) for t >= 0 in five ranges: below each bound u = (t - a) / (1 + a t)
# around a point a of known atan (none in the first, -1/t past the last)
_ATAN_BOUNDS = [0.4375, 0.6875, 1.1875, 2.4375]


def _atan_tail(u):
    z = u * u
    w = z * z
    s1 = z * (_AT[0] + w * (_AT[2] + w * (_AT[4] + w * (_AT[6] + w * (_AT[8] + w * _AT[10])))))
    s2 = w * (_AT[1] + w * (_AT[3] + w * (_AT[5] + w * (_AT[7] + w * _AT[9]))))
    return u * (s1 + s2)


def _atan_scalar(t):
    part = sum(1 for b in _ATAN_BOUNDS if t >= b)
    if part == 0:
        return t - _atan_tail(t)
    if part == 1:
        u = (2.0 * t - 1.0) / (2.0 + t)
    elif part == 2:
        u = (t - 1.0) / (t + 1.0)
    elif part == 3:
        u = (t - 1.5) / (1.0 + 1.5 * t)
    else:
        u = -1.0 / t
    return _ATANHI[part - 1] - ((_atan_tail(u) - _ATANLO[part - 1]) - u)


def _atan_array(t):
    with np.errstate(divide="ignore", invalid="ignore"):
        part = sum((t >= b).astype(np.int64) for b in _ATAN_BOUNDS)
        u = np.select([part == 0, part == 1, part == 2, part == 3],
                      [t, (2.0 * t - 1.0) / (2.0 + t), (t - 1.0) / (t + 1.0),
                       (t - 1.5) / (1.0 + 1.5 * t)], -1.0 / t)
    tail = _atan_tail(u)
    at = np.maximum(part - 1, 0)
    far = np.take(_ATANHI, at) - ((tail - np.take(_ATANLO, at)) - u)
    return np.where(part == 0, u - tail, far)


def atan2(y, x):
    """The angle of (x, y) in -pi..pi, for finite arguments."""
    if _scalar(y, x):
        y, x = float(y), float(x)
        ax, ay = abs(x), abs(y)
        z = _atan_scalar(0.0 if ay == 0 else (math.inf if ax == 0 else ay / ax))
        if math.copysign(1.0, x) < 0 and not (ax == 0 and ay != 0):
            z = PI - (z - PI_LO)
        return -z if math.copysign(1.0, y) < 0 else z
    y, x = _arrays(y, x)
    ax, ay = np.abs(x), np.abs(y)
    with np.errstate(divide="ignore", invalid="ignore"):
        z = _atan_array(np.where(ay == 0, 0.0, ay / ax))
    # x < 0 (or -0 with y 0) turns the angle over to the left; on the y axis it stays
    z = np.where(np.signbit(x) & ~((ax == 0) & (ay != 0)), PI - (z - PI_LO), z)
    return np.where(np.signbit(y), -z, z)


def acos(x):
    """acos of x in -1..1."""
    if _scalar(x):
        return atan2(math.sqrt((1.0 - x) * (1.0 + x)), float(x))
    (x,) = _arrays(x)
    return atan2(np.sqrt((1.0 - x) * (1.0 + x)), x)


# ---- lengths -----------------------------------------------------------------

def hypot(x, y):
    """sqrt(x * x + y * y), for arguments far from overflow."""
    if _scalar(x, y):
        return math.sqrt(x * x + y * y)
    x, y = _arrays(x, y)
    return np.sqrt(x * x + y * y)


def norm(v):
    """Length of a short vector, its squares summed in order (no BLAS)."""
    total = 0.0
    for c in np.asarray(v, dtype=np.float64).ravel():
        total += float(c) * float(c)
    return math.sqrt(total)


# ---- normal deviates -----------------------------------------------------------

class PolarNormal:
    """Standard normal deviates from a RandomState's uniform stream by the
    polar method, pair by pair, as RandomState.normal draws them (the second
    of a pair kept for the next call), with this log."""

    def __init__(self, rng):
        self.rng = rng
        self.kept = None

    def one(self):
        if self.kept is not None:
            out, self.kept = self.kept, None
            return out
        while True:
            x1 = 2.0 * self.rng.random_sample() - 1.0
            x2 = 2.0 * self.rng.random_sample() - 1.0
            r2 = x1 * x1 + x2 * x2
            if 0.0 < r2 < 1.0:
                break
        f = math.sqrt(-2.0 * log(r2) / r2)
        self.kept = f * x1
        return f * x2

    def draw(self, n):
        return np.array([self.one() for _ in range(n)])
