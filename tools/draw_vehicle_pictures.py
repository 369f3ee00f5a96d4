#!/usr/bin/env python3
"""Draws the pictures of the test-drive vehicles' dashboard and touch controls into
content/textures as PNG files, with the shapes and painter of draw_level_pictures.py.
Run it again after changing a description.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_level_pictures import (AMBER, DARK, GREY, PANEL, RED_LIT, STEEL, WHITE, box, button,  # noqa: E402
                                 circle, paint, poly, ring, text, write_png)


def bar(cx, cy, angle, inner, outer, half_width):
    """A straight bar from radius inner to radius outer at angle degrees (0 = right, y down)."""
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    nx, ny = -dy * half_width, dx * half_width
    p0 = (cx + dx * inner, cy + dy * inner)
    p1 = (cx + dx * outer, cy + dy * outer)
    return poly((p0[0] + nx, p0[1] + ny), (p1[0] + nx, p1[1] + ny), (p1[0] - nx, p1[1] - ny), (p0[0] - nx, p0[1] - ny))


def without(inside, hole):
    return lambda x, y: inside(x, y) and not hole(x, y)


def window(x0, y0, x1, y1):
    """A clear window in a dial, where a readout drawn before the dial shows through, and its rim."""
    return box(x0, y0, x1, y1, 4), (without(box(x0 - 3, y0 - 3, x1 + 3, y1 + 3, 6), box(x0, y0, x1, y1, 4)), STEEL)


def rpm_dial():
    # A half dial over the bottom edge's centre: the needle turns from the left (0) over the top to the right.
    # The gear, drawn before the dial, shows through a window right of the hub.
    w, h = 256, 128
    hole, rim = window(176, 100, 200, 127)
    shapes = [(without(ring(128, 128, 0, 124, 180, 360), hole), PANEL), rim, (ring(128, 128, 108, 118, 180, 360), STEEL),
              (ring(128, 128, 108, 118, 320, 360), RED_LIT)]
    shapes += [(bar(128, 128, 180 + i * 18, 92, 116, 2.5), WHITE) for i in range(11)]
    return w, h, shapes


def rpm_needle():
    w = h = 256
    return w, h, [(bar(128, 128, 180, -6, 112, 3), RED_LIT), (circle(128, 128, 10), STEEL)]


def speed_dial():
    # Round dial; the needle turns clockwise from -18 degrees (just below the left) to 210.
    # The speed, drawn before the dial, shows through a window below the hub.
    w = h = 180
    hole, rim = window(70, 104, 124, 130)
    shapes = [(without(circle(90, 90, 88), hole), PANEL), rim, (ring(90, 90, 78, 84, 0, 360), STEEL)]
    shapes += [(bar(90, 90, 180 - 18 + i * 22.8, 64, 80, 2), WHITE) for i in range(11)]
    return w, h, shapes


def speed_needle():
    # Drawn at (45, 40, 110, 130) and turned about the dial's centre, (55, 60) in this picture.
    w, h = 110, 130
    return w, h, [(bar(55, 60, 180, -6, 52, 2.5), AMBER), (circle(55, 60, 7), STEEL)]


def steering_wheel():
    w = h = 256
    shapes = [(ring(128, 128, 96, 124, 0, 360), DARK), (ring(128, 128, 100, 120, 0, 360), GREY),
              (circle(128, 128, 30), DARK)]
    shapes += [(bar(128, 128, angle, 26, 104, 10), DARK) for angle in (180, 0, 90)]
    return w, h, shapes + [(box(122, 4, 134, 30, 3), AMBER)]


def hand_brake():
    w = h = 128
    return w, h, button(w, h, GREY) + [(text("P", 49, 34, 8), WHITE)]


def fuel_frame():
    w, h = 48, 150
    return w, h, [(box(2, 2, w - 2, h - 2, 8), PANEL), (text("F", 18, 8, 3), AMBER)]


def fuel_bar():
    w, h = 24, 100
    return w, h, [(box(0, 0, w, h, 3), AMBER)]


PICTURES = {
    "rpmDial": rpm_dial(),
    "rpmNeedle": rpm_needle(),
    "speedDial": speed_dial(),
    "speedNeedle": speed_needle(),
    "steeringWheel": steering_wheel(),
    "handBrake": hand_brake(),
    "fuelFrame": fuel_frame(),
    "fuelBar": fuel_bar(),
}

if __name__ == "__main__":
    for name in sys.argv[1:] or list(PICTURES):
        w, h, shapes = PICTURES[name]
        write_png(name, w, h, paint(w, h, shapes))
        print("wrote", name, w, "x", h)
