"""A small mesh builder for ".model" files: primitives with their own
normals and colours, transforms, and the text writer.

Faces are triangles or quads, wound counter-clockwise seen from outside.
Flat faces get vertices of their own whose normals are the face normal;
smooth surfaces share vertices with analytic normals.
"""
import math

import numpy as np


def _unit(v):
    v = np.asarray(v, dtype=float)
    n = np.linalg.norm(v)
    return v / n if n > 1e-12 else v


def rotation(axis, degrees):
    """Rotation matrix about an axis through the origin."""
    x, y, z = _unit(axis)
    a = math.radians(degrees)
    c, s, t = math.cos(a), math.sin(a), 1 - math.cos(a)
    return np.array([
        [t * x * x + c, t * x * y - s * z, t * x * z + s * y],
        [t * x * y + s * z, t * y * y + c, t * y * z - s * x],
        [t * x * z - s * y, t * y * z + s * x, t * z * z + c]])


def frame_from(direction):
    """Rotation that maps the local y axis onto a direction."""
    d = _unit(direction)
    y = np.array([0.0, 1.0, 0.0])
    axis = np.cross(y, d)
    if np.linalg.norm(axis) < 1e-9:
        return np.eye(3) if d[1] > 0 else rotation((0, 0, 1), 180)
    return rotation(axis, math.degrees(math.acos(max(-1.0, min(1.0, float(np.dot(y, d)))))))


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
        if np.linalg.norm(n) < 1e-12:
            return
        if facing is not None and np.dot(n, facing) < 0:
            pts, n = pts[::-1], -n
        idx = tuple(self.vertex(p, n) for p in pts)
        self.faces.append((idx, False, self.color(rgb)))

    def polygon(self, points, rgb, facing=None):
        """A flat convex or star-shaped polygon, fanned from its centroid."""
        pts = [np.asarray(p, dtype=float) for p in points]
        c = sum(pts) / len(pts)
        for i in range(len(pts)):
            self.flat([c, pts[i], pts[(i + 1) % len(pts)]], rgb, facing)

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
                if np.linalg.norm(pa - pb) < 1e-9:      # collapsed edge: triangle
                    face = (a, c, d)
                elif np.linalg.norm(pc - pd) < 1e-9:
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
        if np.dot(n, sum(self.norms[i] for i in face)) < 0:
            face = tuple(reversed(face))
        return face

    # ---- combining -----------------------------------------------------
    def add(self, other, matrix=None, offset=(0, 0, 0)):
        """Appends another mesh, transformed by matrix (3x3) then moved."""
        m = np.eye(3) if matrix is None else np.asarray(matrix, dtype=float)
        nm = np.linalg.inv(m).T
        flip = np.linalg.det(m) < 0
        base = len(self.verts)
        for p, n in zip(other.verts, other.norms):
            self.verts.append(m @ p + np.asarray(offset, dtype=float))
            self.norms.append(_unit(nm @ n))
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

def box(size, rgb, center=(0, 0, 0)):
    sx, sy, sz = (s / 2.0 for s in size)
    cx, cy, cz = center
    c = [(cx + x * sx, cy + y * sy, cz + z * sz) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    # corner index = 4*(x>0) + 2*(y>0) + (z>0)
    quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    m = Mesh()
    for q in quads:
        m.flat([c[i] for i in q], rgb)
    return m


def ellipsoid(radii, rgb, center=(0, 0, 0), slices=16, stacks=10, bump=None):
    """Smooth ellipsoid; bump(theta, phi) scales the radius (for ridges)."""
    rx, ry, rz = radii
    rows, norms = [], []
    for i in range(stacks + 1):
        phi = math.pi * i / stacks                  # 0 at +y, pi at -y
        rp, rn = [], []
        for j in range(slices):
            th = 2 * math.pi * j / slices
            k = bump(th, phi) if bump else 1.0
            u = np.array([math.sin(phi) * math.cos(th), math.cos(phi), -math.sin(phi) * math.sin(th)])
            p = np.array([rx * u[0], ry * u[1], rz * u[2]]) * k
            rp.append(p + np.asarray(center, dtype=float))
            rn.append(np.array([u[0] / rx, u[1] / ry, u[2] / rz]))
        rows.append(rp)
        norms.append(rn)
    if bump:
        _numeric_normals(rows, norms)
    m = Mesh()
    m.grid(rows, norms, rgb)
    return m


def _numeric_normals(rows, norms):
    n_r, n_c = len(rows), len(rows[0])
    for i in range(1, n_r - 1):
        for j in range(n_c):
            du = rows[i][(j + 1) % n_c] - rows[i][(j - 1) % n_c]
            dv = rows[i + 1][j] - rows[i - 1][j]
            n = np.cross(du, dv)
            if np.dot(n, norms[i][j]) < 0:
                n = -n
            norms[i][j] = n


def lathe(profile, rgb, slices=16, axis=(0, 1, 0), center=(0, 0, 0), cap_rgb=None, squash=(1.0, 1.0)):
    """Surface of revolution about the y axis of a profile [(radius, y), ...]
    listed from top to bottom, then turned onto the axis. Open ends with a
    radius above zero are closed by flat caps."""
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
            cx, cz = math.cos(th) * squash[0], -math.sin(th) * squash[1]
            rp.append(np.array([r * cx, y, r * cz]))
            rn.append(np.array([nr * math.cos(th) / squash[0], ny, -nr * math.sin(th) / squash[1]]))
        rows.append(rp)
        norms.append(rn)
    m = Mesh()
    m.grid(rows, norms, rgb)
    cap = cap_rgb or rgb
    if profile[0][0] > 1e-9:
        m.polygon(rows[0], cap, facing=(0, 1, 0))
    if profile[-1][0] > 1e-9:
        m.polygon(rows[-1], cap, facing=(0, -1, 0))
    out = Mesh()
    out.add(m, frame_from(axis), center)
    return out


def cylinder(radius, length, rgb, axis=(0, 1, 0), center=(0, 0, 0), slices=12, cap_rgb=None):
    h = length / 2.0
    return lathe([(radius, h), (radius, -h)], rgb, slices, axis, center, cap_rgb)


def cone(radius, length, rgb, axis=(0, 1, 0), center=(0, 0, 0), slices=12):
    """Cone with its tip at center + axis * length / 2."""
    h = length / 2.0
    return lathe([(0.0, h), (radius, -h)], rgb, slices, axis, center)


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


def beam(a, b, thickness, rgb, slices=8):
    """A round rod from point a to point b."""
    a, b = np.asarray(a, dtype=float), np.asarray(b, dtype=float)
    return cylinder(thickness, float(np.linalg.norm(b - a)), rgb, b - a, (a + b) / 2, slices)
