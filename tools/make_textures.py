#!/usr/bin/env python3
"""Paints the tiling surface textures (road, ground, crates, metal, glass, walls) and the
particle pictures into content/textures as PNG files.

Every picture wraps round at its edges, so it tiles without seams. Noise comes from fixed
seeds: running the script again gives the same files byte for byte. It needs nothing
beyond the Python standard library.
"""
import math
import os
import random
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures")
N = 128  # pixels along each side


def write_png(name, pixels, n=N):
    """pixels: rows of (r, g, b, a) tuples in 0..1, top row first."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw.extend(int(round(max(0.0, min(1.0, c)) * 255)) for c in (r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(png)


class Noise:
    """Value noise on a wrapping grid, summed over octaves; values in about 0..1."""

    def __init__(self, seed, cells=8, octaves=4):
        rng = random.Random(seed)
        self.layers = []
        for o in range(octaves):
            c = cells * (2 ** o)
            self.layers.append((c, [[rng.random() for _ in range(c)] for _ in range(c)], 0.5 ** o))
        self.total = sum(w for _, _, w in self.layers)

    def __call__(self, u, v):
        s = 0.0
        for c, grid, w in self.layers:
            x, y = u * c, v * c
            x0, y0 = int(math.floor(x)), int(math.floor(y))
            fx, fy = x - x0, y - y0
            fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
            a = grid[y0 % c][x0 % c]
            b = grid[y0 % c][(x0 + 1) % c]
            d = grid[(y0 + 1) % c][x0 % c]
            e = grid[(y0 + 1) % c][(x0 + 1) % c]
            s += w * ((a * (1 - fx) + b * fx) * (1 - fy) + (d * (1 - fx) + e * fx) * fy)
        return s / self.total


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def paint(fn, n=N):
    return [[fn((x + 0.5) / n, (y + 0.5) / n) for x in range(n)] for y in range(n)]


def smooth_band(x, lo, hi, soft=0.004):
    """1 inside [lo, hi], falling off over `soft` outside it."""
    if x < lo:
        return max(0.0, 1 - (lo - x) / soft)
    if x > hi:
        return max(0.0, 1 - (x - hi) / soft)
    return 1.0


def asphalt_colour(noise, grit, u, v):
    k = 0.75 + 0.5 * noise(u, v)
    g = grit(u, v)
    speck = 0.12 if g > 0.72 else (-0.06 if g < 0.28 else 0.0)
    base = 0.27 * k + speck * 0.35
    return (base, base, base * 1.05, 1.0)


def asphalt():
    noise, grit = Noise(11, 4, 4), Noise(12, 32, 2)
    return paint(lambda u, v: asphalt_colour(noise, grit, u, v))


def asphalt_road():
    """Across the road u, along it v: white edge lines and a dashed yellow centre line."""
    noise, grit = Noise(11, 4, 4), Noise(12, 32, 2)
    wear = Noise(13, 16, 3)

    def fn(u, v):
        c = asphalt_colour(noise, grit, u, v)
        edge = max(smooth_band(u, 0.045, 0.075), smooth_band(u, 0.925, 0.955))
        centre = smooth_band(u, 0.488, 0.512) * smooth_band(v, 0.0, 0.5, 0.01)
        paint_left = 0.85 + 0.15 * wear(u, v)
        c = mix(c, (0.92 * paint_left, 0.92 * paint_left, 0.9 * paint_left, 1), edge)
        c = mix(c, (0.95 * paint_left, 0.78 * paint_left, 0.2, 1), centre)
        return c
    return paint(fn)


def grass():
    noise, blades, patches = Noise(21, 4, 4), Noise(22, 64, 1), Noise(23, 2, 3)

    def fn(u, v):
        k = noise(u, v)
        b = blades(u, v)
        p = patches(u, v)
        g = mix((0.22, 0.42, 0.14, 1), (0.38, 0.58, 0.2, 1), k)
        g = mix(g, (0.46, 0.55, 0.22, 1), max(0.0, p - 0.55) * 1.5)
        return mix(g, (0.16, 0.3, 0.1, 1), max(0.0, b - 0.6) * 1.2)
    return paint(fn)


def dirt():
    noise, pebbles = Noise(31, 4, 4), Noise(32, 24, 2)

    def fn(u, v):
        k = noise(u, v)
        c = mix((0.36, 0.26, 0.16, 1), (0.55, 0.42, 0.27, 1), k)
        p = pebbles(u, v)
        if p > 0.7:
            c = mix(c, (0.62, 0.58, 0.52, 1), min(1.0, (p - 0.7) * 6))
        return c
    return paint(fn)


def wood_crate():
    """Planks inside a frame with a diagonal brace, as on a shipping crate."""
    grain = Noise(41, 2, 3)

    def wood(u, v, shade):
        g = grain(u * 0.25, v * 3 + u * 0.3)
        stripes = 0.5 + 0.5 * math.sin((v * 40 + g * 6) * math.pi)
        k = 0.75 + 0.18 * stripes + 0.15 * g
        return (0.62 * k * shade, 0.44 * k * shade, 0.24 * k * shade, 1)

    def fn(u, v):
        frame = 0.11
        on_frame = u < frame or u > 1 - frame or v < frame or v > 1 - frame
        on_brace = abs(u - v) < frame * 0.6
        plank_gap = (v * 4) % 1 < 0.04
        if on_frame:
            c = wood(v, u, 1.0)
            if min(u, v, 1 - u, 1 - v) < 0.012:
                c = mix(c, (0.2, 0.13, 0.07, 1), 0.7)
            return c
        if on_brace:
            return wood(u + v, u - v, 0.95)
        c = wood(u, v, 0.85)
        return mix(c, (0.18, 0.11, 0.06, 1), 0.8) if plank_gap else c
    return paint(fn)


def metal():
    brushed, dents = Noise(51, 1, 2), Noise(52, 8, 3)

    def fn(u, v):
        streak = brushed(u * 0.05, v * 8)
        k = 0.62 + 0.12 * streak + 0.08 * dents(u, v)
        return (k, k * 1.01, k * 1.04, 1)
    return paint(fn)


def glass():
    def fn(u, v):
        c = mix((0.55, 0.72, 0.85, 1), (0.18, 0.28, 0.4, 1), v)
        streak = smooth_band((u + v * 0.6) % 1, 0.2, 0.26, 0.03) * 0.5 + smooth_band((u + v * 0.6) % 1, 0.31, 0.33, 0.02) * 0.3
        return mix(c, (0.95, 0.97, 1.0, 1), streak)
    return paint(fn)


def concrete():
    noise, holes = Noise(61, 4, 4), Noise(62, 40, 1)

    def fn(u, v):
        k = 0.58 + 0.2 * noise(u, v) - (0.08 if holes(u, v) > 0.78 else 0)
        seam = smooth_band(v, 0.0, 0.006, 0.004) + smooth_band(u, 0.0, 0.006, 0.004)
        return mix((k, k, k * 0.98, 1), (0.35, 0.35, 0.34, 1), min(1.0, seam))
    return paint(fn)


def brick():
    noise, tone = Noise(71, 8, 3), Noise(72, 4, 1)

    def fn(u, v):
        rows = 8
        r = int(v * rows)
        shift = 0.5 if r % 2 else 0.0
        bu = (u * 4 + shift) % 1
        bv = (v * rows) % 1
        mortar = bu < 0.06 or bv < 0.12
        if mortar:
            k = 0.72 + 0.1 * noise(u, v)
            return (k, k * 0.97, k * 0.9, 1)
        t = tone((int(u * 4 + shift) + 0.5) / 4, (r + 0.5) / rows)
        k = 0.8 + 0.25 * noise(u, v)
        return (0.62 * k * (0.85 + 0.3 * t), 0.28 * k, 0.2 * k, 1)
    return paint(fn)


def roof_tiles():
    noise = Noise(81, 8, 3)

    def fn(u, v):
        rows = 6
        r = int(v * rows)
        shift = 0.5 if r % 2 else 0.0
        tu = (u * 6 + shift) % 1
        tv = (v * rows) % 1
        k = (0.7 + 0.3 * tv) * (0.85 + 0.25 * noise(u, v))
        if tu < 0.05:
            k *= 0.6
        return (0.55 * k, 0.2 * k, 0.14 * k, 1)
    return paint(fn)


def sack():
    weave = Noise(91, 2, 2)

    def fn(u, v):
        a = 0.5 + 0.5 * math.sin(u * N * math.pi * 0.5)
        b = 0.5 + 0.5 * math.sin(v * N * math.pi * 0.5)
        k = 0.78 + 0.12 * (a * b) + 0.12 * weave(u, v)
        return (0.74 * k, 0.62 * k, 0.42 * k, 1)
    return paint(fn)


def particle_smoke():
    """A soft puff: white, its alpha a cloudy round shape."""
    noise = Noise(101, 4, 4)
    n = 64

    def fn(u, v):
        d = math.hypot(u - 0.5, v - 0.5) * 2
        edge = max(0.0, 1 - d) ** 1.5
        k = edge * (0.55 + 0.9 * noise(u, v))
        return (1, 1, 1, min(1.0, k))
    return paint(fn, n), n


def particle_spark():
    """A bright point with a short glow."""
    n = 32

    def fn(u, v):
        d = math.hypot(u - 0.5, v - 0.5) * 2
        return (1, 1, 1, max(0.0, 1 - d) ** 3)
    return paint(fn, n), n


SURFACES = {
    "asphalt": asphalt,
    "asphalt_road": asphalt_road,
    "grass": grass,
    "dirt": dirt,
    "wood_crate": wood_crate,
    "metal": metal,
    "glass": glass,
    "concrete": concrete,
    "brick": brick,
    "roof_tiles": roof_tiles,
    "sack": sack,
}
PARTICLES = {"particle_smoke": particle_smoke, "particle_spark": particle_spark}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, fn in SURFACES.items():
        write_png(name, fn())
    for name, fn in PARTICLES.items():
        pixels, n = fn()
        write_png(name, pixels, n)


if __name__ == "__main__":
    main()
