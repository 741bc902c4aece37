"""Small SVG toolkit shared by every picture: number formatting, shapes with outlines, documents."""

import math

# The palette: the window colours plus a few warm accents.
BG = "#D7EAEA"
STEEL = "#4682B4"
STEEL_DARK = "#2F5F8A"
STEEL_LIGHT = "#8DB6D8"
INK = "#27323D"  # every outline
CREAM = "#F4EBD5"
SKIN = "#F4C9A3"
SKIN_SHADE = "#E2A97F"
CHEEK = "#EE8E86"
HAIR = "#8C4A26"
HAIR_LIGHT = "#A8612F"
JEANS = "#3D5270"
JEANS_LIGHT = "#4F6788"
SHOE = "#4A3A33"
WHITE = "#FFFFFF"
ORANGE = "#E8743B"
MUSTARD = "#F2B632"
RED = "#D2434B"
CORAL = "#E8646E"
PINK = "#F5A3B5"
GREEN = "#6FA552"
GREEN_DARK = "#4C7F3A"
BROWN = "#8B5A2B"
BROWN_DARK = "#6B4220"
WOOD = "#C48A54"
WOOD_DARK = "#9C6A3C"
BOTTLE = "#7A4A1E"
GLASS = "#CFE8EE"
NIGHT = "#1F2A4A"
NIGHT_2 = "#34457A"
WALL = "#EFE3C8"
GREY = "#9AA5AE"
GREY_LIGHT = "#C9D1D6"
GREY_DARK = "#5D6870"
GOLD = "#F6CF4F"

OUT = 2.6  # outline width of the big pictures, in their own units


def n(v):
    """A number as short, stable text."""
    r = round(float(v), 2)
    if r == 0:
        r = 0.0
    s = f"{r:.2f}".rstrip("0").rstrip(".")
    return s if s != "-0" else "0"


def pts(points):
    return " ".join(f"{n(x)},{n(y)}" for x, y in points)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = n(v)
        out.append(f'{k}="{v}"')
    return " ".join(out)


def el(tag, **kw):
    return f"<{tag} {attrs(**kw)}/>"


def group(body, transform=None, **kw):
    if isinstance(body, (list, tuple)):
        body = "".join(body)
    a = attrs(transform=transform, **kw)
    return f"<g {a}>{body}</g>" if a else f"<g>{body}</g>"


def tr(x=0, y=0, s=1, rot=0, sx=None):
    parts = []
    if x or y:
        parts.append(f"translate({n(x)} {n(y)})")
    if rot:
        parts.append(f"rotate({n(rot)})")
    if sx is not None:
        parts.append(f"scale({n(sx * s)} {n(s)})")
    elif s != 1:
        parts.append(f"scale({n(s)})")
    return " ".join(parts) or None


def path(d, fill="none", stroke=INK, sw=OUT, **kw):
    kw.setdefault("stroke_linecap", "round")
    return el("path", d=d, fill=fill, stroke=stroke if sw else None, stroke_width=sw or None,
              stroke_linejoin="round", **kw)


def rect(x, y, w, h, fill, stroke=INK, sw=OUT, r=0, **kw):
    return el("rect", x=n(x), y=n(y), width=n(w), height=n(h), rx=n(r) if r else None,
              fill=fill, stroke=stroke if sw else None, stroke_width=sw or None,
              stroke_linejoin="round", **kw)


def circle(cx, cy, r, fill, stroke=INK, sw=OUT, **kw):
    return el("circle", cx=n(cx), cy=n(cy), r=n(r), fill=fill, stroke=stroke if sw else None,
              stroke_width=sw or None, **kw)


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=OUT, **kw):
    return el("ellipse", cx=n(cx), cy=n(cy), rx=n(rx), ry=n(ry), fill=fill,
              stroke=stroke if sw else None, stroke_width=sw or None, **kw)


def poly(points, fill, stroke=INK, sw=OUT, **kw):
    return el("polygon", points=pts(points), fill=fill, stroke=stroke if sw else None,
              stroke_width=sw or None, stroke_linejoin="round", **kw)


def line(points, stroke=INK, sw=OUT, **kw):
    kw.setdefault("stroke_linecap", "round")
    return el("polyline", points=pts(points), fill="none", stroke=stroke, stroke_width=sw,
              stroke_linejoin="round", **kw)


def limb(points, colour, width, sw=OUT, outline=INK):
    """A thick rounded stroke with an outline: arms, legs, handles."""
    return (line(points, outline, width + 2 * sw) + line(points, colour, width)) if sw else \
        line(points, colour, width)


def smooth(points, closed=True):
    """A path through the midpoints of a polygon, rounded at its corners."""
    m = [((points[i][0] + points[(i + 1) % len(points)][0]) / 2,
          (points[i][1] + points[(i + 1) % len(points)][1]) / 2) for i in range(len(points))]
    d = f"M{n(m[-1][0])},{n(m[-1][1])}"
    for i, p in enumerate(points):
        d += f"Q{n(p[0])},{n(p[1])} {n(m[i][0])},{n(m[i][1])}"
    return d + ("Z" if closed else "")


def star(cx, cy, r1, r2, k=5, rot=-90):
    out = []
    for i in range(2 * k):
        a = math.radians(rot + i * 180 / k)
        r = r1 if i % 2 == 0 else r2
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def heart_d(cx, cy, s):
    """A heart centred on (cx, cy), about 2s wide."""
    return (f"M{n(cx)},{n(cy + s * 0.9)}"
            f"C{n(cx - s * 1.5)},{n(cy - s * 0.1)} {n(cx - s * 0.9)},{n(cy - s * 1.25)} "
            f"{n(cx)},{n(cy - s * 0.45)}"
            f"C{n(cx + s * 0.9)},{n(cy - s * 1.25)} {n(cx + s * 1.5)},{n(cy - s * 0.1)} "
            f"{n(cx)},{n(cy + s * 0.9)}Z")


def rot(p, deg, about=(0, 0)):
    a = math.radians(deg)
    x, y = p[0] - about[0], p[1] - about[1]
    return (about[0] + x * math.cos(a) - y * math.sin(a), about[1] + x * math.sin(a) + y * math.cos(a))


class Doc:
    """One SVG document; ids are made unique inside it."""

    def __init__(self, w, h, title):
        self.w, self.h, self.title = w, h, title
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    def add(self, *parts):
        for p in parts:
            if isinstance(p, (list, tuple)):
                self.body.extend(p)
            else:
                self.body.append(p)

    def defs_add(self, s):
        self.defs.append(s)

    def clip(self, inner):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}">{inner}</clipPath>')
        return f"url(#{cid})"

    def lingrad(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        s = "".join(f'<stop offset="{n(o)}" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" '
                         f'y2="{n(y2)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radgrad(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("g")
        s = "".join(f'<stop offset="{n(o)}" stop-color="{c}" stop-opacity="{n(a)}"/>'
                    for o, c, a in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}">'
                         f'{s}</radialGradient>')
        return f"url(#{gid})"

    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{n(self.w)}" '
                f'height="{n(self.h)}" viewBox="0 0 {n(self.w)} {n(self.h)}">\n'
                f"<title>{self.title}</title>\n")
        defs = ("<defs>\n" + "\n".join(self.defs) + "\n</defs>\n") if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"


class Rng:
    """A tiny fixed generator, so that scattered stars and books never move between Pythons."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def random(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s / 2 ** 32

    def uniform(self, a, b):
        return a + (b - a) * self.random()

    def choice(self, seq):
        return seq[int(self.random() * len(seq))]
