"""Writes the SVG source of every picture, the list of what to render from them and the resource
list of the program.

    python3 art/gen OUTDIR

OUTDIR receives the SVG files (in the folders of art/svg/), manifest.tsv (one line per rendered
file: kind, SVG, target in the tree, width, height) and resources.qrc.
"""

import os
import sys

import common
import icons
import scenes
import ui

BIG = ["love", "raznoe", "son_b", "uchoba", "tyapnut", "halava_big", "dengi", "kapec"]
APP_ICON_SIZES = [16, 22, 32, 48, 64, 128, 256]
WINDOW_ICON_SIZES = [16, 22, 32, 48, 64, 128]


def build(builder, w, h, title):
    doc = common.Doc(w, h, title)
    doc.add(builder(doc))
    return doc.svg()


def pictures():
    """(svg path, svg text, [(kind, target, width, height)]) for every picture."""
    out = []
    for name in BIG:
        out.append((f"big/{name}.svg", build(scenes.SCENES[name], scenes.W, scenes.H, name),
                    [("jpg", f"big/{name}.jpg", 290, 434)]))
    for i, f in enumerate(icons.ICONS, 1):
        stem = f"act{i:02d}"
        out.append((f"act/{stem}.svg", build(f, icons.W, icons.H, stem),
                    [("png", f"app/res/act/{stem}.png", 32, 30),
                     ("png", f"app/res/act/{stem}@2x.png", 64, 60)]))
    tray = [("normal", ui.tray_normal)] + [(f.__name__, f) for f in ui.TRAY_ALARM]
    for stem, f in tray:
        out.append((f"tray/{stem}.svg", build(f, 64, 64, stem),
                    [("png", f"app/res/tray/{stem}.png", 32, 32),
                     ("png", f"app/res/tray/{stem}@2x.png", 64, 64)]))
    out.append(("button.svg", build(ui.button, 290, 102, "button"),
                [("png", "app/res/button.png", 145, 51),
                 ("png", "app/res/button@2x.png", 290, 102)]))
    out.append(("title.svg", build(ui.title, 240, 290, "Quillo 1.0"),
                [("jpg", "app/res/title.jpg", 240, 290),
                 ("jpg", "app/res/title@2x.jpg", 480, 580)]))
    out.append(("tip.svg", build(ui.tip, 66, 82, "tip"),
                [("png", "app/res/tip.png", 33, 41), ("png", "app/res/tip@2x.png", 66, 82)]))
    out.append(("quillo.svg", build(ui.app_icon, 256, 256, "Quillo"),
                [("copy", "data/icons/quillo.svg", 256, 256)] +
                [("png", f"data/icons/hicolor/{s}x{s}/apps/quillo.png", s, s)
                 for s in APP_ICON_SIZES]))
    return out


def qrc(pics):
    files = sorted(t for _, _, targets in pics for _, t, _, _ in targets if t.startswith("app/res/"))
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/">']
    for t in files:
        rel = t[len("app/"):]
        lines.append(f'  <file alias="{rel[len("res/"):]}">{rel}</file>')
    # The window icon: the sizes window managers draw it at, read as they are (no scaling).
    for s in WINDOW_ICON_SIZES:
        lines.append(f'  <file alias="icons/quillo-{s}.png">'
                     f'../data/icons/hicolor/{s}x{s}/apps/quillo.png</file>')
    lines += ['</qresource>', '</RCC>', '']
    return "\n".join(lines)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: python3 art/gen OUTDIR")
    outdir = sys.argv[1]
    pics = pictures()
    rows = []
    for svg_path, text, targets in pics:
        full = os.path.join(outdir, svg_path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        for kind, target, w, h in targets:
            rows.append(f"{kind}\t{svg_path}\t{target}\t{w}\t{h}\n")
    with open(os.path.join(outdir, "manifest.tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.writelines(rows)
    with open(os.path.join(outdir, "resources.qrc"), "w", encoding="utf-8", newline="\n") as f:
        f.write(qrc(pics))


main()
