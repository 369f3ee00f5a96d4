#!/usr/bin/env python3
"""Writes the scenes of the 15-level picker: "levelselectionpage" and the worlds 2 and 3.

All three carry the same picker: the markers "level1".."level15" two to a page on a strip
of eight pages 30 units apart (page k shows levels 2k+1 and 2k+2), a lock marker in front
of every level from 2 on, the home button, the title and the page buttons. Only their
light, sky and ground differ. Run it again after changing the layout.
"""
import math
import os
import re

SCENES = {
    "levelselectionpage": ("The 15-level picker", [0.35, 0.62, 0.9], [0.36, 0.58, 0.27]),
    "world2": ("World 2: the desert roads, all fifteen levels", [0.93, 0.7, 0.45], [0.8, 0.66, 0.42]),
    "world3": ("World 3: the night roads, all fifteen levels", [0.09, 0.14, 0.28], [0.25, 0.27, 0.3]),
}
SCENE_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes")
# A marker for every level scene LEVELn.yaml, two to a page.
LEVELS = sum(1 for f in os.listdir(SCENE_FOLDER) if re.fullmatch(r"LEVEL[0-9]+\.yaml", f))
PAGE, PAGES = 30, (LEVELS + 1) // 2
CAMERA_Z = -22  # the camera stands in front of each page's middle


def fmt(v):
    return "[" + ", ".join("%g" % x for x in v) + "]"


def marker_x(level):
    page, second = divmod(level - 1, 2)
    return page * PAGE + (5 if second else -5)


def edge_on(x, z, half_width):
    """The least turn about the vertical that puts a plate's edge nearer its page's middle along
    the camera's line of sight: a plate square to the camera shows that edge, printed with its
    squeezed picture, as a line beside it."""
    across = x - PAGE * round(x / PAGE)
    nearer = max(abs(across) - half_width, 0)
    return math.copysign(math.degrees(math.atan2(nearer, z - CAMERA_Z)), across)


def scene(title, sky, ground):
    out = ["# %s: tap the marker of an open level; the arrows turn the pages." % title,
           "# Written by tools/make_level_picker_scenes.py.",
           "objects:",
           "  - {name: MenuMusic, components: [{type: MenuMusic}]}",
           "  - name: RenderSettings",
           "    components:",
           "      - {type: RenderSettings, ambientColor: [0.75, 0.75, 0.78, 1]}",
           "  - name: Light",
           "    rotation: [35, 20, 0]",
           "    components:",
           "      - {type: Light, intensity: 0.9}",
           "  - name: Main Camera",
           "    tag: MainCamera",
           "    position: [0, 2, %g]" % CAMERA_Z,
           "    components:",
           "      - {type: Camera, fieldOfView: 50, farClip: 200, backgroundColor: %s}" % fmt(sky + [1]),
           "  - name: LevelPicker",
           "    components:",
           "      - type: selectlevel",
           "        Bikes: Bikes",
           "        next: {background: nextPage}",
           "        prev: {background: prevPage}",
           "  - {name: home, scale: [0, 0, 1], components: [{type: GuiTexture, texture: homeBtn, pixelInset: [0, 0, 120, 120]}]}",
           "  - {name: title, scale: [0, 0, 1], components: [{type: GuiTexture, texture: levelsTitle, pixelInset: [0, 0, 512, 112]}]}",
           "  - name: Bikes",
           "    children:",
           "      - {name: road, position: [%g, -1.5, 0], scale: [%g, 0.5, 12], components: [{type: MeshFilter, mesh: box}, "
           "{type: MeshRenderer, color: %s}]}" % ((PAGES - 1) * PAGE / 2, PAGES * PAGE + 20, fmt(ground + [1]))]
    for n in range(1, LEVELS + 1):
        x = marker_x(n)
        # A thin plate: the sides of a deeper box, printed with the squeezed picture, showed as
        # lines beside the marker.
        out.append("      - {name: level%d, position: [%g, 2, 0], rotation: [0, %.2f, 0], scale: [6, 6, 0.05], components: [{type: MeshFilter, mesh: box}, "
                   "{type: MeshRenderer, texture: level%d}, {type: BoxCollider}]}" % (n, x, edge_on(x, 0, 3), n))
        if n > 1:
            # A lock casts no shadow: its box would darken a square of the marker, not the padlock's shape.
            out.append("      - {name: lock%d, position: [%g, 0.6, -0.8], rotation: [0, %.2f, 0], scale: [3.2, 3.2, 0.05], components: [{type: MeshFilter, "
                       "mesh: box}, {type: MeshRenderer, texture: levelLock, castShadows: false}]}" % (n, x + 1.6, edge_on(x + 1.6, -0.8, 1.6)))
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    folder = SCENE_FOLDER
    for name, (title, sky, ground) in SCENES.items():
        with open(os.path.join(folder, name + ".yaml"), "w") as f:
            f.write(scene(title, sky, ground))
        print("wrote", name)
