#!/usr/bin/env python3
"""Writes a level's careful-drive scenario: a patient driver that taps the on-screen
controls (Start, accelerator, brake, steering arrows) to follow the road's centre line at
a modest speed, slower where the road bends. It plays the game binary headless from the
start up to each decision to see where the truck is (the dump's truck pose), so the
scenario it writes replays exactly.

  tools/plan_careful_drive.py build/cargovane 7 > tests/scenarios/level7_careful_drive.scenario

Options: --speed M/S (top speed, default 6), --step S (seconds between decisions, 0.25),
--jobs N (runs of the game played side by side, 3); --help lists the rest.
"""
import argparse
import concurrent.futures
import math
import os
import subprocess
import sys
import tempfile

import yaml

FPS = 60
START_TAP = "tap 634 167          # Start (drawn at W / 2.7, H / 1.5, W div 4, H div 4)"


def heading_dir(deg):
    a = math.radians(deg)
    return (-math.sin(a), -math.cos(a))


def centre_line(course):
    """The centre line on the ground, about a metre apart, and the bend radius at each point."""
    x, _, z = course.get("start", [0, 0, 0])
    heading = course.get("heading", 0)
    points = [(x, z, math.inf)]
    for piece in course["pieces"]:
        if isinstance(piece, dict) and "bend" in piece:
            angle, radius = piece["bend"], piece["radius"]
            n = max(1, math.ceil(radius * abs(math.radians(angle))))
            side = 1 if angle > 0 else -1
            fx, fz = heading_dir(heading)
            rx, rz = fz, -fx
            cx, cz = x + rx * side * radius, z + rz * side * radius
            start = heading
            for k in range(1, n + 1):
                heading = start + angle * k / n
                fx, fz = heading_dir(heading)
                rx, rz = fz, -fx
                points.append((cx - rx * side * radius, cz - rz * side * radius, radius))
            x, z = points[-1][0], points[-1][1]
        else:
            length = next(iter(piece.values()))
            n = max(1, math.ceil(length))
            fx, fz = heading_dir(heading)
            for k in range(1, n + 1):
                points.append((x + fx * length * k / n, z + fz * length * k / n, math.inf))
            x, z = points[-1][0], points[-1][1]
    along = [0.0]
    for a, b in zip(points, points[1:]):
        along.append(along[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    return points, along


class Game:
    def __init__(self, binary, level, content):
        self.binary, self.level, self.content = binary, level, content

    def ahead(self, lines, times, jobs):
        """Poses at several times with the same commands, played side by side."""
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            return dict(zip(times, pool.map(lambda s: self.pose(lines, s), times)))

    def pose(self, lines, seconds):
        with tempfile.NamedTemporaryFile("w", suffix=".scenario", delete=False) as f:
            f.write("\n".join(lines) + "\n")
            path = f.name
        try:
            out = subprocess.run([self.binary, "--headless", "--scene", f"LEVEL{self.level}", "--prefs", ":memory:",
                                  "--frames", str(round(seconds * FPS)), "--dump", "--input", path, "--content", self.content],
                                 capture_output=True, text=True, check=False).stdout
        finally:
            os.unlink(path)
        dump = dict(line.split(" = ", 1) for line in out.splitlines() if " = " in line)
        return dump


def yaw_forward(rotation):
    qx, qy, qz, qw = (float(v) for v in rotation.split(","))
    # The truck faces its local -z: rotate (0, 0, -1) by q, keep the ground part.
    fx = -(2 * (qx * qz + qw * qy))
    fz = -(1 - 2 * (qx * qx + qy * qy))
    n = math.hypot(fx, fz) or 1
    return fx / n, fz / n


def plan(args):
    with open(os.path.join(args.content, "scenes", f"LEVEL{args.level}.yaml")) as f:
        course = yaml.safe_load(f)["course"]
    points, along = centre_line(course)
    game = Game(args.binary, args.level, args.content)
    lines = [f"at 0.5 {START_TAP}"]
    t = 1.0
    steer = "Direct"
    accel = False
    last = None
    nearest = 0
    seen = {}  # poses played ahead with the commands so far (until a new command comes)
    while t < args.limit:
        if t not in seen:
            seen = game.ahead(lines, [round(t + k * args.step, 4) for k in range(args.jobs)], args.jobs)
        dump = seen[t]
        scene = dump.get("scene", "")
        if scene != f"LEVEL{args.level}":
            return lines, t, dump
        if t > 2 and dump.get("JControlledCar.disableLoadDrag") == "false":
            return lines, t, dump  # the fail page froze the run
        px, _, pz = (float(v) for v in dump["truck.position"].split(","))
        fx, fz = yaw_forward(dump["truck.rotation"])
        speed = 0.0 if last is None else math.hypot(px - last[0], pz - last[1]) / (t - last[2])
        last = (px, pz, t)
        # The nearest centre-line point, searched forward from the last one.
        best = min(range(nearest, min(len(points), nearest + 40)),
                   key=lambda i: (points[i][0] - px) ** 2 + (points[i][1] - pz) ** 2)
        nearest = best
        here = along[best]
        look = max(args.look, 1.2 * speed)
        target = best
        while target + 1 < len(points) and along[target] - here < look:
            target += 1
        tx, tz = points[target][0] - px, points[target][1] - pz
        # Signed heading error, positive to the right (right of forward f is (f.z, -f.x)).
        err = math.degrees(math.atan2(tx * fz - tz * fx, fx * tx + fz * tz))
        # Slower before a bend: the tightest radius in the next stretch.
        ahead = [points[i][2] for i in range(best, len(points)) if along[i] - here < args.brake_distance]
        radius = min(ahead) if ahead else math.inf
        want = min(args.speed, math.sqrt(args.lateral * radius))
        commands = []
        choice = "Right" if err > args.band else "Left" if err < -args.band else "Direct"
        if choice != steer:
            commands.append(f"tap-object {choice}")
            steer = choice
        if speed > want + 0.6:
            commands.append("tap-object Gbrake")
            accel = False
        elif not accel and speed < want - 0.3:
            commands.append("tap-object GDrivee")
            accel = True
        for k, c in enumerate(commands):
            lines.append(f"at {t + 0.05 * k:.2f} {c}")
        if commands:
            seen = {}
        # Long looks on a straight with nothing to do, short ones near bends.
        calm = not commands and abs(err) < args.band * 0.5 and abs(speed - want) < 0.4 and radius == math.inf
        step = args.step * 3 if calm else args.step
        t = round(t + step, 4)
    return lines, t, game.pose(lines, t)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("binary")
    p.add_argument("level", type=int)
    p.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "content"))
    p.add_argument("--speed", type=float, default=6)
    p.add_argument("--lateral", type=float, default=1.2, help="sideways acceleration allowed in bends, m/s2")
    p.add_argument("--brake-distance", type=float, default=14)
    p.add_argument("--look", type=float, default=7, help="metres ahead the driver aims at")
    p.add_argument("--band", type=float, default=2.5, help="heading error in degrees left alone")
    p.add_argument("--step", type=float, default=0.25)
    p.add_argument("--limit", type=float, default=360)
    p.add_argument("--jobs", type=int, default=3, help="runs played side by side")
    args = p.parse_args()
    lines, t, dump = plan(args)
    scene = dump.get("scene", "?")
    goods = dump.get("selectlevel.goodscount", "?")
    print(f"# Level {args.level} driven with care by tools/plan_careful_drive.py ({' '.join(sys.argv[3:]) or 'defaults'}):"
          f"\n# Start, then the pedals and arrows along the centre line; the run ended on \"{scene}\" at"
          f" {t:.2f} s with {goods} goods.")
    for line in lines:
        print(line)
    end = math.ceil(t) + 2
    if scene in ("levelcomplete", "Gamewin"):
        print(f"at {end} expect-scene {scene}")
    print(f"at {end} quit")
    print(f"planned level {args.level}: {scene} at {t:.2f} s, goods {goods}", file=sys.stderr)


if __name__ == "__main__":
    main()
