#!/usr/bin/env python3
"""Writes tridrop's application icons to packaging/icons/ as PNG (RGBA, straight alpha).
Usage: python3 tools/gen_icons.py [--out DIR]; what it draws and how: tools/README.md."""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
from gen_pictures import (BLUE, GREEN, INK, RED, Image, ball_shader, clamp01,  # noqa: E402
                          mark_dots, mark_ring, mark_stripes, mix, write_png)

# The icon is the fade cover's three balls (LogoFace0..2: red ring, green stripes, blue dots) in a
# triangle, drawn afresh at every size from the same signed distances as gen_pictures.py, so small
# sizes stay sharp instead of being scaled down.
# tridrop-<N>.png: the balls on a transparent background, filling the square, for the desktop
# (hicolor) and the web page's plain icons.
SIZES = (16, 24, 32, 48, 64, 128, 180, 192, 256, 512)
# tridrop-maskable-<N>.png: a full-bleed background with the balls inside the central circle of
# 80 % of the width, so a launcher may cut any shape from it.
MASKABLE_SIZES = (192, 512)
# Home screens that take this size fill transparency with black: it gets the full-bleed background.
OPAQUE_SIZES = (180,)

# The fade cover's calm background, so the icon and the cover read as one.
BACKGROUND = (0.20, 0.27, 0.40)

# Gap between neighbouring balls, as a share of a ball's radius.
GAP = 0.06
# Below this many pixels of radius the marks are smudges: the plain colours read better.
MARK_MIN_RADIUS = 9.0


def triangle(r):
    """Ball centres of radius r for an upright triangle whose centroid is at the origin."""
    side = 2.0 * r * (1.0 + GAP / 2.0)
    circum = side / math.sqrt(3.0)
    return [(circum * math.cos(math.radians(a)), -circum * math.sin(math.radians(a)))
            for a in (90.0, 210.0, 330.0)]


def layout_fill(size, margin):
    """Centres and radius with the triangle's bounding box centred in the square, `margin`
    (a share of the size) left on the widest side for the shadows."""
    centres = triangle(1.0)
    width = (centres[2][0] - centres[1][0]) + 2.0
    height = (centres[1][1] - centres[0][1]) + 2.0
    r = size * (1.0 - 2.0 * margin) / max(width, height)
    top = centres[0][1] - 1.0
    oy = (size - height * r) / 2.0 - top * r
    return [(size / 2.0 + x * r, oy + y * r) for x, y in centres], r


def layout_safe(size, zone):
    """Centres and radius with the triangle's bounding box centred and the whole triangle
    inside the centred circle of diameter zone * size (the launcher's safe zone)."""
    centres, unit_r = layout_fill(1.0, 0.0)
    reach = max(math.hypot(x - 0.5, y - 0.5) + unit_r for x, y in centres)
    k = zone * size / 2.0 / reach
    return [(size / 2.0 + (x - 0.5) * k, size / 2.0 + (y - 0.5) * k) for x, y in centres], unit_r * k


def balls(img, centres, r):
    marks = (mark_ring(), mark_stripes(), mark_dots())
    colours = (RED, GREEN, BLUE)
    outline = max(0.9, r * 5.0 / 120.0)
    for (x, y) in centres:
        # A soft contact shadow under each ball, as on the logo's back.
        img.paint(lambda px, py, x=x, y=y: (INK, 0.22 * clamp01(1.0 - math.hypot(
            (px - x - r * 0.10) / (r * 1.15), (py - y - r * 0.17) / (r * 1.15))) ** 1.5))
    for (x, y), base, mark in zip(centres, colours, marks):
        img.paint(ball_shader(x, y, r, base, mark if r >= MARK_MIN_RADIUS else None, outline))


def backdrop(img):
    size = img.width
    # A faint vertical gradient keeps the flat colour from looking dead on a large icon.
    img.paint(lambda px, py: (mix(BACKGROUND, tuple(c * 0.82 for c in BACKGROUND),
                                  py / size), 1.0))


def icon(size, opaque):
    img = Image(size, size)
    if opaque:
        backdrop(img)
        centres, r = layout_fill(size, 0.10)
    else:
        centres, r = layout_fill(size, 0.03 if size >= 32 else 0.0)
    balls(img, centres, r)
    return img


def maskable(size):
    img = Image(size, size)
    backdrop(img)
    centres, r = layout_safe(size, 0.78)
    balls(img, centres, r)
    return img


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "packaging", "icons"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    jobs = [(f"tridrop-{n}", lambda n=n: icon(n, n in OPAQUE_SIZES)) for n in SIZES]
    jobs += [(f"tridrop-maskable-{n}", lambda n=n: maskable(n)) for n in MASKABLE_SIZES]
    for name, make in jobs:
        img = make()
        path = os.path.join(args.out, name + ".png")
        write_png(path, img, INK)
        print(f"{name}: {img.width}x{img.height} -> {path}")


if __name__ == "__main__":
    main()
