"""Every picture the game loads exists, decodes without a warning and has the size it is drawn
at; the resource list names every file under app/res/ and nothing that is missing.

    python3 check_pictures.py REPO
"""

import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

BIG = ["love", "raznoe", "son_b", "uchoba", "tyapnut", "halava_big", "dengi", "kapec"]
APP_ICON_SIZES = [16, 22, 32, 48, 64, 128, 256]
WINDOW_ICON_SIZES = [16, 22, 32, 48, 64, 128]


def expected(root):
    """(path, format, width, height) of every picture."""
    out = [(f"big/{b}.jpg", "JPEG", 290, 434) for b in BIG]
    for i in range(1, 23):
        out.append((f"app/res/act/act{i:02d}.png", "PNG", 32, 30))
        out.append((f"app/res/act/act{i:02d}@2x.png", "PNG", 64, 60))
    frames = sorted(int(m.group(1)) for f in os.listdir(os.path.join(root, "app/res/tray"))
                    if (m := re.fullmatch(r"alarm(\d+)\.png", f)))
    if not 4 <= len(frames) <= 6 or frames != list(range(1, len(frames) + 1)):
        fail(f"the alarm needs 4 to 6 frames alarm1.png ... alarmN.png, found {frames}")
    for stem in ["normal"] + [f"alarm{k}" for k in frames]:
        out.append((f"app/res/tray/{stem}.png", "PNG", 32, 32))
        out.append((f"app/res/tray/{stem}@2x.png", "PNG", 64, 64))
    out += [("app/res/button.png", "PNG", 145, 51), ("app/res/button@2x.png", "PNG", 290, 102),
            ("app/res/title.jpg", "JPEG", 240, 290), ("app/res/title@2x.jpg", "JPEG", 480, 580),
            ("app/res/tip.png", "PNG", 33, 41), ("app/res/tip@2x.png", "PNG", 66, 82)]
    out += [(f"data/icons/hicolor/{s}x{s}/apps/quillo.png", "PNG", s, s) for s in APP_ICON_SIZES]
    return out


errors = []


def fail(msg):
    errors.append(msg)


def identify(path):
    r = subprocess.run(["identify", "-regard-warnings", "-format", "%m %w %h %[interlace]\n", path],
                       capture_output=True, text=True)
    if r.returncode != 0:
        return None, r.stderr.strip()
    return r.stdout.split("\n")[0].split(), ""


def check_picture(root, rel, fmt, w, h):
    path = os.path.join(root, rel)
    if not os.path.isfile(path):
        fail(f"{rel}: missing")
        return
    info, err = identify(path)
    if info is None:
        fail(f"{rel}: does not decode: {err}")
        return
    got_fmt, got_w, got_h, interlace = info[0], int(info[1]), int(info[2]), info[3]
    if got_fmt != fmt:
        fail(f"{rel}: is {got_fmt}, not {fmt}")
    if (got_w, got_h) != (w, h):
        fail(f"{rel}: is {got_w} x {got_h}, not {w} x {h}")
    if fmt == "JPEG" and interlace != "None":
        fail(f"{rel}: is a progressive JPEG; the game's decoder wants baseline")


def check_svg_icon(root):
    rel = "data/icons/quillo.svg"
    path = os.path.join(root, rel)
    if not os.path.isfile(path):
        fail(f"{rel}: missing")
        return
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "icon.png")
        r = subprocess.run(["rsvg-convert", "-w", "48", "-h", "48", "-o", png, path],
                           capture_output=True, text=True)
        if r.returncode != 0:
            fail(f"{rel}: does not render: {r.stderr.strip()}")


def check_qrc(root):
    qrc = os.path.join(root, "app/resources.qrc")
    try:
        tree = ET.parse(qrc)
    except (OSError, ET.ParseError) as e:
        fail(f"app/resources.qrc: {e}")
        return
    aliases = {}
    for res in tree.getroot().iter("qresource"):
        prefix = res.get("prefix", "/")
        for f in res.iter("file"):
            name = f.get("alias") or f.text
            key = ":" + os.path.join(prefix, name)
            if key in aliases:
                fail(f"app/resources.qrc: {key} is listed twice")
            aliases[key] = os.path.normpath(os.path.join(root, "app", f.text))
    for key, target in aliases.items():
        if not os.path.isfile(target):
            fail(f"app/resources.qrc: {key} points at {os.path.relpath(target, root)}, "
                 "which is missing")
    listed = set(aliases.values())
    res_dir = os.path.join(root, "app/res")
    for dirpath, _, files in os.walk(res_dir):
        for f in files:
            p = os.path.normpath(os.path.join(dirpath, f))
            if p not in listed:
                fail(f"app/resources.qrc: does not list {os.path.relpath(p, root)}")
    for key in [":/act/act01.png", ":/act/act22.png", ":/tray/normal.png", ":/tray/alarm1.png",
                ":/title.jpg", ":/tip.png", ":/button.png"] + \
            [f":/icons/quillo-{s}.png" for s in WINDOW_ICON_SIZES]:
        if key not in aliases:
            fail(f"app/resources.qrc: the program loads {key}, which is not listed")
    for s in WINDOW_ICON_SIZES:
        icon = aliases.get(f":/icons/quillo-{s}.png")
        if icon:
            info, err = identify(icon)
            if info is None or info[1:3] != [str(s), str(s)]:
                fail(f"app/resources.qrc: :/icons/quillo-{s}.png is not a {s} x {s} picture {err}")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_pictures.py REPO")
    root = sys.argv[1]
    pictures = expected(root)
    for rel, fmt, w, h in pictures:
        check_picture(root, rel, fmt, w, h)
    check_svg_icon(root)
    check_qrc(root)
    for e in errors:
        print(e)
    if errors:
        sys.exit(1)
    print(f"{len(pictures)} pictures, the scalable icon and the resource list are in order")


main()
