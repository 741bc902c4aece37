"""The eight big pictures of the main window, 290 x 434 (shown at half size)."""

import math

from common import *
from char import *
from props import *

W, H = 290, 434


def _stars(seed, k, ymax, rng_x=(0, W)):
    r = Rng(seed)
    out = []
    for _ in range(k):
        x, y = r.uniform(*rng_x), r.uniform(6, ymax)
        if r.random() < 0.25:
            out.append(sparkle(x, y, r.uniform(3.5, 5.5), "#FFF6D0"))
        else:
            out.append(circle(x, y, r.uniform(0.9, 1.7), "#FFF6D0", sw=0, opacity=0.9))
    return "".join(out)


def _window_frame(doc, x, y, w, h, sky, inner=""):
    """A dormitory window with its sill; inner is drawn over the glass."""
    out = [rect(x - 6, y - 6, w + 12, h + 12, "#F6F1E4", r=2)]
    out.append(rect(x, y, w, h, sky, sw=2))
    out.append(group(inner, clip_path=doc.clip(rect(x, y, w, h, "#000", sw=0))))
    out.append(path(f"M{n(x + w / 2)},{n(y)} L{n(x + w / 2)},{n(y + h)} M{n(x)},{n(y + h * 0.36)}"
                    f" L{n(x + w)},{n(y + h * 0.36)}", stroke="#F6F1E4", sw=5))
    out.append(path(f"M{n(x + w / 2)},{n(y)} L{n(x + w / 2)},{n(y + h)} M{n(x)},{n(y + h * 0.36)}"
                    f" L{n(x + w)},{n(y + h * 0.36)}", stroke=INK, sw=1.2, opacity=0.5))
    out.append(rect(x, y, w, h, "none", sw=2))
    out.append(rect(x - 10, y + h + 6, w + 20, 7, "#E4DCCB", r=2))
    return "".join(out)


def _wallpaper(x, y, w, h, base, dot):
    out = [rect(x, y, w, h, base, sw=0)]
    for j in range(int(h // 24) + 1):
        for i in range(int(w // 24) + 1):
            cx = x + i * 24 + (12 if j % 2 else 0)
            cy = y + j * 24 + 10
            out.append(poly(star(cx, cy, 3.2, 1.3, 4, 0), dot, sw=0, opacity=0.55))
    return "".join(out)


def _floor(y, col="#B98A5E", line_col="#A47650"):
    out = [rect(0, y, W, H - y, col, sw=0)]
    for i in range(1, 8):
        yy = y + (H - y) * (i / 8) ** 1.4
        out.append(path(f"M0,{n(yy)} L{n(W)},{n(yy)}", stroke=line_col, sw=1.6))
    return "".join(out)


# ------------------------------------------------------------------ love.jpg

def _gate_tower(x, base_y, flip=False, clock=True):
    """One of the two towers that guard the station square, in silhouette with lit windows."""
    col, col2 = "#2C3766", "#36427A"
    out = [rect(-46, -150, 92, 150, col)]
    for j in range(6):
        for i in range(5):
            lit = (i * 7 + j * 3 + (1 if flip else 0)) % 5 in (0, 3)
            out.append(rect(-38 + i * 16, -140 + j * 23, 9, 13, "#FFD77A" if lit else "#46528C",
                            sw=0))
    out.append(rect(-50, -156, 100, 8, col2))
    out.append(rect(-24, -200, 48, 46, col))
    for i in range(3):
        out.append(rect(-17 + i * 13, -192, 8, 16, "#FFD77A" if i != 1 else "#46528C", sw=0))
    out.append(rect(-28, -206, 56, 7, col2))
    out.append(rect(-15, -236, 30, 32, col))
    if clock:
        out.append(circle(0, -221, 10, "#FFF1C0", stroke=INK, sw=2))
        out.append(path("M0,-221 L0,-228 M0,-221 L5,-219", sw=1.8))
    else:
        out.append(poly(star(0, -221, 9, 4), "#F6CF4F", sw=1.5))
    out.append(rect(-18, -241, 36, 6, col2))
    out.append(poly([(-10, -241), (10, -241), (2, -262), (-2, -262)], col))
    out.append(path("M0,-262 L0,-282", stroke=INK, sw=2.5))
    out.append(poly(star(0, -284, 5, 2), GOLD, sw=1.2))
    return at("".join(out), x, base_y, 1, flip=flip)


def love(doc):
    out = [rect(0, 0, W, H, doc.lingrad([(0, NIGHT), (0.55, "#3B3F78"), (0.8, "#6B4E8C")]), sw=0)]
    # searchlights of the disco behind the square
    for x0, a, c in ((70, -12, "#F5A3B5"), (220, 14, "#8FD3F5"), (150, -4, "#F6CF4F")):
        tip_ = rot((0, -330), a)
        out.append(poly([(x0 - 6, 300), (x0 + 6, 300), (x0 + tip_[0] + 18, 300 + tip_[1]),
                         (x0 + tip_[0] - 18, 300 + tip_[1])], c, sw=0, opacity=0.16))
    out.append(_stars(7, 34, 230))
    out.append(at(moon(22), 150, 52))
    out.append(_gate_tower(24, 332, clock=True))
    out.append(_gate_tower(266, 332, flip=True, clock=False))
    # the far side of the square
    out.append(rect(0, 300, W, 34, "#2A3363", sw=0))
    for i in range(12):
        out.append(rect(6 + i * 24, 308, 10, 8, "#FFD77A" if i % 3 else "#46528C", sw=0))
    # pavement
    out.append(rect(0, 332, W, H - 332, "#5C5F86", stroke=INK, sw=2))
    for i in range(1, 6):
        y = 332 + (H - 332) * (i / 6) ** 1.3
        out.append(path(f"M0,{n(y)} L{n(W)},{n(y)}", stroke="#4C4F74", sw=1.6))
    for i in range(-6, 8):
        out.append(path(f"M{n(145 + i * 22)},332 L{n(145 + i * 52)},{n(H)}", stroke="#4C4F74",
                        sw=1.6))
    # light of the lamp on the couple
    out.append(ellipse(145, 398, 120, 24, "#FFE9A0", sw=0, opacity=0.28))
    out.append(poly([(36, 176), (62, 176), (270, 400), (40, 410)], "#FFE9A0", sw=0, opacity=0.14))
    out.append(at(street_lamp(176), 22, 376, 1.0))
    # hearts rising from the couple
    out.append(path(heart_d(150, 150, 26), CORAL, stroke=INK, sw=OUT))
    out.append(path("M133,141 Q136,132 144,131", stroke=WHITE, sw=3, opacity=0.8))
    for x, y, s, c in ((108, 196, 9, PINK), (196, 186, 11, PINK), (178, 110, 7, "#F07A86"),
                       (118, 98, 6, PINK), (214, 136, 6, "#F07A86")):
        out.append(path(heart_d(x, y, s), c, stroke=INK, sw=2))
    # the couple, hand in hand
    out.append(person(doc, 108, 402, 1.08, STUDENT, face="happy", tilt=8, lean=3, look_dx=2,
                      arm_r=[(33, -33), (45, -14)], arm_l=[(-27, -28), (-29, -2)],
                      leg_l=[(-12, 36), (-14, 70)], leg_r=[(12, 36), (14, 70)]))
    out.append(person(doc, 190, 402, 1.0, GIRL, face="smile", tilt=-9, lean=-3, look_dx=-2,
                      arm_l=[(-30, -32), (-42, -12)],
                      arm_r=[(28, -30), (24, -44)], front=("r",),
                      hold_r=at(rose(), 24, -44, 0.8, rot_=10),
                      leg_l=[(-9, 36), (-10, 70)], leg_r=[(9, 36), (10, 70)]))
    return out


SCENES = {"love": love}


# ------------------------------------------------------------------ raznoe.jpg

def _plaid(doc, d, base, a, b):
    clip = doc.clip(path(d, "#000", sw=0))
    out = [path(d, base)]
    bands = []
    for i in range(-2, 26):
        bands.append(rect(i * 18, 0, 7, H, a, sw=0, opacity=0.55))
        bands.append(rect(0, i * 18, W, 7, a, sw=0, opacity=0.55))
        bands.append(rect(i * 18 + 11, 0, 2, H, b, sw=0, opacity=0.8))
        bands.append(rect(0, i * 18 + 11, W, 2, b, sw=0, opacity=0.8))
    out.append(group(bands, clip_path=clip))
    out.append(path(d, "none"))
    return "".join(out)


def _dorm_block(x, y, w, h):
    out = [rect(x, y, w, h, "#C9C3B8", stroke=INK, sw=1.6)]
    for j in range(int(h // 14)):
        for i in range(int(w // 13)):
            out.append(rect(x + 4 + i * 13, y + 4 + j * 14, 7, 8,
                            "#8FB4CF" if (i + j) % 4 else "#F3D98A", sw=0))
    return "".join(out)


def _sky_day(x, y, w, h):
    return ("".join([_dorm_block(x + 8, y + 30, 46, 120), _dorm_block(x + 62, y + 52, 60, 100)]) +
            ellipse(x + 30, y + 18, 14, 6, WHITE, sw=0) + ellipse(x + 40, y + 14, 10, 6, WHITE,
                                                                  sw=0))


def slippers(x, y, col=STEEL_DARK):
    one = (path("M-7,0 Q-9,-18 0,-20 Q9,-18 7,0 Q0,4 -7,0 Z", col, sw=2) +
           path("M-7,-6 Q0,-12 7,-6", stroke=CREAM, sw=3))
    return at(at(one, -10, 0, 1, -12) + at(one, 10, 2, 1, 10), x, y)


def raznoe(doc):
    out = [_wallpaper(0, 0, W, 330, WALL, "#D8C7A0")]
    out.append(_floor(330, "#C79B6C", "#B2855A"))
    out.append(path("M0,330 L290,330", sw=2))
    out.append(rect(0, 322, W, 9, "#E5D5B3", stroke=INK, sw=1.6))
    out.append(_window_frame(doc, 22, 34, 104, 118, "#A9D6F0", _sky_day(22, 34, 104, 118)))
    # poster of a guitar band over the desk
    out.append(rect(188, 40, 78, 100, STEEL_DARK, stroke=INK, sw=2))
    out.append(poly(star(227, 78, 30, 13), MUSTARD, sw=2))
    out.append(group(path("M0,0 L0,-44", stroke=INK, sw=6) + path("M0,0 L0,-44", stroke=WOOD, sw=3)
                     + path(smooth([(-12, 0), (-15, 14), (-8, 26), (8, 26), (15, 14), (12, 0),
                                    (8, -6), (-8, -6)]), RED, sw=2) + circle(0, 8, 4, INK, sw=0),
                     transform="translate(227 104) rotate(25)"))
    for px, py in ((192, 44), (262, 44)):
        out.append(circle(px, py, 2.5, RED, sw=1.2))
    # shelf with the first-aid box and the pills
    out.append(rect(140, 172, 62, 6, WOOD, stroke=INK, sw=1.8))
    out.append(at(red_cross(12), 158, 158))
    out.append(at(thermometer(34), 184, 172, 0.9, rot_=0))
    out.append(rect(192, 156, 10, 16, "#F2F2F2", stroke=INK, sw=1.8, r=2))
    out.append(rect(191, 152, 12, 5, CORAL, stroke=INK, sw=1.6, r=1))
    # desk with the computer
    out.append(rect(176, 282, 114, 10, WOOD, stroke=INK, sw=2.2))
    out.append(rect(182, 292, 12, 90, WOOD_DARK, stroke=INK, sw=2.2))
    out.append(rect(226, 292, 64, 46, WOOD_DARK, stroke=INK, sw=2.2))
    out.append(rect(234, 300, 48, 14, WOOD, stroke=INK, sw=1.8))
    out.append(circle(258, 307, 2, INK, sw=0))
    out.append(at(crt(globe_screen, 72, 60), 246, 282))
    out.append(ellipse(246, 228, 44, 40, doc.radgrad([(0, "#9FD8FF", 0.5), (1, "#9FD8FF", 0)]),
                       sw=0))
    out.append(at(keyboard(60), 244, 291, 1))
    out.append(group(rect(196, 262, 14, 18, WHITE, stroke=INK, sw=2, r=2) +
                     path("M210,266 q7,0 7,5 t-7,5", stroke=INK, sw=2.2) +
                     rect(196, 262, 14, 4, STEEL, sw=0)))
    out.append(steam(203, 258, 0.5, 2))
    # bed with a plaid blanket
    bed = "M-4,352 L168,352 Q174,352 174,358 L174,398 L-4,398 Z"
    out.append(rect(-4, 336, 178, 18, "#F6F1E4", stroke=INK, sw=2))
    out.append(_plaid(doc, bed, "#D8643F", "#F2B632", "#7E2E22"))
    out.append(rect(160, 398, 10, 20, "#8E9AA6", stroke=INK, sw=2))
    out.append(rect(2, 398, 10, 20, "#8E9AA6", stroke=INK, sw=2))
    out.append(at(pillow(60, 34), 28, 326, 1, rot_=-8))
    out.append(at(cassette_player(), 34, 346, 0.7))
    out.append(ellipse(214, 414, 62, 14, "#7FA7C9", stroke=INK, sw=2))
    out.append(ellipse(214, 414, 50, 9, "none", stroke=CREAM, sw=1.6, stroke_dasharray="4 4"))
    out.append(slippers(210, 416))
    # the student, cross-legged on the bed, lost in his music
    hp = headphones(27)
    out.append(person(doc, 106, 420, 1.1, STUDENT, face="happy", tilt=-7, lean=-2,
                      arm_l=[(-32, -26), (-24, -2)], arm_r=[(32, -26), (26, -2)],
                      leg_l=[(-36, 6), (-4, 16)], leg_r=[(36, 6), (4, 20)], foot_l=1,
                      foot_r=-1, over_head=hp))
    for x, y, s_, c in ((32, 262, 0.9, STEEL_DARK), (62, 226, 0.7, RED), (160, 206, 0.8, STEEL),
                        (154, 250, 0.6, GREEN_DARK)):
        out.append(note(x, y, s_, c))
    return out


SCENES["raznoe"] = raznoe


# ------------------------------------------------------------------ son_b.jpg

def _night_sky(x, y, w, h):
    return (_stars(3, 14, y + h - 30, (x, x + w)) + at(moon(17), x + w * 0.7, y + 30) +
            _dorm_block_night(x + 6, y + h * 0.55, 52, h * 0.5) +
            _dorm_block_night(x + 66, y + h * 0.68, 70, h * 0.4))


def _dorm_block_night(x, y, w, h):
    out = [rect(x, y, w, h, "#2A3156", stroke=INK, sw=1.6)]
    for j in range(int(h // 14)):
        for i in range(int(w // 13)):
            lit = (i * 5 + j * 3) % 7 == 0
            out.append(rect(x + 4 + i * 13, y + 4 + j * 14, 7, 8, "#FFD77A" if lit else "#3C4678",
                            sw=0))
    return "".join(out)


def _iron_bed_end(x, y_top, y_bot, w=22):
    """A dormitory iron bed's end: a tube frame with bars."""
    out = [path(f"M{n(x)},{n(y_bot)} L{n(x)},{n(y_top + 8)} Q{n(x)},{n(y_top)} {n(x + 8)},"
                f"{n(y_top)} L{n(x + w - 8)},{n(y_top)} Q{n(x + w)},{n(y_top)} {n(x + w)},"
                f"{n(y_top + 8)} L{n(x + w)},{n(y_bot)}", stroke=INK, sw=8)]
    out.append(path(f"M{n(x)},{n(y_bot)} L{n(x)},{n(y_top + 8)} Q{n(x)},{n(y_top)} {n(x + 8)},"
                    f"{n(y_top)} L{n(x + w - 8)},{n(y_top)} Q{n(x + w)},{n(y_top)} {n(x + w)},"
                    f"{n(y_top + 8)} L{n(x + w)},{n(y_bot)}", stroke="#9AA7B6", sw=4))
    return "".join(out)


def _calendar(x, y):
    out = [rect(x, y, 64, 70, WHITE, stroke=INK, sw=2, r=2)]
    out.append(rect(x, y, 64, 14, RED, stroke=INK, sw=2, r=2))
    for j in range(4):
        for i in range(5):
            cx, cy = x + 8 + i * 12, y + 22 + j * 12
            out.append(rect(cx - 3.5, cy - 3.5, 7, 7, "#E4E8F2", sw=0))
            if j * 5 + i < 13:
                out.append(path(f"M{n(cx - 4)},{n(cy - 4)} L{n(cx + 4)},{n(cy + 4)} M{n(cx + 4)},"
                                f"{n(cy - 4)} L{n(cx - 4)},{n(cy + 4)}", stroke=RED, sw=1.6))
    out.append(circle(x + 32, y - 2, 2.5, INK, sw=0))
    return "".join(out)


def son_b(doc):
    out = [_wallpaper(0, 0, W, 320, "#33406E", "#4A5A92")]
    out.append(_floor(320, "#3F3B5C", "#34304D"))
    out.append(rect(0, 312, W, 9, "#46528A", stroke=INK, sw=1.6))
    out.append(_window_frame(doc, 20, 36, 118, 132, "#1B2444", _night_sky(20, 36, 118, 132)))
    # moonlight falling into the room
    out.append(poly([(20, 168), (138, 168), (250, 330), (70, 330)], "#CFE0FF", sw=0,
                    opacity=0.10))
    out.append(_calendar(196, 60))
    # the iron bed
    out.append(_iron_bed_end(6, 214, 388, 26))
    out.append(_iron_bed_end(240, 256, 388, 24))
    for x in (14, 22):
        out.append(path(f"M{x},222 L{x},300", stroke="#9AA7B6", sw=3))
    for x in (248, 256):
        out.append(path(f"M{x},264 L{x},300", stroke="#9AA7B6", sw=3))
    out.append(rect(6, 298, 258, 14, "#E9E6F2", stroke=INK, sw=2, r=3))
    out.append(rect(6, 340, 258, 8, "#9AA7B6", stroke=INK, sw=2))
    out.append(at(pillow(82, 38), 66, 288, 1, rot_=-4))
    out.append(head_at(70, 272, 1.12, STUDENT, "sleep", tilt=-66))
    # a bubble of sleep at his nose
    out.append(circle(96, 250, 10, "#BFE3F7", stroke=INK, sw=1.8, opacity=0.9))
    out.append(path("M91,245 Q93,242 96,242", stroke=WHITE, sw=2))
    blanket = ("M92,296 Q98,276 124,276 Q150,276 160,284 Q176,290 196,278 Q214,268 226,278 "
               "Q236,286 238,300 L242,348 Q160,356 86,348 Q84,320 92,296 Z")
    out.append(_plaid(doc, blanket, "#B5533F", "#D8963E", "#5A2A22"))
    out.append(path(blanket, "#1B2444", sw=0, opacity=0.22))
    out.append(path("M92,296 Q98,276 124,276 Q132,276 140,278 Q128,290 132,300 Q110,304 90,306 Z",
                    "#E9E6F2"))
    out.append(path("M86,312 Q160,318 240,312", stroke=INK, sw=1.6, opacity=0.6))
    # the hand out on the blanket
    out.append(limb([(118, 296), (130, 298), (148, 290)], SKIN, 9))
    out.append(limb([(102, 290), (118, 296)], "#F2F2F2", 13))
    out.append(circle(150, 289, 6.3, SKIN))
    # the striped sweater thrown over the foot of the bed
    sweater = "M234,252 Q250,246 270,252 L272,300 Q262,296 252,304 Q242,296 232,302 Z"
    out.append(path(sweater, STEEL))
    clip = doc.clip(path(sweater, "#000", sw=0))
    out.append(group("".join(rect(226, y, 60, 5, CREAM, sw=0) for y in (262, 275, 288)),
                     clip_path=clip))
    out.append(path(sweater, "none"))
    out.append(limb([(268, 258), (276, 290), (274, 330)], STEEL, 10))
    out.append(line([(275, 312), (274, 324)], CREAM, 10, stroke_linecap="butt"))
    # on the floor: the alarm clock, the slippers, yesterday's bottle
    out.append(at(alarm_clock(), 240, 420, 1.1))
    out.append(slippers(70, 416, "#5B6FA8"))
    out.append(at(beer_bottle(), 150, 418, 0.7, rot_=80))
    return out


SCENES["son_b"] = son_b


# ------------------------------------------------------------------ uchoba.jpg

def _chalk(d, sw=2.2):
    return path(d, stroke="#F4F7F2", sw=sw, opacity=0.92)


def _bookshelf(x, y, w, h, seed):
    r = Rng(seed)
    out = [rect(x, y, w, h, WOOD_DARK, stroke=INK, sw=2.2)]
    cols = [STEEL, RED, GREEN, MUSTARD, "#7D5BA6", ORANGE, STEEL_DARK, "#5E8C7E", CREAM]
    shelf_h = 62
    for k in range(int(h // shelf_h)):
        by = y + (k + 1) * shelf_h
        bx = x + 5
        while bx < x + w - 10:
            bw = r.choice((7, 8, 9, 10, 11))
            bh = r.choice((38, 42, 46, 50))
            out.append(at(standing_book(bh, bw, r.choice(cols)), bx, by - 4))
            bx += bw + 1
        out.append(rect(x, by - 5, w, 6, WOOD, stroke=INK, sw=1.8))
    return "".join(out)


def _banker_lamp(x, y):
    out = [ellipse(x, y, 16, 5, "#B88A2E")]
    out.append(path(f"M{n(x)},{n(y - 3)} L{n(x)},{n(y - 40)}", stroke=INK, sw=5))
    out.append(path(f"M{n(x)},{n(y - 3)} L{n(x)},{n(y - 40)}", stroke="#D9A93E", sw=2.5))
    out.append(path(f"M{n(x - 30)},{n(y - 38)} Q{n(x - 28)},{n(y - 56)} {n(x)},{n(y - 56)} "
                    f"Q{n(x + 28)},{n(y - 56)} {n(x + 30)},{n(y - 38)} Z", "#3E8E5E"))
    out.append(path(f"M{n(x - 22)},{n(y - 50)} Q{n(x - 12)},{n(y - 55)} {n(x)},{n(y - 54)}",
                    stroke="#8FD0A6", sw=2))
    return "".join(out)


def uchoba(doc):
    out = [rect(0, 0, W, H, "#CFE0E6", sw=0)]
    out.append(rect(0, 0, W, 12, "#B9CDD6", sw=0))
    # the blackboard, full of the last lecture
    out.append(rect(10, 26, 204, 150, WOOD, stroke=INK, sw=2.4, r=3))
    out.append(rect(18, 34, 188, 134, "#2F5E4C", stroke=INK, sw=2))
    out.append(_chalk("M30,120 L110,120 M40,150 L40,44"))
    out.append(_chalk("M36,52 L40,44 L44,52 M104,116 L110,120 L104,124"))
    out.append(_chalk("M40,100 Q50,60 60,100 T80,100 T100,100", 2.6))
    out.append(_chalk("M130,140 L190,140 L130,70 Z"))
    out.append(_chalk("M130,128 L142,128 L142,140", 1.8))
    out.append(circle(170, 74, 20, "none", stroke="#F4F7F2", sw=2.2, opacity=0.92))
    out.append(_chalk("M170,74 L186,62 M170,74 L170,74", 2))
    out.append(_chalk("M50,158 q8,-10 16,0 t16,0 M96,150 L110,150 M96,156 L110,156", 2))
    out.append(_chalk("M120,160 L120,150 M128,160 L128,144 M136,160 L136,152 M116,160 L142,160",
                      2.4))
    out.append(rect(12, 172, 200, 8, WOOD_DARK, stroke=INK, sw=2))
    out.append(rect(150, 166, 22, 8, "#E8D3A3", stroke=INK, sw=1.6, r=1))
    out.append(rect(60, 168, 12, 4, WHITE, stroke=INK, sw=1.2, r=1))
    out.append(_bookshelf(222, 18, 68, 310, 11))
    # the student behind the desk
    pose = dict(face="worried", tilt=4, lean=2, look_dx=1, front=("l", "r"),
                arm_l=[(-40, -24), (-14, -30)], arm_r=[(42, -24), (22, -32)],
                legs=False, hold_r=at(pen(30), 18, -26, 1, rot_=-62))
    out.append(person(doc, 138, 484, 1.3, STUDENT, **pose))
    # the desk
    out.append(path("M0,358 L290,358 L290,380 L0,380 Z", WOOD))
    out.append(rect(0, 380, W, 60, WOOD_DARK, stroke=INK, sw=2.4))
    for x in (24, 96, 168, 240):
        out.append(path(f"M{x},392 L{x},434", stroke="#8A5C33", sw=2))
    out.append(at(book_stack(((66, 13, STEEL), (58, 12, RED), (70, 14, GREEN), (60, 11, MUSTARD),
                              (64, 12, "#7D5BA6"), (54, 10, ORANGE))), 38, 368))
    out.append(at(notebook(44, 28), 146, 366, 1))
    out.append(person(doc, 138, 484, 1.3, STUDENT, part="arms", **pose))
    out.append(_banker_lamp(250, 370))
    out.append(poly([(224, 328), (276, 328), (298, 374), (202, 374)], "#FFF3B0", sw=0,
                    opacity=0.35))
    return out


SCENES["uchoba"] = uchoba


# ------------------------------------------------------------------ tyapnut.jpg

def _toast_arm(col, pts_, glass_at, skin=SKIN):
    out = [limb(pts_, col, 13)]
    gx, gy = glass_at
    out.append(at(faceted_glass("#F1F4E6", 0.7), gx, gy + 12, 0.95))
    out.append(circle(pts_[-1][0], pts_[-1][1], 6.8, skin))
    return "".join(out)


def _hanging_lamp(x, y):
    return (path(f"M{n(x)},0 L{n(x)},{n(y - 14)}", stroke=INK, sw=2) +
            circle(x, y + 6, 8, "#FFF1B0", stroke=INK, sw=2) +
            path(f"M{n(x - 26)},{n(y + 2)} Q{n(x - 22)},{n(y - 16)} {n(x)},{n(y - 16)} "
                 f"Q{n(x + 22)},{n(y - 16)} {n(x + 26)},{n(y + 2)} Z", ORANGE))


def tyapnut(doc):
    out = [_wallpaper(0, 0, W, H, "#E9D6A8", "#D2B777")]
    out.append(ellipse(145, 120, 170, 150, doc.radgrad([(0, "#FFF4C8", 0.8), (1, "#FFF4C8", 0)]),
                       sw=0))
    out.append(_window_frame(doc, 188, 60, 84, 100, "#1B2444", _night_sky(188, 60, 84, 100)))
    # a poster of the national team, as it were
    out.append(rect(16, 68, 64, 82, "#C8414B", stroke=INK, sw=2))
    out.append(circle(48, 102, 20, WHITE, stroke=INK, sw=2))
    out.append(poly([(48, 92), (57, 99), (54, 110), (42, 110), (39, 99)], INK, sw=0))
    out.append(rect(16, 130, 64, 20, GREEN, stroke=INK, sw=2))
    out.append(_hanging_lamp(128, 40))
    # the student, glass held high
    pose = dict(face="drunk", tilt=-6, lean=-4, look_dx=0, legs=False, front=("l",),
                arm_r=[(40, -100), (16, -146)], hand_r=True,
                hold_r=at(faceted_glass("#F1F4E6", 0.7), 16, -136, 0.8),
                arm_l=[(-44, -36), (-36, -30)],
                hold_l=at(beer_bottle(), -36, -2, 0.95))
    out.append(person(doc, 132, 466, 1.2, STUDENT, **pose))
    # two friends, off the picture, join the toast
    out.append(_toast_arm(GREEN, [(-10, 176), (60, 184), (126, 210)], (126, 210), "#EBBE96"))
    out.append(_toast_arm(MUSTARD, [(300, 170), (240, 180), (176, 210)], (176, 210), "#F0C8A4"))
    for a in (-60, -30, 0, 30, 60):
        p1 = rot((0, -30), a)
        p2 = rot((0, -40), a)
        out.append(path(f"M{n(151 + p1[0])},{n(200 + p1[1])} L{n(151 + p2[0])},"
                        f"{n(200 + p2[1])}", stroke=INK, sw=2.4))
    for x, y in ((126, 178), (178, 176), (150, 156)):
        out.append(drop(x, y, 0.7, "#DDF1F6"))
    # the table under a newspaper
    out.append(rect(0, 362, W, 80, WOOD_DARK, stroke=INK, sw=2.4))
    out.append(at(newspaper(300, 34), -6, 356))
    out.append(at(vodka_bottle(), 44, 386, 0.95))
    out.append(at(faceted_glass(), 80, 386, 0.9))
    out.append(at(plate(64), 164, 384))
    for dx, dy, r_ in ((-12, -4, -10), (6, -6, 12), (-2, 0, 0)):
        out.append(at(pickle(), 164 + dx, 382 + dy, 1, r_))
    out.append(at(herring(), 236, 378, 0.9, -8))
    out.append(at(bread_slice(), 118, 380, 0.9))
    out.append(person(doc, 132, 466, 1.2, STUDENT, part="arms", **pose))
    return out


SCENES["tyapnut"] = tyapnut


# ------------------------------------------------------------------ halava_big.jpg

def _tiles(x, y, w, h, size=22):
    out = [rect(x, y, w, h, "#F3F6F4", sw=0)]
    for j in range(int(h // size) + 1):
        for i in range(int(w // size) + 1):
            if (i * 3 + j * 5) % 7 == 0:
                cx, cy = x + i * size + size / 2, y + j * size + size / 2
                out.append(poly(star(cx, cy, 7, 3, 4, 45), STEEL_LIGHT, sw=0, opacity=0.8))
    for i in range(int(w // size) + 1):
        out.append(path(f"M{n(x + i * size)},{n(y)} L{n(x + i * size)},{n(y + h)}",
                        stroke="#CBD5D4", sw=1.4))
    for j in range(int(h // size) + 1):
        out.append(path(f"M{n(x)},{n(y + j * size)} L{n(x + w)},{n(y + j * size)}",
                        stroke="#CBD5D4", sw=1.4))
    return "".join(out)


def _oilcloth(doc, d):
    clip = doc.clip(path(d, "#000", sw=0))
    out = [path(d, WHITE)]
    sq = []
    for j in range(-2, 12):
        for i in range(-2, 24):
            if (i + j) % 2 == 0:
                sq.append(rect(i * 14, 330 + j * 14, 14, 14, "#E87A7A", sw=0, opacity=0.85))
    out.append(group(sq, clip_path=clip))
    out.append(path(d, "none"))
    return "".join(out)


def _fridge(x, y, w, h):
    out = [rect(x, y, w, h, "#F7F8F6", stroke=INK, sw=2.4, r=8)]
    out.append(path(f"M{n(x)},{n(y + h * 0.32)} L{n(x + w)},{n(y + h * 0.32)}", sw=2))
    out.append(rect(x + 8, y + 20, 6, 26, GREY_LIGHT, stroke=INK, sw=1.8, r=3))
    out.append(rect(x + 8, y + h * 0.32 + 16, 6, 40, GREY_LIGHT, stroke=INK, sw=1.8, r=3))
    out.append(rect(x + w / 2 - 10, y + h * 0.32 + 60, 24, 6, GREY, sw=0))
    return "".join(out)


def halava_big(doc):
    out = [_tiles(0, 0, W, 340)]
    out.append(_window_frame(doc, 24, 40, 96, 110, "#A9D6F0", _sky_day(24, 40, 96, 110)))
    # checked curtains
    for x0, s_ in ((10, 1), (134, -1)):
        d = (f"M{x0},26 L{x0 + s_ * 30},26 Q{x0 + s_ * 22},90 {x0 + s_ * 34},160 L{x0},160 Z")
        out.append(path(d, "#F6D36B"))
        out.append(path(f"M{x0 + s_ * 10},30 Q{x0 + s_ * 6},90 {x0 + s_ * 14},158", stroke="#E2A93A",
                        sw=2))
    out.append(rect(4, 22, 140, 8, WOOD_DARK, stroke=INK, sw=2, r=3))
    out.append(at(geranium(), 72, 166, 0.8))
    # the fridge with the phone to the parents on top and a towel on its handle
    out.append(_fridge(200, 112, 84, 250))
    out.append(at(rotary_phone(RED), 230, 112, 0.82))
    out.append(path("M252,88 Q262,82 262,96 Q262,108 254,112", stroke=INK, sw=2))
    out.append(at(towel(22, 54, "#F2F2F2", STEEL), 211, 210))
    # the student gets his soup
    pose = dict(face="grin", tilt=-4, lean=-2, legs=False, front=("l", "r"),
                arm_r=[(44, -40), (30, -76)],
                hold_r=at(spoon(), 30, -72, 1, rot_=-30),
                arm_l=[(-42, -28), (-30, -32)],
                hold_l=at(bread_slice(), -34, -38, 1))
    out.append(person(doc, 126, 460, 1.2, STUDENT, **pose))
    # the table with its oilcloth
    cloth = "M-4,352 L294,352 L294,390 L-4,390 Z"
    out.append(rect(0, 388, W, 50, WOOD_DARK, stroke=INK, sw=2.4))
    out.append(_oilcloth(doc, cloth))
    out.append(at(pot(70, 48), 234, 374))
    out.append(steam(234, 318, 0.8))
    out.append(at(soup_bowl(), 122, 376, 1.05))
    out.append(steam(122, 344, 0.7))
    out.append(at(jar(), 40, 372, 1))
    out.append(person(doc, 126, 460, 1.2, STUDENT, part="arms", **pose))
    out.append(at(duck(), 270, 112, 0.9, flip=True))
    return out


SCENES["halava_big"] = halava_big


# ------------------------------------------------------------------ dengi.jpg

def _truck_back(doc, x, y, w, h):
    out = [rect(x, y, w, h, "#5E7FA3", stroke=INK, sw=2.4, r=3)]
    out.append(rect(x + 8, y + 8, w - 16, h - 20, "#3B4E66", stroke=INK, sw=2))
    inner = []
    for bx, by, bw, bh in ((x + 12, y + h - 12, 40, 30), (x + 54, y + h - 12, 40, 30),
                           (x + 30, y + h - 45, 40, 30), (x + 72, y + h - 45, 36, 28)):
        inner.append(at(box(bw, bh, True), bx + bw / 2, by, 1))
    out.append(group(inner, clip_path=doc.clip(rect(x + 8, y + 8, w - 16, h - 20, "#000",
                                                    sw=0))))
    out.append(rect(x + 8, y + 8, w - 16, h - 20, "none", sw=2))
    out.append(rect(x - 4, y + h, w + 8, 12, GREY_DARK, stroke=INK, sw=2.2))
    out.append(circle(x + 26, y + h + 20, 16, "#2F3338"))
    out.append(circle(x + 26, y + h + 20, 7, GREY, sw=2))
    out.append(rect(x + w - 18, y + h + 2, 12, 7, ORANGE, sw=1.6))
    return "".join(out)


def dengi(doc):
    out = [rect(0, 0, W, 200, doc.lingrad([(0, "#8CC6EA"), (1, "#CFE8F4")]), sw=0)]
    out.append(ellipse(60, 40, 26, 10, WHITE, sw=0))
    out.append(ellipse(80, 34, 18, 10, WHITE, sw=0))
    out.append(ellipse(230, 60, 22, 8, WHITE, sw=0))
    # the warehouse, its gate open
    out.append(rect(-4, 96, 298, 260, "#9FB3A8", stroke=INK, sw=2.4))
    for i in range(0, 300, 10):
        out.append(path(f"M{i},100 L{i},356", stroke="#879B90", sw=2))
    out.append(poly([(-4, 96), (145, 66), (294, 96)], "#7F948A", stroke=INK, sw=2.4))
    out.append(rect(-4, 176, 100, 180, "#2F3A40", stroke=INK, sw=2.4))
    for i in range(6):
        out.append(path(f"M-4,{180 + i * 8} L96,{180 + i * 8}", stroke="#5D6870", sw=2))
    out.append(rect(-4, 176, 100, 50, "none", stroke=INK, sw=2))
    out.append(at(box(40, 28), 22, 356, 1))
    out.append(rect(0, 356, W, 80, "#8E8F94", stroke=INK, sw=2.4))
    out.append(path("M150,380 l10,4 l6,-3 l12,5 M230,410 l8,-3 l10,4", stroke="#76777C", sw=2))
    out.append(_truck_back(doc, 176, 170, 124, 170))
    # a pallet with the last boxes
    out.append(rect(6, 408, 74, 8, WOOD, stroke=INK, sw=2))
    out.append(rect(6, 416, 74, 6, WOOD_DARK, stroke=INK, sw=2))
    out.append(at(box(40, 28), 26, 408))
    out.append(at(box(40, 28), 62, 408))
    # the student carries two boxes to the truck
    boxes = at(box(54, 26, True), 0, -12) + at(box(54, 26, True), 0, -38)
    out.append(person(doc, 132, 428, 1.15, STUDENT, face="strain", tilt=-5, lean=3,
                      front=("l", "r"), torso_extra=boxes,
                      arm_l=[(-40, -30), (-28, -22)], arm_r=[(44, -30), (36, -22)],
                      leg_l=[(-14, 34), (-26, 66)], leg_r=[(14, 32), (24, 70)]))
    for x, y, a in ((90, 196, -30), (176, 186, 30), (172, 214, 50)):
        out.append(at(path("M0,-8 Q6,0 4,3.5 Q0,7 -4,3.5 Q-6,0 0,-8 Z", "#9FD8F5", sw=1.6),
                      x, y, 0.9, a))
    # his pay for the day
    out.append(at(banknote(46, 24), 228, 110, 1, -12))
    out.append(at(coin(10), 258, 140))
    out.append(at(coin(8), 204, 144))
    out.append(sparkle(262, 100, 8, WHITE))
    out.append(sparkle(196, 122, 6, WHITE))
    return out


SCENES["dengi"] = dengi


# ------------------------------------------------------------------ kapec.jpg

GHOST = dict(STUDENT, hair_col="#D9E4F2", hair_light="#FFFFFF", skin="#EEF4FB")


def _crow():
    """A crow sitting, looking right; origin at its feet."""
    out = [path("M-6,-10 L-24,-4 L-20,-10 L-26,-12 L-8,-18 Z", "#2B2E36", sw=2)]
    out.append(path(smooth([(-12, -8), (-14, -20), (-2, -28), (10, -24), (12, -12), (2, -4)]),
                    "#2B2E36", sw=2))
    out.append(circle(8, -30, 8, "#2B2E36", sw=2))
    out.append(path("M14,-33 L26,-29 L14,-26 Z", "#6B6F7A", sw=1.8))
    out.append(circle(10, -32, 2.4, WHITE, sw=0))
    out.append(circle(10.6, -32, 1.1, INK, sw=0))
    out.append(path("M-2,-6 L-3,0 M4,-6 L4,0", sw=2.2))
    out.append(path("M-8,-18 Q0,-14 6,-18", stroke="#4B505C", sw=2))
    return "".join(out)


def _wreath():
    out = [circle(0, 0, 26, "none", stroke=INK, sw=16)]
    out.append(circle(0, 0, 26, "none", stroke=GREEN_DARK, sw=12))
    for i in range(12):
        a = math.radians(i * 30)
        x, y = 26 * math.cos(a), 26 * math.sin(a)
        out.append(ellipse(x, y, 6, 3.5, GREEN, sw=1.4,
                           transform=f"rotate({n(i * 30 + 60)} {n(x)} {n(y)})"))
    for i in (1, 4, 7, 10):
        a = math.radians(i * 30 + 15)
        out.append(circle(26 * math.cos(a), 26 * math.sin(a), 5, RED, sw=1.6))
    out.append(path("M-6,24 L-14,48 M6,24 L14,48", stroke=RED, sw=5))
    return "".join(out)


def kapec(doc):
    out = [rect(0, 0, W, H, doc.lingrad([(0, "#4E5470"), (0.6, "#8B86A0"), (1, "#A59DB2")]), sw=0)]
    # a rain cloud
    out.append(path(smooth([(20, 60), (30, 34), (64, 30), (84, 14), (120, 22), (140, 44),
                            (130, 66), (60, 70)]), "#6E7389", stroke=INK, sw=2.4))
    for x, y in ((40, 86), (62, 100), (86, 84), (108, 102), (124, 82), (52, 124), (98, 128)):
        out.append(path(f"M{x},{y} l-4,10", stroke="#C3CCE0", sw=2.2))
    # the cemetery fence and the hill
    for x in range(4, 290, 20):
        out.append(path(f"M{x},300 L{x},236", stroke="#3B3F50", sw=4))
        out.append(poly([(x - 4, 238), (x, 228), (x + 4, 238)], "#3B3F50", sw=0))
    out.append(path("M0,252 L290,252 M0,288 L290,288", stroke="#3B3F50", sw=4))
    out.append(path("M-4,330 Q80,290 150,300 Q230,290 294,320 L294,438 L-4,438 Z", "#7E9A6A",
                    stroke=INK, sw=2.4))
    for x, y in ((30, 350), (80, 330), (236, 340), (260, 372), (40, 410), (200, 420)):
        out.append(path(f"M{x - 4},{y} l2,-8 l2,8 l2,-10 l2,10", stroke="#5E7A4C", sw=2))
    # the gravestone with his portrait
    stone = "M92,372 L92,232 Q92,196 146,196 Q200,196 200,232 L200,372 Z"
    out.append(path(stone, "#9AA2AE"))
    out.append(path("M102,366 L102,236 Q102,208 146,208 Q190,208 190,236 L190,366 Z", "none",
                    stroke="#B5BCC6", sw=3))
    out.append(ellipse(146, 262, 30, 38, "#EFE6D2", stroke=INK, sw=2.4))
    out.append(group(head_at(146, 270, 0.92, STUDENT, "smile"),
                     clip_path=doc.clip(ellipse(146, 262, 30, 38, "#000", sw=0))))
    out.append(ellipse(146, 262, 30, 38, "none", stroke=GOLD, sw=3))
    out.append(path("M118,322 L174,322 M126,334 L166,334 M132,346 L160,346", stroke="#7C8592",
                    sw=3))
    out.append(rect(82, 368, 128, 14, "#858D99", stroke=INK, sw=2.4, r=2))
    # a glass with bread on it, a wreath, a bottle
    out.append(at(_wreath(), 66, 352, 0.8))
    out.append(at(faceted_glass("#F1F4E6", 0.7), 226, 392, 0.9))
    out.append(at(path("M-13,0 Q-14,-7 -6,-8 Q0,-11 6,-8 Q14,-7 13,0 Z", "#B97A3C", sw=2), 226,
                  369, 1))
    out.append(at(beer_bottle(), 252, 420, 0.7, 70))
    out.append(at(_crow(), 112, 214, 1.2, flip=True))
    # and the student himself, on his way up
    ghost = ("M-26,-2 Q-30,40 -24,70 Q-18,62 -10,72 Q-2,60 6,72 Q14,60 22,70 Q30,40 26,-2 Z")
    g = [path("M-24,10 Q-52,-4 -58,-30 Q-40,-22 -30,-14 Q-44,-30 -40,-44 Q-26,-24 -18,2 Z",
              WHITE, sw=2.2),
         path("M24,10 Q52,-4 58,-30 Q40,-22 30,-14 Q44,-30 40,-44 Q26,-24 18,2 Z", WHITE, sw=2.2),
         path(ghost, "#EEF4FB"),
         limb([(24, 14), (40, 0), (46, -20)], "#EEF4FB", 10),
         circle(46, -22, 6, "#EEF4FB"),
         head_at(0, -22, 0.9, GHOST, "happy"),
         ellipse(0, -66, 20, 6, "none", stroke=INK, sw=7),
         ellipse(0, -66, 20, 6, "none", stroke=GOLD, sw=4)]
    out.append(group(g, transform="translate(206 120) rotate(8)", opacity=0.9))
    return out


SCENES["kapec"] = kapec
