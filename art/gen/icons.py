"""The 22 icons of the action panel, 64 x 60 units (shown at 32 x 30), in catalogue order."""

from common import *
from char import *
from props import *

W, H = 64, 60


def party(doc):
    return [at(balloon(RED, 18), 44, 40, 0.82),
            at(balloon(STEEL_LIGHT, 18), 54, 34, 0.62),
            at(party_hat(MUSTARD, RED), 22, 56, 1.25, -12),
            confetti([(8, 12, CORAL, 20), (20, 6, GREEN, -30), (34, 14, STEEL, 50),
                      (6, 28, MUSTARD, 70), (58, 54, GREEN, 10)])]


def girls(doc):
    out = [at(head(GIRL, "smile"), 26, 31, 0.82)]
    out.append(rect(42, 36, 20, 22, WHITE, r=2, sw=2.2))
    out.append(rect(45, 50, 4, 5, GREEN, sw=0))
    out.append(rect(51, 45, 4, 10, MUSTARD, sw=0))
    out.append(rect(57, 40, 3.5, 15, RED, sw=0))
    out.append(path("M44,49 L52,42 L56,44 L61,37", stroke=STEEL_DARK, sw=2))
    return out


def disco(doc):
    out = []
    for (x1, x2, c) in ((-2, 12, PINK), (14, 26, MUSTARD), (40, 52, "#8FD3F5"), (54, 68, GREEN)):
        out.append(poly([(32, 34), (x1, 62), (x2, 62)], c, sw=0, opacity=0.8))
    out.append(at(disco_ball(17), 32, 30))
    out.append(path("M32,0 L32,12", sw=2.4))
    out.append(sparkle(12, 12, 6, WHITE))
    out.append(sparkle(54, 10, 5, WHITE))
    return out


def night_walk(doc):
    clip = doc.clip(rect(2, 2, 60, 56, "#000", r=9, sw=0))
    inner = [rect(0, 0, W, H, NIGHT, sw=0)]
    inner.append(at(moon(9), 46, 15))
    inner.append(circle(12, 10, 1.3, "#FFF6D0", sw=0))
    inner.append(circle(28, 7, 1.1, "#FFF6D0", sw=0))
    inner.append(sparkle(22, 18, 3.6, "#FFF6D0"))
    for x, y, w_, h_ in ((-2, 34, 16, 30), (12, 26, 14, 40), (26, 38, 14, 30), (40, 30, 12, 36),
                         (52, 40, 14, 30)):
        inner.append(rect(x, y, w_, h_, "#34457A", stroke=INK, sw=1.6))
        for j in range(2):
            inner.append(rect(x + 4, y + 5 + j * 8, 4, 4, "#FFD77A" if (x + j) % 3 else "#4A5A92",
                              sw=0))
    inner.append(rect(0, 52, W, 10, "#5C5F86", sw=0))
    return [group(inner, clip_path=clip), rect(2, 2, 60, 56, "none", r=9, sw=2.6)]


def cinema(doc):
    return [at(clapper(), 28, 56, 1.05),
            path(heart_d(50, 17, 10), CORAL, sw=2.4),
            path("M44,14 Q45,10 49,10", stroke=WHITE, sw=2)]


def date(doc):
    return [path(heart_d(38, 28, 22), CORAL, sw=2.6),
            path("M26,19 Q28,12 35,11", stroke=WHITE, sw=3, opacity=0.8),
            at(rose(), 20, 60, 0.95, -16)]


def music(doc):
    return [at(headphones(17), 32, 38, 1.05),
            note(27, 44, 0.85, INK)]


def internet(doc):
    return [at(crt(globe_screen, 56, 46), 32, 58, 1.0)]


def sleep(doc):
    return [at(pillow(56, 24), 30, 44, 1, -6),
            head_at(30, 34, 0.72, STUDENT, "sleep", tilt=-58),
            at(moon(9), 50, 13, 1, 10)]


def hospital(doc):
    return [at(red_cross(17), 26, 28),
            at(thermometer(40), 52, 56, 1.0, 20)]


def library(doc):
    return [at(book_stack(((52, 12, STEEL), (46, 11, RED), (54, 12, GREEN), (44, 10, MUSTARD))),
               32, 56, 1.0)]


def copy_notes(doc):
    return [at(notebook(27, 32), 32, 34, 1.0), at(pen(30), 36, 40, 1.0, -58)]


def beer(doc):
    return [at(beer_bottle(), 32, 59, 0.9, 14)]


def vodka(doc):
    return [at(vodka_bottle(), 20, 59, 0.8),
            at(faceted_glass("#EEF6F6", 0.6), 36, 58, 0.7),
            at(faceted_glass("#EEF6F6", 0.6), 49, 58, 0.7),
            at(faceted_glass("#EEF6F6", 0.6), 43, 40, 0.7)]


def spirit(doc):
    flame = (path("M0,0 Q-12,-6 -8,-20 Q-4,-14 -2,-16 Q-4,-26 4,-34 Q4,-22 10,-18 Q12,-6 0,0 Z",
                  "#6EC1EA", sw=2.2) +
             path("M0,-2 Q-5,-6 -3,-12 Q0,-9 2,-14 Q6,-8 0,-2 Z", WHITE, sw=0))
    return [at(flame, 32, 26, 0.95), at(faceted_glass("#F4F8F8", 0.9), 32, 58, 1.2)]


def visit_friend(doc):
    return [at(soup_bowl(w=54), 30, 54, 1.0), steam(30, 24, 0.7),
            at(spoon(), 54, 50, 0.9, 20)]


def eat_home(doc):
    return [at(frying_pan(19), 22, 41, 0.98, -26)]


def wash(doc):
    out = [at(shower(14), 10, 40, 1.1)]
    for x, y in ((32, 22), (40, 28), (30, 32), (44, 18)):
        out.append(drop(x, y, 0.7))
    out.append(path("M4,40 L60,40 Q60,56 46,56 L18,56 Q4,56 4,40 Z", WHITE))
    out.append(path("M10,56 L8,60 M54,56 L56,60", sw=2.6))
    for x, y, r_ in ((20, 38, 5), (28, 36, 6), (36, 38, 4.5)):
        out.append(circle(x, y, r_, "#DDF1F6", sw=1.8))
    out.append(at(duck(), 48, 41, 0.85))
    return out


def call_parents(doc):
    return [at(rotary_phone(RED), 32, 56, 1.0)]


def work(doc):
    return [at(box(32, 22), 20, 58, 1.0), at(box(26, 18), 46, 58, 1.0),
            at(box(28, 20), 30, 33, 1.0)]


def _palm(x, y, s=1.0):
    d = ("M-22,10 Q-20,-2 -8,-4 L14,-4 Q20,-4 20,1 Q20,5 14,5 L6,5 Q18,4 22,-6 Q26,-10 28,-6 "
         "Q26,6 14,14 Q4,18 -22,18 Z")
    return at(path(d, SKIN), x, y, s)


def borrow(doc):
    return [rect(-6, 44, 18, 20, MUSTARD, sw=2.6, r=2),
            _palm(32, 40, 1.0),
            at(coin(9), 30, 22),
            path("M44,4 L44,18 M39,13 L44,18 L49,13", stroke=GREEN_DARK, sw=3),
            path("M16,6 L16,14 M12,10 L16,14 L20,10", stroke=GREEN_DARK, sw=2.6)]


def repay(doc):
    return [at(banknote(44, 24), 26, 34, 1.0, -10),
            at(coin(7), 52, 50),
            path("M30,36 L40,46 L60,18", stroke=INK, sw=9),
            path("M30,36 L40,46 L60,18", stroke="#4FA34A", sw=5)]


ICONS = [party, girls, disco, night_walk, cinema, date, music, internet, sleep, hospital,
         library, copy_notes, beer, vodka, spirit, visit_friend, eat_home, wash, call_parents,
         work, borrow, repay]
