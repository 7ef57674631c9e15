#!/usr/bin/env python3
"""Writes the dress-up girls' skeleton: PillowFight.json, PillowFight.atlas and the atlas page
PillowFight.png, from the description in this file. Standard library only.

    tools/girl_skeleton/make_girl_skeleton.py [OUT_DIR]

OUT_DIR defaults to assets/files/Skeletal_animation/PillowFight. Run it after changing the
description and commit the three files it writes.

One skeleton serves every level that shows the girls: the girl picker and the dressing room,
the pillow workshop, the pillow fight, first aid and the spa. The three girls are the skins
"renwu1" to "renwu3"; garments are default-skin attachments that the game puts on by code, so
no animation keys a garment slot or a base-garment slot.

Layout (skeleton units, y up, origin between the feet; the setup pose has no rotations, so the
world positions below are the bones' setup positions):
- The girl is about 232 wide and 760 tall: three girls 190 apart in a row overlap a little.
- "toufa", the bone of the hair slot "rw2_hair", sits at the origin, so a marker 750 above it
  floats just over the hair.
- "body" moves the whole girl. The pillow-fight animations ("DZ_*") hold her 240 to the side
  and 300 up, leaning into the room from where she stands; the fixed hit boxes of the fight
  cover her there.
- "girl" is a marker bone beside the body: at the first frame of "DZ_1_chuxian_1" it sits
  where the first fight girl's hit box hangs from it, and "SS_0_zou" carries it so that the
  first-aid drop box (taken at the walk's first frame) covers her when she has walked in, and
  its tip arrow (taken at the end) sits at her side.
- "zhentou" is the pillow held over her head; "DZ_2_reng" fires its event "DZ_2_reng" as the
  pillow leaves her hands.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from png_file import write_png  # noqa: E402

# --- bones: name, parent, setup world position -----------------------------------------------
BONES = [
    ("root", None, 0, 0),
    ("body", "root", 0, 0),
    ("girl", "body", 242, 77),
    ("kuabu", "body", 0, 360),
    ("qunbai_3", "kuabu", 0, 300),
    ("tui_z", "kuabu", -35, 350),
    ("jiao_z", "tui_z", -40, 60),
    ("tui_y", "kuabu", 35, 350),
    ("jiao_y", "tui_y", 40, 60),
    ("xiongbu", "kuabu", 0, 520),
    ("body_2", "xiongbu", 0, 470),
    ("shoubi_z", "xiongbu", -98, 560),
    ("shouzhi_z", "shoubi_z", -98, 340),
    ("shoubi_y", "xiongbu", 98, 560),
    ("shouzhi_y", "shoubi_y", 98, 340),
    ("toubu", "xiongbu", 0, 580),
    ("toufa", "toubu", 0, 0),
    ("zhentou", "xiongbu", 0, 790),
]

# --- slots, back to front: name, bone, setup attachment key ---------------------------------
SLOTS = [
    ("rw2_hair", "toufa", "rw2_hair"),
    ("rw_tui_z", "tui_z", "rw_tui_z"),
    ("rw_tui_y", "tui_y", "rw_tui_y"),
    ("rw2_xie_z", "jiao_z", "rw2_xie_z"),
    ("rw2_xie_y", "jiao_y", "rw2_xie_y"),
    ("dress_x_z", "jiao_z", None),
    ("dressup_x_y", "jiao_y", None),
    ("dress_kuzis_z_1", "tui_z", None),
    ("dress_kuzis_y_1", "tui_y", None),
    ("rw_shen", "xiongbu", "rw_shen"),
    ("rw_up", "kuabu", "rw_up"),
    ("dress_kudang_1", "kuabu", None),
    ("rw_top", "xiongbu", "rw_top"),
    ("dressup_shangyi", "xiongbu", None),
    ("dressup_dress", "xiongbu", None),
    ("yuyi", "xiongbu", None),
    ("rw_shou_z", "shoubi_z", "rw_shou_z"),
    ("rw_shou_y", "shoubi_y", "rw_shou_y"),
    ("rw_tou", "toubu", "rw_tou"),
    ("dressup_ts_1", "toubu", None),
    ("rw_zhentou", "zhentou", None),
]

# --- pictures: region -> (centre x, centre y, width, height, shape, colour) ------------------
# Centres are world positions in the setup pose; the attachment offset follows from the slot's
# bone. Atlas regions are half the attachment size in pixels (the game's content scale).
PARTS = {}


def part(name, cx, cy, w, h, shape, colour):
    PARTS[name] = (cx, cy, w, h, shape, colour)


SKIN_TONE = {1: "#f6d2b8", 2: "#eebf9a", 3: "#d9a27a"}
HAIR = {1: "#e05a8c", 2: "#8a5a2b", 3: "#2b2b3a"}
BASE_TOP = {1: "#f7e08a", 2: "#9ad0f5", 3: "#b8e6a0"}
BASE_UP = {1: "#e0a040", 2: "#4a78c0", 3: "#5aa060"}
BASE_SHOE = {1: "#ffffff", 2: "#d04040", 3: "#303030"}
ROBE = {1: "#fbe4f0", 2: "#e4f0fb", 3: "#eefbe4"}
GARMENT = {1: "#e53935", 2: "#fb8c00", 3: "#43a047", 4: "#1e88e5", 5: "#8e24aa"}

part("rw_shen", 0, 455, 120, 250, "rect", "#f2c9ad")
part("rw_tui_z", -35, 205, 44, 290, "rect", "#f2c9ad")
part("rw_tui_y", 35, 205, 44, 290, "rect", "#f2c9ad")
part("rw_shou_z", -98, 450, 36, 230, "rect", "#f2c9ad")
part("rw_shou_y", 98, 450, 36, 230, "rect", "#f2c9ad")
part("rw_zhentou", 0, 790, 130, 80, "ellipse", "#fff59d")
for g in (1, 2, 3):
    part(f"rw{g}_tou", 0, 640, 140, 140, "ellipse", SKIN_TONE[g])
    part(f"rw{g}_hair", 0, 648, 180, 180, "ellipse", HAIR[g])
    part(f"rw{g}_top", 0, 480, 150, 200, "rect", BASE_TOP[g])
    part(f"rw{g}_up", 0, 330, 160, 110, "rect", BASE_UP[g])
    part(f"rw{g}_xie_z", -42, 42, 70, 44, "ellipse", BASE_SHOE[g])
    part(f"rw{g}_xie_y", 42, 42, 70, 44, "ellipse", BASE_SHOE[g])
    part(f"rw{g}_yuyi", 0, 400, 204, 380, "rect", ROBE[g])
for n in range(1, 6):
    c = GARMENT[n]
    part(f"dress_shangyi_{n}", 0, 480, 164, 214, "rect", c)
    part(f"dress_kudang_{n}", 0, 335, 166, 96, "rect", c)
    part(f"dress_kuzis_z_{n}", -35, 200, 56, 200, "rect", c)
    part(f"dress_kuzis_y_{n}", 35, 200, 56, 200, "rect", c)
    part(f"dress_x_z_{n}", -42, 42, 76, 50, "ellipse", c)
    part(f"dress_x_y_{n}", 42, 42, 76, 50, "ellipse", c)
    part(f"dressup_ts_{n}", 0, 720, 130, 70, "ellipse", c)
    part(f"dressup_dress_{n}", 0, 420, 200, 330, "rect", c)

# --- skins: skin -> slot -> key -> region ----------------------------------------------------
# Each girl's skin holds her own pictures under the generic keys the slots show in the setup
# pose, and the base garments also under their own names ("rw1_top"), which the game sets.
SKINS = {"default": {
    "rw_shen": {"rw_shen": "rw_shen"},
    "rw_tui_z": {"rw_tui_z": "rw_tui_z"},
    "rw_tui_y": {"rw_tui_y": "rw_tui_y"},
    "rw_shou_z": {"rw_shou_z": "rw_shou_z"},
    "rw_shou_y": {"rw_shou_y": "rw_shou_y"},
    "rw_zhentou": {"rw_zhentou": "rw_zhentou"},
    "dressup_shangyi": {f"dress_shangyi_{n}": f"dress_shangyi_{n}" for n in range(1, 6)},
    "dress_kudang_1": {f"dress_kudang_{n}": f"dress_kudang_{n}" for n in range(1, 6)},
    "dress_kuzis_z_1": {f"dress_kuzis_z_{n}": f"dress_kuzis_z_{n}" for n in range(1, 6)},
    "dress_kuzis_y_1": {f"dress_kuzis_y_{n}": f"dress_kuzis_y_{n}" for n in range(1, 6)},
    "dress_x_z": {f"dress_x_z_{n}": f"dress_x_z_{n}" for n in range(1, 6)},
    "dressup_x_y": {f"dress_x_y_{n}": f"dress_x_y_{n}" for n in range(1, 6)},
    "dressup_ts_1": {f"dressup_ts_{n}": f"dressup_ts_{n}" for n in range(1, 6)},
    "dressup_dress": {f"dressup_dress_{n}": f"dressup_dress_{n}" for n in range(1, 6)},
}}
for g in (1, 2, 3):
    SKINS[f"renwu{g}"] = {
        "rw_tou": {"rw_tou": f"rw{g}_tou"},
        "rw2_hair": {"rw2_hair": f"rw{g}_hair"},
        "rw_top": {"rw_top": f"rw{g}_top", f"rw{g}_top": f"rw{g}_top"},
        "rw_up": {"rw_up": f"rw{g}_up", f"rw{g}_up": f"rw{g}_up"},
        "rw2_xie_z": {"rw2_xie_z": f"rw{g}_xie_z"},
        "rw2_xie_y": {"rw2_xie_y": f"rw{g}_xie_y"},
        "yuyi": {f"rw{g}_yuyi": f"rw{g}_yuyi"},
    }

EVENTS = {"DZ_2_reng": {}}

# --- animations ------------------------------------------------------------------------------
# Keys are (time, value...) tuples; a bone's translate is an offset from its setup position.
ANIMATIONS = {}
LEAN = (-240, 300)  # where the fight animations hold her


def anim(name, bones=None, slots=None, events=None):
    ANIMATIONS[name] = {"bones": bones or {}, "slots": slots or {}, "events": events or []}


def rot(*keys):
    return ("rotate", keys)


def move(*keys):
    return ("translate", keys)


def scale(*keys):
    return ("scale", keys)


def walk_swing(amount, length=2.0, quarter=0.25):
    """A leg swinging forward, back and forward again every quarter second, ending straight."""
    keys, n = [], round(length / quarter)
    for i in range(n + 1):
        keys.append((round(i * quarter, 3), (0, amount, 0, -amount)[i % 4]))
    return keys


# The picker's idle and its three random moves.
anim("rwdj_normal", {
    "toubu": [rot((0, 0), (0.5, 3), (1.0, 0), (1.5, -3), (2.0, 0))],
    "xiongbu": [move((0, 0, 0), (1.0, 0, 4), (2.0, 0, 0))],
    "shoubi_z": [rot((0, 0), (1.0, -4), (2.0, 0))],
    "shoubi_y": [rot((0, 0), (1.0, 4), (2.0, 0))],
})
anim("rw1_dong", {  # waves
    "shoubi_y": [rot((0, 0), (0.3, 150), (0.6, 120), (0.9, 150), (1.2, 120), (1.6, 0))],
    "toubu": [rot((0, 0), (0.8, 6), (1.6, 0))],
})
anim("rw2_dong", {  # hops
    "body": [move((0, 0, 0), (0.2, 0, -10), (0.5, 0, 40), (0.8, 0, 0), (1.1, 0, 25), (1.4, 0, 0))],
    "shoubi_z": [rot((0, 0), (0.5, -30), (1.4, 0))],
    "shoubi_y": [rot((0, 0), (0.5, 30), (1.4, 0))],
})
anim("rw3_dong", {  # tilts her head
    "toubu": [rot((0, 0), (0.4, 12), (0.8, -12), (1.2, 12), (1.6, 0))],
    "shoubi_z": [rot((0, 0), (0.8, -40), (1.6, 0))],
})

# Put-on reactions in the dressing room, played once over the idle; all end within 1.3 s,
# before the garment's icon comes back to the tray.
anim("HZ_1_duanxiu", {
    "shoubi_z": [rot((0, 0), (0.3, -70), (0.7, -70), (1.0, 0))],
    "shoubi_y": [rot((0, 0), (0.3, 70), (0.7, 70), (1.0, 0))],
    "toubu": [rot((0, 0), (0.5, -8), (1.0, 0))],
})
anim("HZ_2_duanku", {
    "body": [move((0, 0, 0), (0.25, 0, 30), (0.5, 0, 0), (0.75, 0, 20), (1.0, 0, 0))],
})
anim("HZ_3_qunzi", {  # turns round twice
    "body": [scale((0, 1, 1), (0.3, 0.15, 1), (0.6, 1, 1), (0.9, 0.15, 1), (1.2, 1, 1))],
})
anim("HZ_5_fashi", {
    "toubu": [rot((0, 0), (0.25, -10), (0.5, 10), (0.75, -5), (1.0, 0))],
    "shoubi_y": [rot((0, 0), (0.5, 120), (1.0, 0))],
})

# The pillow workshop: idle, laugh, cheer.
anim("ZZ_1_normal", {
    "toubu": [rot((0, 0), (1.0, 4), (2.0, 0))],
    "xiongbu": [move((0, 0, 0), (1.0, 0, 3), (2.0, 0, 0))],
})
anim("ZZ_2_xiao", {
    "xiongbu": [move((0, 0, 0), (0.15, 0, 6), (0.3, 0, 0), (0.45, 0, 6), (0.6, 0, 0), (0.75, 0, 6), (0.9, 0, 0),
                     (1.2, 0, 0))],
    "toubu": [rot((0, 0), (0.3, 8), (0.9, 8), (1.2, 0))],
})
anim("ZZ_3_gaoxing", {
    "shoubi_z": [rot((0, 0), (0.3, -150), (1.2, -150), (1.5, 0))],
    "shoubi_y": [rot((0, 0), (0.3, 150), (1.2, 150), (1.5, 0))],
    "body": [move((0, 0, 0), (0.4, 0, 30), (0.7, 0, 0), (1.0, 0, 30), (1.3, 0, 0), (1.5, 0, 0))],
})

# The pillow fight. The appear animation lasts 1.5 s: even at the fastest girl's time scale
# (2.5) it outlasts her 0.1 s step-in, so every girl gets to throw.
ARMS_UP = {"shoubi_z": [rot((0, 165))], "shoubi_y": [rot((0, -165))]}
anim("DZ_1_chuxian_1", dict(ARMS_UP, body=[move((0, *LEAN), (0.4, LEAN[0], LEAN[1] + 20), (0.8, *LEAN),
                                                (1.2, LEAN[0], LEAN[1] + 20), (1.5, *LEAN))]),
     slots={"rw_zhentou": [(0, "rw_zhentou")]})
anim("DZ_2_reng", {
    "body": [move((0, *LEAN), (0.35, LEAN[0] + 10, LEAN[1]), (0.6, LEAN[0] - 15, LEAN[1]), (1.0, *LEAN))],
    "shoubi_z": [rot((0, 165), (0.35, 175), (0.5, 120), (0.7, 60), (1.0, 60))],
    "shoubi_y": [rot((0, -165), (0.35, -175), (0.5, -120), (0.7, -60), (1.0, -60))],
    "zhentou": [move((0, 0, 0), (0.35, 0, 20), (0.5, 0, -40))],
}, slots={"rw_zhentou": [(0, "rw_zhentou"), (0.5, None)]}, events=[(0.5, "DZ_2_reng")])
anim("DZ_3_jizhong", {
    "body": [move((0, *LEAN), (0.1, LEAN[0] + 15, LEAN[1] - 10), (0.2, LEAN[0] - 10, LEAN[1]),
                  (0.3, LEAN[0] + 5, LEAN[1] - 5), (0.8, *LEAN))],
    "toubu": [rot((0, 0), (0.15, -20), (0.6, -20), (0.8, 0))],
}, slots={"rw_zhentou": [(0, None)]})

# First aid: she walks in from the right, then three treatments.
anim("SS_0_zou", {
    "body": [move((0, 352, 0), (2.0, 0, 0))],
    "girl": [move((0, 0, 223), (2.0, -182, 223))],
    "tui_z": [rot(*walk_swing(12))],
    "tui_y": [rot(*walk_swing(-12))],
})
anim("SS_2_zhijin", {
    "shoubi_y": [rot((0, 0), (0.3, -150), (0.6, -130), (0.9, -150), (1.2, -130), (1.5, 0))],
    "toubu": [rot((0, 0), (0.75, -6), (1.5, 0))],
})
anim("SS_3_yaoshui_2", {
    "shoubi_z": [rot((0, 0), (0.4, 140), (1.1, 140), (1.5, 0))],
    "toubu": [rot((0, 0), (0.75, 6), (1.5, 0))],
})
anim("SS_4_ckt_2", {
    "toubu": [rot((0, 0), (0.3, 10), (1.2, 10), (1.5, 0))],
    "shoubi_y": [rot((0, 0), (0.3, -90), (1.2, -90), (1.5, 0))],
    "body": [move((0, 0, 0), (0.3, 0, 15), (0.6, 0, 0), (1.5, 0, 0))],
})


# --- writing ---------------------------------------------------------------------------------
def bone_world():
    return {name: (x, y) for name, _, x, y in BONES}


def skeleton_json(regions):
    world = bone_world()
    bones = []
    for name, parent, x, y in BONES:
        entry = {"name": name}
        if parent:
            entry["parent"] = parent
            px, py = world[parent]
            if x - px:
                entry["x"] = x - px
            if y - py:
                entry["y"] = y - py
        bones.append(entry)
    slot_bone = {s: b for s, b, _ in SLOTS}
    slots = []
    for name, bone, setup in SLOTS:
        entry = {"name": name, "bone": bone}
        if setup:
            entry["attachment"] = setup
        slots.append(entry)
    skins = []
    for skin, by_slot in SKINS.items():
        attachments = {}
        for slot, keys in by_slot.items():
            bx, by = world[slot_bone[slot]]
            out = {}
            for key, region in keys.items():
                cx, cy, w, h, _, _ = PARTS[region]
                a = {}
                # The game reads the attachment's own name ("rw1_top"), whatever its key.
                if key != region:
                    a["name"] = region
                    a["path"] = region
                a.update({"x": cx - bx, "y": cy - by, "width": w, "height": h})
                out[key] = a
                assert region in regions
            attachments[slot] = out
        skins.append({"name": skin, "attachments": attachments})
    animations = {}
    for name, a in ANIMATIONS.items():
        entry = {}
        if a["bones"]:
            entry["bones"] = {}
            for bone, timelines in a["bones"].items():
                assert bone in world, bone
                t_out = {}
                for kind, keys in timelines:
                    if kind == "rotate":
                        t_out[kind] = [{"time": t, "angle": v} for t, v in keys]
                    else:
                        t_out[kind] = [{"time": t, "x": x, "y": y} for t, x, y in keys]
                entry["bones"][bone] = t_out
        if a["slots"]:
            entry["slots"] = {slot: {"attachment": [{"time": t, "name": n} for t, n in keys]}
                              for slot, keys in a["slots"].items()}
        if a["events"]:
            entry["events"] = [{"time": t, "name": n} for t, n in a["events"]]
        animations[name] = entry
    return {
        "skeleton": {"hash": "girls", "spine": "3.8.99", "x": -116, "y": 0, "width": 232, "height": 760},
        "bones": bones,
        "slots": slots,
        "skins": skins,
        "events": EVENTS,
        "animations": animations,
    }


def pack(regions, page_width=1024, pad=2):
    """Shelf packing, tallest first: name -> (x, y, w, h) in page pixels, and the page height."""
    placed, x, y, shelf = {}, pad, pad, 0
    for name in sorted(regions, key=lambda n: (-regions[n][1], n)):
        w, h = regions[name]
        if x + w + pad > page_width:
            x, y, shelf = pad, y + shelf + pad, 0
        placed[name] = (x, y, w, h)
        x += w + pad
        shelf = max(shelf, h)
    height = y + shelf + pad
    return placed, (height + 3) // 4 * 4


def colour(hex_text):
    v = int(hex_text[1:], 16)
    return (v >> 16) & 255, (v >> 8) & 255, v & 255


def paint(pixels, width, rect, shape, rgb):
    x0, y0, w, h = rect
    border = tuple(c * 3 // 5 for c in rgb)
    for j in range(h):
        for i in range(w):
            if shape == "ellipse":
                dx, dy = (i + 0.5) / w * 2 - 1, (j + 0.5) / h * 2 - 1
                d = dx * dx + dy * dy
                if d > 1:
                    continue
                edge = d > 0.8
            else:
                edge = i < 2 or j < 2 or i >= w - 2 or j >= h - 2
            o = ((y0 + j) * width + x0 + i) * 4
            pixels[o:o + 4] = bytes((*(border if edge else rgb), 255))


def to_text(value, indent=0):
    """JSON with every object or list that holds no further containers on one line."""
    def flat(v):
        return not isinstance(v, (dict, list)) or not any(isinstance(c, (dict, list))
                                                          for c in (v.values() if isinstance(v, dict) else v))
    if flat(value):
        return json.dumps(value, separators=(", ", ": "))
    pad, inner = " " * indent, " " * (indent + 1)
    if isinstance(value, dict):
        items = [f"{inner}{json.dumps(k)}: {to_text(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [inner + to_text(v, indent + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, "..", "..", "assets", "files", "Skeletal_animation", "PillowFight")
    os.makedirs(out, exist_ok=True)
    regions = {name: ((p[2] + 1) // 2, (p[3] + 1) // 2) for name, p in PARTS.items()}
    placed, page_height = pack(regions)
    page_width = 1024

    atlas = ["", "PillowFight.png", f"size: {page_width},{page_height}", "format: RGBA8888",
             "filter: Linear,Linear", "repeat: none"]
    for name in sorted(placed):
        x, y, w, h = placed[name]
        atlas += [name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {w}, {h}", f"  orig: {w}, {h}",
                  "  offset: 0, 0", "  index: -1"]
    with open(os.path.join(out, "PillowFight.atlas"), "w") as f:
        f.write("\n".join(atlas) + "\n")

    pixels = bytearray(page_width * page_height * 4)
    for name, rect in placed.items():
        _, _, _, _, shape, hex_text = PARTS[name]
        paint(pixels, page_width, rect, shape, colour(hex_text))
    write_png(os.path.join(out, "PillowFight.png"), page_width, page_height, pixels)

    with open(os.path.join(out, "PillowFight.json"), "w") as f:
        f.write(to_text(skeleton_json(placed)) + "\n")
    print(f"{out}: {len(placed)} regions on a {page_width}x{page_height} page, {len(ANIMATIONS)} animations")


if __name__ == "__main__":
    main()
