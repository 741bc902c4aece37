"""Things of a student's life, each drawn around its own origin (mostly the middle of its base), in
the units of the big pictures, where the student's face is about 46 wide."""

import math

from common import *


def at(body, x, y, s=1.0, rot_=0, flip=False):
    return group(body, transform=tr(x, y, s, rot=rot_, sx=-1 if flip else None))


def beer_bottle(label=ORANGE, full=True):
    """A brown half-litre bottle, 64 tall."""
    body = ("M-8,0 Q-10,0 -10,-4 L-10,-34 Q-10,-40 -5,-44 L-3.5,-56 L-3.5,-62 L3.5,-62 L3.5,-56 "
            "L5,-44 Q10,-40 10,-34 L10,-4 Q10,0 8,0 Z")
    out = [path(body, BOTTLE)]
    out.append(rect(-10, -30, 20, 15, label, sw=2))
    out.append(path("M-6,-26 L6,-26 M-6,-21 L3,-21", stroke=CREAM, sw=2))
    out.append(rect(-4.5, -65, 9, 5, GOLD, sw=2, r=1))
    out.append(path("M-6,-38 L-6,-8", stroke="#B98452", sw=2.5, opacity=0.8))
    return "".join(out)


def vodka_bottle():
    """A clear half-litre bottle with a white-and-red label, 72 tall."""
    body = ("M-9,0 Q-11,0 -11,-4 L-11,-38 Q-11,-46 -4,-50 L-3.5,-64 L3.5,-64 L4,-50 Q11,-46 11,-38 "
            "L11,-4 Q11,0 9,0 Z")
    out = [path(body, "#E4F3F6")]
    out.append(path("M-11,-30 L11,-30 L11,-4 Q11,0 9,0 L-9,0 Q-11,0 -11,-4 Z", "#D4ECF2", sw=0))
    out.append(path(body, "none"))
    out.append(rect(-11, -34, 22, 18, WHITE, sw=2))
    out.append(rect(-11, -29, 22, 5, RED, sw=0))
    out.append(path("M-11,-29 L11,-29 M-11,-24 L11,-24", sw=1.2))
    out.append(rect(-4.5, -70, 9, 7, RED, sw=2, r=1.5))
    out.append(path("M-7,-44 L-7,-6", stroke=WHITE, sw=2.5))
    return "".join(out)


def faceted_glass(fill=None, level=0.6):
    """The faceted glass every Soviet canteen had, 26 tall."""
    out = []
    if fill:
        top = -24 * level
        out.append(path(f"M-9.6,{n(top)} L9.6,{n(top)} L8,-1 L-8,-1 Z", fill, sw=0,
                        opacity=0.85))
    out.append(path("M-10,-26 L10,-26 L8.2,0 L-8.2,0 Z", GLASS, sw=0, opacity=0.45))
    if fill:
        top = -24 * level
        out.append(path(f"M-9.6,{n(top)} L9.6,{n(top)} L8,-1 L-8,-1 Z", fill, sw=0,
                        opacity=0.7))
    for x in (-5, 0, 5):
        out.append(path(f"M{n(x)},-21 L{n(x * 0.85)},-1", stroke=WHITE, sw=1.4, opacity=0.9))
    out.append(path("M-10,-26 L10,-26 L8.2,0 L-8.2,0 Z", "none"))
    out.append(path("M-10,-21 L10,-21", sw=1.3))
    return "".join(out)


def book(w, h, col, band=CREAM):
    """A book lying flat: its spine seen from the side, origin bottom-left."""
    return (rect(0, -h, w, h, col, r=2) + rect(3, -h + 2.5, w - 6, h - 5, "none", stroke=band,
                                                sw=1.5) +
            path(f"M{n(w - 3)},{n(-h + 3)} L{n(w - 3)},-3", stroke=CREAM, sw=1.2, opacity=0.7))


def book_stack(books=((46, 10, STEEL), (40, 9, RED), (50, 11, GREEN), (42, 8, MUSTARD))):
    out, y = [], 0
    for i, (w, h, c) in enumerate(books):
        x = -w / 2 + (3 if i % 2 else -2)
        out.append(at(book(w, h, c), x, y))
        y -= h
    return "".join(out)


def standing_book(h, w, col):
    """A book on a shelf, origin bottom-left."""
    return (rect(0, -h, w, h, col, sw=2, r=1) + path(f"M2,{n(-h + 6)} L{n(w - 2)},{n(-h + 6)} "
                                                      f"M2,{n(-h + 9)} L{n(w - 2)},{n(-h + 9)}",
                                                      stroke=CREAM, sw=1.3))


def crt(screen=None, w=64, h=52):
    """A beige CRT monitor, origin bottom-centre; the screen content is drawn on top."""
    out = []
    out.append(path(f"M{n(-w * 0.36)},{n(-h * 0.12)} L{n(-w * 0.3)},{n(-h - 4)} "
                    f"L{n(w * 0.3)},{n(-h - 4)} L{n(w * 0.36)},{n(-h * 0.12)} Z", "#CFC6AE"))
    out.append(rect(-w / 2, -h - 6, w, h, "#E9E1CC", r=5))
    sx, sy, sw_, sh = -w / 2 + 6, -h - 1, w - 12, h - 15
    out.append(rect(sx, sy, sw_, sh, "#1D3557", r=4))
    if screen:
        out.append(group(screen(sx, sy, sw_, sh)))
    out.append(path(f"M{n(sx + 3)},{n(sy + 3)} Q{n(sx + sw_ * 0.35)},{n(sy + 1)} "
                    f"{n(sx + sw_ * 0.6)},{n(sy + 3)}", stroke=WHITE, sw=1.6, opacity=0.5))
    out.append(circle(w / 2 - 9, -10, 2.2, GREEN, sw=1.2))
    out.append(path(f"M{n(-w / 2 + 8)},-10 L{n(-w / 2 + 22)},-10", sw=1.6))
    out.append(path(f"M{n(-w * 0.22)},0 L{n(-w * 0.18)},-6 L{n(w * 0.18)},-6 L{n(w * 0.22)},0 Z",
                    "#CFC6AE"))
    return "".join(out)


def globe_screen(sx, sy, w, h):
    cx, cy, r = sx + w / 2, sy + h / 2, min(w, h) * 0.36
    out = [circle(cx, cy, r, "#4FA3D9", stroke="#BFE3F7", sw=1.6)]
    out.append(path(f"M{n(cx - r * 0.6)},{n(cy - r * 0.5)} q{n(r * 0.3)},{n(-r * 0.25)} "
                    f"{n(r * 0.55)},{n(r * 0.05)} q{n(r * 0.1)},{n(r * 0.35)} {n(-r * 0.2)},"
                    f"{n(r * 0.5)} q{n(-r * 0.3)},{n(r * 0.1)} {n(-r * 0.45)},{n(r * 0.3)} Z "
                    f"M{n(cx + r * 0.15)},{n(cy + r * 0.1)} q{n(r * 0.35)},{n(-r * 0.3)} "
                    f"{n(r * 0.6)},{n(-r * 0.05)} q{n(r * 0.05)},{n(r * 0.45)} {n(-r * 0.35)},"
                    f"{n(r * 0.6)} Z", GREEN, sw=0))
    out.append(ellipse(cx, cy, r * 0.45, r, "none", stroke="#BFE3F7", sw=1.1))
    out.append(path(f"M{n(cx - r)},{n(cy)} L{n(cx + r)},{n(cy)}", stroke="#BFE3F7", sw=1.1))
    return "".join(out)


def keyboard(w=70):
    out = [path(f"M{n(-w / 2)},0 L{n(-w / 2 + 5)},-9 L{n(w / 2 - 5)},-9 L{n(w / 2)},0 Z",
                "#E9E1CC", sw=2)]
    for i in range(6):
        x = -w / 2 + 9 + i * (w - 18) / 5
        out.append(path(f"M{n(x - 3)},-3 L{n(x + 3)},-3", stroke=GREY_DARK, sw=2))
        out.append(path(f"M{n(x - 1)},-6.5 L{n(x + 4)},-6.5", stroke=GREY_DARK, sw=1.6))
    return "".join(out)


def cassette_player():
    """A small black-and-silver boombox, origin bottom-centre, 60 wide."""
    out = [path("M-20,-38 Q-20,-46 -12,-46 L12,-46 Q20,-46 20,-38", stroke=INK, sw=4)]
    out.append(rect(-30, -38, 60, 38, "#4B5560", r=5))
    for cx in (-17, 17):
        out.append(circle(cx, -17, 10, "#2D343B"))
        out.append(circle(cx, -17, 4, GREY, sw=1.6))
    out.append(rect(-6, -30, 12, 14, GREY_LIGHT, sw=1.6, r=1))
    out.append(circle(-2.5, -23, 1.8, INK, sw=0))
    out.append(circle(2.5, -23, 1.8, INK, sw=0))
    out.append(rect(-26, -35, 18, 3, ORANGE, sw=0))
    return "".join(out)


def headphones(r=27):
    """Over-ear headphones for a head centred at 0,0."""
    return (path(f"M{n(-r + 1)},2 Q{n(-r - 2)},{n(-r - 14)} 0,{n(-r - 14)} "
                 f"Q{n(r + 2)},{n(-r - 14)} {n(r - 1)},2", stroke=INK, sw=8) +
            path(f"M{n(-r + 1)},2 Q{n(-r - 2)},{n(-r - 14)} 0,{n(-r - 14)} "
                 f"Q{n(r + 2)},{n(-r - 14)} {n(r - 1)},2", stroke=GREY_DARK, sw=3.5) +
            rect(-r - 6, -8, 12, 20, RED, r=5) + rect(r - 6, -8, 12, 20, RED, r=5))


def note(x, y, s=1.0, col=INK):
    """A musical note (a pair of quavers)."""
    return at(path("M0,0 L0,-20 L14,-24 L14,-4", stroke=col, sw=2.8) +
              ellipse(-3.5, 0, 4.5, 3.4, col, sw=0, transform="rotate(-20 -3.5 0)") +
              ellipse(10.5, -4, 4.5, 3.4, col, sw=0, transform="rotate(-20 10.5 -4)") +
              path("M0,-16 L14,-20", stroke=col, sw=2.8), x, y, s)


def rotary_phone(col=RED):
    """An old desk telephone with a dial, origin bottom-centre, 56 wide."""
    out = [path("M-26,0 L-20,-26 L20,-26 L26,0 Z", col)]
    out.append(path("M-30,-30 Q-30,-42 -20,-42 L20,-42 Q30,-42 30,-30 L24,-30 Q22,-35 14,-35 "
                    "L-14,-35 Q-22,-35 -24,-30 Z", col))
    out.append(circle(0, -13, 10.5, CREAM, sw=2))
    for i in range(8):
        a = math.radians(-200 + i * 30)
        out.append(circle(7 * math.cos(a), -13 + 7 * math.sin(a), 1.6, INK, sw=0))
    out.append(circle(0, -13, 2.5, col, sw=1.4))
    return "".join(out)


def box(w=48, h=36, tape=True):
    """A cardboard box, origin bottom-centre, seen from the front with its top."""
    d = 9
    out = [poly([(-w / 2, -h), (-w / 2 + d, -h - d), (w / 2 + d, -h - d), (w / 2, -h)], "#D9A86C")]
    out.append(poly([(w / 2, 0), (w / 2, -h), (w / 2 + d, -h - d), (w / 2 + d, -d)], "#B9874E"))
    out.append(rect(-w / 2, -h, w, h, "#CC9A5E"))
    if tape:
        out.append(rect(-5, -h, 10, h * 0.45, "#E8D3A3", sw=1.6))
        out.append(poly([(-5, -h), (-5 + d * 0.5, -h - d * 0.5), (5 + d * 0.5, -h - d * 0.5),
                         (5, -h)], "#E8D3A3", sw=1.4))
    for ax in (-w / 2 + 7, -w / 2 + 13):  # "this way up"
        out.append(path(f"M{n(ax)},-4 L{n(ax)},-11 M{n(ax - 2.5)},-8.5 L{n(ax)},-11 "
                        f"L{n(ax + 2.5)},-8.5", stroke="#7B5530", sw=1.5))
    return "".join(out)


def coin(r=9):
    return (circle(0, 0, r, GOLD) + circle(0, 0, r * 0.62, "none", stroke="#C9962B", sw=1.6) +
            path(f"M{n(-r * 0.3)},{n(-r * 0.6)} Q{n(-r * 0.55)},{n(-r * 0.1)} {n(-r * 0.3)},"
                 f"{n(r * 0.35)}", stroke=WHITE, sw=1.4, opacity=0.8))


def banknote(w=44, h=24, col="#9CC98A"):
    """A banknote, origin at its centre."""
    return (rect(-w / 2, -h / 2, w, h, col, r=2) +
            rect(-w / 2 + 3.5, -h / 2 + 3.5, w - 7, h - 7, "none", stroke="#4F7F42", sw=1.4) +
            circle(0, 0, h * 0.26, "#BFE0B1", stroke="#4F7F42", sw=1.4) +
            path(f"M{n(-w / 2 + 7)},0 L{n(-w / 4)},0 M{n(w / 4)},0 L{n(w / 2 - 7)},0",
                 stroke="#4F7F42", sw=1.4))


def soup_bowl(col="#C8413F", w=56):
    """A bowl of borscht with a dab of sour cream, origin bottom-centre."""
    out = [ellipse(0, -26, w / 2, 7, col)]
    out.append(path(f"M{n(-w / 2)},-26 Q{n(-w / 2 + 2)},-2 {n(-w / 5)},0 L{n(w / 5)},0 "
                    f"Q{n(w / 2 - 2)},-2 {n(w / 2)},-26 Q0,-18 {n(-w / 2)},-26 Z", WHITE))
    out.append(path(f"M{n(-w / 2 + 6)},-14 Q0,-6 {n(w / 2 - 6)},-14", stroke=STEEL, sw=2.2))
    out.append(ellipse(4, -27, 7, 2.8, WHITE, sw=1.4))
    out.append(path("M-12,-28 L-6,-27 M12,-25 L17,-26", stroke=GREEN, sw=2))
    return "".join(out)


def steam(x, y, s=1.0, k=3):
    return at("".join(path(f"M{n(i * 9)},0 q-5,-7 0,-14 q5,-7 0,-14", stroke=WHITE, sw=2.6,
                           opacity=0.9) for i in range(-(k // 2), k - k // 2)), x, y, s)


def spoon():
    return (path("M0,0 L0,-30", stroke=GREY_DARK, sw=5) + path("M0,0 L0,-30", stroke=GREY_LIGHT,
                                                               sw=2.4) +
            ellipse(0, -36, 5.5, 8, GREY_LIGHT))


def alarm_clock():
    """A round twin-bell alarm clock, origin bottom-centre, 40 tall."""
    out = [path("M-12,0 L-8,-8 M12,0 L8,-8", sw=3.5)]
    out.append(path("M-19,-30 A8,8 0 0 1 -6,-39 Z", MUSTARD, sw=2.2))
    out.append(path("M19,-30 A8,8 0 0 0 6,-39 Z", MUSTARD, sw=2.2))
    out.append(circle(0, -21, 16, RED))
    out.append(circle(0, -21, 12, CREAM, sw=2))
    out.append(path("M0,-21 L0,-29 M0,-21 L6,-18", sw=2.2))
    return "".join(out)


def pillow(w=70, h=30):
    return path(f"M{n(-w / 2)},{n(-h / 2)} Q0,{n(-h / 2 - 5)} {n(w / 2)},{n(-h / 2)} "
                f"Q{n(w / 2 + 5)},0 {n(w / 2)},{n(h / 2)} Q0,{n(h / 2 + 5)} {n(-w / 2)},"
                f"{n(h / 2)} Q{n(-w / 2 - 5)},0 {n(-w / 2)},{n(-h / 2)} Z", WHITE)


def moon(r=20, fill="#F7E9A8"):
    return path(f"M{n(r * 0.2)},{n(-r)} A{n(r)},{n(r)} 0 1 0 {n(r)},{n(r * 0.35)} "
                f"A{n(r * 0.78)},{n(r * 0.78)} 0 0 1 {n(r * 0.2)},{n(-r)} Z", fill)


def disco_ball(r=22):
    out = [path(f"M0,{n(-r - 14)} L0,{n(-r)}", sw=2)]
    out.append(circle(0, 0, r, "#B7C4CE"))
    for i in range(-3, 4):
        y = i * r / 3.6
        w = (r * r - y * y) ** 0.5
        out.append(path(f"M{n(-w)},{n(y)} L{n(w)},{n(y)}", stroke=GREY_DARK, sw=1.2))
    for i in range(-3, 4):
        out.append(ellipse(0, 0, abs(i) * r / 3.6 + 0.01, r, "none", stroke=GREY_DARK, sw=1.2))
    for (x, y, c) in ((-8, -9, WHITE), (6, -12, "#8FD3F5"), (-12, 5, PINK), (9, 6, WHITE),
                      (1, -2, MUSTARD)):
        out.append(rect(x - 2.5, y - 2.5, 5, 5, c, sw=0))
    out.append(circle(0, 0, r, "none"))
    return "".join(out)


def sparkle(x, y, r, col=WHITE):
    return poly(star(x, y, r, r * 0.3, 4, 0), col, sw=0)


def street_lamp(h=200):
    out = [rect(-4, -h, 8, h, "#2E3B55", stroke=INK)]
    out.append(rect(-9, -8, 18, 8, "#2E3B55"))
    out.append(path(f"M0,{n(-h)} Q0,{n(-h - 22)} 22,{n(-h - 22)}", stroke="#2E3B55", sw=6))
    out.append(path(f"M12,{n(-h - 22)} L32,{n(-h - 22)} L28,{n(-h - 12)} L16,{n(-h - 12)} Z",
                    "#2E3B55"))
    out.append(ellipse(22, -h - 11, 6, 3, "#FFE9A0", stroke=INK, sw=1.6))
    return "".join(out)


def red_cross(s=10, bg=WHITE):
    a = s / 3
    return (rect(-s, -s, 2 * s, 2 * s, bg, r=s * 0.3) +
            poly([(-a, -s * 0.75), (a, -s * 0.75), (a, -a), (s * 0.75, -a), (s * 0.75, a), (a, a),
                  (a, s * 0.75), (-a, s * 0.75), (-a, a), (-s * 0.75, a), (-s * 0.75, -a),
                  (-a, -a)], RED, sw=1.6))


def thermometer(h=50):
    return (rect(-4, -h, 8, h - 6, WHITE, r=4, sw=2.2) + rect(-1.5, -h * 0.55, 3, h * 0.55 - 4, RED,
                                                              sw=0) +
            circle(0, -4, 6.5, RED, sw=2.2) +
            "".join(path(f"M2,{n(-h + 8 + i * 6)} L4,{n(-h + 8 + i * 6)}", sw=1.2)
                    for i in range(5)))




def notebook(w=44, h=30, lines=True):
    """An open squared notebook seen from above at a slant, origin at its centre."""
    out = [path(f"M{n(-w)},{n(-h / 2)} Q{n(-w / 2)},{n(-h / 2 - 4)} 0,{n(-h / 2)} "
                f"Q{n(w / 2)},{n(-h / 2 - 4)} {n(w)},{n(-h / 2)} L{n(w)},{n(h / 2)} "
                f"Q{n(w / 2)},{n(h / 2 - 4)} 0,{n(h / 2)} Q{n(-w / 2)},{n(h / 2 - 4)} "
                f"{n(-w)},{n(h / 2)} Z", WHITE)]
    out.append(path(f"M0,{n(-h / 2)} L0,{n(h / 2)}", sw=1.8))
    if lines:
        for i in range(1, 5):
            y = -h / 2 + i * h / 5
            out.append(path(f"M{n(-w + 5)},{n(y)} Q{n(-w / 2)},{n(y - 3)} -4,{n(y)}",
                            stroke=STEEL_LIGHT, sw=1.3))
            if i < 4:
                out.append(path(f"M4,{n(y)} Q{n(w / 2)},{n(y - 3)} {n(w - 5)},{n(y)}",
                                stroke=STEEL_LIGHT, sw=1.3))
        for i in range(1, 4):
            y = -h / 2 + i * h / 5 - 1.5
            out.append(path(f"M{n(-w + 7)},{n(y)} q4,-3 7,0 t7,0 t7,0 t6,0", stroke=STEEL_DARK,
                            sw=1.5))
    return "".join(out)


def pen(l=34, col=STEEL_DARK):
    """A ballpoint pen pointing down-left from its origin at the tip."""
    return group(rect(0, -2.8, l, 5.6, col, sw=2, r=2.5) +
                 path("M0,-2.8 L-6,0 L0,2.8 Z", CREAM, sw=1.8) +
                 rect(l - 9, -3.6, 3, 7.2, GREY_LIGHT, sw=1.4))


def pickle():
    return (ellipse(0, 0, 11, 5, GREEN) + circle(-4, -1, 0.9, GREEN_DARK, sw=0) +
            circle(2, 1, 0.9, GREEN_DARK, sw=0) + circle(6, -1.5, 0.9, GREEN_DARK, sw=0))


def plate(w=60):
    return (ellipse(0, 0, w / 2, w / 7, WHITE) + ellipse(0, 0, w / 3, w / 12, "none",
                                                         stroke=GREY_LIGHT, sw=1.6))


def frying_pan(r=22):
    out = [path(f"M{n(r - 2)},0 L{n(r + 26)},-2", stroke=INK, sw=8)]
    out.append(path(f"M{n(r - 2)},0 L{n(r + 26)},-2", stroke="#3C3C3C", sw=4.5))
    out.append(ellipse(0, 0, r, r * 0.55, "#45484C"))
    out.append(ellipse(0, -1, r - 4, r * 0.55 - 3, "#5C6066", sw=0))
    for cx, cy in ((-7, -1), (8, 1)):
        out.append(path(smooth([(cx - 8, cy), (cx - 5, cy - 5), (cx + 2, cy - 6), (cx + 8, cy - 2),
                                (cx + 6, cy + 4), (cx - 3, cy + 5)]), WHITE, sw=1.6))
        out.append(ellipse(cx, cy - 0.5, 3.6, 2.8, MUSTARD, sw=1.4))
    return "".join(out)


def shower(h=30):
    out = [path(f"M0,0 L0,{n(-h)} Q0,{n(-h - 10)} 10,{n(-h - 10)} L20,{n(-h - 10)}",
                stroke=GREY_DARK, sw=4)]
    out.append(path(f"M14,{n(-h - 6)} L30,{n(-h - 6)} L26,{n(-h - 14)} L18,{n(-h - 14)} Z",
                    GREY_LIGHT, sw=2))
    return "".join(out)


def drop(x, y, s=1.0, col="#6EC1EA"):
    return at(path("M0,-8 Q6,0 4,3.5 Q0,7 -4,3.5 Q-6,0 0,-8 Z", col, sw=1.6), x, y, s)


def duck():
    return (path(smooth([(-12, 0), (-14, -8), (-6, -10), (6, -9), (12, -4), (10, 2)]), MUSTARD, sw=2)
            + circle(4, -14, 6.5, MUSTARD, sw=2) + path("M9,-14 L15,-13 L9,-11 Z", ORANGE, sw=1.4)
            + circle(5, -15.5, 1.2, INK, sw=0))


def balloon(col, string=30):
    return (path(f"M0,0 q-4,{n(string * 0.3)} 2,{n(string * 0.6)} t-1,{n(string * 0.4)}",
                 sw=1.5) +
            path("M0,0 Q-15,-8 -15,-24 Q-15,-40 0,-40 Q15,-40 15,-24 Q15,-8 0,0 Z", col) +
            path("M-3,2.5 L0,-0.5 L3,2.5 Z", col, sw=1.6) +
            path("M-8,-29 Q-7,-35 -2,-36", stroke=WHITE, sw=2.4, opacity=0.8))


def party_hat(col=MUSTARD, dots=RED):
    return (path("M-12,0 L0,-30 L12,0 Q0,4 -12,0 Z", col) + circle(0, -31, 3.5, dots, sw=1.8) +
            circle(-3, -9, 1.8, dots, sw=0) + circle(4, -16, 1.8, dots, sw=0) +
            circle(-1, -21, 1.5, dots, sw=0))


def confetti(items):
    out = []
    for x, y, c, a in items:
        out.append(rect(x - 3, y - 1.5, 6, 3, c, sw=0, transform=f"rotate({a} {n(x)} {n(y)})"))
    return "".join(out)


def clapper():
    """A film clapperboard, origin bottom-centre, 44 wide."""
    out = [rect(-22, -30, 44, 30, "#3A3F45", r=2)]
    out.append(path("M-16,-22 L16,-22 M-16,-15 L8,-15 M-16,-8 L12,-8", stroke=GREY_LIGHT, sw=1.6))
    stripes = "".join(poly([(-22 + i * 11, -39 + 0), (-16 + i * 11, -39), (-19 + i * 11, -31),
                            (-25 + i * 11, -31)], WHITE, sw=0) for i in range(1, 5))
    top = group(rect(-22, -39, 44, 8, "#3A3F45", sw=2) + stripes +
                rect(-22, -39, 44, 8, "none", sw=2), transform="rotate(-14 -22 -31)")
    out.append(top)
    return "".join(out)


def rose():
    return (path("M0,0 Q-2,-18 0,-36", stroke=GREEN_DARK, sw=3) +
            path("M0,-14 Q-10,-20 -14,-14 Q-8,-10 0,-14 Z", GREEN, sw=1.6) +
            path(smooth([(-9, -40), (-8, -49), (0, -52), (8, -49), (9, -40), (0, -34)]), RED,
                 sw=2) +
            path("M-4,-45 Q0,-49 4,-45 Q2,-41 -2,-42", stroke="#8E2A30", sw=1.6))





def herring():
    """A salted herring, origin at its middle, 56 long."""
    return (path("M-26,0 Q-10,-10 12,-6 Q20,-4 24,0 Q20,4 12,6 Q-10,10 -26,0 Z", "#8FA3B5") +
            path("M-26,0 L-34,-8 L-32,0 L-34,8 Z", "#8FA3B5", sw=2) +
            path("M-18,-2 Q0,-6 16,-2", stroke="#5F7385", sw=1.4) +
            circle(16, -1.5, 1.6, INK, sw=0) + path("M10,-5 Q8,0 10,5", sw=1.4))


def bread_slice():
    return (path("M-12,8 L-12,-4 Q-14,-14 -4,-14 Q0,-18 4,-14 Q14,-14 12,-4 L12,8 Z", "#B97A3C",
                 sw=2.2) +
            path("M-9,6 L-9,-3 Q-10,-10 -3,-10 Q0,-13 3,-10 Q10,-10 9,-3 L9,6 Z", "#F3DCA8", sw=0))


def newspaper(w, h, seed=5):
    """A sheet of newspaper lying on a table, seen at a slant; origin top-left."""
    r = Rng(seed)
    out = [poly([(6, 0), (w - 6, 0), (w, h), (0, h)], "#E6E4DC", sw=2)]
    cols = 4
    for c in range(cols):
        for k in range(5):
            y = 5 + k * (h - 8) / 5
            x0 = 8 + c * (w - 16) / cols + (1 - y / h) * 4
            ln = (w - 16) / cols - 6
            if r.random() < 0.85:
                out.append(path(f"M{n(x0)},{n(y)} L{n(x0 + ln * r.uniform(0.5, 1))},{n(y)}",
                                stroke="#A9A69B", sw=1.6))
    out.append(rect(w * 0.55, 3, w * 0.16, h * 0.4, "#C7C4B8", sw=0))
    return "".join(out)


def pot(w=60, h=44, col="#E35D4F"):
    """An enamel pot with a lid, origin bottom-centre."""
    out = [rect(-w / 2 - 8, -h + 6, 12, 6, col, r=3, sw=2), rect(w / 2 - 4, -h + 6, 12, 6, col, r=3,
                                                                 sw=2)]
    out.append(rect(-w / 2, -h, w, h, col, r=6))
    out.append(rect(-w / 2, -h + 10, w, 4, WHITE, sw=0, opacity=0.6))
    out.append(path(f"M{n(-w / 2 - 3)},{n(-h)} Q0,{n(-h - 12)} {n(w / 2 + 3)},{n(-h)} Z", col))
    out.append(ellipse(0, -h - 9, 6, 3.5, INK, sw=0))
    for i, (x, y) in enumerate(((-14, -18), (4, -26), (14, -14))):
        out.append(circle(x, y, 3.2, WHITE, sw=0))
        out.append(circle(x, y, 1.2, col, sw=0))
    return "".join(out)


def geranium():
    out = [path("M-14,0 L-16,-20 L16,-20 L14,0 Z", "#C4663A")]
    out.append(rect(-18, -24, 36, 6, "#D47A4A", sw=2))
    for x, y, r in ((-12, -36, 9), (10, -38, 9), (0, -28, 8)):
        out.append(circle(x, y, r, GREEN))
    for x, y in ((-10, -46), (6, -50), (14, -44), (-2, -42)):
        out.append(circle(x, y, 5, RED, sw=2))
    return "".join(out)


def jar(col=WHITE, lid=RED):
    return (rect(-9, -22, 18, 22, col, r=3) + rect(-10, -27, 20, 6, lid, r=2, sw=2))


def towel(w=20, h=46, col="#F2F2F2", stripe=STEEL):
    return (rect(-w / 2, 0, w, h, col, r=2, sw=2.2) +
            rect(-w / 2, h - 10, w, 4, stripe, sw=0) + rect(-w / 2, h - 4, w, 2, stripe, sw=0) +
            rect(-w / 2, 0, w, h, "none", r=2, sw=2.2))
