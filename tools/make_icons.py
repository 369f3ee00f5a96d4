#!/usr/bin/env python3
"""Paints the game's application icon at 48, 64, 128, 256 and 512 pixels into packaging/icons
as PNG files: a loaded cargo truck on a road, on a rounded tile of sky.

Every shape is a signed distance in the unit square, so each size is drawn sharp and smooth
on its own (no scaled-down copies). Running it again gives the same files byte for byte; it
needs nothing beyond the Python standard library.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons")
SIZES = (48, 64, 128, 256, 512)


def write_png(path, size, pixels):
    """pixels: rows of (r, g, b, a) bytes, top row first."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for px in row:
            raw.extend(px)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def box(x, y, x0, y0, x1, y1, r=0.0):
    """Distance to a rectangle with corners rounded by r (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


SKY_TOP, SKY_LOW = (0.36, 0.64, 0.93), (0.75, 0.88, 0.98)
GRASS, ROAD, LINE = (0.36, 0.68, 0.30), (0.30, 0.31, 0.34), (0.95, 0.82, 0.25)
CAB, CAB_DARK, WINDOW = (0.86, 0.18, 0.16), (0.62, 0.10, 0.10), (0.70, 0.87, 0.97)
BED, CRATE, CRATE_EDGE = (0.80, 0.82, 0.85), (0.80, 0.56, 0.28), (0.52, 0.33, 0.14)
TYRE, HUB = (0.10, 0.10, 0.11), (0.72, 0.74, 0.78)


def layers(x, y):
    """The picture from back to front: (distance, colour) pairs; y grows downwards."""
    yield box(x, y, 0.02, 0.02, 0.98, 0.98, 0.18), mix(SKY_TOP, SKY_LOW, min(1.0, max(0.0, (y - 0.05) / 0.6)))
    yield max(box(x, y, 0.02, 0.02, 0.98, 0.98, 0.18), 0.66 - y), GRASS
    yield max(box(x, y, 0.02, 0.02, 0.98, 0.98, 0.18), abs(y - 0.80) - 0.09), ROAD
    yield max(abs(y - 0.80) - 0.012, abs(((x + 0.05) % 0.22) - 0.11) - 0.055, x - 0.96, 0.04 - x), LINE
    # The flat bed and its three crates, stacked two and one.
    yield box(x, y, 0.10, 0.56, 0.64, 0.64, 0.015), BED
    for x0, y0 in ((0.13, 0.40), (0.38, 0.40), (0.255, 0.22)):
        yield box(x, y, x0, y0, x0 + 0.23, y0 + 0.17, 0.02), CRATE_EDGE
        yield box(x, y, x0 + 0.025, y0 + 0.025, x0 + 0.205, y0 + 0.145, 0.01), CRATE
    # The cab in front (to the right), its window and bumper.
    yield box(x, y, 0.62, 0.34, 0.90, 0.66, 0.05), CAB
    yield box(x, y, 0.70, 0.39, 0.86, 0.50, 0.025), WINDOW
    yield box(x, y, 0.60, 0.60, 0.92, 0.67, 0.02), CAB_DARK
    for cx in (0.25, 0.76):
        yield circle(x, y, cx, 0.69, 0.085), TYRE
        yield circle(x, y, cx, 0.69, 0.038), HUB


def paint(size):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            x, y = (px + 0.5) / size, (py + 0.5) / size
            colour, alpha = (0.0, 0.0, 0.0), 0.0
            for distance, c in layers(x, y):
                # Coverage of the pixel by the shape: its edge is smoothed over one pixel.
                cover = min(1.0, max(0.0, 0.5 - distance * size))
                if cover <= 0:
                    continue
                out = cover + alpha * (1 - cover)
                colour = tuple((c[i] * cover + colour[i] * alpha * (1 - cover)) / out for i in range(3))
                alpha = out
            row.append(bytes(round(v * 255) for v in (*colour, alpha)))
        rows.append(row)
    return rows


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in SIZES:
        write_png(os.path.join(OUT, "cargovane-%d.png" % size), size, paint(size))


if __name__ == "__main__":
    main()
