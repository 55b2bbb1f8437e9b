#!/usr/bin/python3
"""Writes tests/measurement/fixtures/openpyxl-formulas.xlsx, a workbook as openpyxl writes it, for
the workbook reader's tests. openpyxl stores no value for a formula (it leaves the result to the
spreadsheet program, writing <f>P39+1</f><v></v>) and writes texts as inline strings.
Run by hand after changing it, with Debian's python3-openpyxl (which CI does not need):
    /usr/bin/python3 tools/make_openpyxl_workbook.py"""

import os

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "measurement", "fixtures", "openpyxl-formulas.xlsx")


def main():
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Measurements"
    sheet["A1"] = "Office test source"
    sheet["A31"] = "160 Hz"
    # The office test-source block (rows 31..48, columns B..K): test t (column t + 1) starts at
    # 70 + (t - 1) / 2 dB and falls 1 dB a band.
    for column in range(2, 12):
        for row in range(31, 49):
            sheet.cell(row=row, column=column, value=70 - (row - 31) + (column - 2) * 0.5)
    # Formulas without a stored value: one in the block's last cell (K48), one beside it.
    sheet["K48"] = "=J48+1"
    sheet["P39"] = 1
    sheet["P40"] = "=P39+1"
    book.save(OUT)


if __name__ == "__main__":
    main()
