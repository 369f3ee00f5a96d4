#!/usr/bin/env python3
"""Draws the race scene's pictures into content/textures as PNG files: the two faces of the
full-screen switch (34 x 24: a screen with arrows pointing out, and pointing in), and the
printed bands of the odometer wheels and the gear drum (320 x 32). It paints with the shapes,
block letters and PNG writer of draw_level_pictures.py and draw_menu_pictures.py beside it."""
from draw_level_pictures import DARK, WHITE, box, hexc, paint, poly, write_png
from draw_menu_pictures import FONT  # the block letters with the digits the menus added

FRAME = hexc("9aa3b0")
PAPER = hexc("ecebe4")


def screen_switch(outwards):
    shapes = [(box(1, 1, 33, 23, 4), DARK), (box(4, 4, 30, 20, 2), FRAME), (box(6, 6, 28, 18, 1), DARK)]
    # One arrow in each corner, its tip at the corner (out) or towards the middle (in).
    for sx, sy, cx, cy in ((-1, -1, 6, 6), (1, -1, 28, 6), (-1, 1, 6, 18), (1, 1, 28, 18)):
        tip = (cx, cy) if outwards else (cx - sx * 7, cy - sy * 5)
        back = 6 if outwards else -6
        shapes.append((poly(tip, (tip[0] - sx * back, tip[1]), (tip[0], tip[1] - sy * back * 0.7)), WHITE))
    return 34, 24, shapes


BAND_W, BAND_H = 320, 32  # around the wheel, along its axis


def band(labels):
    """Ten labels round a wheel that turns 36 degrees a step: label k faces the camera when the
    wheel has turned by -36 k degrees about x. The band runs round the wheel from left to right
    and along its axis from bottom to top; on the wheel seen from the front, a label's up is the
    band's left and its right the band's bottom. A wheel is 2.4 times longer round than the band
    is wide for its pixels; a dot is 3.7 pixels along the band and 2.6 across it, so a label is
    as wide as it is tall on the gear drum and a little wider on the odometer wheels (their
    whole width, where narrower letters were too thin to read)."""
    along, across = 3.7, 2.6

    def label_at(k, glyph):
        centre = ((0.25 - 0.1 * k) % 1.0) * BAND_W

        def inside(x, y):
            # Both ends of the band meet at the wheel's seam, so a label may cross it.
            dx = (x - centre + BAND_W / 2) % BAND_W - BAND_W / 2
            row = int((dx + 3.5 * along) // along)
            col = int((y - BAND_H / 2 + 2.5 * across) // across)
            return 0 <= row < 7 and 0 <= col < 5 and glyph[row][col] == "1"
        return inside

    shapes = [(box(0, 0, BAND_W, BAND_H), PAPER)]
    shapes += [(label_at(k, FONT[text]), DARK) for k, text in enumerate(labels) if text]
    return BAND_W, BAND_H, shapes


PICTURES = {
    "toFS": screen_switch(True),
    "toWin": screen_switch(False),
    "odometerBand": band("0123456789"),
    "gearBand": band(["R", "1", "2", "3", "4", "5", "", "", "", ""]),  # gear 0 is reverse
}

if __name__ == "__main__":
    for name, (w, h, shapes) in PICTURES.items():
        write_png(name, w, h, paint(w, h, shapes))
        print("wrote", name, w, "x", h)
