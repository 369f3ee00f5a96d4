#!/usr/bin/env python3
"""Writes the race scene "racetrack" into content/scenes.

The circuit is a ring road (centre line radius 63, 14 wide) on a flat meadow, driven with
the infield on the right: the car starts on the -x side facing +z (the camera looks along
+z with +x on the right of the screen), the finish line lies across the road there and
the checkpoints follow at +z, +x and -z. Every trigger is a long radial wall
from the infield pond to far outside, so a lap counts whatever line the driver takes.
The player's car and its ghost share one model and one drivetrain tuning, kept here.
Run it again after changing anything below; it needs only the Python standard library.
"""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
RADIUS = 63.0  # centre line of the road

def car_tuning(prefix):
    """The drivetrain of the car and of its ghost; wheel models are named prefix + FR and so on."""
    return "".join(f"        wheel{w}: {prefix}{w}\n" for w in ("FR", "FL", "BR", "BR2", "BL", "BL2")) + """\
        wheelRadius: 0.35
        suspensionDistance: 0.2
        springs: 30000
        dampers: 3000
        shiftCentre: [0, -0.4, 0]
        maxSteerAngle: 30
        wheelDrive: All
        power1: [[0, 40000], [8000, 0]]
        power2: [[0, 40000], [8000, 0]]
        power3: [[0, 40000], [8000, 0]]
        power4: [[0, 40000], [8000, 0]]
        power5: [[0, 40000], [8000, 0]]
        fwdStiffnessFront: 0.9
        fwdStiffnessBack: 0.9
        swyStiffnessFront: 0.7
        swyStiffnessBack: 0.7
"""

WHEELS = [("FR", 0.85, 1.45), ("FL", -0.85, 1.45), ("BR", 0.85, -0.55), ("BR2", 0.85, -1.45),
          ("BL", -0.85, -0.55), ("BL2", -0.85, -1.45)]


def vec(v):
    return "[" + ", ".join(f"{x:g}" for x in v) + "]"


def shape(name, mesh, pos, scale, color, rot=(0, 0, 0), indent=4, texture=None):
    pad = " " * indent
    text = f"{pad}- name: {name}\n{pad}  position: {vec(pos)}\n"
    if any(rot):
        text += f"{pad}  rotation: {vec(rot)}\n"
    look = f"color: {vec(color)}" + (f", texture: {texture}" if texture else "")
    text += (f"{pad}  scale: {vec(scale)}\n{pad}  components: [{{type: MeshFilter, mesh: {mesh}}}, "
             f"{{type: MeshRenderer, {look}}}]\n")
    return text


def drum(name, pos, scale, band, script=None):
    """A wheel printed with ten labels (tools/draw_race_pictures.py), turned about x by its script,
    on a mount that turns its axis square to the camera's line of sight, so its printed face
    looks at the camera wherever it stands about the view."""
    # Turned about its own axis too, so the label read is the one square to the line of sight.
    pitch = round(math.degrees(math.atan2(-pos[1], pos[2])), 2)
    yaw = round(math.degrees(math.atan2(pos[0], pos[2])), 2)
    text = (f"          - name: {name} mount\n            position: {vec(pos)}\n            rotation: [{pitch:g}, {yaw:g}, 0]\n"
            f"            children:\n              - name: {name}\n")
    if script:
        text += f"                components:\n                  - {script}\n"
    return text + "                children:\n" + shape(f"{name} wheel", "cylinder", (0, 0, 0), scale, (1, 1, 1, 1),
                                                     rot=(0, 0, 90), indent=18, texture=band)


def car_model(prefix, alpha, indent, hubs=True):
    """The body and the six wheel models (the drivetrain turns each wheel pivot); names are
    unique in the scene, so the ghost's start with prefix. The see-through ghost leaves out
    the hubs, which would only muddy its tyres."""
    body = (0.85, 0.12, 0.1, alpha)
    text = shape(prefix + "body", "box", (0, 0.05, 0), (1.8, 0.45, 4.2), body, indent=indent)
    text += shape(prefix + "cabin", "box", (0, 0.5, -0.3), (1.5, 0.5, 1.8), (0.15, 0.15, 0.18, alpha), indent=indent)
    text += shape(prefix + "nose", "box", (0, 0.1, 2.2), (1.6, 0.25, 0.3), (0.95, 0.95, 0.92, alpha), indent=indent)
    pad = " " * indent
    for wheel, x, z in WHEELS:
        name = prefix + wheel
        text += f"{pad}- name: {name}\n{pad}  position: {vec((x, -0.35, z))}\n{pad}  children:\n"
        text += shape(f"{name} tyre", "cylinder", (0, 0, 0), (0.7, 0.3, 0.7), (0.08, 0.08, 0.09, alpha),
                      rot=(0, 0, 90), indent=indent + 4)
        if hubs:
            text += shape(f"{name} hub", "cylinder", (0, 0, 0), (0.36, 0.32, 0.36), (0.7, 0.7, 0.72, alpha),
                          rot=(0, 0, 90), indent=indent + 4)
    return text


def on_ring(angle_degrees, radius=RADIUS):
    """Angle 0 is the finish on the -x side, 90 the first checkpoint at +z, 180 at +x."""
    a = math.radians(angle_degrees)
    return (-radius * math.cos(a), radius * math.sin(a))


def trigger(name, pos, size, component):
    return (f"  - name: {name}\n    position: {vec(pos)}\n    components:\n"
            f"      - {{type: BoxCollider, isTrigger: true, size: {vec(size)}}}\n      - {component}\n")


def gate(name, angle):
    """Two posts and a banner across the road where a checkpoint lies."""
    text = ""
    for side, r in (("in", RADIUS - 8), ("out", RADIUS + 8)):
        x, z = on_ring(angle, r)
        text += shape(f"{name} post {side}", "cylinder", (x, 2, z), (0.4, 4, 0.4), (0.9, 0.9, 0.9, 1), indent=2)
    x, z = on_ring(angle)
    along_x = abs(math.cos(math.radians(angle))) > 0.5
    text += shape(f"{name} banner", "box", (x, 4.2, z), (16, 0.8, 0.2) if along_x else (0.2, 0.8, 16),
                  (0.95, 0.75, 0.1, 1), indent=2)
    return text


def ticks(name, sweep):
    """Eleven marks round a face over the needle's sweep, from where it rests (its +z) the way
    it turns (about y), so the dial reads as a scale."""
    text = ""
    for i in range(11):
        a = sweep * i / 10
        r = 0.122 if i % 5 else 0.115
        text += shape(f"{name} mark {i}", "box", (round(r * math.sin(math.radians(a)), 4), 0.012,
                                                 round(r * math.cos(math.radians(a)), 4)),
                      (0.006, 0.004, 0.03 if i % 5 else 0.045), (0.95, 0.95, 0.92, 1), rot=(0, a, 0), indent=14)
    return text


def dial(name, pos, script, needle_scale, needle_offset, sweep=None):
    """A round gauge facing the camera with a needle (or lever) turned by its script, and its
    scale's marks when it has one."""
    return (f"          - name: {name}\n            position: {vec(pos)}\n            rotation: [-90, 0, 0]\n"
            f"            children:\n"
            + shape(f"{name} face", "cylinder", (0, 0, 0), (0.3, 0.02, 0.3), (0.12, 0.12, 0.14, 1), indent=14)
            + (ticks(name, sweep) if sweep else "")
            + f"              - name: {name} needle\n                position: [0, 0.02, 0]\n"
              f"                components:\n                  - {script}\n                children:\n"
            + shape(f"{name} pointer", "box", needle_offset, needle_scale, (1, 0.35, 0.1, 1), indent=18))


def scene():
    text = """\
# Made by tools/make_racetrack.py; change it there.
# A lap race on a ring road: drive with the infield on your right through the three checkpoints in order and
# over the finish line; each finished lap leaves a translucent ghost that drives it again.
# The arrow over the car points at the next checkpoint, the gauges in front of the camera
# show speed (and the distance on three odometer wheels), engine speed, gear and drive.
# Into the pond in the infield and you are put back on the road; the cones fly off when hit.
objects:
  - name: RenderSettings
    components:
      - {type: RenderSettings, ambientColor: [0.75, 0.78, 0.8, 1], fog: true, fogColor: [0.65, 0.78, 0.92, 1], fogStart: 120, fogEnd: 500}
  - name: Light
    rotation: [55, 35, 0]
    components:
      - {type: Light, intensity: 1}
  - name: Ground
    tag: Ground
    position: [0, -0.5, 0]
    scale: [600, 1, 600]
    components:
      - {type: MeshFilter, mesh: box}
      - {type: MeshRenderer, color: [0.34, 0.56, 0.26, 1]}
      - {type: BoxCollider, friction: 0.9}
"""
    text += shape("road", "cylinder", (0, 0.01, 0), (2 * RADIUS + 14, 0.02, 2 * RADIUS + 14), (0.28, 0.29, 0.31, 1),
                  indent=2)
    text += shape("kerb", "cylinder", (0, 0.015, 0), (2 * RADIUS - 14, 0.02, 2 * RADIUS - 14), (0.85, 0.2, 0.15, 1),
                  indent=2)
    text += shape("infield", "cylinder", (0, 0.02, 0), (2 * RADIUS - 15, 0.02, 2 * RADIUS - 15), (0.36, 0.6, 0.28, 1),
                  indent=2)
    text += shape("pond", "cylinder", (0, 0.03, 0), (22, 0.02, 22), (0.2, 0.4, 0.75, 1), indent=2)
    text += shape("finish stripe", "box", (-RADIUS, 0.035, 0), (14, 0.02, 1.2), (0.97, 0.97, 0.97, 1), indent=2)
    text += gate("Finish", 0)
    for i, angle in enumerate((90, 180, 270)):
        text += gate(f"Port{i}", angle)

    # The lap counter and its checkpoints: radial walls from the pond to far outside.
    text += trigger("Finish", (-80, 2, 0), (120, 4, 2),
                    "{type: JFinish, who: RaceCar, ports: [Port0, Port1, Port2], spawnGhosts: GhostSpawner, "
                    "guiskin: {label: {fontSize: 11, wordWrap: true}}}")
    text += trigger("Port0", (0, 2, 80), (2, 4, 120), "{type: JPort}")
    text += trigger("Port1", (80, 2, 0), (120, 4, 2), "{type: JPort}")
    text += trigger("Port2", (0, 2, -80), (2, 4, 120), "{type: JPort}")
    text += trigger("Pond", (0, 2, 0), (20, 4, 20), "{type: JTeleport, dest: Back on the road}")
    x, z = on_ring(-20)
    text += f"  - name: Back on the road\n    position: {vec((x, 0, z))}\n"

    text += """\
  - name: Recorder
    components:
      - {type: JRecordRoute, maxSamples: 4000}
  - name: GhostSpawner
    components:
      - {type: JSpawnGhosts, original: Ghost, record: Recorder}
  - name: Messages
    components:
      - {type: JMessages, version: "Cargo Vane race kit 1.0"}
  - name: Track record
    components:
      - {type: JBestLap, finish: Finish, key: RacetrackBestLap}
  - name: Screen switch
    components:
      - {type: JSwitchFS, toFS: toFS, toWin: toWin}
"""
    text += ghost()
    # The player's car, the camera and its gauges, and the arrow.
    text += f"""\
  - name: RaceCar
    tag: Player
    layer: Player
    position: [{-RADIUS:g}, 0.9, -8]
    components:
      - {{type: Rigidbody, mass: 900, drag: 0.1, angularDrag: 0.5}}
      - {{type: BoxCollider, center: [0, 0.1, 0], size: [1.8, 0.6, 4.4]}}
      - {{type: AudioSource, clip: engine, loop: true, volume: 0.5}}
      - type: JRaceCar
{car_tuning("")}      - {{type: JRouteFeeder, car: RaceCar, record: Recorder}}
      - {{type: JFlipBack}}
    children:
"""
    text += car_model("", 1, 6)
    text += """\
      - name: Arrow
        position: [0, 1.6, 0.4]
        components:
          - {type: JShowDirection, finish: Finish, car: RaceCar}
        children:
"""
    text += shape("Arrow shaft", "box", (0, 0, 0), (0.2, 0.1, 1.2), (1, 0.85, 0.1, 1), indent=10)
    text += shape("Arrow barb left", "box", (-0.18, 0, 0.42), (0.12, 0.1, 0.6), (1, 0.85, 0.1, 1), rot=(0, 45, 0),
                  indent=10)
    text += shape("Arrow barb right", "box", (0.18, 0, 0.42), (0.12, 0.1, 0.6), (1, 0.85, 0.1, 1), rot=(0, -45, 0),
                  indent=10)
    text += """\
      - name: Main Camera
        tag: MainCamera
        position: [0, 3.4, -9]
        rotation: [12, 0, 0]
        components:
          - {type: Camera, fieldOfView: 55, farClip: 700, backgroundColor: [0.65, 0.78, 0.92, 1]}
        children:
"""
    # The gauges read speed, engine speed, gear, drive from left to right.
    text += dial("Speedometer", (-1.1, -0.7, 2.2), "{type: JDisplaySpeed, car: RaceCar, dials: [Odometer 1, Odometer 2, Odometer 3]}",
                 (0.016, 0.01, 0.14), (0, 0, 0.07), sweep=270)
    text += dial("Rev counter", (-0.75, -0.7, 2.2), "{type: JDisplayRPM, car: RaceCar}", (0.016, 0.01, 0.14), (0, 0, 0.07),
                 sweep=270)
    text += drum("Gear", (0.75, -0.7, 2.2), (0.16, 0.1, 0.16), "gearBand", "{type: JDisplayGear, car: RaceCar}")
    text += dial("Drive", (1.1, -0.7, 2.2), "{type: JDisplayDrive, car: RaceCar}", (0.024, 0.14, 0.024), (0, 0.07, 0))
    for i in range(3):
        text += drum(f"Odometer {i + 1}", (-1.19 + 0.09 * i, -0.92, 2.2), (0.1, 0.08, 0.1), "odometerBand")

    # Scenery: trees with birds in them, and cones on the outer verge.
    for i, angle in enumerate((30, 130, 215, 320)):
        x, z = on_ring(angle, RADIUS + 22)
        text += shape(f"tree{i + 1} trunk", "cylinder", (x, 1.5, z), (0.6, 3, 0.6), (0.45, 0.3, 0.18, 1), indent=2)
        text += shape(f"tree{i + 1} crown", "cylinder", (x, 4.5, z), (4, 3.5, 4), (0.2, 0.45, 0.18, 1), indent=2)
        if i % 2 == 0:
            text += (f"  - name: bird{i // 2 + 1}\n    position: {vec((x, 5, z))}\n    components:\n"
                     f"      - {{type: AudioSource, clip: birds, volume: 0.7}}\n      - {{type: JBird, sounds: [birds]}}\n")
    for i, angle in enumerate(range(40, 360, 45)):
        x, z = on_ring(angle, RADIUS + 8.5)
        text += (f"  - name: cone{i + 1}\n    position: {vec((round(x, 2), 0.45, round(z, 2)))}\n    components:\n"
                 f"      - {{type: Rigidbody, mass: 8, isKinematic: true}}\n"
                 f"      - {{type: BoxCollider, size: [0.6, 0.9, 0.6]}}\n      - {{type: JCollateralDamage}}\n"
                 f"    children:\n")
        text += shape(f"cone{i + 1} body", "cylinder", (0, 0, 0), (0.6, 0.9, 0.6), (1, 0.45, 0.05, 1), indent=6)
        text += shape(f"cone{i + 1} band", "cylinder", (0, 0.1, 0), (0.62, 0.15, 0.62), (0.97, 0.97, 0.97, 1),
                      indent=6)
    return text


def ghost():
    """The template of the lap ghosts: the player's car see-through, without a body shape
    (it only replays), kept inactive until the spawner copies it."""
    return f"""\
  - name: Ghost
    active: false
    layer: TransparentFX
    components:
      - {{type: Rigidbody, mass: 900, drag: 0.1, angularDrag: 0.5}}
      - type: JGhostCar
        playback: Recorder
{car_tuning("Ghost ")}    children:
""" + car_model("Ghost ", 0.35, 6, hubs=False)


def main():
    with open(os.path.join(ROOT, "scenes", "racetrack.yaml"), "w") as f:
        f.write(scene())


if __name__ == "__main__":
    main()
