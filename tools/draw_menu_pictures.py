#!/usr/bin/env python3
"""Draws the pictures of the menus, pickers, truck selection and store into content/textures.

Uses the shapes, block letters and painter of draw_level_pictures.py (beside this file) and
adds the letters and digits the menus need. Run it again after changing a description; it
needs nothing beyond the Python standard library. With names as arguments it draws only those.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_level_pictures import (AMBER, BLUE, BLUE_LIT, DARK, FONT, GREEN, GREEN_LIT, GREY, PANEL, RED, RED_LIT,  # noqa: E402
                                 SHADOW, STEEL, WHITE, box, button, centred_text, circle, hexc, paint, poly, ring,
                                 text, width_of, write_png)

FONT.update({  # the rest of the 5 x 7 block letters
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    "(": ["00010", "00100", "01000", "01000", "01000", "00100", "00010"],
    ")": ["01000", "00100", "00010", "00010", "00010", "00100", "01000"],
})

SKY, SKY_LOW = hexc("5aa0ea"), hexc("a9d3f5")
HILL, HILL_DARK = hexc("4f9a45"), hexc("3b7a35")
ROAD = hexc("4a4f57")
PURPLE = hexc("7a4fb0")
NIGHT = hexc("16324f")


def words(lines, w, y0, cell, colour=WHITE, gap=None, shadow=True):
    """Centred lines of block letters, each cell pixels a dot, with a soft shadow."""
    gap = cell * 3 if gap is None else gap
    shapes = []
    for i, line in enumerate(lines):
        y = y0 + i * (7 * cell + gap)
        if shadow:
            shapes.append((centred_text(line, w + cell, y + cell * 0.6, cell), SHADOW))
        shapes.append((centred_text(line, w, y, cell), colour))
    return shapes


def fit_cell(lines, w, h, margin=0.8):
    """The largest dot size at which every line fits the width and the lines fit the height."""
    widest = max(len(line) for line in lines) * 6 - 1
    rows = len(lines) * 7 + (len(lines) - 1) * 3
    return max(1, min(w * margin / widest, h * margin / rows))


def labelled(w, h, face, lines, r=None, caption_w=None):
    """A button: rounded face with a shadow and its caption centred (in its left caption_w
    pixels when something covers the right of it)."""
    caption_w = caption_w or w
    cell = fit_cell(lines, caption_w, h, 0.72)
    rows = len(lines) * 7 + (len(lines) - 1) * 3
    return w, h, button(w, h, face, r) + [(box(10, 8, w - 12, h * 0.42, min(w, h) * 0.18), hexc("ffffff", 0.14))] + \
        words(lines, caption_w - 2, (h - 4 - rows * cell) / 2, cell)


def banner(w, h, lines, colour=AMBER, fill=0.9):
    """A title: letters with a dark outline on a clear ground, at most fill of its width."""
    cell = fit_cell(lines, w, h, fill)
    rows = len(lines) * 7 + (len(lines) - 1) * 3
    y0 = (h - rows * cell) / 2
    shapes = []
    for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1), (1.5, 1.5)):
        for i, line in enumerate(lines):
            shapes.append((centred_text(line, w + dx * cell * 0.7, y0 + i * 10 * cell + dy * cell * 0.7, cell), DARK))
    return w, h, shapes + [(centred_text(line, w, y0 + i * 10 * cell, cell), colour) for i, line in enumerate(lines)]


def bands(w, h, top, bottom, n=16):
    """A vertical gradient made of n horizontal bands."""
    out = []
    for i in range(n):
        t = i / (n - 1)
        c = tuple(top[k] * (1 - t) + bottom[k] * t for k in range(4))
        out.append((box(0, h * i / n, w, h * (i + 1) / n + 1), c))
    return out


def countryside(w=320, h=200):
    """Sky, sun, rolling hills and a road running away: the menu backgrounds."""
    shapes = bands(w, h * 0.62, SKY, SKY_LOW)
    shapes += [(circle(w * 0.82, h * 0.2, h * 0.09), hexc("fff1b8")),
               (circle(w * 0.15, h * 0.98, h * 0.55), HILL_DARK), (circle(w * 0.65, h * 1.15, h * 0.7), HILL),
               (box(0, h * 0.62, w, h), HILL),
               (poly((w * 0.47, h * 0.6), (w * 0.53, h * 0.6), (w * 0.8, h), (w * 0.2, h)), ROAD),
               (poly((w * 0.497, h * 0.62), (w * 0.503, h * 0.62), (w * 0.51, h), (w * 0.49, h)), hexc("f2e6a0"))]
    return w, h, shapes


def night(w=320, h=200):
    """A dark blue ground with soft diagonal stripes: settings and store backgrounds."""
    shapes = bands(w, h, NIGHT, hexc("0d1b2a"))
    for i in range(-4, 12):
        x = i * 40
        shapes.append((poly((x, h), (x + 18, h), (x + 18 + h * 0.6, 0), (x + h * 0.6, 0)), hexc("ffffff", 0.04)))
    return w, h, shapes


def placed(w, h, picture, left, top):
    """A picture drawn at (left, top) on a larger clear canvas w x h."""
    return w, h, [(lambda x, y, f=inside: f(x - left, y - top), colour) for inside, colour in picture[2]]


def captioned_above(w, h, face, lines, caption_h):
    """A button with its caption in its top caption_h pixels (something covers the middle)."""
    cell = fit_cell(lines, w, caption_h, 0.72)
    rows = len(lines) * 7 + (len(lines) - 1) * 3
    return w, h, button(w, h, face) + [(box(10, 8, w - 12, h * 0.3, min(w, h) * 0.18), hexc("ffffff", 0.14))] + \
        words(lines, w - 2, (caption_h - rows * cell) / 2 + 4, cell)


def panel(w, h, colour=PANEL, r=28):
    return w, h, [(box(4, 8, w - 2, h - 1, r), SHADOW), (box(2, 2, w - 4, h - 6, r), colour),
                  (box(10, 10, w - 12, h - 14, r * 0.7), hexc("ffffff", 0.05))]


def settings_board(w, h):
    """The settings panel: the game's name and what the buttons below it do (the sound
    button covers the bottom fifth of its middle)."""
    _, _, shapes = panel(w, h)
    return w, h, shapes + words(["CARGO VANE"], w, h * 0.14, 7, AMBER) + \
        words(["TAP THE SPEAKER", "TO SWITCH THE SOUND"], w, h * 0.42, 4) + words(["VERSION 1.0"], w, h * 0.66, 3)


def ribbon(w, h):
    """A dark band with pointed ends, behind a title."""
    return w, h, [(poly((0, h * 0.2), (w * 0.08, h * 0.5), (0, h * 0.8), (w, h * 0.8), (w * 0.92, h * 0.5), (w, h * 0.2)),
                   hexc("1d2430", 0.7))]


def road_band(w, h):
    """A road across the board, with its centre line, under the world buttons."""
    shapes = [(box(0, h * 0.35, w, h * 0.65, h * 0.1), hexc("4a4f57", 0.85))]
    shapes += [(box(x, h * 0.48, x + w * 0.06, h * 0.52), hexc("f2e6a0")) for x in [w * i / 10 + w * 0.02 for i in range(10)]]
    return w, h, shapes


def padlock(w, h, ground=None, lift=0.0):
    """A padlock in the middle of the picture (raised by lift of its size), on an optional
    tinted ground."""
    s = min(w, h)
    cx, cy = w / 2, h / 2 + s * (0.1 - lift)
    shapes = [(box(0, 0, w, h, s * 0.16), ground)] if ground else []
    shapes += [(ring(cx, cy - s * 0.16, s * 0.15, s * 0.22, 180, 360), STEEL),
               (box(cx - s * 0.22, cy - s * 0.18, cx + s * 0.22, cy + s * 0.26), SHADOW),
               (box(cx - s * 0.25, cy - s * 0.2, cx + s * 0.25, cy + s * 0.22, s * 0.05), AMBER),
               (circle(cx, cy - s * 0.02, s * 0.06), DARK), (box(cx - s * 0.025, cy, cx + s * 0.025, cy + s * 0.12), DARK)]
    return w, h, shapes


def tile(label, w, h, face=AMBER):
    """A level tile: a rounded plate with its number."""
    cell = fit_cell([label], w, h, 0.62)
    return w, h, button(w, h, face, min(w, h) * 0.2) + words([label], w - 2, (h - 7 * cell) / 2 - 2, cell)


def page_arrow(right, w=128, h=128):
    """A round arrow button, centred in a w x h picture (drawn as wide as the screen shows it,
    so the round stays round)."""
    s, cx, cy = min(w, h) / 128, w / 2, h / 2
    head = ([(36, 0), (-6, -40), (-6, -18), (-36, -18), (-36, 18), (-6, 18), (-6, 40)] if right else
            [(-36, 0), (6, -40), (6, -18), (36, -18), (36, 18), (6, 18), (6, 40)])
    return w, h, [(circle(cx + 2 * s, cy + 4 * s, 58 * s), SHADOW), (circle(cx, cy, 58 * s), GREEN),
                  (ring(cx, cy, 50 * s, 58 * s), GREEN_LIT), (poly(*[(cx + x * s, cy + y * s) for x, y in head]), WHITE)]


def star_plate(face):
    w = h = 128
    import math
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        r = 44 if i % 2 == 0 else 19
        pts.append((64 + r * math.cos(a), 66 + r * math.sin(a)))
    return w, h, button(w, h, face) + [(poly(*pts), WHITE)]


def leaderboard_plate(face):
    w = h = 128
    return w, h, button(w, h, face) + [(box(26, 64, 48, 100, 3), WHITE), (box(53, 36, 75, 100, 3), WHITE),
                                       (box(80, 52, 102, 100, 3), WHITE)]


def offer(w, h, lines, face, symbol, caption_top=0.62):
    """A store offer: a board with its symbol above its caption (the store's lock covers
    the bottom fifth)."""
    cell = fit_cell(lines, w, h * 0.34, 0.8)
    return w, h, panel(w, h, face, 24)[2] + symbol + words(lines, w, h * caption_top, cell)


def truck_symbol(cx, cy, s, colour):
    return [(box(cx - s, cy - s * 0.3, cx + s * 0.35, cy + s * 0.35, s * 0.06), colour),
            (box(cx + s * 0.4, cy - s * 0.55, cx + s, cy + s * 0.35, s * 0.1), colour),
            (box(cx + s * 0.55, cy - s * 0.42, cx + s * 0.88, cy - s * 0.12, s * 0.04), NIGHT),
            (circle(cx - s * 0.6, cy + s * 0.45, s * 0.22), DARK), (circle(cx + s * 0.65, cy + s * 0.45, s * 0.22), DARK)]


PICTURES = {
    # main menu
    "menuBackground": countryside(),
    "gameTitle": banner(512, 200, ["CARGO", "VANE"]),
    "playBtn": labelled(320, 112, GREEN, ["PLAY"]),
    "settingsBtn": labelled(320, 112, BLUE, ["SETTINGS"]),
    "signInBtn": labelled(256, 88, RED, ["SIGN IN"]),
    "signedInBtn": labelled(256, 88, GREEN, ["SIGNED IN"]),
    # hub boxes and plates
    "hubLevels": labelled(128, 128, AMBER, ["LEVELS"], 16),
    "hubShop": labelled(128, 128, GREEN, ["SHOP"], 16),
    "hubSettings": labelled(128, 128, BLUE, ["SET", "TINGS"], 16),
    "hubMoreGames": labelled(128, 128, PURPLE, ["MORE", "GAMES"], 16),
    "hubHome": labelled(128, 128, RED, ["MENU"], 16),
    "plateSignIn": labelled(128, 128, RED, ["G+"]),
    "plateShare": labelled(128, 128, BLUE, ["SHARE"]),
    "plateLeaders": leaderboard_plate(PURPLE),
    "plateAwards": star_plate(AMBER),
    # settings screens
    "settingsBackground": night(),
    "settingsPanel": settings_board(720, 440),
    "makerLogo": banner(320, 80, ["FERROWIND"], WHITE),
    "settingsTitle": banner(448, 112, ["SETTINGS"]),
    "shareBtn": labelled(224, 88, BLUE, ["SHARE"]),
    "gplusBtn": labelled(96, 96, RED, ["G+"]),
    "productionCaption": banner(256, 48, ["A FERROWIND GAME"], WHITE),
    "moreGamesCaption": labelled(224, 112, PURPLE, ["MORE", "GAMES"]),
    "otherGameBtn": labelled(224, 160, GREEN, ["FLIP", "RACER"]),
    "webCaption": banner(192, 56, ["WEB"], WHITE),
    "copyrightCaption": banner(320, 24, ["(C) FERROWIND GAMES"], WHITE),
    "resetBtn": labelled(224, 112, RED, ["RESET"]),
    "twitterBtn": labelled(96, 96, BLUE_LIT, ["TW"]),
    # level pickers and world selection
    "levelsTitle": banner(512, 112, ["SELECT LEVEL"]),
    "nextPage": page_arrow(True),
    "prevPage": page_arrow(False),
    "truckNext": page_arrow(True, 160, 188),  # the truck selection shows its arrows 160 x 188
    "truckPrev": page_arrow(False, 160, 188),
    "levelLock": padlock(128, 128),
    "lockTile": padlock(64, 80, hexc("1d2430", 0.8)),
    "worldsTitle": banner(448, 112, ["WORLDS"]),
    "worldsBoard": panel(512, 384),
    "worldsCaption": ribbon(512, 213),
    "worldsHint": road_band(731, 400),
    # World selection: every picture shows on the board. The caption keeps left of the title and
    # low in its picture (whose top would stand above the screen). The three world buttons are
    # a third of the screen wide each, more than the board holds side by side, so worlds 1 and
    # 3 show their faces on the board's side of their buttons and leave the rest clear; the
    # locks cover world 2's right third and world 3's middle, so those captions keep clear.
    "worldsLevels": placed(384, 96, banner(230, 56, ["15 LEVELS"], WHITE, 0.9), 0, 36),
    "worldLock": padlock(128, 128, hexc("1d2430", 0.75)),
    "world1Btn": placed(384, 308, labelled(220, 308, GREEN, ["WORLD 1", "LEVELS 1-10"]), 160, 0),
    "world2Btn": (384, 288, labelled(384, 200, BLUE, ["WORLD 2", "DESERT ROADS", "LEVELS 1-15"], caption_w=250)[2]),
    "world3Btn": placed(384, 288, captioned_above(224, 288, PURPLE, ["WORLD 3", "NIGHT ROADS", "LEVELS 1-15"], 88), 4, 0),
    "leadersBtn": leaderboard_plate(PURPLE),
    "awardsBtn": star_plate(AMBER),
    # truck selection
    "trucksTitle": banner(512, 112, ["CHOOSE TRUCK"]),
    # The padlock sits high on its plate; the caption below it stands on the plate's lower quarter
    # (the caption's element shares the plate's corner and width).
    "truckLocked": padlock(256, 256, hexc("1d2430", 0.6), lift=0.16),
    "unlockAt2": banner(256, 64, ["WIN 2 LEVELS", "TO UNLOCK"], WHITE),
    "unlockAt4": banner(256, 64, ["WIN 4 LEVELS", "TO UNLOCK"], WHITE),
    "unlockAt6": banner(256, 64, ["WIN 6 LEVELS", "TO UNLOCK"], WHITE),
    "unlockAt8": banner(256, 64, ["WIN 8 LEVELS", "TO UNLOCK"], WHITE),
    "showroomFloor": (64, 64, [(box(0, 0, 64, 64), hexc("3a4250")), (ring(32, 32, 20, 26), hexc("ffffff", 0.12))]),
    # One chevron pointing right per repeat; the showroom's strip scrolls it along.
    "showroomArrows": (64, 64, [(box(0, 0, 64, 64), hexc("2a303a")),
                                (poly((14, 8), (30, 8), (52, 32), (30, 56), (14, 56), (36, 32)), AMBER)]),
    # store
    "storeTitle": banner(1280, 160, ["STORE"]),
    "offerTrucks": offer(256, 256, ["ALL TRUCKS"], BLUE, truck_symbol(128, 96, 70, WHITE)),
    # The offer of all trucks and all levels together, as the store sells it.
    "offerLevels": offer(256, 256, ["ALL TRUCKS", "AND LEVELS"], GREEN, [(text("15", 78, 22, 10), WHITE)], 0.42),
    "offerNoAds": offer(256, 256, ["NO ADS"], RED, [(ring(128, 78, 38, 48), WHITE),
                                                    (poly((96, 50), (105, 42), (160, 106), (151, 114)), WHITE)],
                        caption_top=0.55),
    "buyBtn": labelled(192, 80, GREEN, ["BUY"]),
    # The store shows this seal on every offer, bought or not, so it is a seal, not a lock.
    "offerLock": (96, 96, [(circle(49, 51, 40), SHADOW), (circle(47, 47, 40), AMBER), (ring(47, 47, 32, 36), hexc("ffffff", 0.6)),
                           (poly(*[(47 + (24 if i % 2 == 0 else 10) * math.sin(i * math.pi / 5),
                                    48 - (24 if i % 2 == 0 else 10) * math.cos(i * math.pi / 5)) for i in range(10)]), WHITE)]),
}
for n in range(1, 16):
    PICTURES["level%d" % n] = tile(str(n), 128, 128)
for n in range(1, 11):
    PICTURES["levelTile%d" % n] = tile(str(n), 64, 80, GREEN)


def draw(name):
    w, h, shapes = PICTURES[name]
    write_png(name, w, h, paint(w, h, shapes))
    return "wrote %s %d x %d" % (name, w, h)


if __name__ == "__main__":
    from multiprocessing import Pool
    with Pool(min(8, os.cpu_count() or 1)) as pool:  # each picture is painted on its own
        for line in pool.imap(draw, sys.argv[1:] or list(PICTURES)):
            print(line)
