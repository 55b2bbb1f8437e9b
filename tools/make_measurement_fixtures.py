#!/usr/bin/python3
"""Writes the legacy .xls workbooks the measurement tests read (tests/measurement/fixtures/).
Run by hand after changing them, with Debian's python3-xlwt: /usr/bin/python3 tools/make_measurement_fixtures.py
The .xlsx workbooks of the same tests are written by the tests themselves (libxlsxwriter)."""

import os
import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "measurement", "fixtures")


def levels(start):
    """18 band levels of a plausible spectrum, start at 160 Hz, falling 1 dB a band."""
    return [start - i for i in range(18)]


def spreadsheet():
    """Office test-source block (rows 31..48, columns B..K): B, D and F are good tests; C has
    an empty cell, E a zero, G a negative level, H a level of 100."""
    book = xlwt.Workbook()
    sheet = book.add_sheet("Measurements")
    sheet.write(0, 0, "Office test source")
    good = {1: 70, 3: 72, 5: 74}        # 0-based column: level at 160 Hz
    bad = {2: "empty", 4: 0, 6: -5, 7: 100}
    for col, start in good.items():
        for i, v in enumerate(levels(start)):
            sheet.write(30 + i, col, v)
    for col, what in bad.items():
        for i, v in enumerate(levels(60)):
            if i == 7:
                if what == "empty":
                    continue
                v = what
            sheet.write(30 + i, col, v)
    book.save(os.path.join(OUT, "office-source.xls"))


def bk2250():
    """A B&K 2250 export: sheet 2, rows 2 and 4 filled, the column-147 cell of row 3 empty."""
    book = xlwt.Workbook()
    book.add_sheet("Summary").write(0, 0, "Project")
    sheet = book.add_sheet("Logged")
    sheet.write(0, 0, "Name")
    for col in range(146, 164):
        sheet.write(0, col, "LZFeq %d" % (col - 145))
    row2 = levels(64.45)
    row2[1] = 120       # 200 Hz: 99
    row2[2] = -5        # 250 Hz: 0
    row2[3] = 0         # 315 Hz (column 150): 0
    for i, v in enumerate(row2):
        sheet.write(1, 146 + i, v)
    for i, v in enumerate(levels(50)):
        if i:
            sheet.write(2, 146 + i, v)   # row 3 without its 160 Hz cell ends the data
        sheet.write(3, 146 + i, v)
    book.save(os.path.join(OUT, "bk2250.xls"))


def textcell():
    """A spreadsheet whose office test-source block holds a text that is no number."""
    book = xlwt.Workbook()
    sheet = book.add_sheet("Measurements")
    for i, v in enumerate(levels(70)):
        sheet.write(30 + i, 1, "n/a" if i == 5 else v)
    book.save(os.path.join(OUT, "textcell.xls"))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    spreadsheet()
    bk2250()
    textcell()
