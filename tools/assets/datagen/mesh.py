"""A small mesh builder for ".model" files: primitives with their own
normals and colours, transforms, and the text writer.

Faces are triangles or quads, wound counter-clockwise seen from outside.
Flat faces get vertices of their own whose normals are the face normal;
smooth surfaces share vertices with analytic normals. Flat polygons are
cut into as few quads as they allow.

A model built inside drawn_at(pixels) knows how many pixels one of its
units covers where it is seen largest; its round primitives then use no
more segments around than a circle of their radius on screen shows (the
counts the builders ask for are the most they get).
"""
import contextlib
import math

import numpy as np

import detmath as dm

# Products and lengths are summed in a fixed order here, not by np.dot,
# @ or np.linalg, whose BLAS and LAPACK may pick kernels by processor.


def _dot(a, b):
    return float(a[0]) * float(b[0]) + float(a[1]) * float(b[1]) + float(a[2]) * float(b[2])


def _apply(m, p):
    """m @ p for a 3 x 3 matrix."""
    return m[:, 0] * p[0] + m[:, 1] * p[1] + m[:, 2] * p[2]


def product(a, b):
    """a @ b of 3 x 3 matrices."""
    a, b = np.asarray(a, dtype=float), np.asarray(b, dtype=float)
    return np.stack([_apply(a, b[:, j]) for j in range(3)], axis=1)


def _cofactors(m):
    """The cofactor matrix of a 3 x 3 matrix: its inverse's transpose times its determinant."""
    c = np.empty((3, 3))
    for i in range(3):
        r0, r1 = [k for k in range(3) if k != i]
        for j in range(3):
            c0, c1 = [k for k in range(3) if k != j]
            minor = m[r0, c0] * m[r1, c1] - m[r0, c1] * m[r1, c0]
            c[i, j] = -minor if (i + j) % 2 else minor
    return c


def _unit(v):
    v = np.asarray(v, dtype=float)
    n = dm.norm(v)
    return v / n if n > 1e-12 else v


def rotation(axis, degrees):
    """Rotation matrix about an axis through the origin."""
    x, y, z = _unit(axis)
    a = math.radians(degrees)
    c, s, t = dm.cos(a), dm.sin(a), 1 - dm.cos(a)
    return np.array([
        [t * x * x + c, t * x * y - s * z, t * x * z + s * y],
        [t * x * y + s * z, t * y * y + c, t * y * z - s * x],
        [t * x * z - s * y, t * y * z + s * x, t * z * z + c]])


def frame_from(direction):
    """Rotation that maps the local y axis onto a direction."""
    d = _unit(direction)
    y = np.array([0.0, 1.0, 0.0])
    axis = np.cross(y, d)
    if dm.norm(axis) < 1e-9:
        return np.eye(3) if d[1] > 0 else rotation((0, 0, 1), 180)
    return rotation(axis, math.degrees(dm.acos(max(-1.0, min(1.0, _dot(y, d))))))


# Pixels per model unit of the model being built; None: counts as asked.
_pixels = None
# How far a segment of a round silhouette may fall inside the true circle,
# in pixels.
SILHOUETTE_PIXELS = 0.75


@contextlib.contextmanager
def drawn_at(pixels):
    """Builds the primitives inside for a model drawn at that many pixels
    per unit."""
    global _pixels
    before, _pixels = _pixels, pixels
    try:
        yield
    finally:
        _pixels = before


# A rod thinner than this radius on screen gets the fewest sides and open
# ends: its ends are dots under a pixel or two.
THIN_PIXELS = 1.5


def segments(radius, asked, least=6):
    """Segments around a circle of that radius: what its size on screen
    needs, between least and asked, and even above least, so that a ring
    keeps its points at both ends of the x axis (the model's extent)."""
    if _pixels is None or asked <= least:
        return asked
    r = radius * _pixels
    if r <= THIN_PIXELS:
        return least
    n = math.ceil(math.pi / dm.acos(1.0 - SILHOUETTE_PIXELS / r))
    n += n % 2
    return max(least, min(asked, n))


def thin(radius):
    """Whether a rod of that radius is thin on screen (see THIN_PIXELS)."""
    return _pixels is not None and radius * _pixels <= THIN_PIXELS


def grown(asked, n):
    """How much a ring of n segments grows to be as wide on average, over
    the directions it is seen from, as the asked ring (their perimeters
    agree): a thin part keeps its weight on screen."""
    return (asked * dm.sin(math.pi / asked)) / (n * dm.sin(math.pi / n))


def _convex(pts, n):
    """Whether a planar polygon with normal n turns the same way at every corner."""
    k = len(pts)
    for i in range(k):
        a, b, c = pts[i - 1], pts[i], pts[(i + 1) % k]
        if _dot(np.cross(b - a, c - b), n) < -1e-9:
            return False
    return True


def _cut(pts, n):
    """A planar polygon (normal n) as corner-index tuples of quads and
    triangles, together covering it: a convex one in a fan of quads from
    its first corner, any other in ears joined into quads where the pair
    is convex."""
    k = len(pts)
    if k <= 4 or _convex(pts, n):
        out, i = [], 1
        while i + 2 < k:
            out.append((0, i, i + 1, i + 2))
            i += 2
        if i + 1 < k:
            out.append((0, i, i + 1))
        return out
    # ear clipping
    left = list(range(k))
    tris = []
    guard = 0
    while len(left) > 3 and guard < 10 * k:
        guard += 1
        m = len(left)
        for j in range(m):
            a, b, c = left[j - 1], left[j], left[(j + 1) % m]
            if _dot(np.cross(pts[b] - pts[a], pts[c] - pts[b]), n) <= 1e-12:
                continue
            if any(_inside(pts[q], pts[a], pts[b], pts[c], n) for q in left if q not in (a, b, c)):
                continue
            tris.append((a, b, c))
            left.pop(j)
            break
    tris.append(tuple(left))
    # join neighbouring ears into convex quads
    out = []
    while tris:
        t = tris.pop(0)
        for j, u in enumerate(tris):
            shared = [v for v in t if v in u]
            if len(shared) != 2:
                continue
            (extra,) = [v for v in u if v not in t]
            # the quad: t's corners in order with u's extra corner between the shared two
            q = None
            for i in range(3):
                if {t[i], t[(i + 1) % 3]} == set(shared):
                    q = (t[i], extra, t[(i + 1) % 3], t[(i + 2) % 3])
            if q and _convex([pts[v] for v in q], n):
                out.append(q)
                tris.pop(j)
                break
        else:
            out.append(t)
    return out


def _inside(p, a, b, c, n):
    return all(_dot(np.cross(y - x, p - x), n) >= -1e-12 for x, y in ((a, b), (b, c), (c, a)))


class Mesh:
    def __init__(self):
        self.verts = []     # np arrays
        self.norms = []
        self.faces = []     # (indices tuple, smooth, colour)
        self.colors = []    # rgb tuples; faces refer to them by index

    # ---- colours -------------------------------------------------------
    def color(self, rgb):
        rgb = tuple(round(float(c), 3) for c in rgb)
        if rgb not in self.colors:
            self.colors.append(rgb)
        return self.colors.index(rgb)

    # ---- low level -----------------------------------------------------
    def vertex(self, p, n):
        self.verts.append(np.asarray(p, dtype=float))
        self.norms.append(_unit(n))
        return len(self.verts) - 1

    def flat(self, points, rgb, facing=None):
        """One flat polygon (3 or 4 corners, counter-clockwise from outside;
        with facing given, turned to face that way)."""
        pts = [np.asarray(p, dtype=float) for p in points]
        n = np.zeros(3)
        for i in range(len(pts)):  # Newell's normal, fine for slightly bent quads
            a, b = pts[i], pts[(i + 1) % len(pts)]
            n += np.array([(a[1] - b[1]) * (a[2] + b[2]), (a[2] - b[2]) * (a[0] + b[0]),
                           (a[0] - b[0]) * (a[1] + b[1])])
        if dm.norm(n) < 1e-12:
            return
        if facing is not None and _dot(n, facing) < 0:
            pts, n = pts[::-1], -n
        idx = tuple(self.vertex(p, n) for p in pts)
        self.faces.append((idx, False, self.color(rgb)))

    def polygon(self, points, rgb, facing=None):
        """A flat polygon, convex or not, in as few quads and triangles as
        cover it."""
        pts = [np.asarray(p, dtype=float) for p in points]
        n = np.zeros(3)
        for i in range(len(pts)):
            a, b = pts[i], pts[(i + 1) % len(pts)]
            n += np.cross(a, b)
        if dm.norm(n) < 1e-12:
            return
        for part in _cut(pts, n):
            self.flat([pts[i] for i in part], rgb, facing)

    def grid(self, rows, normals, rgb, close=True):
        """Smooth surface from rows of points (each row a ring when close)."""
        col = self.color(rgb)
        ids = [[self.vertex(p, n) for p, n in zip(rp, rn)] for rp, rn in zip(rows, normals)]
        m = len(ids[0])
        span = m if close else m - 1
        for r in range(len(ids) - 1):
            for j in range(span):
                a, b = ids[r][j], ids[r][(j + 1) % m]
                c, d = ids[r + 1][(j + 1) % m], ids[r + 1][j]
                pa, pb, pc, pd = (self.verts[i] for i in (a, b, c, d))
                if dm.norm(pa - pb) < 1e-9:      # collapsed edge: triangle
                    face = (a, c, d)
                elif dm.norm(pc - pd) < 1e-9:
                    face = (a, b, c)
                else:
                    face = (a, b, c, d)
                self.faces.append((self._outward(face), True, col))

    def _outward(self, face):
        """Winds a smooth face so that it agrees with its vertex normals."""
        p = [self.verts[i] for i in face]
        n = np.cross(p[1] - p[0], p[2] - p[0])
        if len(p) == 4:
            n = n + np.cross(p[2] - p[0], p[3] - p[0])
        if _dot(n, sum(self.norms[i] for i in face)) < 0:
            face = tuple(reversed(face))
        return face

    # ---- combining -----------------------------------------------------
    def add(self, other, matrix=None, offset=(0, 0, 0)):
        """Appends another mesh, transformed by matrix (3x3) then moved."""
        m = np.eye(3) if matrix is None else np.asarray(matrix, dtype=float)
        cof = _cofactors(m)
        det = _dot(m[0], cof[0])
        nm = cof / det          # the inverse's transpose, for the normals
        flip = det < 0
        base = len(self.verts)
        for p, n in zip(other.verts, other.norms):
            self.verts.append(_apply(m, p) + np.asarray(offset, dtype=float))
            self.norms.append(_unit(_apply(nm, n)))
        for idx, smooth, col in other.faces:
            idx = tuple(base + i for i in idx)
            if flip:
                idx = tuple(reversed(idx))
            self.faces.append((idx, smooth, self.color(other.colors[col])))
        return self

    def mirrored_x(self):
        out = Mesh()
        out.add(self, np.diag([-1.0, 1.0, 1.0]))
        return out

    # ---- writing -------------------------------------------------------
    def triangles(self):
        """Triangles drawn: a quad is two."""
        return sum(len(idx) - 2 for idx, _, _ in self.faces)

    def extent(self):
        v = np.array(self.verts)
        return v.min(axis=0), v.max(axis=0)

    def text(self, name, colors=True, offset=None, comment=None):
        lines = []
        if comment:
            lines.append("# " + comment)
        lines.append("Name " + name)
        use_colors = colors and self.colors
        if use_colors:
            lines.append("Colors %d" % len(self.colors))
            lines += ["%.3f %.3f %.3f" % c for c in self.colors]
        lines.append("Vertices %d" % len(self.verts))
        lines += ["%.4f %.4f %.4f" % tuple(_clean(p)) for p in self.verts]
        lines.append("Normals %d" % len(self.norms))
        lines += ["%.4f %.4f %.4f" % tuple(_clean(n)) for n in self.norms]
        lines.append("Faces %d" % len(self.faces))
        for idx, smooth, col in self.faces:
            if len(idx) == 4 and idx[3] == 0:
                idx = (idx[3], idx[0], idx[1], idx[2])   # a fourth index of 0 means a triangle
            corners = list(idx) + ([0] if len(idx) == 3 else [])
            lines.append("%d %d %d %d %d %d" % (corners[0], corners[1], corners[2], corners[3],
                                                1 if smooth else 0, col if use_colors else 0))
        if offset is not None:
            lines.append("Offset %.4f %.4f %.4f" % tuple(offset))
        return "\n".join(lines) + "\n"


def _clean(v):
    # no "-0.0000" in the files
    return [0.0 if abs(c) < 5e-5 else c for c in v]


# ---- primitives (each returns a new Mesh) -------------------------------

def box(size, rgb, center=(0, 0, 0), hidden=()):
    """A box; hidden names the sides left out because another part covers
    them ("-x", "+x", "-y", "+y", "-z", "+z")."""
    sx, sy, sz = (s / 2.0 for s in size)
    cx, cy, cz = center
    c = [(cx + x * sx, cy + y * sy, cz + z * sz) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    # corner index = 4*(x>0) + 2*(y>0) + (z>0)
    quads = [("-x", (0, 1, 3, 2)), ("+x", (4, 6, 7, 5)), ("-y", (0, 4, 5, 1)), ("+y", (2, 3, 7, 6)),
             ("-z", (0, 2, 6, 4)), ("+z", (1, 5, 7, 3))]
    m = Mesh()
    for side, q in quads:
        if side not in hidden:
            m.flat([c[i] for i in q], rgb)
    return m


# A ball no wider than this radius on screen is a dot: a double pyramid on
# a six-sided ring that faces the viewer, round from the front.
DOT_PIXELS = 2.5


def ellipsoid(radii, rgb, center=(0, 0, 0), slices=16, stacks=10, bump=None, pole=(0, 1, 0), upto=180):
    """Smooth ellipsoid with radii along x, y and z; bump(theta, phi)
    scales the radius (for ridges: the counts then stay as asked). Its
    rows run from the pole (the y axis, z, or any direction for a ball)
    down to the angle upto (degrees; below 180 it is an open cap, for a
    part that sinks into another)."""
    pole = np.asarray(pole, dtype=float)
    rx, ry, rz = radii
    dot = not bump and _pixels is not None and max(radii) * _pixels <= DOT_PIXELS and upto >= 180
    if dot:
        pole = np.array([0.0, 0.0, 1.0])
        out = grown(2 * stacks, 6)
        rx, ry, rz = rx * out, ry * out, rz
        slices, stacks = 6, 2
    elif not bump:
        # Seen across the pole the outline is a meridian of 2 x stacks
        # segments; seen along it, the ring of slices.
        across = max(rx, ry) if pole[2] == 0 else max(rx, rz)
        along = max(rx, rz) if pole[2] == 0 else max(rx, ry)
        ring = segments(along, slices)
        if pole[0] == pole[1] == 0:
            ring += -ring % 4   # points at both ends of x and y: the outline from the front
        half = max(2, segments(across, 2 * stacks, 4) // 2)
        if upto > 90:
            half += half % 2   # an equator row: the widest outline
        out, round_ = grown(2 * stacks, 2 * half), grown(slices, ring)
        if pole[2] == 0:
            rx, ry, rz = rx * out, ry * out, rz * round_
        else:
            rx, ry, rz = rx * round_, ry * round_, rz * out
        slices, stacks = ring, half
    if pole[2] != 0:
        ry, rz = rz, ry   # built about local y, turned onto z
    rows, norms = [], []
    last = stacks
    while last > 1 and math.pi * (last - 1) / stacks >= math.radians(upto) - 1e-9:
        last -= 1
    for i in range(last + 1):
        phi = min(math.pi * i / stacks, math.radians(upto))   # 0 at +y, pi at -y
        rp, rn = [], []
        for j in range(slices):
            th = 2 * math.pi * j / slices
            k = bump(th, phi) if bump else 1.0
            u = np.array([dm.sin(phi) * dm.cos(th), dm.cos(phi), -dm.sin(phi) * dm.sin(th)])
            p = np.array([rx * u[0], ry * u[1], rz * u[2]]) * k
            rp.append(p)
            rn.append(np.array([u[0] / rx, u[1] / ry, u[2] / rz]))
        rows.append(rp)
        norms.append(rn)
    if bump:
        _numeric_normals(rows, norms)
    if stacks == 2 and not bump and upto >= 180:
        # A lens of two stacks (a dot among them): its ring's normals lean
        # 30 degrees towards the pole. Shaded from its one front point to
        # the ring, it is then on average as bright as a ball.
        norms[1] = [_unit(n) * dm.cos(math.radians(30)) + np.array([0.0, 0.5, 0.0]) for n in norms[1]]
    m = Mesh()
    m.grid(rows, norms, rgb)
    out = Mesh()
    out.add(m, frame_from(pole), center)
    return out


def _numeric_normals(rows, norms):
    n_r, n_c = len(rows), len(rows[0])
    for i in range(1, n_r - 1):
        for j in range(n_c):
            du = rows[i][(j + 1) % n_c] - rows[i][(j - 1) % n_c]
            dv = rows[i + 1][j] - rows[i - 1][j]
            n = np.cross(du, dv)
            if _dot(n, norms[i][j]) < 0:
                n = -n
            norms[i][j] = n


def lathe(profile, rgb, slices=16, axis=(0, 1, 0), center=(0, 0, 0), cap_rgb=None, squash=(1.0, 1.0),
          least=6, caps=(True, True)):
    """Surface of revolution about the y axis of a profile [(radius, y), ...]
    listed from top to bottom, then turned onto the axis. Open ends with a
    radius above zero are closed by flat caps, unless the whole is thin or
    caps says that end is hidden (top, bottom)."""
    widest = max(r for r, _ in profile) * max(squash)
    fewer = segments(widest, slices, least)
    profile = [(r * grown(slices, fewer), y) for r, y in profile]
    slices = fewer
    rows, norms = [], []
    for k, (r, y) in enumerate(profile):
        # profile tangent for the normal
        r0, y0 = profile[max(k - 1, 0)]
        r1, y1 = profile[min(k + 1, len(profile) - 1)]
        tr, ty = r1 - r0, y1 - y0
        nr, ny = -ty, tr          # outward for a top-to-bottom profile
        if nr < 0:
            nr, ny = -nr, -ny
        rp, rn = [], []
        for j in range(slices):
            th = 2 * math.pi * j / slices
            cx, cz = dm.cos(th) * squash[0], -dm.sin(th) * squash[1]
            rp.append(np.array([r * cx, y, r * cz]))
            rn.append(np.array([nr * dm.cos(th) / squash[0], ny, -nr * dm.sin(th) / squash[1]]))
        rows.append(rp)
        norms.append(rn)
    m = Mesh()
    m.grid(rows, norms, rgb)
    cap = cap_rgb or rgb
    if not thin(widest):
        if profile[0][0] > 1e-9 and caps[0]:
            m.polygon(rows[0], cap, facing=(0, 1, 0))
        if profile[-1][0] > 1e-9 and caps[1]:
            m.polygon(rows[-1], cap, facing=(0, -1, 0))
    out = Mesh()
    out.add(m, frame_from(axis), center)
    return out


def cylinder(radius, length, rgb, axis=(0, 1, 0), center=(0, 0, 0), slices=12, cap_rgb=None, least=6,
             caps=(True, True)):
    h = length / 2.0
    return lathe([(radius, h), (radius, -h)], rgb, slices, axis, center, cap_rgb, least=least, caps=caps)


def cone(radius, length, rgb, axis=(0, 1, 0), center=(0, 0, 0), slices=12, base=True):
    """Cone with its tip at center + axis * length / 2; base False leaves
    a hidden base open."""
    h = length / 2.0
    return lathe([(0.0, h), (radius, -h)], rgb, slices, axis, center, caps=(True, base))


def prism(outline, depth, rgb, side_rgb=None, z=0.0):
    """A flat outline [(x, y), ...] (counter-clockwise, star-shaped about its
    centroid) extruded along z from z - depth/2 to z + depth/2."""
    h = depth / 2.0
    front = [(x, y, z + h) for x, y in outline]
    back = [(x, y, z - h) for x, y in outline]
    m = Mesh()
    m.polygon(front, rgb, facing=(0, 0, 1))
    m.polygon(back, rgb, facing=(0, 0, -1))
    side = side_rgb or rgb
    n = len(outline)
    area = sum(outline[i][0] * outline[(i + 1) % n][1] - outline[(i + 1) % n][0] * outline[i][1]
               for i in range(n))
    turn = 1.0 if area > 0 else -1.0
    for i in range(n):
        j = (i + 1) % n
        edge = (outline[j][0] - outline[i][0], outline[j][1] - outline[i][1], 0)
        out = (turn * edge[1], -turn * edge[0], 0)   # right of the edge when counter-clockwise
        m.flat([back[i], back[j], front[j], front[i]], side, facing=out)
    return m


def beam(a, b, thickness, rgb, slices=8, caps=(True, True)):
    """A round rod from point a to point b; caps (at b, at a) False where
    the end is inside another part."""
    a, b = np.asarray(a, dtype=float), np.asarray(b, dtype=float)
    return cylinder(thickness, dm.norm(b - a), rgb, b - a, (a + b) / 2, slices, least=3,
                    caps=caps)


def plate(outline, rgb, z=0.0):
    """A thin flat part: the outline [(x, y), ...] as one polygon at z,
    lit from either side (the battle and the screens light both sides)."""
    m = Mesh()
    m.polygon([(x, y, z) for x, y in outline], rgb, facing=(0, 0, 1))
    return m
