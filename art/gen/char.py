"""The people of the pictures: the student (tousled chestnut hair, blue-and-cream striped sweater),
his girlfriend and his friends, as a small puppet: a pose is a handful of joint positions."""

from common import *

STUDENT = dict(hair="tousled", hair_col=HAIR, hair_light=HAIR_LIGHT, top="sweater", top_col=STEEL,
               stripe=CREAM, legs_col=JEANS, shoe=SHOE, skin=SKIN)
GIRL = dict(hair="long", hair_col="#E0A33C", hair_light="#F0C15E", top="dress", top_col=CORAL,
            stripe=None, legs_col=SKIN, shoe=RED, skin=SKIN)
FRIEND = dict(hair="cap", hair_col="#3B3B3B", hair_light="#C8414B", top="shirt", top_col=GREEN,
              stripe=None, legs_col="#59524C", shoe="#333333", skin="#EBBE96")
FRIEND2 = dict(hair="short", hair_col="#2E2A26", hair_light="#4A433D", top="shirt",
               top_col=MUSTARD, stripe=None, legs_col=JEANS, shoe="#333333", skin="#F0C8A4")

HEAD_Y = -90  # head centre above the hips, upper-body frame
NECK = (0, -62)
SHOULDER = {"l": (-20, -55), "r": (20, -55)}
HIP = {"l": (-10, 0), "r": (10, 0)}

DEFAULT = dict(lean=0, tilt=0, face="smile", look_dx=0,
               arm_l=[(-27, -28), (-28, -2)], arm_r=[(27, -28), (28, -2)],
               leg_l=[(-11, 36), (-12, 70)], leg_r=[(11, 36), (12, 70)],
               foot_l=-1, foot_r=1, front=(), legs=True, hold_l=None, hold_r=None,
               hand_l=True, hand_r=True, over_head="", torso_extra="", part="all")


# ---------------------------------------------------------------- hair

def _tousled_back(c):
    return path(smooth([(-25, 6), (-28, -12), (-22, -26), (22, -26), (28, -12), (25, 6),
                        (20, 2), (-20, 2)]), c["hair_col"])


def _tousled_front(c):
    p = [(-24.5, 2), (-29, -10), (-33, -19), (-25, -23), (-27, -33), (-16, -31), (-12, -42),
         (-3, -33), (5, -43), (10, -32), (21, -38), (21, -26), (31, -25), (26, -14), (30, -5),
         (24.5, 0), (21, -8), (17, -6), (15, -13), (9, -8), (4, -15), (-2, -9), (-7, -16),
         (-12, -10), (-16, -14), (-20, -6)]
    hair = path(smooth(p), c["hair_col"])
    shine = path("M-14,-25 Q-6,-31 4,-28 M8,-30 Q14,-30 18,-26", stroke=c["hair_light"], sw=2.4)
    return hair + shine


def _long_back(c):
    return path(smooth([(-22, -20), (-31, -4), (-31, 18), (-32, 34), (-20, 38), (0, 30), (20, 38),
                        (32, 34), (31, 18), (31, -4), (22, -20), (0, -30)]), c["hair_col"])


def _long_front(c):
    p = [(-25, 8), (-27, -10), (-20, -24), (-6, -30), (10, -29), (22, -22), (27, -9), (25, 8),
         (21, -4), (14, -12), (4, -16), (0, -12), (-6, -16), (-16, -10), (-21, -2)]
    bow = (path("M-16,-24 L-26,-32 L-27,-18 Z M-16,-24 L-6,-33 L-4,-19 Z", RED, sw=2)
           + circle(-16, -24, 3, CORAL, sw=2))
    return path(smooth(p), c["hair_col"]) + path("M6,-24 Q14,-22 19,-15", stroke=c["hair_light"],
                                                  sw=2.4) + bow


def _cap_front(c):
    cap = path("M-25,-12 Q-27,-40 0,-42 Q27,-40 25,-12 Z", c["hair_col"])
    band = path("M-26,-12 Q0,-20 26,-12 L26,-5 Q0,-13 -26,-5 Z", c["hair_light"])
    pom = circle(0, -44, 6, c["hair_light"])
    ribs = "".join(path(f"M{x},-16 Q{x * 0.9},-28 {x * 0.5},-39", stroke="#555555", sw=1.4)
                   for x in (-16, -8, 0, 8, 16))
    return pom + cap + ribs + band


def _short_front(c):
    p = [(-24, 0), (-25, -16), (-16, -28), (0, -31), (16, -28), (25, -16), (24, 0), (20, -10),
         (8, -14), (-4, -12), (-18, -10)]
    return path(smooth(p), c["hair_col"])


# ---------------------------------------------------------------- face

def face(kind, c, dx=0):
    """Eyes, brows, nose and mouth on a head centred at 0,0; dx turns the gaze."""
    x1, x2 = -8.5 + dx, 8.5 + dx
    out = []

    def eyes_open(ry=3.6, y=-1):
        for x in (x1, x2):
            out.append(ellipse(x, y, 2.7, ry, INK, sw=0))
            out.append(circle(x + 0.9, y - 1.3, 0.9, WHITE, sw=0))

    def brows(y=-9.5, tilt=0):
        for x, sgn in ((x1, -1), (x2, 1)):
            out.append(path(f"M{n(x - 4)},{n(y + sgn * tilt)} Q{n(x)},{n(y - 2.5)} "
                            f"{n(x + 4)},{n(y - sgn * tilt)}", sw=2))

    def cheeks(op=0.55, r=4.2):
        for x in (x1 - 5, x2 + 5):
            out.append(circle(x, 8, r, CHEEK, sw=0, opacity=op))

    nose = path(f"M{n(dx - 1.5)},3 Q{n(dx + 2)},6 {n(dx - 1)},7.5", sw=1.8)
    if kind == "smile":
        eyes_open(); brows(); cheeks(0.35)
        out.append(path(f"M{n(dx - 7)},11 Q{n(dx)},17 {n(dx + 7)},11", sw=2.2))
    elif kind == "grin":
        eyes_open(); brows(-10.5); cheeks(0.45)
        out.append(path(f"M{n(dx - 8)},10 Q{n(dx)},22 {n(dx + 8)},10 Z", INK, sw=1.8))
        out.append(path(f"M{n(dx - 4)},15.5 Q{n(dx)},13 {n(dx + 4)},15.5 Q{n(dx)},19.5 "
                        f"{n(dx - 4)},15.5Z", CORAL, sw=0))
    elif kind == "happy":  # eyes shut with joy
        for x in (x1, x2):
            out.append(path(f"M{n(x - 3.5)},0 Q{n(x)},-5 {n(x + 3.5)},0", sw=2.2))
        cheeks(0.5)
        out.append(path(f"M{n(dx - 8)},10 Q{n(dx)},22 {n(dx + 8)},10 Z", INK, sw=1.8))
        out.append(path(f"M{n(dx - 4)},15.5 Q{n(dx)},13 {n(dx + 4)},15.5 Q{n(dx)},19.5 "
                        f"{n(dx - 4)},15.5Z", CORAL, sw=0))
    elif kind == "sleep":
        for x in (x1, x2):
            out.append(path(f"M{n(x - 3.5)},0 Q{n(x)},4 {n(x + 3.5)},0", sw=2.2))
        cheeks(0.35)
        out.append(ellipse(dx + 1, 13, 2.4, 2.8, INK, sw=0))
    elif kind == "drunk":
        for x in (x1, x2):
            out.append(path(f"M{n(x - 3.5)},-1 L{n(x + 3.5)},-1", sw=2.2))
            out.append(path(f"M{n(x - 2.8)},-1 Q{n(x)},3.5 {n(x + 2.8)},-1 Z", INK, sw=1))
        cheeks(0.85, 5)
        nose = circle(dx, 5, 3.2, "#E0706E", sw=1.6)
        out.append(path(f"M{n(dx - 8)},12 Q{n(dx - 3)},17 {n(dx + 1)},13 Q{n(dx + 5)},18 "
                        f"{n(dx + 8)},11", sw=2.2))
    elif kind == "strain":
        for x, s in ((x1, 1), (x2, -1)):
            out.append(path(f"M{n(x - 3.5 * s)},-4 L{n(x + 3 * s)},-1 L{n(x - 3.5 * s)},2", sw=2.2))
        cheeks(0.6)
        out.append(path(f"M{n(dx - 7)},11 L{n(dx + 7)},11 L{n(dx + 5)},15 L{n(dx - 5)},15 Z",
                        WHITE, sw=1.8))
        out.append(path(f"M{n(dx - 7)},13 L{n(dx + 7)},13", sw=1.2))
    elif kind == "worried":
        eyes_open(4); brows(-10, -2.5)
        out.append(path(f"M{n(dx - 6)},15 Q{n(dx)},10 {n(dx + 6)},15", sw=2.2))
    elif kind == "wow":
        eyes_open(4); brows(-11.5)
        out.append(ellipse(dx, 13, 3.6, 4.4, INK, sw=0))
    elif kind == "sly":  # half-lidded, smug: asking for money
        for x in (x1, x2):
            out.append(ellipse(x, 0, 2.7, 3.2, INK, sw=0))
            out.append(path(f"M{n(x - 4)},-2 L{n(x + 4)},-2", sw=2.4))
        brows(-8.5, 1.5); cheeks(0.35)
        out.append(path(f"M{n(dx - 7)},11 Q{n(dx + 1)},17 {n(dx + 8)},9", sw=2.2))
    elif kind == "dead":
        for x in (x1, x2):
            out.append(path(f"M{n(x - 3)},-4 L{n(x + 3)},2 M{n(x + 3)},-4 L{n(x - 3)},2", sw=2.2))
        out.append(path(f"M{n(dx - 6)},13 Q{n(dx - 3)},10 {n(dx)},13 Q{n(dx + 3)},16 "
                        f"{n(dx + 6)},13", sw=2.2))
    out.insert(0, nose)
    return "".join(out)


def head_back(c):
    if c["hair"] == "tousled":
        return _tousled_back(c)
    if c["hair"] == "long":
        return _long_back(c)
    return ""


def head(c, kind="smile", dx=0, back=True):
    """The head in its own frame, centre 0,0, about 50 units tall without the hair."""
    out = [head_back(c)] if back else []
    for sx in (-1, 1):
        out.append(ellipse(sx * 22.5, 2, 4.8, 6.5, c["skin"]))
        out.append(path(f"M{n(sx * 22)},0 Q{n(sx * 24.5)},2 {n(sx * 22)},5", stroke=SKIN_SHADE,
                        sw=1.5))
    out.append(ellipse(0, 0, 23, 25, c["skin"]))
    out.append(face(kind, c, dx))
    h = c["hair"]
    out.append({"tousled": _tousled_front, "long": _long_front, "cap": _cap_front,
                "short": _short_front}.get(h, lambda _c: "")(c))
    return "".join(out)


# ---------------------------------------------------------------- body

def _torso(doc, c):
    if c["top"] == "dress":
        d = ("M-15,-62 L15,-62 Q20,-61 21,-54 L17,-16 L30,30 Q0,38 -30,30 L-17,-16 L-21,-54 "
             "Q-20,-61 -15,-62 Z")
        out = [path(d, c["top_col"])]
        out.append(path("M-17,-16 Q0,-12 17,-16", stroke="#B8434E", sw=2.2))
        out.append(path("M-9,-63 Q0,-54 9,-63", c["skin"], sw=2))
        return "".join(out)
    d = ("M-13,-63 L13,-63 Q22,-62 22,-52 L20,4 Q0,8 -20,4 L-22,-52 Q-22,-62 -13,-63 Z")
    out = [path(d, c["top_col"])]
    if c["stripe"]:
        clip = doc.clip(path(d, "#000", sw=0))
        bands = "".join(rect(-30, y, 60, 5.5, c["stripe"], sw=0) for y in (-50, -37, -24, -11))
        out.append(group(bands, clip_path=clip))
        out.append(path(d, "none"))
        out.append(path("M-10,-63 Q0,-55 10,-63", STEEL_DARK, sw=2))  # the collar
    else:
        out.append(path("M-10,-63 L0,-52 L10,-63", c["top_col"], sw=2))
        out.append(path("M0,-52 L0,2", stroke=INK, sw=1.4, opacity=0.6))
        for y in (-40, -26, -12):
            out.append(circle(0, y, 1.3, INK, sw=0))
    return "".join(out)


def _arm(c, sh, pts2, hand=True, hold=None):
    p = [sh] + list(pts2)
    out = [limb(p, c["top_col"], 12)]
    hx, hy = p[-1]
    ex, ey = p[-2]
    if c["stripe"]:  # a cream cuff next to the hand
        t0, t1 = 0.62, 0.82
        out.append(line([(ex + (hx - ex) * t0, ey + (hy - ey) * t0),
                         (ex + (hx - ex) * t1, ey + (hy - ey) * t1)], c["stripe"], 12,
                        stroke_linecap="butt"))
    if hold:
        out.append(hold)
    if hand:
        out.append(circle(hx, hy, 6.3, c["skin"]))
    return "".join(out)


def _leg(c, hip, pts2, foot_dir):
    p = [hip] + list(pts2)
    w = 15 if c["legs_col"] != c["skin"] else 9.5
    fx, fy = p[-1]
    kx, ky = p[-2]
    d = max(1e-6, ((fx - kx) ** 2 + (fy - ky) ** 2) ** 0.5)
    p[-1] = (fx - (fx - kx) * 5 / d, fy - (fy - ky) * 5 / d)
    out = [limb(p, c["legs_col"], w)]
    out.append(path(f"M{n(fx - 8 + foot_dir * 4)},{n(fy + 5)} Q{n(fx - 9 + foot_dir * 4)},"
                    f"{n(fy - 4)} {n(fx + foot_dir * 4)},{n(fy - 4)} Q{n(fx + 9 + foot_dir * 5)},"
                    f"{n(fy - 3)} {n(fx + 9 + foot_dir * 4)},{n(fy + 5)} Z", c["shoe"]))
    out.append(path(f"M{n(fx - 8 + foot_dir * 4)},{n(fy + 5)} L{n(fx + 9 + foot_dir * 4)},"
                    f"{n(fy + 5)}", stroke=WHITE if c["shoe"] == SHOE else INK, sw=2))
    return "".join(out)


def person(doc, x, y, s=1.0, c=STUDENT, flip=False, **pose):
    """A whole person standing on (x, y) with the hips about 72 s above it."""
    p = dict(DEFAULT)
    p.update(pose)
    parts = []
    if p["part"] == "arms":
        arms = [_arm(c, SHOULDER[a], p["arm_" + a], p["hand_" + a], p["hold_" + a])
                for a in p["front"]]
        return group(group(arms, transform=tr(rot=p["lean"])),
                     transform=tr(x, y - 72 * s, s, sx=-1 if flip else None))
    if p["legs"]:
        parts.append(_leg(c, HIP["l"], p["leg_l"], p["foot_l"]))
        parts.append(_leg(c, HIP["r"], p["leg_r"], p["foot_r"]))
    upper = []
    back = [a for a in ("l", "r") if a not in p["front"]]
    front = [a for a in ("l", "r") if a in p["front"]]
    for a in back:
        upper.append(_arm(c, SHOULDER[a], p["arm_" + a], p["hand_" + a], p["hold_" + a]))
    head_tr = tr(NECK[0], NECK[1], rot=p["tilt"])
    upper.append(group(group(head_back(c), transform=tr(0, HEAD_Y - NECK[1])), transform=head_tr))
    upper.append(_torso(doc, c))
    upper.append(p["torso_extra"])
    hd = head(c, p["face"], p["look_dx"], back=False) + p["over_head"]
    upper.append(group(group(hd, transform=tr(0, HEAD_Y - NECK[1])), transform=head_tr))
    for a in front if p["part"] == "all" else ():
        upper.append(_arm(c, SHOULDER[a], p["arm_" + a], p["hand_" + a], p["hold_" + a]))
    parts.append(group(upper, transform=tr(rot=p["lean"])))
    return group(parts, transform=tr(x, y - 72 * s, s, sx=-1 if flip else None))


def head_at(x, y, s=1.0, c=STUDENT, kind="smile", dx=0, tilt=0):
    return group(head(c, kind, dx), transform=tr(x, y, s, rot=tilt))
