#!/usr/bin/env python3
"""Draws the pictures of the in-level controls and pages into content/textures as PNG files.

Each picture is a list of filled shapes (rounded boxes, circles, rings, polygons, block
letters) painted back to front with 3 x 3 supersampling. Run it again after changing a
description; it needs nothing beyond the Python standard library.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures")
SS = 3  # samples per pixel along each axis

# --- shapes: each is (inside(x, y) -> bool, colour) in picture coordinates, y down ---


def box(x0, y0, x1, y1, r=0):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1, start=0, end=360):
    def inside(x, y):
        d = (x - cx) ** 2 + (y - cy) ** 2
        if d < r0 * r0 or d > r1 * r1:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return start <= a <= end if start <= end else a >= start or a <= end
    return inside


def poly(*points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                hit = not hit
        return hit
    return inside


FONT = {  # 5 x 7 block letters
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    " ": ["00000"] * 7,
}


def text(word, x0, y0, cell):
    """Block letters with their top-left corner at (x0, y0), each dot cell pixels wide."""
    def inside(x, y):
        col = int((x - x0) // cell)
        row = int((y - y0) // cell)
        letter, dot = divmod(col, 6)
        if row < 0 or row >= 7 or col < 0 or letter >= len(word) or dot >= 5:
            return False
        return FONT[word[letter]][row][dot] == "1"
    return inside


def width_of(word, cell):
    return (len(word) * 6 - 1) * cell


def centred_text(word, w, y0, cell):
    return text(word, (w - width_of(word, cell)) / 2, y0, cell)


# --- painting ---


def paint(w, h, shapes):
    pixels = bytearray(w * h * 4)
    offsets = [(i + 0.5) / SS for i in range(SS)]
    for py in range(h):
        for px in range(w):
            r = g = b = a = 0.0
            for oy in offsets:
                for ox in offsets:
                    x, y = px + ox, py + oy
                    sr = sg = sb = sa = 0.0
                    for inside, (cr, cg, cb, ca) in shapes:
                        if inside(x, y):
                            sr = cr * ca + sr * (1 - ca)
                            sg = cg * ca + sg * (1 - ca)
                            sb = cb * ca + sb * (1 - ca)
                            sa = ca + sa * (1 - ca)
                    r, g, b, a = r + sr, g + sg, b + sb, a + sa
            n = SS * SS
            i = (py * w + px) * 4
            if a > 0:
                pixels[i:i + 4] = bytes([round(r / a * 255), round(g / a * 255), round(b / a * 255), round(a / n * 255)])
    return pixels


def write_png(name, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(png)


def hexc(code, alpha=1.0):
    return (int(code[0:2], 16) / 255, int(code[2:4], 16) / 255, int(code[4:6], 16) / 255, alpha)


WHITE = hexc("ffffff")
SHADOW = hexc("000000", 0.35)
DARK = hexc("1d2430")
PANEL = hexc("1d2430", 0.88)
GREEN, GREEN_LIT = hexc("2e9e4f"), hexc("5fd67f")
RED, RED_LIT = hexc("b83a32"), hexc("f0675c")
BLUE, BLUE_LIT = hexc("2b6cb0"), hexc("5aa0ea")
AMBER = hexc("f2a93b")
GREY, STEEL = hexc("59616e"), hexc("9aa3b0")


def button(w, h, face, r=None):
    r = min(w, h) * 0.22 if r is None else r
    return [(box(4, 6, w - 2, h - 1, r), SHADOW), (box(2, 2, w - 4, h - 5, r), face)]


def pedal(lit, pressed, label, w=96, h=160):
    """A pedal with grooves and its word clear of the bottom edge; drawn at the shape its
    button has on the screen (the accelerator tall, the brake wide), so nothing is squeezed."""
    face = lit if pressed else (GREEN if lit == GREEN_LIT else RED)
    label_top = h - 30
    step = 20 if h > w else 12
    grooves = [(box(20, y, w - 24, y + step * 0.45, 3), hexc("000000", 0.28))
               for y in range(int(h * 0.16), label_top - step + 1, step)]
    return w, h, button(w, h, face, 18) + grooves + [(centred_text(label, w - 2, label_top, 3), WHITE)]


def arrow(direction, face):
    w = h = 128
    shapes = button(w, h, face)
    if direction == "left":
        shapes.append((poly((26, 62), (66, 26), (66, 48), (102, 48), (102, 76), (66, 76), (66, 98)), WHITE))
    elif direction == "right":
        shapes.append((poly((102, 62), (62, 26), (62, 48), (26, 48), (26, 76), (62, 76), (62, 98)), WHITE))
    else:
        shapes.append((poly((62, 20), (98, 58), (76, 58), (76, 104), (48, 104), (48, 58), (26, 58)), WHITE))
    return w, h, shapes


def knob(up):
    w = h = 96
    shapes = [(circle(49, 52, 42), SHADOW), (circle(47, 47, 42), STEEL), (circle(47, 47, 30), GREY)]
    if up:
        shapes.append((poly((47, 22), (70, 50), (24, 50)), WHITE))
        shapes.append((box(38, 50, 56, 72, 2), WHITE))
    else:
        shapes.append((poly((47, 72), (70, 44), (24, 44)), AMBER))
        shapes.append((box(38, 22, 56, 44, 2), AMBER))
    return w, h, shapes


def slot():
    w, h = 120, 160
    return w, h, [(box(8, 6, w - 8, h - 6, 26), PANEL), (box(50, 24, 70, h - 24, 10), hexc("000000", 0.8)),
                  (text("D", 18, 26, 3), WHITE), (text("R", 18, h - 48, 3), AMBER)]


def pause_symbol():
    w = h = 96
    return w, h, button(w, h, BLUE) + [(box(30, 24, 42, 70, 3), WHITE), (box(54, 24, 66, 70, 3), WHITE)]


def camera_symbol():
    w, h = 160, 128
    return w, h, button(w, h, BLUE) + [
        (box(30, 40, 130, 100, 10), WHITE), (box(58, 28, 100, 44, 4), WHITE),
        (circle(80, 70, 22), BLUE), (circle(80, 70, 13), WHITE), (circle(116, 52, 5), BLUE)]


def start_button():
    w, h = 320, 200
    return w, h, button(w, h, GREEN, 40) + [(box(14, 12, w - 16, 70, 30), hexc("ffffff", 0.18)),
                                            (centred_text("START", w - 4, 66, 9), WHITE)]


def replay_symbol():
    w = h = 200
    return w, h, [(circle(102, 104, 92), SHADOW), (circle(100, 100, 92), GREEN), (ring(100, 100, 42, 62, 40, 320), WHITE),
                  (poly((130, 40), (168, 72), (122, 88)), WHITE)]


def home_symbol():
    w = h = 200
    return w, h, [(circle(102, 104, 92), SHADOW), (circle(100, 100, 92), BLUE),
                  (poly((100, 42), (156, 96), (44, 96)), WHITE), (box(60, 92, 140, 150, 4), WHITE),
                  (box(88, 112, 112, 150, 2), BLUE)]


def more_games_symbol():
    w = h = 200
    shapes = [(circle(102, 104, 92), SHADOW), (circle(100, 100, 92), AMBER)]
    for gx in (58, 104):
        for gy in (58, 104):
            shapes.append((box(gx, gy, gx + 38, gy + 38, 8), WHITE))
    return w, h, shapes


def fail_background():
    w, h = 320, 200
    return w, h, [(box(0, 0, w, h), hexc("101418", 0.78)), (box(40, 24, w - 40, 70, 16), RED),
                  (centred_text("FAILED", w, 33, 4), WHITE)]


def pause_panel():
    w, h = 350, 250
    return w, h, [(box(0, 0, w, h, 30), PANEL), (box(40, 18, w - 40, 64, 16), BLUE),
                  (centred_text("PAUSED", w, 27, 4), WHITE)]


def timer_patch():
    w, h = 200, 64
    return w, h, [(box(2, 2, w - 2, h - 2, 22), PANEL), (ring(34, 32, 14, 20), AMBER), (box(32, 18, 36, 33), AMBER)]


def help_panel():
    """What the controls do: the pedals drive, the arrows steer, the lever selects reverse."""
    w, h = 512, 320
    shapes = [(box(0, 0, w, h, 34), PANEL), (centred_text("HELP", w, 20, 6), WHITE)]
    # accelerator and brake
    shapes += [(box(40, 110, 90, 210, 12), GREEN_LIT), (box(104, 130, 154, 210, 12), RED_LIT)]
    # steering arrows
    shapes += [(poly((196, 160), (226, 130), (226, 190)), WHITE), (box(236, 130, 276, 190, 8), WHITE),
               (poly((326, 160), (296, 130), (296, 190)), WHITE)]
    # lever with the up and down positions
    shapes += [(box(390, 100, 420, 240, 12), hexc("000000", 0.8)), (circle(405, 125, 20), STEEL),
               (circle(405, 215, 20), AMBER)]
    shapes += [(text("GO", 52, 240, 4), WHITE), (text("STEER", 196, 240, 4), WHITE), (text("R", 440, 205, 4), AMBER),
               (text("D", 440, 115, 4), WHITE)]
    return w, h, shapes


def sound_symbol(on):
    w = h = 96
    shapes = button(w, h, BLUE) + [(box(22, 36, 38, 60, 2), WHITE), (poly((38, 36), (58, 20), (58, 76), (38, 60)), WHITE)]
    if on:
        shapes += [(ring(56, 48, 14, 20, 300, 60), WHITE), (ring(56, 48, 26, 32, 300, 60), WHITE)]
    else:
        shapes += [(poly((62, 34), (68, 28), (84, 62), (78, 68)), RED_LIT), (poly((78, 28), (84, 34), (68, 68), (62, 62)), RED_LIT)]
    return w, h, shapes


PICTURES = {
    "Up": knob(True),
    "Down": knob(False),
    "startBtn": start_button(),
    "gearSlot": slot(),
    "accelUp": pedal(GREEN_LIT, False, "GO"),
    "accelDown": pedal(GREEN_LIT, True, "GO"),
    "brakeUp": pedal(RED_LIT, False, "STOP", 128, 100),
    "brakeDown": pedal(RED_LIT, True, "STOP", 128, 100),
    "arrowLeft": arrow("left", GREY),
    "arrowRight": arrow("right", GREY),
    "arrowStraight": arrow("straight", GREY),
    "pauseBtn": pause_symbol(),
    "cameraBtn": camera_symbol(),
    "replayBtn": replay_symbol(),
    "homeBtn": home_symbol(),
    "moreGamesBtn": more_games_symbol(),
    "failPage": fail_background(),
    "pausePanel": pause_panel(),
    "timerPatch": timer_patch(),
    "helpPanel": help_panel(),
    "soundOn": sound_symbol(True),
    "soundOff": sound_symbol(False),
}

if __name__ == "__main__":
    import sys
    os.makedirs(OUT, exist_ok=True)
    wanted = sys.argv[1:] or list(PICTURES)  # picture names, or all of them
    for name in wanted:
        w, h, shapes = PICTURES[name]
        write_png(name, w, h, paint(w, h, shapes))
        print("wrote", name, w, "x", h)
