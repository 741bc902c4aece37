"""The pictures of the windows: tray icon and its alarm, the action button's glyph, the start
dialog's title, the tip's light bulb and the application icon."""

import math

from common import *
from char import *
from props import *

ALARM_FRAMES = 6


# ------------------------------------------------------------------ tray

def tray_normal(doc):
    return [head_at(32, 35, 0.93, STUDENT, "smile")]


def _alarm(k):
    # one pulse over the frames: strong, fading, back again
    phase = math.cos(2 * math.pi * k / ALARM_FRAMES)
    glow = 0.55 + 0.45 * phase
    ring_r = 29 - 2 * phase

    def build(doc):
        out = [circle(32, 32, 30, RED, sw=0, opacity=n(0.1 + 0.85 * glow))]
        out.append(circle(32, 32, ring_r, "none", stroke="#B0202A", sw=3 + 4 * glow))
        out.append(head_at(31, 35, 0.78, STUDENT, "worried",
                           tilt=10 * math.sin(2 * math.pi * k / ALARM_FRAMES)))
        badge = (circle(0, 0, 12.5, RED if k % 2 == 0 else "#FF5A5F", stroke=WHITE, sw=3) +
                 rect(-2.6, -8, 5.2, 10, WHITE, sw=0, r=2.4) + circle(0, 5.8, 2.8, WHITE, sw=0))
        out.append(at(badge, 50, 14, 1.02 + 0.1 * phase))
        return out
    build.__name__ = f"alarm{k + 1}"
    return build


TRAY_ALARM = [_alarm(k) for k in range(ALARM_FRAMES)]


# ------------------------------------------------------------------ the action button's glyph

def button(doc):
    """The student dashing off to do something, 290 x 102 (shown at 145 x 51)."""
    out = []
    for y, x0, x1 in ((40, 30, 78), (56, 14, 70), (72, 36, 80)):
        out.append(path(f"M{x0},{y} L{x1},{y}", stroke=STEEL, sw=5))
    pose = dict(face="grin", look_dx=5, lean=12, tilt=8,
                arm_l=[(-36, -40), (-46, -22)], arm_r=[(40, -38), (52, -56)], front=("r",),
                leg_l=[(-18, 30), (-44, 46)], leg_r=[(30, 14), (34, 48)], foot_l=-1, foot_r=1)
    out.append(person(doc, 112, 92, 0.46, STUDENT, **pose))
    for cx, cy, r_ in ((72, 88, 5), (64, 84, 3.5), (80, 92, 3)):
        out.append(circle(cx, cy, r_, "#C9D1D6", sw=1.6))
    # what he could do next
    for i, (cx, item) in enumerate(((176, at(beer_bottle(), 0, 26, 0.62, 12)),
                                    (222, at(book_stack(((30, 8, STEEL), (26, 7, RED),
                                                         (32, 8, GREEN))), 0, 14, 1)),
                                    (266, path(heart_d(0, 0, 15), CORAL, sw=2.6)))):
        cy = 50 + (-8 if i % 2 else 6)
        out.append(circle(cx, cy, 21, WHITE, sw=2.6))
        out.append(at(item, cx, cy))
    out.append(path("M176,26 Q200,8 222,20 M222,20 Q246,6 266,26", stroke=GREY, sw=2.2,
                    stroke_dasharray="3 5"))
    return out


# ------------------------------------------------------------------ lettering of the title

def _glyphs():
    """Centre lines of the letters we need, in a box 100 high, baseline at 0."""
    return {
        "Q": (86, ["M40,-88 C4,-88 -4,-50 0,-38 C6,-8 24,0 40,0 C62,0 80,-16 80,-44 "
                   "C80,-72 64,-88 40,-88 Z", "M50,-22 L82,10"]),
        "u": (50, ["M0,-58 L0,-24 Q0,0 22,0 Q44,0 44,-24 L44,-58", "M44,-58 L44,0"]),
        "i": (14, ["M0,-56 L0,0"]),
        "l": (18, ["M0,-96 L0,-14 Q0,0 12,0"]),
        "o": (54, ["M24,-60 C6,-60 0,-44 0,-30 C0,-14 8,0 24,0 C40,0 48,-14 48,-30 "
                   "C48,-46 40,-60 24,-60 Z"]),
        "1": (30, ["M-6,-70 L14,-88 L14,0"]),
        ".": (16, []),
        "0": (46, ["M20,-88 C4,-88 0,-62 0,-44 C0,-24 4,0 20,0 C36,0 40,-24 40,-44 "
                   "C40,-62 36,-88 20,-88 Z"]),
    }


def lettering(text, x, y, size, fill, sw_=12, tilts=None, bounce=None, shadow=STEEL_DARK):
    """Hand-lettered text as strokes; size is the height of a capital."""
    g = _glyphs()
    k = size / 90
    pen_x = 0.0
    layers = {"shadow": [], "outline": [], "fill": [], "shine": []}
    for i, ch in enumerate(text):
        adv, strokes = g[ch]
        t = (tilts or {}).get(i, 0)
        dy = (bounce or {}).get(i, 0)
        trf = f"translate({n(pen_x)} {n(dy)}) rotate({n(t)} {n(adv / 2)} -40)"
        dots = []
        if ch == "i":
            dots.append((0, -82))
        if ch == ".":
            dots.append((6, -6))
        for d in strokes:
            layers["shadow"].append(path(d, stroke=shadow, sw=sw_ + 8, transform=trf))
            layers["outline"].append(path(d, stroke=INK, sw=sw_ + 8, transform=trf))
            layers["fill"].append(path(d, stroke=fill, sw=sw_, transform=trf))
            layers["shine"].append(path(d, stroke=WHITE, sw=max(2, sw_ * 0.22), transform=trf,
                                        opacity=0.55, stroke_dasharray="14 200"))
        for cx, cy in dots:
            r = sw_ * 0.75
            layers["shadow"].append(circle(cx, cy, r + 4, shadow, sw=0, transform=trf))
            layers["outline"].append(circle(cx, cy, r + 4, INK, sw=0, transform=trf))
            layers["fill"].append(circle(cx, cy, r, fill, sw=0, transform=trf))
        pen_x += adv + sw_ + 4
    body = (group(layers["shadow"], transform="translate(5 6)") + "".join(layers["outline"]) +
            "".join(layers["fill"]) + "".join(layers["shine"]))
    return group(body, transform=f"translate({n(x)} {n(y)}) scale({n(k)})"), pen_x * k


# ------------------------------------------------------------------ the start dialog's title

def _block_of_flats(x, y, w, h, floors=5, seed=0):
    out = [rect(x, y, w, h, "#E7DCC5", stroke=INK, sw=2)]
    cols = int((w - 8) // 16)
    fh = (h - 10) / floors
    for j in range(floors):
        for i in range(cols):
            lit = (i * 7 + j * 5 + seed) % 6 in (0, 2)
            out.append(rect(x + 7 + i * 16, y + 6 + j * fh, 9, fh * 0.55,
                            "#FFD77A" if lit else "#8FB4CF", stroke=INK, sw=1.2))
    out.append(rect(x - 3, y - 6, w + 6, 7, "#C9BBA0", stroke=INK, sw=2))
    return "".join(out)


def title(doc):
    out = [rect(0, 0, 240, 290, doc.lingrad([(0, "#BFDDEB"), (0.55, BG), (1, "#F7E3C0")]), sw=0)]
    for cx, cy, k in ((34, 128, 1.0), (92, 148, 0.7)):
        out.append(at(ellipse(0, 0, 18, 7, WHITE, sw=0) + ellipse(8, -5, 11, 7, WHITE, sw=0),
                      cx, cy, k))
    for bx, by in ((70, 176), (86, 168)):
        out.append(path(f"M{bx - 6},{by} q3,-4 6,0 q3,-4 6,0", stroke=INK, sw=1.8))
    out.append(circle(196, 182, 34, "#FFE6A6", sw=0, opacity=0.9))
    out.append(circle(196, 182, 24, "#FFD27A", sw=0))
    # the dormitory and its neighbour
    out.append(_block_of_flats(8, 166, 92, 96, 5, 1))
    out.append(_block_of_flats(138, 186, 96, 76, 4, 3))
    for tx, ty, r_ in ((114, 238, 18), (126, 226, 14), (30, 244, 14)):
        out.append(rect(tx - 2, ty + r_ - 6, 4, 28, BROWN, stroke=INK, sw=1.6))
        out.append(circle(tx, ty, r_, GREEN))
    out.append(path("M-4,262 Q120,250 244,262 L244,294 L-4,294 Z", "#9DC07A", stroke=INK, sw=2))
    # the student with his bag of books, waving hello
    bag = (path("M-10,-60 L16,-6", stroke="#7A4A2A", sw=4) +
           at(rect(-15, -18, 30, 24, "#A5673A", r=4) + rect(-15, -18, 30, 8, "#8A542D", r=3),
              22, 4, 1))
    out.append(person(doc, 118, 282, 0.8, STUDENT, face="grin", tilt=-4, look_dx=1,
                      arm_r=[(40, -70), (46, -104)], arm_l=[(-28, -28), (-30, -2)],
                      front=("r",), torso_extra=bag))
    for a in (-30, 0, 30):
        p1 = rot((0, -16), a)
        p2 = rot((0, -24), a)
        out.append(path(f"M{n(156 + p1[0])},{n(186 + p1[1])} L{n(156 + p2[0])},"
                        f"{n(186 + p2[1])}", stroke=INK, sw=2.2))
    # the name and the version
    word, wlen = lettering("Quillo", 0, 0, 50, MUSTARD, 14,
                           tilts={0: -6, 1: 4, 2: -3, 3: 5, 4: -4, 5: 6},
                           bounce={0: 0, 1: 6, 2: -4, 3: 2, 4: -6, 5: 4})
    out.append(group(word, transform=f"translate({n(120 - wlen / 2 + 6)} 74)"))
    badge = (circle(0, 0, 25, RED, stroke=INK, sw=2.6) +
             circle(0, 0, 20.5, "none", stroke=WHITE, sw=1.6, stroke_dasharray="3 3"))
    ver, vlen = lettering("1.0", 0, 0, 21, WHITE, 13, shadow="#8E2A30")
    out.append(at(badge + group(ver, transform=f"translate({n(-vlen / 2 + 2)} 10)"), 198, 112,
                  1, -10))
    return out


# ------------------------------------------------------------------ tip and application icon

def tip(doc):
    """A light bulb of an idea, 66 x 82 (shown at 33 x 41)."""
    out = []
    for a in (-70, -35, 0, 35, 70):
        p1 = rot((0, -30), a)
        p2 = rot((0, -38), a)
        out.append(path(f"M{n(33 + p1[0])},{n(38 + p1[1])} L{n(33 + p2[0])},{n(38 + p2[1])}",
                        stroke=ORANGE, sw=3.6))
    out.append(circle(33, 36, 26, "#FFF3B0", sw=0, opacity=0.7))
    out.append(path("M20,50 Q10,40 12,28 Q15,12 33,11 Q51,12 54,28 Q56,40 46,50 L44,58 L22,58 Z",
                    GOLD, sw=3))
    out.append(path("M24,28 Q25,19 33,17", stroke=WHITE, sw=3.4))
    out.append(path("M27,58 L27,48 Q33,40 39,48 L39,58", stroke="#C98A2B", sw=2.2))
    out.append(rect(21, 58, 24, 8, GREY_LIGHT, sw=2.6, r=2))
    out.append(rect(22, 65, 22, 7, GREY, sw=2.6, r=2))
    out.append(path("M27,72 L39,72 L36,77 L30,77 Z", GREY_DARK, sw=2.6))
    return out


def app_icon(doc):
    """256 x 256: the student in his sweater on a tile of the window's colours."""
    tile = rect(12, 12, 232, 232, "#000", sw=0, r=48)
    out = [rect(12, 12, 232, 232, doc.lingrad([(0, "#EAF5F5"), (1, "#B5D6D8")]), sw=0, r=48)]
    out.append(circle(128, 112, 92, "#FFE6A6", sw=0, opacity=0.8))
    s_ = 2.15
    hips_y = 114 + 90 * s_
    body = person(doc, 128, hips_y + 72 * s_, s_, STUDENT, face="smile", legs=False,
                  arm_l=[(-30, -30), (-32, -2)], arm_r=[(30, -30), (32, -2)])
    out.append(group(body, clip_path=doc.clip(tile)))
    out.append(rect(12, 12, 232, 232, "none", stroke=INK, sw=8, r=48))
    return out
