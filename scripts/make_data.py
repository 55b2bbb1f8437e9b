#!/usr/bin/env python3
"""Writes the shipped data set of the program folder into data/.

Makers and products are invented names. Values are realistic for office products and
consistent with themselves: each ceiling's NRC is the noise reduction coefficient of its own
absorption coefficients, each ceiling's CAC and each wall's STC the contour rating of its own
attenuation curve, masking spectra sit at 45 to 48 dBA with the usual falling shape.

The output is deterministic and written in the program's own file format (CR LF line ends,
quoted texts, no zero before the decimal point), so the program writes the same bytes back.

Usage: python3 scripts/make_data.py [output-folder]
"""

import math
import os
import random
import sys

BANDS = list(range(22, 40))  # 160 Hz .. 8 kHz
FREQ = {21: 125, 22: 160, 23: 200, 24: 250, 25: 315, 26: 400, 27: 500, 28: 630, 29: 800,
        30: 1000, 31: 1250, 32: 1600, 33: 2000, 34: 2500, 35: 3150, 36: 4000, 37: 5000,
        38: 6300, 39: 8000}
A_WEIGHT = {22: -13, 23: -11, 24: -9, 25: -7, 26: -5, 27: -3, 28: -2, 29: -1, 30: 0, 31: 1,
            32: 1, 33: 1, 34: 1, 35: 1, 36: 1, 37: 0, 38: 0, 39: -1}
# Sound transmission class contour relative to its 500 Hz value, bands 125 Hz .. 4 kHz.
CONTOUR = {21: -16, 22: -13, 23: -10, 24: -7, 25: -4, 26: -1, 27: 0, 28: 1, 29: 2, 30: 3,
           31: 4, 32: 4, 33: 4, 34: 4, 35: 4, 36: 4}


# ---- number and line formatting, as the program writes them --------------------------------

def fmt(v):
    if isinstance(v, str):
        assert '"' not in v and '\r' not in v and '\n' not in v
        return '"' + v + '"'
    if isinstance(v, bool):
        return "#TRUE#" if v else "#FALSE#"
    if isinstance(v, int):
        return str(v)
    s = "%.7G" % v
    assert "E" not in s, s
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s.startswith("0."):
        s = s[1:]
    elif s.startswith("-0."):
        s = "-" + s[2:]
    if s in ("-0", ""):
        s = "0"
    return s


def line(*items):
    return ",".join(fmt(i) for i in items) + "\r\n"


def write(folder, name, text):
    with open(os.path.join(folder, name), "w", newline="") as f:
        f.write(text)


# ---- ratings -------------------------------------------------------------------------------

def contour_rating(tl):
    """Sound transmission class (or ceiling attenuation class) of a curve over 125 Hz..4 kHz:
    the highest contour with deficiencies summing to at most 32 dB and none above 8 dB."""
    best = 0
    for rating in range(0, 120):
        defs = [max(0.0, rating + CONTOUR[b] - tl[b]) for b in CONTOUR]
        if sum(defs) <= 32 and max(defs) <= 8:
            best = rating
    return best


def fit_rating(tl, target):
    """Shifts a curve by whole dB so that its contour rating is the target."""
    r = contour_rating(tl)
    return {b: v + (target - r) for b, v in tl.items()}


def calc_nrc(third):
    """Mean of the 250, 500, 1000 and 2000 Hz octaves, each the mean of three bands."""
    octs = [sum(third[b] for b in (f, f + 1, f + 2)) / 3.0 for f in (23, 26, 29, 32)]
    return sum(octs) / 4.0


def dba(levels):
    return 10 * math.log10(sum(10 ** ((levels[b] + A_WEIGHT[b]) / 10) for b in BANDS))


# ---- products ------------------------------------------------------------------------------

def furniture(rng):
    makers = ["Corvane Workspace", "Dellmont Office Systems", "Eskerline Furniture",
              "Halvorth Interiors", "Quenby Panel Works"]
    kinds = [("Fabric Panel", 0.0), ("Acoustic Fabric Panel", 0.10), ("Tackable Panel", 0.05),
             ("Septum Panel", -0.05), ("High Absorption Panel", 0.25), ("Glazed Top Panel", -0.10)]
    recs = []
    for mi, maker in enumerate(makers):
        for ki, (kind, dn) in enumerate(kinds):
            height = [53, 62, 66, 68, 72, 80][(mi + ki) % 6]
            stc = 14 + (mi * 3 + ki * 5) % 15          # 14 .. 28
            nrc = min(0.95, max(0.50, round((0.55 + dn + 0.05 * ((mi + ki) % 4)) * 20) / 20))
            if kind == "Septum Panel":
                stc = min(28, stc + 6)
            recs.append((maker, "%s %d in" % (kind, height), str(stc), round(nrc, 2)))
    return recs


def octave_absorption(rng, nrc, fiberglass):
    """Coefficients at 250, 500, 1000, 2000, 4000 Hz whose mean of the first four is nrc."""
    if fiberglass:
        shape = [-0.22, 0.00, 0.10, 0.12, 0.08]
    else:
        shape = [-0.20, -0.04, 0.08, 0.16, 0.12]
    shape = [s + rng.choice([-0.02, -0.01, 0.0, 0.01, 0.02]) for s in shape]
    base = [round((nrc + s) * 100) for s in shape]
    # Make the first four add up to exactly 4 x nrc hundredths.
    target = round(nrc * 400)
    i = 0
    while sum(base[:4]) != target:
        step = 1 if sum(base[:4]) < target else -1
        base[i % 4] += step
        i += 1
    return [max(1, b) / 100.0 for b in base]


def ceiling_tl(rng, cac, fiberglass):
    """Ceiling attenuation in dB, 125 Hz .. 8 kHz, whose contour rating is the CAC."""
    if fiberglass:
        tl = {21: 14, 22: 15, 23: 16, 24: 17, 25: 18, 26: 19, 27: 20, 28: 21, 29: 22, 30: 23,
              31: 24, 32: 25, 33: 26, 34: 27, 35: 28, 36: 29, 37: 30, 38: 31, 39: 32}
    else:
        tl = {21: 22, 22: 24, 23: 26, 24: 28, 25: 30, 26: 32, 27: 34, 28: 35, 29: 36, 30: 38,
              31: 39, 32: 40, 33: 41, 34: 42, 35: 43, 36: 44, 37: 45, 38: 46, 39: 47}
    tl = {b: v + rng.choice([-1, 0, 0, 1]) for b, v in tl.items()}
    tl = fit_rating(tl, cac)
    assert contour_rating(tl) == cac
    return tl


def ceilings(rng):
    makers = ["Lunavale Ceilings", "Marrowby Acoustic Tile", "Pellridge Ceiling Products",
              "Tarrowfield Interiors", "Wyncrest Acoustics"]
    # (product, fiberglass, nrc, cac, cost)
    lines = [("Fissured Mineral 2x2", False, 0.55, 35, 1.35),
             ("Fine Textured Mineral 2x2", False, 0.60, 38, 1.85),
             ("High CAC Mineral 2x4", False, 0.50, 44, 2.40),
             ("Balanced Performance 2x2", False, 0.70, 40, 2.95),
             ("Fiberglass Lay-in 2x4", True, 0.85, 25, 1.60),
             ("Fiberglass Premium 2x2", True, 0.95, 28, 3.40)]
    recs = []
    for mi, maker in enumerate(makers):
        for pi, (prod, fg, nrc, cac, cost) in enumerate(lines):
            nrc = min(0.95, max(0.50, nrc + 0.05 * ((mi + pi) % 3 - 1)))
            nrc = round(nrc, 2)
            cac = min(45, max(25, cac + (mi + 2 * pi) % 5 - 2))
            cost = round(cost * (0.9 + 0.05 * mi), 2)
            recs.append((maker, prod, fg, nrc, cac, cost))
    return recs


def ceiling13(rng, maker, prod, fg, nrc, cac, cost, serial):
    octave = octave_absorption(rng, nrc, fg)  # 250 .. 4000
    centre = {24: octave[0], 27: octave[1], 30: octave[2], 33: octave[3], 36: octave[4]}
    third = {}
    for b in range(21, 40):
        if b <= 24:
            v = octave[0] + (b - 24) * (octave[1] - octave[0]) / 3.0
        elif b >= 36:
            v = octave[4] - (b - 36) * 0.02
        else:
            lo = max(k for k in centre if k <= b)
            hi = min(k for k in centre if k >= b)
            v = centre[lo] if lo == hi else centre[lo] + (b - lo) * (centre[hi] - centre[lo]) / (hi - lo)
        third[b] = v
    # Shift to the NRC and fix the rounding so that the NRC of the bands is exact.
    shift = nrc - calc_nrc(third)
    hund = {b: max(1, round((third[b] + shift) * 100)) for b in third}
    target = round(nrc * 1200)
    order = list(range(23, 35))
    i = 0
    while sum(hund[b] for b in order) != target:
        step = 1 if sum(hund[b] for b in order) < target else -1
        hund[order[i % 12]] += step
        i += 1
    absorption = [hund[b] / 100.0 for b in range(21, 40)]
    tl = ceiling_tl(rng, cac, fg)
    return (maker, prod, "Test report %03d" % serial, cost, nrc, cac, absorption,
            [float(tl[b]) for b in range(21, 40)])


def wall_curve(rng, stc):
    """A one-third-octave transmission loss of a stud wall, with its coincidence dip, whose
    contour rating is the STC."""
    tl = {21: 22, 22: 25, 23: 28, 24: 31, 25: 34, 26: 37, 27: 40, 28: 42, 29: 44, 30: 46,
          31: 48, 32: 49, 33: 47, 34: 46, 35: 49, 36: 52, 37: 55, 38: 57, 39: 59}
    tl = {b: v + rng.choice([-1, 0, 0, 1]) for b, v in tl.items()}
    tl = fit_rating(tl, stc)
    assert contour_rating(tl) == stc
    return tl


def walls(rng):
    makers = ["Ashgrove Partition Systems", "Brisling Wall Products", "Fennick Building Systems",
              "Greyholm Interiors"]
    lines = [("Single Stud 1 Layer Each Side", 38, 3.90),
             ("Single Stud Insulated", 44, 4.60),
             ("Single Stud 2 Layers One Side", 48, 5.80),
             ("Resilient Channel Insulated", 52, 7.20),
             ("Staggered Stud 2 Layers", 56, 9.40),
             ("Double Stud 2 Layers Each Side", 60, 12.50)]
    recs = []
    for mi, maker in enumerate(makers):
        for pi, (prod, stc, cost) in enumerate(lines):
            stc = min(60, max(35, stc + (mi + pi) % 3 - 1))
            if pi == 0:
                stc = max(35, stc - 2)
            curve = wall_curve(rng, stc)
            tl = [int(curve[b]) for b in (24, 27, 30, 33, 36)]
            nrc = 0.05 if (mi + pi) % 3 else 0.10
            recs.append((maker, prod, round(cost * (0.92 + 0.06 * mi), 2), stc, nrc, tl))
    return recs


# ---- spectra -------------------------------------------------------------------------------

def masking_spectrum(target_dba, slope_low, slope_high):
    """Masking levels that are flat to 400 Hz and then fall by the given dB per octave,
    scaled to the target A-weighted level (0.1 dB steps)."""
    levels = {}
    for b in BANDS:
        if b <= 26:
            levels[b] = 0.0
        elif b <= 30:
            levels[b] = -(b - 26) * slope_low / 3.0
        else:
            levels[b] = -4 * slope_low / 3.0 - (b - 30) * slope_high / 3.0
    shift = target_dba - dba(levels)
    return {b: round(levels[b] + shift, 1) for b in BANDS}


def masking_set():
    names = [("Standard Open Office", 47.0, 4.0, 5.0),
             ("Open Office Soft", 45.0, 4.0, 5.5),
             ("Open Office Firm", 48.0, 3.5, 5.0),
             ("Closed Office", 45.0, 4.5, 6.0),
             ("Conference Area", 46.0, 4.0, 6.0),
             ("Call Centre", 48.0, 3.0, 4.5),
             ("Executive Suite", 45.5, 5.0, 6.0),
             ("Library Quiet Zone", 45.0, 5.0, 6.5)]
    spectra = [(n, masking_spectrum(a, lo, hi)) for n, a, lo, hi in names]
    while len(spectra) < 20:
        spectra.append(("Empty", {b: 0.0 for b in BANDS}))
    # Typical office background of ventilation (about 38 dBA).
    background = masking_spectrum(38.0, 5.0, 6.0)
    return background, spectra


SHAPES = {
    "CeilingCACShape": [24, 26, 28, 30, 32, 34, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47],
    "PanelSTCShape": [10, 11, 12, 14, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30],
    "WallSTCShape": [30, 32, 35, 38, 41, 44, 46, 48, 50, 51, 52, 50, 48, 50, 53, 56, 58, 60],
    "MineralNRCShape": [0.30, 0.33, 0.36, 0.40, 0.45, 0.50, 0.55, 0.60, 0.64, 0.67, 0.69, 0.70,
                        0.70, 0.70, 0.68, 0.66, 0.64, 0.62],
    "FiberglassNRCShape": [0.45, 0.55, 0.62, 0.70, 0.78, 0.85, 0.90, 0.94, 0.96, 0.97, 0.98,
                           0.98, 0.97, 0.96, 0.95, 0.94, 0.92, 0.90],
    "PanelNRCShape": [0.25, 0.32, 0.40, 0.50, 0.60, 0.68, 0.75, 0.80, 0.84, 0.86, 0.88, 0.88,
                      0.87, 0.86, 0.85, 0.83, 0.81, 0.80],
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    os.makedirs(out, exist_ok=True)
    rng = random.Random(1995)

    write(out, "FURN30.DAT", "".join(line(*r) for r in furniture(rng)))

    ceil = ceilings(rng)
    text = ""
    for maker, prod, fg, nrc, cac, cost in ceil:
        text += line(maker, prod, cost, nrc, cac, *octave_absorption(rng, nrc, fg))
    write(out, "CEIL30.DAT", text)

    text = ""
    serial = 100
    for maker, prod, fg, nrc, cac, cost in ceil[6:30]:
        serial += 7
        m, p, t, c, n, a, absorption, tl = ceiling13(rng, maker, prod, fg, nrc, cac, cost, serial)
        text += line(m, p, t, c, n, a) + line(*absorption) + line(*tl)
    write(out, "CEIL31.DAT", text)

    text = ""
    for maker, prod, cost, stc, nrc, tl in walls(rng):
        text += line(maker, prod, cost, stc, nrc, *tl)
    write(out, "WALL30.DAT", text)

    write(out, "MASK30.DAT", line(2.25, 1.95, 1.7, 1.5, 1.35, 1.25, 1.15))

    keys = list(SHAPES)
    write(out, "DEFSPEC.DAT", "".join(line(*[float(SHAPES[k][i]) for k in keys]) for i in range(18)))

    background, spectra = masking_set()
    text = line("Background", *[background[b] for b in BANDS])
    for name, levels in spectra:
        text += line(name, *[levels[b] for b in BANDS])
    write(out, "SPECDATA.DAT", text)

    write(out, "DNAME.DAT", line("Sample Acoustical Consultants", "100 Main Street", "Springfield",
                                 "IL", "62701", "(555) 555-0100", "(555) 555-0101",
                                 "office@example.com"))

    # Default factors. The quick analysis uses fixed spectrum 2; its levels are copied here.
    quick = spectra[1][1]
    text = ""
    text += line(36, 36, 48, 36, 36, 48, 96, 96, 96, 96, 1.0)
    text += line(60, 48, 69, 62, 108, 144, "")
    text += line(24, 24, 47, 50, 42, 45, 80, 0, 0)
    text += line(0.35, 6.5, 6.0, 1.0, 1.0)
    text += line(8.5, 27.0, 40.5, 45.0, 55.0, 65.0, 80.0, 0.15, 0.25, 0.3)
    text += line("9600")
    text += line(3, 5)
    text += line(1)
    text += line(2)
    text += line(1)
    text += line(*[quick[b] for b in BANDS[:9]])
    text += line(*[quick[b] for b in BANDS[9:]])
    write(out, "ZIDE95.DAT", text)


if __name__ == "__main__":
    main()
