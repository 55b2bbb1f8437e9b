#!/usr/bin/env python3
"""Draws the small pictures that the office drawings place over their views: the eight
facings of a person seen from above (T00.bmp ... T315.bmp), a person seen from the side and
from behind (Vertrgt.bmp, Vertlft.bmp, Vertaway.bmp), the return-air grille (Grille.bmp) and
the three light fixtures seen from below (lgtflat.bmp, lgtpara.bmp, lgtpend.bmp); and the
plan sketches of the twelve office types that the office-design window offers for picking
(WS01.bmp ... WS12.bmp).

Standard library only. Writes 24-bit BMP files into the folder given (default: data/ beside
this script's folder). Pure magenta (255, 0, 255) is the transparent background of the
person pictures."""

import math
import os
import struct
import sys

MAGENTA = (255, 0, 255)
BODY = (40, 70, 160)
SKIN = (240, 200, 160)
HAIR = (90, 60, 30)
MARK = (200, 20, 20)
BLACK = (0, 0, 0)


def write_bmp(path, pixels):
    """pixels: rows top to bottom of (r, g, b)."""
    height = len(pixels)
    width = len(pixels[0])
    row_size = (width * 3 + 3) // 4 * 4
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (row_size - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def in_triangle(p, a, b, c):
    def side(p1, p2, p3):
        return (p1[0] - p3[0]) * (p2[1] - p3[1]) - (p2[0] - p3[0]) * (p1[1] - p3[1])
    d1, d2, d3 = side(p, a, b), side(p, b, c), side(p, c, a)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def person_from_above(angle_degrees, size=32):
    """A seated person seen from above, facing along +x turned clockwise on the screen."""
    t = math.radians(angle_degrees)
    img = canvas(size, size, MAGENTA)
    c = (size - 1) / 2
    for py in range(size):
        for px in range(size):
            u, v = (px - c) / c, (py - c) / c
            # Back into the picture that faces along +x.
            x = u * math.cos(t) + v * math.sin(t)
            y = -u * math.sin(t) + v * math.cos(t)
            colour = None
            if (x + 0.12) ** 2 / 0.30 ** 2 + y ** 2 / 0.82 ** 2 <= 1:
                colour = BODY
            if (x - 0.05) ** 2 + y ** 2 <= 0.36 ** 2:
                colour = SKIN
            if in_triangle((x, y), (0.30, -0.20), (0.30, 0.20), (0.92, 0.0)):
                colour = MARK
            if colour:
                img[py][px] = colour
    return img


def person_side(facing_right, size=32):
    img = canvas(size, size, MAGENTA)
    for py in range(size):
        for px in range(size):
            x = px if facing_right else size - 1 - px
            colour = None
            # Body: a rounded block below the head.
            if 12 <= py <= 31 and 9 <= x <= 21:
                colour = BODY
            # Head.
            if (x - 15.5) ** 2 + (py - 7) ** 2 <= 6.5 ** 2:
                colour = SKIN
            if (x - 13) ** 2 + (py - 4) ** 2 <= 5 ** 2 and x < 16:
                colour = HAIR
            # Nose and an arm pointing the way the person faces.
            if 21 <= x <= 23 and 6 <= py <= 8:
                colour = SKIN
            if 16 <= py <= 18 and 21 <= x <= 28:
                colour = MARK
            if colour:
                img[py][px] = colour
    return img


def person_from_behind(size=32):
    img = canvas(size, size, MAGENTA)
    for py in range(size):
        for px in range(size):
            colour = None
            if 12 <= py <= 31 and 7 <= px <= 24:
                colour = BODY
            if (px - 15.5) ** 2 + (py - 7) ** 2 <= 6.5 ** 2:
                colour = HAIR
            if colour:
                img[py][px] = colour
    return img


def grille(size=32):
    img = canvas(size, size, (210, 210, 210))
    for i in range(size):
        for j in range(size):
            if i in (0, size - 1) or j in (0, size - 1):
                img[i][j] = (90, 90, 90)
            elif i % 4 == 2 or j % 4 == 2:
                img[i][j] = (130, 130, 130)
    return img


def light(kind):
    if kind == "pend":
        w, h = 64, 8
        img = canvas(w, h, (90, 90, 90))
        for x in range(2, w - 2):
            for y in range(3, 5):
                img[y][x] = (255, 255, 210)
        return img
    w, h = 64, 32
    img = canvas(w, h, (255, 255, 235))
    for y in range(h):
        for x in range(w):
            edge = x in (0, w - 1) or y in (0, h - 1)
            if edge:
                img[y][x] = (100, 100, 100)
            elif kind == "flat":
                if x in (2, w - 3) or y in (2, h - 3):
                    img[y][x] = (170, 170, 170)
                elif (x + y) % 6 == 0:
                    img[y][x] = (230, 230, 200)
            elif kind == "para":
                if x % 8 == 0 or y % 8 == 0:
                    img[y][x] = (140, 140, 140)
                else:
                    # Each louvre cell darker towards its edges.
                    dx, dy = abs(x % 8 - 4), abs(y % 8 - 4)
                    shade = 255 - 12 * max(dx, dy)
                    img[y][x] = (shade, shade, shade - 20)
    return img


# ---- plan sketches of the twelve office types ------------------------------------------------
# Seen from above: the talker's office on the left, the listener's on the right of the
# separating element, the offices' left side at the top and the far side (doors, hallway) at
# the bottom. Surface kinds as the design keeps them: 1 furniture panel, 2 office wall,
# 3 bounding wall or window. Order of the kinds: talker left, talker right, talker rear,
# separating, listener left, listener right, listener rear.
SKETCH_KINDS = {
    1: (1, 1, 1, 1, 1, 1, 1),
    2: (3, 1, 1, 1, 3, 1, 1),
    3: (3, 1, 3, 1, 3, 1, 1),
    4: (1, 1, 3, 1, 1, 1, 1),
    5: (3, 1, 3, 1, 3, 1, 3),
    6: (1, 1, 1, 1, 1, 1, 1),
    7: (2, 2, 2, 2, 1, 1, 1),
    8: (1, 1, 1, 2, 2, 2, 2),
    9: (2, 2, 2, 2, 2, 2, 2),
    10: (2, 2, 2, 2, 3, 1, 1),
    11: (3, 1, 3, 2, 2, 2, 2),
    12: (2, 2, 2, 2, 2, 2, 2),
}

SKETCH_PAPER = (255, 255, 255)
SKETCH_FLOOR = (214, 226, 204)
SKETCH_PANEL = (110, 110, 110)
SKETCH_CLEAR = (120, 210, 235)
SKETCH_OFFICE_WALL = (120, 80, 45)
SKETCH_BOUNDING_WALL = (60, 60, 60)
SKETCH_WINDOW = (150, 200, 255)
SKETCH_DOOR = (150, 110, 70)
SKETCH_TALKER = (200, 30, 30)
SKETCH_LISTENER = (30, 70, 190)

# Five by seven dot letters for the two people.
GLYPHS = {
    "T": ("#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."),
    "L": ("#....", "#....", "#....", "#....", "#....", "#....", "#####"),
}


def fill(img, x1, y1, x2, y2, colour):
    """Fills the pixels from (x1, y1) up to but not including (x2, y2), clipped."""
    h, w = len(img), len(img[0])
    for y in range(max(0, int(y1)), min(h, int(y2))):
        row = img[y]
        for x in range(max(0, int(x1)), min(w, int(x2))):
            row[x] = colour


def person(img, cx, cy, colour, letter):
    r = 7
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                img[y][x] = colour
    rows = GLYPHS[letter]
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch == "#":
                img[cy - 3 + j][cx - 2 + i] = (255, 255, 255)


def office_type_sketch(office_type):
    """One office type in plan, 200 x 140 pixels, 0.8 pixel to the inch."""
    width, height = 200, 140
    img = canvas(width, height, SKETCH_PAPER)
    s = 0.8
    x0, y0 = 12, 10
    length, wide, sep, hall = 96, 96, 4, 48
    # x of the talker's rear edge, the two faces of the separating element, the listener's
    # rear edge; y of the left side and of the far side.
    xr = x0
    xs1 = x0 + round(length * s)
    xs2 = xs1 + round(sep * s)
    xl = xs2 + round(length * s)
    yt = y0
    yb = y0 + round(wide * s)
    fill(img, xr, yt, xl, yb, SKETCH_FLOOR)
    closed_talker = office_type in (7, 9, 10, 12)
    closed_listener = office_type in (8, 9, 11, 12)
    if closed_talker or closed_listener:
        # The hallway outside the closed offices' doors.
        fill(img, xr, yb, xl, yb + round(hall * s), SKETCH_FLOOR)
    tl, tr, trear, sepk, ll, lr, lrear = SKETCH_KINDS[office_type]

    def surface(kind, x1, y1, x2, y2):
        """A surface along the rectangle (x1, y1)-(x2, y2) by its kind."""
        if kind == 1:
            if office_type == 6:
                # A clear panel stands on every furniture panel.
                fill(img, x1 - 1, y1 - 1, x2 + 1, y2 + 1, SKETCH_CLEAR)
            fill(img, x1, y1, x2, y2, SKETCH_PANEL)
        elif kind == 2:
            fill(img, x1 - 1, y1 - 1, x2 + 1, y2 + 1, SKETCH_OFFICE_WALL)
        elif kind == 3:
            fill(img, x1 - 1, y1 - 1, x2 + 1, y2 + 1, SKETCH_BOUNDING_WALL)
            # A window set in the wall.
            if x2 - x1 > y2 - y1:
                fill(img, x1 + 8, (y1 + y2) // 2, x2 - 8, (y1 + y2) // 2 + 1, SKETCH_WINDOW)
            else:
                fill(img, (x1 + x2) // 2, y1 + 8, (x1 + x2) // 2 + 1, y2 - 8, SKETCH_WINDOW)

    t = 2  # thickness of a surface in pixels
    surface(tl, xr, yt - t, xs1, yt)
    surface(tr, xr, yb, xs1, yb + t)
    surface(trear, xr - t, yt - t, xr, yb + t)
    surface(sepk, xs1, yt - t, xs2, yb + t)
    surface(ll, xs2, yt - t, xl, yt)
    surface(lr, xs2, yb, xl, yb + t)
    surface(lrear, xl, yt - t, xl + t, yb + t)

    def door(towards_talker):
        """A 36-in door in the far wall, 12 in from the separating wall, swinging out."""
        d = round(36 * s)
        gap = round(12 * s)
        if towards_talker:
            a, b = xs1 - gap - d, xs1 - gap
        else:
            a, b = xs2 + gap, xs2 + gap + d
        fill(img, a, yb - 1, b, yb + t + 1, SKETCH_FLOOR)
        # The leaf stands open into the hallway, with its swing.
        hinge = a if towards_talker else b
        fill(img, hinge - (0 if towards_talker else 1), yb, hinge + (1 if towards_talker else 0), yb + d,
             SKETCH_DOOR)
        for k in range(0, 90, 3):
            ang = math.radians(k)
            dx = round(d * math.cos(ang))
            dy = round(d * math.sin(ang))
            x = hinge + dx if towards_talker else hinge - dx
            y = yb + dy
            if 0 <= y < height and 0 <= x < width:
                img[y][x] = SKETCH_DOOR

    if closed_talker:
        door(True)
    if closed_listener:
        door(False)
    if office_type == 12:
        # The wall across the hallway that reflects sound between the two doors.
        yh = yb + round(hall * s)
        fill(img, xr - 1, yh, xl + 1, yh + 3, SKETCH_OFFICE_WALL)
    # The two people, each in the middle of the office, 4 ft from the separating element.
    cy = (yt + yb) // 2
    person(img, xs1 - round(48 * s), cy, SKETCH_TALKER, "T")
    person(img, xs2 + round(48 * s), cy, SKETCH_LISTENER, "L")
    return img


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data")
    os.makedirs(out, exist_ok=True)
    for angle in (0, 45, 90, 135, 180, 225, 270, 315):
        write_bmp(os.path.join(out, "T%02d.bmp" % angle if angle == 0 else "T%d.bmp" % angle),
                  person_from_above(angle))
    write_bmp(os.path.join(out, "Vertrgt.bmp"), person_side(True))
    write_bmp(os.path.join(out, "Vertlft.bmp"), person_side(False))
    write_bmp(os.path.join(out, "Vertaway.bmp"), person_from_behind())
    write_bmp(os.path.join(out, "Grille.bmp"), grille())
    write_bmp(os.path.join(out, "lgtflat.bmp"), light("flat"))
    write_bmp(os.path.join(out, "lgtpara.bmp"), light("para"))
    write_bmp(os.path.join(out, "lgtpend.bmp"), light("pend"))
    for office_type in range(1, 13):
        write_bmp(os.path.join(out, "WS%02d.bmp" % office_type), office_type_sketch(office_type))


if __name__ == "__main__":
    main()
