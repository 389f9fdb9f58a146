#!/usr/bin/python3
"""Draws every generated model from the front and at a slant into one PNG,
with a simple software renderer, for a quick look without OpenGL.

    /usr/bin/python3 tools/assets/preview_models.py out.png
"""
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from datagen import models  # noqa: E402
from datagen.mesh import rotation  # noqa: E402

CELL = 220
LIGHT = np.array([0.5, 0.5, 0.7]) / np.linalg.norm([0.5, 0.5, 0.7])


def draw(img, mesh, coloured, view, ox, oy):
    d = ImageDraw.Draw(img)
    v = np.array([view @ p for p in mesh.verts])
    n = np.array([view @ q for q in mesh.norms])
    lo, hi = v.min(axis=0), v.max(axis=0)
    scale = (CELL - 30) / max(hi[0] - lo[0], hi[1] - lo[1], 1e-6)
    mid = (lo + hi) / 2
    polys = []
    for idx, smooth, col in mesh.faces:
        z = np.mean([v[i][2] for i in idx])
        normal = sum(n[i] for i in idx)
        normal = normal / (np.linalg.norm(normal) or 1)
        rgb = np.array(mesh.colors[col]) if coloured and mesh.colors else np.array([0.85, 0.85, 0.5])
        shade = 0.25 + 0.75 * max(0.0, float(np.dot(normal, LIGHT)))
        c = tuple(int(255 * min(1.0, x * shade)) for x in rgb)
        pts = [(ox + CELL / 2 + (v[i][0] - mid[0]) * scale, oy + CELL / 2 - (v[i][1] - mid[1]) * scale) for i in idx]
        polys.append((z, pts, c))
    for _, pts, c in sorted(polys, key=lambda t: t[0]):
        d.polygon(pts, fill=c)


def main(out):
    views = [np.eye(3), rotation((1, 0, 0), -35) @ rotation((0, 1, 0), 35)]
    items = models.MODELS
    cols = 8
    rows = (len(items) + cols - 1) // cols * 2
    img = Image.new("RGB", (cols * CELL, rows * CELL + 20 * rows), (20, 20, 30))
    d = ImageDraw.Draw(img)
    for k, row in enumerate(items):
        name = row[0]
        m, coloured = models.build(name)
        cx, cy = (k % cols) * CELL, (k // cols) * 2 * (CELL + 20)
        for j, view in enumerate(views):
            draw(img, m, coloured, view, cx, cy + j * (CELL + 20) + 20)
        d.text((cx + 5, cy + 3), name, fill=(255, 255, 255))
    img.save(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "models.png")
