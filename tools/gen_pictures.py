#!/usr/bin/env python3
"""Writes tridrop's pictures to assets/Pictures/ as PNG (RGBA, straight alpha).
Usage: python3 tools/gen_pictures.py [--out DIR]; what it draws and how: tools/README.md."""

import argparse
import math
import os
import struct
import zlib

# The ball colours: red, green and blue of clearly different lightness (green lightest,
# blue darkest), each paired with its own mark so colour-blind players can tell them apart.
RED = (0.93, 0.27, 0.22)
GREEN = (0.42, 0.84, 0.33)
BLUE = (0.16, 0.33, 0.86)
WHITE = (1.0, 1.0, 1.0)
INK = (0.13, 0.14, 0.18)  # outlines

# Light from above-front, a little to the left (x right, y down, z towards the viewer).
_L = (-0.42, -0.62, 0.66)
_n = math.sqrt(sum(c * c for c in _L))
LIGHT = tuple(c / _n for c in _L)
_H = (LIGHT[0], LIGHT[1], LIGHT[2] + 1.0)
_n = math.sqrt(sum(c * c for c in _H))
HALF = tuple(c / _n for c in _H)


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def coverage(d):
    """Pixel coverage of a shape whose signed distance (in pixels) at the pixel centre is d."""
    return clamp01(0.5 - d)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


# --- signed distances (pixels, negative inside) --------------------------------------------

def sd_circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def sd_round_rect(px, py, cx, cy, hw, hh, r):
    qx = abs(px - cx) - (hw - r)
    qy = abs(py - cy) - (hh - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def sd_capsule(px, py, ax, ay, bx, by, r):
    vx, vy = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = clamp01((wx * vx + wy * vy) / (vx * vx + vy * vy))
    return math.hypot(wx - vx * t, wy - vy * t) - r


# --- image and PNG -------------------------------------------------------------------------

class Image:
    """Premultiplied RGBA floats, composited with 'over'."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, shader):
        """shader(x, y) -> None or (rgb, alpha) for the pixel centre (x + 0.5, y + 0.5)."""
        for y in range(self.height):
            for x in range(self.width):
                hit = shader(x + 0.5, y + 0.5)
                if hit is None:
                    continue
                rgb, a = hit
                if a <= 0.0:
                    continue
                p = self.px[y * self.width + x]
                k = 1.0 - a
                p[0] = rgb[0] * a + p[0] * k
                p[1] = rgb[1] * a + p[1] * k
                p[2] = rgb[2] * a + p[2] * k
                p[3] = a + p[3] * k

    def straight_rgba(self, matte):
        """8-bit straight-alpha bytes. Fully transparent pixels take the colour of their
        opaque neighbours (a few pixels deep, then `matte`), so filtered edges keep their hue."""
        w, h = self.width, self.height
        colour = [None] * (w * h)
        for i, p in enumerate(self.px):
            if p[3] > 1e-6:
                colour[i] = (p[0] / p[3], p[1] / p[3], p[2] / p[3])
        for _ in range(4):
            grown = list(colour)
            for y in range(h):
                for x in range(w):
                    i = y * w + x
                    if colour[i] is not None:
                        continue
                    acc, n = [0.0, 0.0, 0.0], 0
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                        nx, ny = x + dx, y + dy
                        if 0 <= nx < w and 0 <= ny < h and colour[ny * w + nx] is not None:
                            c = colour[ny * w + nx]
                            acc[0] += c[0]
                            acc[1] += c[1]
                            acc[2] += c[2]
                            n += 1
                    if n:
                        grown[i] = (acc[0] / n, acc[1] / n, acc[2] / n)
            colour = grown
        out = bytearray()
        for i, p in enumerate(self.px):
            c = colour[i] if colour[i] is not None else matte
            for v in (c[0], c[1], c[2], p[3]):
                out.append(int(round(clamp01(v) * 255.0)))
        return bytes(out)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def _filtered_rows(rgba, width, height):
    """Each row under each of PNG's five filters (none, sub, up, average, Paeth)."""
    stride = width * 4
    prev = bytes(stride)
    rows = []
    for y in range(height):
        row = rgba[y * stride:(y + 1) * stride]
        left = bytes(4) + row[:-4]
        up_left = bytes(4) + prev[:-4]
        rows.append((
            row,
            bytes((x - a) & 255 for x, a in zip(row, left)),
            bytes((x - b) & 255 for x, b in zip(row, prev)),
            bytes((x - ((a + b) >> 1)) & 255 for x, a, b in zip(row, left, prev)),
            bytes((x - _paeth(a, b, c)) & 255 for x, a, b, c in zip(row, left, prev, up_left)),
        ))
        prev = row
    return rows


def _png_data(rgba, width, height):
    """The smallest of the pixels under one filter for every row, for each filter, and under the
    usual per-row choice (the least sum of bytes taken as signed): shaded pictures shrink by
    about a fifth against no filter, flat ones are smallest without. The pixels are the same."""
    rows = _filtered_rows(rgba, width, height)

    def pack(choose):
        raw = bytearray()
        for options in rows:
            f = choose(options)
            raw.append(f)
            raw.extend(options[f])
        return zlib.compress(bytes(raw), 9)

    def least_signed_sum(options):
        sums = [sum(v if v < 128 else 256 - v for v in o) for o in options]
        return sums.index(min(sums))

    candidates = [pack(lambda options, f=f: f) for f in range(5)] + [pack(least_signed_sum)]
    return min(candidates, key=len)


def write_png(path, image, matte=WHITE):
    rgba = image.straight_rgba(matte)

    def chunk(kind, data):
        body = kind + data
        crc = struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        return struct.pack(">I", len(data)) + body + crc

    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", _png_data(rgba, image.width, image.height)))
        f.write(chunk(b"IEND", b""))


# --- the ball emblem -----------------------------------------------------------------------

def rotation(tilt_x, tilt_y):
    """The ball's own frame: turned tilt_x degrees about the screen x axis (top towards the
    viewer), then tilt_y about the y axis, so marks wrap round the sphere instead of lying flat."""
    ax, ay = math.radians(tilt_x), math.radians(tilt_y)
    cx, sx, cy, sy = math.cos(ax), math.sin(ax), math.cos(ay), math.sin(ay)

    def to_ball(nx, ny, nz):
        y1 = ny * cx - nz * sx
        z1 = ny * sx + nz * cx
        return nx * cy + z1 * sy, y1, -nx * sy + z1 * cy

    return to_ball


def surface(angle, r, nz):
    # An angle on the sphere times its radius is a distance on the surface; near the rim the
    # screen shrinks it by about nz. Good enough to anti-alias the marks.
    return angle * r * max(nz, 0.3)


def mark_ring(tilt_x=-18.0, tilt_y=14.0):
    """A band round the ball's pole, which faces the viewer from a little above-left."""
    to_ball = rotation(tilt_x, tilt_y)

    def sd(nx, ny, nz, r):
        bx, by, bz = to_ball(nx, ny, nz)
        theta = math.acos(max(-1.0, min(1.0, bz)))
        return surface(abs(theta - 0.62) - 0.15, r, nz)

    return sd


def mark_stripes(tilt_x=24.0, tilt_y=0.0):
    """Two bands either side of the equator, curving with the ball."""
    to_ball = rotation(tilt_x, tilt_y)

    def sd(nx, ny, nz, r):
        bx, by, bz = to_ball(nx, ny, nz)
        lat = math.asin(max(-1.0, min(1.0, by)))
        return surface(abs(abs(lat) - 0.40) - 0.13, r, nz)

    return sd


def mark_dots(tilt_x=-10.0, tilt_y=-18.0):
    """Dots spread over the sphere: one at the front, five around it, more on the far side."""
    to_ball = rotation(tilt_x, tilt_y)
    dots = [(0.0, 0.0, 1.0, 0.30)]
    for k in range(5):
        a = math.radians(90 + 72 * k)
        s = math.sin(1.05)
        dots.append((s * math.cos(a), -s * math.sin(a), math.cos(1.05), 0.26))

    def sd(nx, ny, nz, r):
        bx, by, bz = to_ball(nx, ny, nz)
        best = 1e9
        for dx, dy, dz, radius in dots:
            ang = math.acos(max(-1.0, min(1.0, bx * dx + by * dy + bz * dz)))
            best = min(best, surface(ang - radius, r, nz))
        return best

    return sd


def ball_shader(cx, cy, r, base, mark, outline=4.0):
    dark = tuple(c * 0.42 for c in base)

    def shade(px, py):
        d = sd_circle(px, py, cx, cy, r)
        a = coverage(d)
        if a <= 0.0:
            return None
        nx = (px - cx) / r
        ny = (py - cy) / r
        nz = math.sqrt(max(0.0, 1.0 - nx * nx - ny * ny))
        m = coverage(mark(nx, ny, nz, r)) if mark else 0.0
        albedo = mix(base, (0.97, 0.97, 0.95), m * 0.92)
        diffuse = max(0.0, nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2])
        specular = max(0.0, nx * HALF[0] + ny * HALF[1] + nz * HALF[2]) ** 60 * 0.65
        # A little bounce light from below keeps the shadow side from going flat.
        bounce = max(0.0, ny) * 0.12
        lit = tuple(clamp01(c * (0.40 + 0.68 * diffuse + bounce) + specular) for c in albedo)
        # Dark rim so the ball reads on any background.
        edge = coverage(d + outline)  # 1 inside the rim band
        rgb = mix(dark, lit, edge)
        return rgb, a

    return shade


def logo_face(base, mark):
    img = Image(256, 256)
    img.paint(ball_shader(128.0, 128.0, 120.0, base, mark, outline=5.0))
    return img


def logo_back():
    img = Image(256, 256)
    cx = cy = 128.0
    rim = 120.0

    def coin(px, py):
        d = sd_circle(px, py, cx, cy, rim)
        a = coverage(d)
        if a <= 0.0:
            return None
        # A pale disc with a soft inner bevel and a dark rim like the faces.
        t = clamp01(-d / 14.0)
        face = mix((0.80, 0.83, 0.88), (0.97, 0.97, 0.99), smoothstep(0.0, 1.0, t))
        shade = 1.0 - 0.08 * ((py - cy) / rim)
        face = tuple(clamp01(c * shade) for c in face)
        return mix(INK, face, coverage(d + 5.0)), a

    img.paint(coin)
    # Three balls in a triangle: the game's three colours dropping together.
    small = 40.0
    spots = ((RED, mark_ring(), 128.0, 76.0), (GREEN, mark_stripes(), 82.0, 156.0),
             (BLUE, mark_dots(), 174.0, 156.0))
    for base, mark, x, y in spots:
        # A soft contact shadow under each ball.
        img.paint(lambda px, py, x=x, y=y: (INK, 0.22 * clamp01(1.0 - math.hypot(
            (px - x - 4.0) / (small + 6.0), (py - y - 7.0) / (small + 6.0))) ** 1.5))
        img.paint(ball_shader(x, y, small, base, mark, outline=3.0))
    return img


# --- the tutorial finger -------------------------------------------------------------------

# A hand pointing up with the index finger; the tip (the touch point) is at about (112, 16).
_INDEX = (112.0, 38.0, 112.0, 132.0, 22.0)
_FOLDED = ((150.0, 128.0, 150.0, 150.0, 19.0), (186.0, 138.0, 186.0, 158.0, 18.0),
           (214.0, 152.0, 214.0, 168.0, 15.0))
_THUMB = (94.0, 196.0, 62.0, 150.0, 19.0)
_PALM = (146.0, 184.0, 62.0, 46.0, 32.0)
_CUFF = (146.0, 230.0, 56.0, 14.0, 9.0)


def finger_parts(px, py):
    index = sd_capsule(px, py, *_INDEX)
    folded = min(sd_capsule(px, py, *f) for f in _FOLDED)
    thumb = sd_capsule(px, py, *_THUMB)
    palm = sd_round_rect(px, py, *_PALM)
    return index, folded, thumb, palm


def finger():
    img = Image(256, 256)
    stroke = 5.0

    def shade(px, py):
        index, folded, thumb, palm = finger_parts(px, py)
        body = min(index, folded, thumb, palm)
        outer = coverage(body - stroke)  # the outline grows outwards
        if outer <= 0.0:
            return None
        fill = coverage(body)
        # Inner creases where folded fingers and the thumb lie on the palm.
        crease = 0.0
        for part in (folded, thumb):
            if part < 0.0:
                continue
            crease = max(crease, coverage(abs(part) - 1.6) * coverage(palm + 1.0))
        # A light shade on the lower right keeps the white from looking flat.
        tone = 1.0 - 0.10 * smoothstep(60.0, 250.0, px + py * 0.6)
        white = (tone, tone, tone * 1.01)
        rgb = mix(INK, white, fill * (1.0 - crease))
        return rgb, outer

    img.paint(shade)

    def cuff(px, py):
        # A sleeve cuff closes the hand off at the bottom instead of a cut wrist.
        d = sd_round_rect(px, py, *_CUFF)
        outer = coverage(d - stroke)
        if outer <= 0.0:
            return None
        tone = 0.90 - 0.06 * smoothstep(_CUFF[1] - 10.0, _CUFF[1] + 12.0, py)
        return mix(INK, (tone, tone, tone * 1.02), coverage(d)), outer

    img.paint(cuff)
    return img


# --- small shapes for tinting --------------------------------------------------------------

def particle():
    img = Image(128, 128)

    def shade(px, py):
        r = math.hypot(px - 64.0, py - 64.0) / 62.0
        if r >= 1.0:
            return None
        a = (1.0 - r * r) ** 2.2
        return WHITE, a

    img.paint(shade)
    return img


def lipped_face(w, h, radius):
    """A face on top with a slightly darker lip below it, for a pressable look."""
    img = Image(w, h)
    lip = 10.0

    def shade(px, py):
        lower = sd_round_rect(px, py, w / 2, h / 2, w / 2 - 2, h / 2 - 2, radius)
        a = coverage(lower)
        if a <= 0.0:
            return None
        face = sd_round_rect(px, py, w / 2, h / 2 - lip / 2, w / 2 - 2, h / 2 - 2 - lip / 2, radius - 2.0)
        t = (py - 2.0) / (h - 4.0)
        top = 1.0 - 0.06 * t
        rgb = mix((0.74, 0.74, 0.76), (top, top, top), coverage(face))
        return rgb, a

    img.paint(shade)
    return img


def button():
    return lipped_face(480, 160, 56.0)


def button_round():
    """A round face for icon buttons, with the same lip as the wide button."""
    size = 180
    img = Image(size, size)
    lip = 10.0
    c = size / 2

    def shade(px, py):
        lower = sd_circle(px, py, c, c, c - 2)
        a = coverage(lower)
        if a <= 0.0:
            return None
        face = sd_circle(px, py, c, c - lip / 2, c - 2 - lip / 2)
        t = (py - 2.0) / (size - 4.0)
        top = 1.0 - 0.06 * t
        rgb = mix((0.74, 0.74, 0.76), (top, top, top), coverage(face))
        return rgb, a

    img.paint(shade)
    return img


def tile():
    """A squarer face for the stage select's tiles, with the same lip as the wide button."""
    return lipped_face(240, 270, 44.0)


def sd_polygon(px, py, points):
    """Signed distance to a closed polygon (negative inside), by its edges and the even-odd rule."""
    d = float("inf")
    inside = False
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        t = clamp01(((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey))
        d = min(d, math.hypot(px - ax - ex * t, py - ay - ey * t))
        if (ay > py) != (by > py) and px < ax + (py - ay) * ex / ey:
            inside = not inside
    return -d if inside else d


def icon_star():
    """A white five-pointed star with rounded points: a stage's stars (tinted gold or grey)."""
    img = Image(128, 128)
    cx, cy, outer, inner = 64.0, 67.0, 58.0, 25.0
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        angle = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))

    def shade(px, py):
        a = coverage(sd_polygon(px, py, points) - 3.0)
        return (WHITE, a) if a > 0.0 else None

    img.paint(shade)
    return img


def icon_lock():
    """A white padlock: a stage not open yet."""
    img = Image(128, 128)

    def shade(px, py):
        body = sd_round_rect(px, py, 64.0, 84.0, 40.0, 30.0, 10.0)
        # The shackle: a half ring over the body and its two legs down into it.
        if py <= 48.0:
            shackle = abs(math.hypot(px - 64.0, py - 48.0) - 24.0) - 7.0
        else:
            shackle = min(math.hypot(px - 40.0, py - min(py, 60.0)) - 7.0,
                          math.hypot(px - 88.0, py - min(py, 60.0)) - 7.0)
        keyhole = min(sd_circle(px, py, 64.0, 80.0, 8.0),
                      sd_round_rect(px, py, 64.0, 92.0, 3.5, 10.0, 2.0))
        a = coverage(min(max(body, -keyhole), shackle))
        return (WHITE, a) if a > 0.0 else None

    img.paint(shade)
    return img


def sd_gear(px, py, cx, cy, teeth, root, tip, tooth_half, hole):
    """A gear wheel: a disc of radius `root`, `teeth` teeth reaching `tip` (each 2 * tooth_half
    radians wide), and a round hole in the middle."""
    dx, dy = px - cx, py - cy
    r = math.hypot(dx, dy)
    theta = math.atan2(dy, dx)
    step = 2 * math.pi / teeth
    local = (theta + step / 2) % step - step / 2  # angle from the nearest tooth's centre
    body = r - root
    tooth = max(r - tip, (abs(local) - tooth_half) * max(r, 1.0))
    solid = min(body, tooth)
    return max(solid, hole - r)


def icon_settings():
    """A white gear for the settings button (tinted by the view)."""
    img = Image(128, 128)

    def shade(px, py):
        a = coverage(sd_gear(px, py, 64.0, 64.0, 8, 40.0, 56.0, 0.24, 18.0))
        return (WHITE, a) if a > 0.0 else None

    img.paint(shade)
    return img


def icon_close():
    """A white cross for closing buttons."""
    img = Image(128, 128)

    def shade(px, py):
        d = min(sd_capsule(px, py, 30.0, 30.0, 98.0, 98.0, 11.0),
                sd_capsule(px, py, 98.0, 30.0, 30.0, 98.0, 11.0))
        a = coverage(d)
        return (WHITE, a) if a > 0.0 else None

    img.paint(shade)
    return img


def check_mark():
    """A white tick, tinted grey or green by the rule row."""
    img = Image(128, 128)

    def shade(px, py):
        d = min(sd_capsule(px, py, 26.0, 66.0, 52.0, 94.0, 11.0),
                sd_capsule(px, py, 52.0, 94.0, 104.0, 34.0, 11.0))
        a = coverage(d)
        return (WHITE, a) if a > 0.0 else None

    img.paint(shade)
    return img


def check_frame():
    """A white rounded square outline around the tick."""
    img = Image(128, 128)

    def shade(px, py):
        outer = sd_round_rect(px, py, 64.0, 64.0, 60.0, 60.0, 18.0)
        a = coverage(max(outer, -(outer + 8.0)))
        return (WHITE, a) if a > 0.0 else None

    img.paint(shade)
    return img


def gauge():
    w, h = 256, 56
    img = Image(w, h)

    def shade(px, py):
        d = sd_round_rect(px, py, w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2)
        a = coverage(d)
        if a <= 0.0:
            return None
        # A faint top highlight band, still white enough to tint cleanly.
        t = (py - 2.0) / (h - 4.0)
        v = 1.0 - 0.10 * smoothstep(0.35, 1.0, t)
        return (v, v, v), a

    img.paint(shade)
    return img


def dot():
    """A plain white disc: the loading ring's dots (tinted by the spinner) and its plate."""
    img = Image(128, 128)

    def shade(px, py):
        a = coverage(sd_circle(px, py, 64.0, 64.0, 62.0))
        return (WHITE, a) if a > 0.0 else None

    img.paint(shade)
    return img


def pill():
    """A white capsule as wide as a toast message, for tinting."""
    w, h = 720, 112
    img = Image(w, h)

    def shade(px, py):
        a = coverage(sd_round_rect(px, py, w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2))
        return (WHITE, a) if a > 0.0 else None

    img.paint(shade)
    return img


PICTURES = [
    ("LogoFace0", lambda: logo_face(RED, mark_ring()), RED),
    ("LogoFace1", lambda: logo_face(GREEN, mark_stripes()), GREEN),
    ("LogoFace2", lambda: logo_face(BLUE, mark_dots()), BLUE),
    ("LogoBack", logo_back, INK),
    ("Finger", finger, INK),
    ("Particle", particle, WHITE),
    ("Button", button, WHITE),
    ("Gauge", gauge, WHITE),
    ("ButtonRound", button_round, WHITE),
    ("IconSettings", icon_settings, WHITE),
    ("IconClose", icon_close, WHITE),
    ("Check", check_mark, WHITE),
    ("CheckFrame", check_frame, WHITE),
    ("Dot", dot, WHITE),
    ("Pill", pill, WHITE),
    ("Tile", tile, WHITE),
    ("IconStar", icon_star, WHITE),
    ("IconLock", icon_lock, WHITE),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "Pictures"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make, matte in PICTURES:
        img = make()
        path = os.path.join(args.out, name + ".png")
        write_png(path, img, matte)
        print(f"{name}: {img.width}x{img.height} -> {path}")


if __name__ == "__main__":
    main()
