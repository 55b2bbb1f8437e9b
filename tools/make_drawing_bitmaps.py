#!/usr/bin/env python3
"""Draws the small pictures that the office drawings place over their views: the eight
facings of a person seen from above (T00.bmp ... T315.bmp), a person seen from the side and
from behind (Vertrgt.bmp, Vertlft.bmp, Vertaway.bmp), the return-air grille (Grille.bmp) and
the three light fixtures seen from below (lgtflat.bmp, lgtpara.bmp, lgtpend.bmp).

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


if __name__ == "__main__":
    main()
