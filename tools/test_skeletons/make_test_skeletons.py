#!/usr/bin/env python3
"""Writes the developer test scenes' skeletons (JSON, atlas and atlas page each) from the
compact descriptions in this file. Standard library only; the page painting, packing and JSON
layout are the girls' skeleton tool's (tools/girl_skeleton/make_girl_skeleton.py).

    tools/test_skeletons/make_test_skeletons.py [ASSETS_FILES_DIR]

ASSETS_FILES_DIR defaults to assets/files. Run it after changing a description and commit what
it writes. The skeletons:
- ipad/armature/spineboy: a boy with "walk", "jump" and "run" (the walk fires "footstep") and a
  gun whose muzzle is the bone "gunTip"; the manifest also copies it to armature/spineboy.
- Skeletal_animation/swim/skeleton (atlas swim): a swimmer whose pictures are all in the skin
  "rw1", with the float "yongyi_0_normal" and four strokes.
- ipad/armature/skeleton_2 (atlas three): a girl with "hug" and the slot "dress_5" holding
  "dress_1" to "dress_4".
- ipad/armature/princess_1: a princess holding a balloon (slot "one_balloon_body"), with "idle",
  "wave" and "jump" for the state table StateChange.plist.
Skeleton units, y up, origin between the feet; the setup pose has no rotations, so a bone's
world position is its setup position. Every bone but the root has a length (what the scenes'
debug view draws as a line along the bone's x axis): the distance to its farthest child, at
least LEAST_BONE_LENGTH.
"""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "girl", os.path.join(HERE, "..", "girl_skeleton", "make_girl_skeleton.py"))
girl = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(girl)


def rot(*keys):
    return ("rotate", keys)


def move(*keys):
    return ("translate", keys)


def swing(bone_amounts, length, steps=4):
    """Rotations that go +a, 0, -a, 0 over `length`, per bone: {bone: [rot(...)]}."""
    out = {}
    for bone, a in bone_amounts.items():
        keys = [(round(i * length / steps, 3), (0, a, 0, -a)[i % 4]) for i in range(steps + 1)]
        out[bone] = [rot(*keys)]
    return out


# Each skeleton: bones (name, parent, world x, y); slots back to front (name, bone, setup
# attachment key or None); parts: key -> (slot, region, centre x, centre y, w, h, shape,
# colour); skins: skin -> list of part keys; animations: name -> (bones, slot keys, events).
SKELETONS = {}

SKELETONS["ipad/armature/spineboy"] = dict(
    atlas="spineboy",
    bones=[("root", None, 0, 0), ("hip", "root", 0, 130), ("leg_l", "hip", -25, 130), ("leg_r", "hip", 25, 130),
           ("torso", "hip", 0, 170), ("head", "torso", 0, 300), ("arm", "torso", 20, 270),
           ("gun", "arm", 90, 250), ("gunTip", "gun", 150, 262)],
    slots=[("leg_l", "leg_l", "leg_l"), ("leg_r", "leg_r", "leg_r"), ("torso", "torso", "torso"),
           ("head", "head", "head"), ("gun", "gun", "gun"), ("arm", "arm", "arm")],
    parts={"leg_l": ("leg_l", "boy_leg", -25, 65, 36, 130, "rect", "#3949ab"),
           "leg_r": ("leg_r", "boy_leg", 25, 65, 36, 130, "rect", "#3949ab"),
           "torso": ("torso", "boy_torso", 0, 200, 90, 150, "rect", "#e53935"),
           "head": ("head", "boy_head", 0, 320, 100, 100, "ellipse", "#ffcc80"),
           "arm": ("arm", "boy_arm", 55, 262, 90, 26, "rect", "#ffcc80"),
           "gun": ("gun", "boy_gun", 120, 262, 70, 30, "rect", "#424242")},
    skins={"default": ["leg_l", "leg_r", "torso", "head", "arm", "gun"]},
    animations={
        "walk": (dict(swing({"leg_l": 20, "leg_r": -20}, 1.0), arm=[rot((0, 0), (0.5, 10), (1.0, 0))]), {},
                 [(0.25, "footstep", 1, 0.5, "left"), (0.75, "footstep", 2, 0.5, "right")]),
        "jump": ({"hip": [move((0, 0, 0), (0.3, 0, 120), (0.6, 0, 0))],
                  "leg_l": [rot((0, 0), (0.3, 30), (0.6, 0))], "leg_r": [rot((0, 0), (0.3, -30), (0.6, 0))]}, {}, []),
        "run": (dict(swing({"leg_l": 40, "leg_r": -40}, 0.5), torso=[rot((0, -8))],
                     hip=[move((0, 0, 0), (0.125, 0, 12), (0.25, 0, 0), (0.375, 0, 12), (0.5, 0, 0))]), {}, []),
    })

SWIM_STROKES = {
    "yongyi_0_normal": ({"body": [move((0, 0, 0), (1.0, 0, 12), (2.0, 0, 0))]}, {}, []),
    "swim_ziyouyong": (dict(swing({"arm_f": 180, "arm_b": -180, "leg_f": 15, "leg_b": -15}, 1.2)), {}, []),
    "swim_wayong": ({"arm_f": [rot((0, 0), (0.4, 80), (0.8, 0))], "arm_b": [rot((0, 0), (0.4, -80), (0.8, 0))],
                     "leg_f": [rot((0, 0), (0.4, -50), (0.8, 0))], "leg_b": [rot((0, 0), (0.4, 50), (0.8, 0))]}, {}, []),
    "swim_yangyong": (dict(swing({"arm_f": -180, "arm_b": 180}, 1.6),
                           body=[move((0, 0, 20))]), {}, []),
    "swim_dieyong": ({"arm_f": [rot((0, 0), (0.5, 170), (1.0, 0))], "arm_b": [rot((0, 0), (0.5, 170), (1.0, 0))],
                      "body": [rot((0, 0), (0.25, 8), (0.5, 0), (0.75, -8), (1.0, 0))]}, {}, []),
}
SKELETONS["Skeletal_animation/swim/skeleton"] = dict(
    atlas="swim",
    bones=[("root", None, 0, 0), ("body", "root", 0, 0), ("head", "body", 120, 10), ("arm_f", "body", 70, 15),
           ("arm_b", "body", 70, 5), ("leg_f", "body", -80, 5), ("leg_b", "body", -80, -5)],
    slots=[("arm_b", "arm_b", "arm_b"), ("leg_b", "leg_b", "leg_b"), ("body", "body", "body"),
           ("leg_f", "leg_f", "leg_f"), ("head", "head", "head"), ("arm_f", "arm_f", "arm_f")],
    parts={"arm_b": ("arm_b", "swim_arm_b", 70, 55, 24, 90, "rect", "#d9a27a"),
           "leg_b": ("leg_b", "swim_leg_b", -135, -5, 110, 28, "rect", "#d9a27a"),
           "body": ("body", "swim_body", 0, 0, 180, 60, "rect", "#1e88e5"),
           "leg_f": ("leg_f", "swim_leg_f", -135, 5, 110, 28, "rect", "#eebf9a"),
           "head": ("head", "swim_head", 125, 10, 70, 70, "ellipse", "#eebf9a"),
           "arm_f": ("arm_f", "swim_arm_f", 70, 60, 24, 90, "rect", "#eebf9a")},
    skins={"default": [], "rw1": ["arm_b", "leg_b", "body", "leg_f", "head", "arm_f"]},
    animations=SWIM_STROKES)

DRESS = {1: "#e53935", 2: "#fb8c00", 3: "#43a047", 4: "#8e24aa"}
SKELETONS["ipad/armature/skeleton_2"] = dict(
    atlas="three",
    bones=[("root", None, 0, 0), ("body", "root", 0, 0), ("head", "body", 0, 330), ("arm_l", "body", -60, 280),
           ("arm_r", "body", 60, 280)],
    slots=[("arm_l", "arm_l", "arm_l"), ("arm_r", "arm_r", "arm_r"), ("body", "body", "body"),
           ("dress_5", "body", "dress_1"), ("head", "head", "head")],
    parts=dict({"arm_l": ("arm_l", "three_arm_l", -60, 200, 30, 160, "rect", "#f6d2b8"),
                "arm_r": ("arm_r", "three_arm_r", 60, 200, 30, 160, "rect", "#f6d2b8"),
                "body": ("body", "three_body", 0, 150, 90, 300, "rect", "#f6d2b8"),
                "head": ("head", "three_head", 0, 360, 110, 110, "ellipse", "#f6d2b8")},
               **{f"dress_{n}": ("dress_5", f"dress_{n}", 0, 170, 150, 200, "rect", DRESS[n]) for n in DRESS}),
    skins={"default": ["arm_l", "arm_r", "body", "head"] + [f"dress_{n}" for n in DRESS]},
    animations={"hug": ({"arm_l": [rot((0, 0), (0.6, -70), (1.2, -70), (1.6, 0))],
                         "arm_r": [rot((0, 0), (0.6, 70), (1.2, 70), (1.6, 0))],
                         "head": [rot((0, 0), (0.8, 8), (1.6, 0))]}, {}, [])})

SKELETONS["ipad/armature/princess_1"] = dict(
    atlas="princess_1",
    bones=[("root", None, 0, 0), ("body", "root", 0, 0), ("head", "body", 0, 330), ("arm", "body", 60, 280),
           ("balloon", "arm", 130, 470)],
    slots=[("body", "body", "body"), ("head", "head", "head"), ("arm", "arm", "arm"),
           ("balloon_string", "arm", "balloon_string"), ("one_balloon_body", "balloon", "one_balloon_body")],
    parts={"body": ("body", "princess_body", 0, 150, 130, 300, "rect", "#f48fb1"),
           "head": ("head", "princess_head", 0, 365, 110, 110, "ellipse", "#ffe0b2"),
           "arm": ("arm", "princess_arm", 95, 280, 90, 24, "rect", "#ffe0b2"),
           "balloon_string": ("balloon_string", "princess_string", 135, 350, 6, 200, "rect", "#757575"),
           "one_balloon_body": ("one_balloon_body", "one_balloon_body", 130, 500, 120, 150, "ellipse", "#ef5350")},
    skins={"default": ["body", "head", "arm", "balloon_string", "one_balloon_body"]},
    animations={
        "idle": ({"balloon": [move((0, 0, 0), (1.0, 0, 10), (2.0, 0, 0))]}, {}, []),
        "wave": ({"arm": [rot((0, 0), (0.3, 25), (0.6, 0), (0.9, 25), (1.2, 0))]}, {}, []),
        "jump": ({"body": [move((0, 0, 0), (0.3, 0, 80), (0.6, 0, 0))]}, {}, []),
    })


LEAST_BONE_LENGTH = 40


def bone_length(name, d, world):
    x, y = world[name]
    reach = [((cx - x) ** 2 + (cy - y) ** 2) ** 0.5 for _, parent, cx, cy in d["bones"] if parent == name]
    length = round(max(reach + [LEAST_BONE_LENGTH]), 2)
    return int(length) if length == int(length) else length


def skeleton_json(d, placed):
    world = {name: (x, y) for name, _, x, y in d["bones"]}
    bones = []
    for name, parent, x, y in d["bones"]:
        entry = {"name": name}
        if parent:
            entry["parent"] = parent
            entry["length"] = bone_length(name, d, world)
            px, py = world[parent]
            if x - px:
                entry["x"] = x - px
            if y - py:
                entry["y"] = y - py
        bones.append(entry)
    slot_bone = {s: b for s, b, _ in d["slots"]}
    slots = []
    for name, bone, setup in d["slots"]:
        entry = {"name": name, "bone": bone}
        if setup:
            entry["attachment"] = setup
        slots.append(entry)
    skins = []
    for skin, keys in d["skins"].items():
        attachments = {}
        for key in keys:
            slot, region, cx, cy, w, h, _, _ = d["parts"][key]
            bx, by = world[slot_bone[slot]]
            a = {} if key == region else {"name": region, "path": region}
            a.update({"x": cx - bx, "y": cy - by, "width": w, "height": h})
            assert region in placed
            attachments.setdefault(slot, {})[key] = a
        skins.append({"name": skin, "attachments": attachments})
    animations, events = {}, {}
    for name, (anim_bones, anim_slots, anim_events) in d["animations"].items():
        entry = {}
        if anim_bones:
            entry["bones"] = {}
            for bone, timelines in anim_bones.items():
                assert bone in world, bone
                out = {}
                for kind, keys in timelines:
                    if kind == "rotate":
                        out[kind] = [{"time": t, "angle": v} for t, v in keys]
                    else:
                        out[kind] = [{"time": t, "x": x, "y": y} for t, x, y in keys]
                entry["bones"][bone] = out
        if anim_slots:
            entry["slots"] = {s: {"attachment": [{"time": t, "name": n} for t, n in k]} for s, k in anim_slots.items()}
        if anim_events:
            entry["events"] = [{"time": t, "name": n, "int": i, "float": f, "string": s}
                               for t, n, i, f, s in anim_events]
            for _, n, _, _, _ in anim_events:
                events[n] = {}
        animations[name] = entry
    xs = [p[2] - p[4] / 2 for p in d["parts"].values()]
    return {"skeleton": {"hash": d["atlas"], "spine": "3.8.99", "x": min(xs), "y": 0, "width": 400, "height": 600},
            "bones": bones, "slots": slots, "skins": skins, "events": events, "animations": animations}


def write(path_base, d):
    folder = os.path.dirname(path_base)
    os.makedirs(folder, exist_ok=True)
    regions = {}
    for _, region, _, _, w, h, shape, colour in d["parts"].values():
        regions[region] = ((w + 1) // 2, (h + 1) // 2)
    placed, page_height = girl.pack(regions, page_width=512)
    page = d["atlas"] + ".png"
    atlas = ["", page, f"size: 512,{page_height}", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for name in sorted(placed):
        x, y, w, h = placed[name]
        atlas += [name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {w}, {h}", f"  orig: {w}, {h}",
                  "  offset: 0, 0", "  index: -1"]
    with open(os.path.join(folder, d["atlas"] + ".atlas"), "w") as f:
        f.write("\n".join(atlas) + "\n")
    pixels = bytearray(512 * page_height * 4)
    painted = set()
    for _, region, _, _, _, _, shape, colour in d["parts"].values():
        if region not in painted:
            girl.paint(pixels, 512, placed[region], shape, girl.colour(colour))
            painted.add(region)
    girl.write_png(os.path.join(folder, page), 512, page_height, pixels)
    with open(path_base + ".json", "w") as f:
        f.write(girl.to_text(skeleton_json(d, placed)) + "\n")
    print(f"{path_base}: {len(placed)} regions, {len(d['animations'])} animations")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets", "files")
    for base, d in SKELETONS.items():
        write(os.path.join(out, base), d)


if __name__ == "__main__":
    main()
