#!/usr/bin/python3
"""Writes the legacy .xls workbooks the measurement tests read (tests/measurement/fixtures/)
and the seeds of the instrument file fuzzers (tests/fuzz/seeds/ivie, dsp30, workbook).
Run by hand after changing them, with Debian's python3-xlwt: /usr/bin/python3 tools/make_measurement_fixtures.py
The .xlsx workbooks of the tests are written by the tests themselves (libxlsxwriter), except
openpyxl's (tools/make_openpyxl_workbook.py); the workbook seed here is a small archive put
together by hand, cells laid out as other programs write them (shared and inline strings, a
formula's cached value, a row without references)."""

import os
import zipfile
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


SEEDS = os.path.join(HERE, "..", "tests", "fuzz", "seeds")


def seed(reader, name, data, mode="w"):
    folder = os.path.join(SEEDS, reader)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), mode + ("b" if isinstance(data, bytes) else ""),
              **({} if isinstance(data, bytes) else {"newline": ""})) as f:
        f.write(data)


def ivie_seed():
    lines = ["IE-45 header line %d" % i for i in range(1, 12)]
    for i in range(410):
        lines.append("%8.1f Hz %9.1f" % (140.0 + 20 * i, 30.0 + (i % 17)))
    seed("ivie", "narrowband.ivi", "\r\n".join(lines) + "\r\n")


def dsp30_seed():
    lines = ['"Setting %d, part",%d' % (i, i) for i in range(1, 13)]
    bands = ["160", "200", "250", "315", "400", "500", "630", "800", "1k", "1.25k", "1.6k", "2k",
             "2.5k", "3.15k", "4k", "5k", "6.3k", "8k"]
    for i, b in enumerate(bands):
        lines.append('"%s Hz",%.2f' % (b, 62.35 - i))
    seed("dsp30", "goldline.txt", "\r\n".join(lines) + "\r\n")


def column_letters(n):
    s = ""
    while n:
        n, r = divmod(n - 1, 26)
        s = chr(65 + r) + s
    return s


def workbook_seed():
    def sheet(rows):
        xml = ['<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>']
        for r, cells in rows:
            xml.append('<row r="%d">' % r)
            for c, kind, value in cells:
                ref = ' r="%s%d"' % (column_letters(c), r) if c else ""
                if kind == "n":
                    xml.append('<c%s><v>%s</v></c>' % (ref, value))
                elif kind == "s":
                    xml.append('<c%s t="s"><v>%d</v></c>' % (ref, value))
                elif kind == "f":
                    xml.append('<c%s><f>1+1</f><v>%s</v></c>' % (ref, value))
                else:
                    xml.append('<c%s t="inlineStr"><is><t>%s</t></is></c>' % (ref, value))
            xml.append("</row>")
        xml.append("</sheetData></worksheet>")
        return "".join(xml)

    first = [(31 + i, [(2, "n", 70 - i), (3, "f", 65 - i), (4, "s", 0)]) for i in range(18)]
    first.append((1, [(1, "i", "Office test source"), (0, "n", 1)]))
    second = [(1, [(147, "s", 1)])] + [(r, [(147 + i, "n", 60.45 - i) for i in range(18)]) for r in (2, 3)]
    files = {
        "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>',
        "xl/workbook.xml": '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Data" sheetId="1" r:id="rId1"/><sheet name="Logged" sheetId="2" r:id="rId2"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/></Relationships>',
        "xl/sharedStrings.xml": '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>n/a</t></si><si><r><t>LZ</t></r><r><t>Feq</t></r><rPh><t>x</t></rPh></si></sst>',
        "xl/worksheets/sheet1.xml": sheet(first),
        "xl/worksheets/sheet2.xml": sheet(second),
    }
    path = os.path.join(SEEDS, "workbook", "handmade.xlsx")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in files.items():
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    ivie_seed()
    dsp30_seed()
    workbook_seed()
    spreadsheet()
    bk2250()
    textcell()
