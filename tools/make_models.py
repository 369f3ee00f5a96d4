#!/usr/bin/env python3
"""Builds the game's models as Wavefront OBJ files in content/meshes.

Each model is put together from boxes, prisms, cylinders, cones and lumpy spheres with a
colour per part (written as "v x y z r g b", the usual vertex-colour extension of OBJ) and
its own normals: hard edges on boxes and prisms, smooth round sides on cylinders. Sizes are
metres; y is up and vehicles face -z. Lumpy shapes use fixed seeds, so running the script
again gives the same files. It needs nothing beyond the Python standard library.
"""
import math
import os
import random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "meshes")


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def scale(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


class Model:
    def __init__(self):
        self.corners = []  # (position, colour, uv, normal)
        self.faces = []

    def face(self, pts, colour, inside=None, uvs=None, normals=None):
        """A flat polygon; turned so that it faces away from `inside` when given."""
        n = norm(cross(sub(pts[1], pts[0]), sub(pts[2], pts[0])))
        if inside is not None:
            centre = scale(tuple(map(sum, zip(*pts))), 1.0 / len(pts))
            if dot(n, sub(centre, inside)) < 0:
                pts = pts[::-1]
                uvs = uvs[::-1] if uvs else None
                normals = normals[::-1] if normals else None
                n = scale(n, -1)
        uvs = uvs or [(0, 0)] * len(pts)
        first = len(self.corners)
        for i, p in enumerate(pts):
            self.corners.append((p, colour, uvs[i], normals[i] if normals else n))
        self.faces.append(list(range(first, first + len(pts))))

    def box(self, centre, size, colour, uv=False):
        cx, cy, cz = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        corner = lambda sx, sy, sz: (cx + sx * hx, cy + sy * hy, cz + sz * hz)
        quads = [
            [corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1)],
            [corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1)],
            [corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1)],
            [corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1)],
            [corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1)],
            [corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1)],
        ]
        for q in quads:
            self.face(q, colour, centre, [(0, 0), (1, 0), (1, 1), (0, 1)] if uv else None)

    def prism_x(self, profile, x0, x1, colour, side_colours=None):
        """A convex outline of (z, y) points extruded from x0 to x1; side_colours per edge."""
        zc = sum(p[0] for p in profile) / len(profile)
        yc = sum(p[1] for p in profile) / len(profile)
        inside = ((x0 + x1) / 2, yc, zc)
        self.face([(x0, y, z) for z, y in profile], colour, inside)
        self.face([(x1, y, z) for z, y in profile], colour, inside)
        for i in range(len(profile)):
            (za, ya), (zb, yb) = profile[i], profile[(i + 1) % len(profile)]
            c = side_colours[i] if side_colours else colour
            self.face([(x0, ya, za), (x1, ya, za), (x1, yb, zb), (x0, yb, zb)], c, inside)

    def cylinder(self, centre, axis, radius, length, colour, segments=16, top_radius=None, cap_colour=None):
        """Round sides smooth, flat caps; along axis "x", "y" or "z"; a cone when top_radius differs."""
        top_radius = radius if top_radius is None else top_radius
        cap_colour = cap_colour or colour

        def at(t, r, along):
            a, b = r * math.cos(t), r * math.sin(t)
            if axis == "x":
                return add(centre, (along, a, b))
            if axis == "y":
                return add(centre, (a, along, -b))
            return add(centre, (a, b, along))

        h = length / 2
        slope = (radius - top_radius) / length
        for i in range(segments):
            t0, t1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
            pts = [at(t0, radius, -h), at(t1, radius, -h), at(t1, top_radius, h), at(t0, top_radius, h)]
            nrm = [norm(add(sub(at(t, 1, 0), centre), scale(axis_vec(axis), slope))) for t in (t0, t1, t1, t0)]
            self.face(pts, colour, centre, normals=nrm)
        for along, r in ((-h, radius), (h, top_radius)):
            if r > 1e-6:
                self.face([at(2 * math.pi * i / segments, r, along) for i in range(segments)], cap_colour, centre)

    def blob(self, centre, radii, colour, seed, rings=5, segments=8, jitter=0.15, colours=None):
        """A lumpy faceted sphere (crowns of trees, rocks)."""
        rng = random.Random(seed)
        grid = []
        for r in range(rings + 1):
            phi = math.pi * r / rings
            row = []
            for s in range(segments):
                theta = 2 * math.pi * s / segments
                k = 1 + (rng.uniform(-jitter, jitter) if 0 < r < rings else 0)
                row.append((centre[0] + radii[0] * k * math.sin(phi) * math.cos(theta),
                            centre[1] + radii[1] * k * math.cos(phi),
                            centre[2] + radii[2] * k * math.sin(phi) * math.sin(theta)))
            grid.append(row)
        for r in range(rings):
            c = colours[r % len(colours)] if colours else colour
            for s in range(segments):
                a, b = grid[r][s], grid[r][(s + 1) % segments]
                d, e = grid[r + 1][s], grid[r + 1][(s + 1) % segments]
                if r == 0:
                    self.face([a, d, e], c, centre)
                elif r == rings - 1:
                    self.face([a, d, b], c, centre)
                else:
                    self.face([a, d, e], c, centre)
                    self.face([a, e, b], c, centre)

    def write(self, name):
        lines = ["# " + name + ": made by tools/make_models.py"]
        for p, c, _, _ in self.corners:
            lines.append("v %.4f %.4f %.4f %.3f %.3f %.3f" % (p + c))
        for _, _, uv, _ in self.corners:
            lines.append("vt %.4f %.4f" % uv)
        for _, _, _, n in self.corners:
            lines.append("vn %.4f %.4f %.4f" % n)
        for f in self.faces:
            lines.append("f " + " ".join("%d/%d/%d" % (i + 1, i + 1, i + 1) for i in f))
        with open(os.path.join(OUT, name + ".obj"), "w") as out:
            out.write("\n".join(lines) + "\n")


def axis_vec(axis):
    return {"x": (1, 0, 0), "y": (0, 1, 0), "z": (0, 0, 1)}[axis]


# --- colours ---
TYRE = (0.07, 0.07, 0.08)
RIM = (0.78, 0.79, 0.8)
CHROME = (0.86, 0.87, 0.88)
DARK = (0.12, 0.12, 0.13)
GREY = (0.45, 0.46, 0.48)
HEADLIGHT = (1.0, 0.97, 0.82)
TAILLIGHT = (0.85, 0.08, 0.06)
INDICATOR = (1.0, 0.6, 0.1)
GLASS = (0.22, 0.32, 0.42)
WOOD = (0.5, 0.36, 0.22)


# --- trucks ---
# Every truck keeps to the boxes its template collides with: chassis rails, cab, bed floor
# (top 1.1 m), bed walls at x +-1.1, headboard at z -0.5 and tailgate at z 3.2.

def bed(m, wall_colour, floor_colour=WOOD):
    m.box((0, 1.0, 1.4), (2.4, 0.2, 3.8), floor_colour)
    for x in (-1.1, 1.1):
        m.box((x, 1.25, 1.4), (0.2, 0.3, 3.8), wall_colour)
        for z in (0.1, 1.4, 2.7):  # stake pockets
            m.box((x * 1.05, 1.22, z), (0.06, 0.34, 0.12), DARK)
    m.box((0, 1.25, 3.2), (2.4, 0.3, 0.2), wall_colour)
    m.box((0, 1.25, -0.5), (2.4, 0.3, 0.2), GREY)
    for x in (-1.05, 1.05):  # tail lights and mud flaps
        m.box((x, 1.05, 3.31), (0.25, 0.12, 0.04), TAILLIGHT)
        m.box((x, 0.55, 2.95), (0.35, 0.5, 0.04), DARK)


def chassis(m, z_centre, length):
    m.box((0, 0.75, z_centre), (2.0, 0.3, length), DARK)
    m.box((-0.9, 0.62, 0.3), (0.25, 0.35, 0.9), CHROME)  # fuel tank
    m.cylinder((0.95, 0.5, 0.4), "z", 0.09, 0.5, CHROME, 10)  # exhaust silencer


def mirrors(m, z, y, half_width, colour=DARK):
    for s in (-1, 1):
        m.box((s * (half_width + 0.12), y, z), (0.24, 0.05, 0.05), colour)
        m.box((s * (half_width + 0.25), y + 0.05, z), (0.06, 0.38, 0.2), colour)


def front_lights(m, z, y, x_out, size=(0.32, 0.18)):
    for s in (-1, 1):
        m.box((s * x_out, y, z), (size[0], size[1], 0.05), HEADLIGHT)
        m.box((s * (x_out + size[0] / 2 + 0.08), y, z + 0.02), (0.12, size[1] * 0.7, 0.05), INDICATOR)


def cab_over(name, paint, cab_z, cab_len, cab_top, grille=GREY, heavy=False):
    """A flat-fronted cab sitting over the front axle, as on city and tipper trucks."""
    body, glass = Model(), Model()
    front, back = cab_z - cab_len / 2, cab_z + cab_len / 2
    chassis(body, 0.05 if not heavy else 0.0, 6.5 if not heavy else 6.6)
    bed(body, CHROME if not heavy else paint)
    # The cab: a slightly raked front, rounded by a bevel along the roof.
    profile = [(front, 0.95), (back, 0.95), (back, cab_top), (front + 0.2, cab_top), (front + 0.05, cab_top - 0.35)]
    body.prism_x(profile, -1.15, 1.15, paint)
    body.box((0, cab_top - 0.02, cab_z + 0.1), (2.0, 0.06, cab_len * 0.7), paint)  # roof panel
    body.box((0, 1.25, front - 0.01), (1.5, 0.45, 0.04), grille)
    for y in (1.12, 1.25, 1.38):
        body.box((0, y, front - 0.03), (1.4, 0.04, 0.02), DARK)
    body.box((0, 0.8, front - 0.1), (2.4, 0.3, 0.2), CHROME if not heavy else DARK)  # bumper
    front_lights(body, front - 0.04, 1.0, 0.85)
    mirrors(body, front + 0.3, cab_top - 0.55, 1.15)
    body.box((0, 0.62, front + 0.25), (1.6, 0.08, 0.3), DARK)  # step
    if heavy:
        body.box((0, cab_top + 0.1, front + 0.15), (2.1, 0.08, 0.3), paint)  # sun visor
        for x in (-0.6, -0.2, 0.2, 0.6):
            body.box((x, cab_top + 0.06, front + 0.4), (0.14, 0.1, 0.1), INDICATOR)
    # The exhaust stack behind the cab.
    body.cylinder((1.0, cab_top - 0.2, back + 0.05), "y", 0.07, 1.1, CHROME, 10)
    # Windows: the windscreen on the raked front and one on each door.
    glass.face([(-1.0, cab_top - 0.42, front + 0.03), (1.0, cab_top - 0.42, front + 0.03),
                (1.0, cab_top - 0.05, front + 0.19), (-1.0, cab_top - 0.05, front + 0.19)], GLASS, (0, 1.5, cab_z))
    glass.face([(-1.0, 1.55, front - 0.01), (1.0, 1.55, front - 0.01), (1.0, cab_top - 0.45, front + 0.025),
                (-1.0, cab_top - 0.45, front + 0.025)], GLASS, (0, 1.5, cab_z))
    for s in (-1, 1):
        glass.face([(s * 1.16, 1.6, front + 0.25), (s * 1.16, 1.6, front + 1.3), (s * 1.16, cab_top - 0.12, front + 1.3),
                    (s * 1.16, cab_top - 0.12, front + 0.3)], GLASS, (0, 1.5, cab_z))
    body.write(name + "_body")
    glass.write(name + "_glass")


def long_nose(name, paint):
    """A conventional truck: the engine under a long bonnet in front of the cab."""
    body, glass = Model(), Model()
    chassis(body, -0.1, 6.8)
    bed(body, paint)
    front, split, back = -3.4, -2.0, -0.7
    body.prism_x([(front, 0.95), (split, 0.95), (split, 1.85), (front + 0.15, 1.75), (front, 1.55)], -0.95, 0.95, paint)
    body.prism_x([(split, 0.95), (back, 0.95), (back, 2.45), (split + 0.25, 2.45), (split, 1.85)], -1.15, 1.15, paint)
    for s in (-1, 1):  # wings over the front wheels
        body.prism_x([(front + 0.4, 1.0), (split + 0.2, 1.0), (split + 0.1, 1.3), (front + 0.6, 1.3)],
                     s * 0.95, s * 1.2, DARK)
    body.box((0, 1.3, front - 0.02), (1.3, 0.7, 0.05), CHROME)  # grille
    for x in (-0.45, -0.15, 0.15, 0.45):
        body.box((x, 1.3, front - 0.05), (0.05, 0.6, 0.02), DARK)
    body.box((0, 0.8, front - 0.1), (2.4, 0.3, 0.2), CHROME)
    front_lights(body, front - 0.03, 1.25, 0.8, (0.2, 0.2))
    mirrors(body, split + 0.35, 2.0, 1.15, CHROME)
    for s in (-1, 1):
        body.cylinder((s * 1.1, 2.1, back + 0.1), "y", 0.08, 1.6, CHROME, 10)  # twin stacks
    body.box((0, 2.5, split + 0.9), (1.0, 0.08, 0.25), INDICATOR)  # roof lights
    glass.face([(-1.0, 1.95, split + 0.05), (1.0, 1.95, split + 0.05), (1.0, 2.4, split + 0.22),
                (-1.0, 2.4, split + 0.22)], GLASS, (0, 1.7, -1.4))
    for s in (-1, 1):
        glass.face([(s * 1.16, 1.8, split + 0.3), (s * 1.16, 1.8, back - 0.2), (s * 1.16, 2.3, back - 0.2),
                    (s * 1.16, 2.3, split + 0.35)], GLASS, (0, 1.7, -1.4))
    body.write(name + "_body")
    glass.write(name + "_glass")


def pickup(name, paint):
    """A light pickup: short bonnet, sloping windscreen, low cab."""
    body, glass = Model(), Model()
    chassis(body, 0.15, 6.3)
    bed(body, paint)
    front, back, top = -2.9, -0.7, 2.3
    body.prism_x([(front, 0.95), (back, 0.95), (back, top), (-1.75, top), (-2.35, 1.6), (front, 1.5), (front - 0.05, 1.2)],
                 -1.15, 1.15, paint)
    body.box((0, 1.25, front - 0.04), (1.6, 0.3, 0.05), DARK)
    body.box((0, 0.85, front - 0.08), (2.4, 0.3, 0.2), GREY)
    front_lights(body, front - 0.06, 1.35, 0.8, (0.4, 0.14))
    mirrors(body, -2.2, 1.8, 1.15)
    body.box((0, top + 0.05, -1.25), (1.6, 0.08, 0.08), DARK)  # roof bar
    glass.face([(-1.0, 1.62, -2.32), (1.0, 1.62, -2.32), (1.0, top - 0.03, -1.78), (-1.0, top - 0.03, -1.78)], GLASS,
               (0, 1.5, -1.6))
    for s in (-1, 1):
        glass.face([(s * 1.16, 1.65, -2.15), (s * 1.16, 1.65, back - 0.15), (s * 1.16, top - 0.08, back - 0.15),
                    (s * 1.16, top - 0.08, -1.8)], GLASS, (0, 1.5, -1.6))
    glass.face([(-0.9, 1.7, back + 0.01), (0.9, 1.7, back + 0.01), (0.9, top - 0.1, back + 0.01),
                (-0.9, top - 0.1, back + 0.01)], GLASS, (0, 1.5, -1.6))
    body.write(name + "_body")
    glass.write(name + "_glass")


def van_cab(name, paint):
    """An express van's front: short sloping bonnet and a tall cab."""
    body, glass = Model(), Model()
    chassis(body, 0.05, 6.5)
    bed(body, paint)
    front, back, top = -3.1, -0.7, 2.6
    body.prism_x([(front, 0.95), (back, 0.95), (back, top), (-2.2, top), (-2.65, 1.75), (front, 1.55)], -1.15, 1.15,
                 paint)
    body.box((0, 1.3, front - 0.02), (1.2, 0.3, 0.05), DARK)
    body.box((0, 0.82, front - 0.08), (2.4, 0.28, 0.2), DARK)
    front_lights(body, front - 0.04, 1.45, 0.78, (0.36, 0.2))
    mirrors(body, -2.5, 1.9, 1.15)
    body.box((0, 0.95, -1.9), (2.34, 0.12, 2.3), (0.8, 0.14, 0.1))  # a red stripe along the sides
    glass.face([(-1.0, 1.82, -2.62), (1.0, 1.82, -2.62), (1.0, top - 0.05, -2.24), (-1.0, top - 0.05, -2.24)], GLASS,
               (0, 1.6, -1.9))
    for s in (-1, 1):
        glass.face([(s * 1.16, 1.75, -2.45), (s * 1.16, 1.75, -1.3), (s * 1.16, top - 0.15, -1.3),
                    (s * 1.16, top - 0.15, -2.15)], GLASS, (0, 1.6, -1.9))
    body.write(name + "_body")
    glass.write(name + "_glass")


def wheel():
    """A truck wheel about the origin, turning about x: tyre, rim, hub and wheel nuts."""
    m = Model()
    m.cylinder((0, 0, 0), "x", 0.45, 0.42, TYRE, 20, cap_colour=(0.14, 0.14, 0.15))
    m.cylinder((0, 0, 0), "x", 0.29, 0.44, RIM, 14)
    m.cylinder((0, 0, 0), "x", 0.11, 0.48, GREY, 8)
    for i in range(6):
        t = 2 * math.pi * i / 6
        for s in (-1, 1):
            m.box((s * 0.225, 0.19 * math.cos(t), 0.19 * math.sin(t)), (0.03, 0.05, 0.05), DARK)
    m.write("truck_wheel")


# --- traffic and goods ---

def car(name, paint):
    """A small saloon about its base centre, facing -z, 2 m wide and 4.2 m long."""
    m, glass = Model(), Model()
    m.prism_x([(-2.1, 0.3), (2.1, 0.3), (2.1, 0.95), (1.9, 1.0), (-1.9, 1.0), (-2.12, 0.8)], -1.0, 1.0, paint)
    m.prism_x([(-0.9, 1.0), (1.3, 1.0), (1.0, 1.5), (-0.5, 1.5)], -0.88, 0.88, paint)
    for z in (-1.3, 1.3):
        for s in (-1, 1):
            m.cylinder((s * 0.85, 0.34, z), "x", 0.34, 0.28, TYRE, 14)
            m.cylinder((s * 0.86, 0.34, z), "x", 0.2, 0.3, RIM, 10)
    m.box((0, 0.45, -2.14), (2.0, 0.2, 0.08), DARK)
    m.box((0, 0.45, 2.14), (2.0, 0.2, 0.08), DARK)
    for s in (-1, 1):
        m.box((s * 0.7, 0.78, -2.14), (0.4, 0.14, 0.04), HEADLIGHT)
        m.box((s * 0.75, 0.8, 2.12), (0.35, 0.14, 0.04), TAILLIGHT)
    glass.face([(-0.85, 1.02, -0.88), (0.85, 1.02, -0.88), (0.85, 1.48, -0.5), (-0.85, 1.48, -0.5)], GLASS, (0, 1.2, 0.2))
    glass.face([(-0.85, 1.02, 1.28), (0.85, 1.02, 1.28), (0.85, 1.48, 0.99), (-0.85, 1.48, 0.99)], GLASS, (0, 1.2, 0.2))
    for s in (-1, 1):
        glass.face([(s * 0.89, 1.05, -0.8), (s * 0.89, 1.05, 1.2), (s * 0.89, 1.45, 0.95), (s * 0.89, 1.45, -0.45)],
                   GLASS, (0, 1.2, 0.2))
    m.write(name + "_body")
    glass.write(name + "_glass")


def crate():
    m = Model()
    m.box((0, 0, 0), (1, 1, 1), (1, 1, 1), uv=True)
    m.write("crate")


def barrel():
    m = Model()
    m.cylinder((0, 0, 0), "y", 0.5, 1.0, (0.2, 0.38, 0.62), 16, cap_colour=(0.16, 0.3, 0.5))
    for y in (-0.32, 0.32):
        m.cylinder((0, y, 0), "y", 0.515, 0.06, (0.55, 0.56, 0.58), 16)
    m.cylinder((0.22, 0.5, 0), "y", 0.06, 0.04, GREY, 8)
    m.write("barrel")


def sack():
    m = Model()
    m.blob((0, 0, 0), (0.5, 0.34, 0.42), (0.76, 0.64, 0.44), 7, rings=5, segments=10, jitter=0.06)
    m.box((0, 0.0, -0.42), (0.5, 0.12, 0.1), (0.66, 0.55, 0.37))
    m.write("sack")


def tree_pine(seed=1):
    m = Model()
    m.cylinder((0, 0.75, 0), "y", 0.16, 1.5, (0.38, 0.25, 0.14), 7)
    greens = [(0.13, 0.36, 0.18), (0.16, 0.42, 0.2), (0.11, 0.32, 0.16)]
    for i, (y, r, h) in enumerate(((1.6, 1.5, 1.9), (2.6, 1.15, 1.7), (3.5, 0.8, 1.5), (4.3, 0.45, 1.2))):
        m.cylinder((0, y, 0), "y", r, h, greens[i % 3], 8, top_radius=0.02)
    m.write("tree_pine")


def tree_round():
    m = Model()
    m.cylinder((0, 1.0, 0), "y", 0.2, 2.0, (0.4, 0.27, 0.15), 7, top_radius=0.14)
    m.blob((0, 2.9, 0), (1.6, 1.4, 1.6), (0.25, 0.5, 0.2), 3, rings=5, segments=9, jitter=0.18,
           colours=[(0.3, 0.56, 0.22), (0.25, 0.5, 0.2), (0.22, 0.45, 0.18), (0.2, 0.4, 0.16), (0.18, 0.36, 0.15)])
    m.blob((0.7, 3.5, 0.4), (0.8, 0.7, 0.8), (0.28, 0.54, 0.22), 4, rings=4, segments=7, jitter=0.15)
    m.write("tree_round")


def rock():
    m = Model()
    m.blob((0, 0.35, 0), (0.9, 0.6, 0.75), (0.5, 0.49, 0.46), 11, rings=4, segments=7, jitter=0.25,
           colours=[(0.56, 0.55, 0.52), (0.5, 0.49, 0.46), (0.44, 0.43, 0.41), (0.4, 0.39, 0.37)])
    m.write("rock")


def fence():
    """Four metres of wooden fence along x, standing on y = 0."""
    m = Model()
    post = (0.45, 0.33, 0.2)
    for x in (-2, 0, 2):
        m.box((x, 0.6, 0), (0.14, 1.2, 0.14), post)
    for y in (0.45, 0.9):
        m.box((0, y, 0.09), (4.1, 0.14, 0.04), (0.58, 0.43, 0.27))
    m.write("fence")


def house():
    """A small house, 6 x 5 m, on y = 0, its door facing -z."""
    m = Model()
    wall, roof = (0.92, 0.86, 0.74), (0.62, 0.22, 0.16)
    m.box((0, 1.5, 0), (6, 3, 5), wall)
    m.prism_x([(-2.8, 3.0), (2.8, 3.0), (0, 4.8)], -3.3, 3.3, roof,
              side_colours=[(0.5, 0.4, 0.3), roof, roof])
    m.prism_x([(-2.5, 3.0), (2.5, 3.0), (0, 4.6)], -3.0, 3.0, wall)
    m.box((1.8, 4.4, 1.0), (0.5, 1.2, 0.5), (0.6, 0.35, 0.28))  # chimney
    m.box((0, 1.0, -2.52), (1.0, 2.0, 0.06), (0.45, 0.3, 0.18))  # door
    for x in (-1.9, 1.9):
        m.box((x, 1.7, -2.52), (1.1, 0.9, 0.05), GLASS)
        m.box((x, 1.7, -2.55), (1.2, 0.08, 0.05), (1, 1, 1))
    for z in (-1.2, 1.2):
        m.box((3.02, 1.7, z), (0.05, 0.9, 1.0), GLASS)
        m.box((-3.02, 1.7, z), (0.05, 0.9, 1.0), GLASS)
    m.write("house")


def bridge():
    """Twenty metres of bridge deck along z, 10 m wide, top at y = 0, with rails and two piers."""
    m = Model()
    concrete, rail = (0.66, 0.66, 0.64), (0.85, 0.86, 0.88)
    m.box((0, -0.4, 0), (10, 0.8, 20), concrete)
    for s in (-1, 1):
        m.box((s * 4.9, 0.25, 0), (0.2, 0.5, 20), concrete)
        m.box((s * 4.9, 0.95, 0), (0.12, 0.1, 20), rail)
        for z in range(-9, 10, 3):
            m.box((s * 4.9, 0.7, z), (0.1, 0.5, 0.1), rail)
    for z in (-6, 6):
        m.box((0, -4.8, z), (3, 8, 1.5), concrete)
    m.write("bridge")


def landmine():
    m = Model()
    m.cylinder((0, 0, 0), "y", 0.5, 0.8, (0.25, 0.27, 0.2), 14, top_radius=0.45)
    m.cylinder((0, 0.42, 0), "y", 0.15, 0.08, (0.95, 0.15, 0.1), 10)
    for i in range(4):
        t = 2 * math.pi * i / 4 + 0.4
        m.box((0.3 * math.cos(t), 0.41, 0.3 * math.sin(t)), (0.08, 0.04, 0.08), DARK)
    m.write("landmine")


def cone():
    m = Model()
    m.box((0, 0.03, 0), (0.5, 0.06, 0.5), (0.95, 0.35, 0.05))
    m.cylinder((0, 0.4, 0), "y", 0.2, 0.7, (0.95, 0.4, 0.05), 12, top_radius=0.04)
    m.cylinder((0, 0.42, 0), "y", 0.15, 0.12, (0.95, 0.95, 0.95), 12, top_radius=0.13)
    m.write("cone")


def main():
    os.makedirs(OUT, exist_ok=True)
    cab_over("truck_city", (0.8, 0.14, 0.12), -1.9, 2.4, 2.5)
    long_nose("truck_hauler", (0.14, 0.32, 0.68))
    pickup("truck_pickup", (0.95, 0.72, 0.1))
    cab_over("truck_tipper", (0.2, 0.5, 0.24), -1.95, 2.5, 2.7, grille=DARK, heavy=True)
    van_cab("truck_van", (0.94, 0.94, 0.92))
    wheel()
    car("car_saloon", (0.2, 0.42, 0.72))
    crate()
    barrel()
    sack()
    tree_pine()
    tree_round()
    rock()
    fence()
    house()
    bridge()
    landmine()
    cone()


if __name__ == "__main__":
    main()
