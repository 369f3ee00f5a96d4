#!/usr/bin/env python3
"""Draws the race scene's pictures into content/textures as PNG files: the two faces of the
full-screen switch (34 x 24: a screen with arrows pointing out, and pointing in). It paints
with the shapes and PNG writer of draw_level_pictures.py beside it."""
from draw_level_pictures import DARK, WHITE, box, hexc, paint, poly, write_png

FRAME = hexc("9aa3b0")


def screen_switch(outwards):
    shapes = [(box(1, 1, 33, 23, 4), DARK), (box(4, 4, 30, 20, 2), FRAME), (box(6, 6, 28, 18, 1), DARK)]
    # One arrow in each corner, its tip at the corner (out) or towards the middle (in).
    for sx, sy, cx, cy in ((-1, -1, 6, 6), (1, -1, 28, 6), (-1, 1, 6, 18), (1, 1, 28, 18)):
        tip = (cx, cy) if outwards else (cx - sx * 7, cy - sy * 5)
        back = 6 if outwards else -6
        shapes.append((poly(tip, (tip[0] - sx * back, tip[1]), (tip[0], tip[1] - sy * back * 0.7)), WHITE))
    return 34, 24, shapes


PICTURES = {"toFS": screen_switch(True), "toWin": screen_switch(False)}

if __name__ == "__main__":
    for name, (w, h, shapes) in PICTURES.items():
        write_png(name, w, h, paint(w, h, shapes))
        print("wrote", name, w, "x", h)
