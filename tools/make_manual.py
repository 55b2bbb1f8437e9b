#!/usr/bin/env python3
"""Writes the user manual CALYX30.DOC (a Rich Text document that word processors open) into
data/. Run by hand after editing the text below or a window's chapter in tools/manual/:
python3 tools/make_manual.py

Each window has its own chapter file tools/manual/NN-name.txt, taken in the order of its name
and placed before the closing sections. In a chapter file the first line is the heading, a blank
line separates paragraphs (and list items), and a paragraph starting with "- " is a list item."""

import glob
import os

TITLE = "Calyx 3.0 User Manual"

# (heading, [paragraphs]); a paragraph starting with "- " is a list item.
SECTIONS = [
    ("About Calyx", [
        "Calyx designs offices for speech privacy. You describe one talker and one listener in an "
        "office layout, with the panels, walls, ceiling, floor and fixtures around them; Calyx "
        "computes how speech reaches the listener and designs the background masking sound the "
        "office needs.",
        "The main window leads you through the work. Its status bar always says what has been done "
        "and what to do next; a command is offered only when the results it needs exist.",
    ]),
    ("Starting", [
        "When Calyx starts it shows the agreement screen. Accept it to go on. Calyx then reads its "
        "data files from the program folder and shows the main window. Its caption names your "
        "company (the owner) and the design file that is open, or NONE.",
        "Before the first design, enter your company with Information, DataBases, Owner.",
    ]),
    ("Design files", [
        "Each design is kept in one design file with the extension .DSG. The File menu works on "
        "the design in memory and its file:",
        "- New: YES clears all data; NO keeps only the client data and starts a new design for the "
        "same client; CANCEL changes nothing.",
        "- Open: shows the design files of the program folder. Click a file to see its client, "
        "project date and project description, then press Open Local File. Find Other Files opens "
        "a design file in another folder. A file that cannot be read is reported and the design "
        "that was open stays open. When the design in memory has changes that were never saved, "
        "Calyx first asks whether to save them: Yes saves (as Save, or as SaveAs.. for a design "
        "without a file), No opens without saving, Cancel opens nothing.",
        "- Save: writes the design to its file and says so.",
        "- SaveAs..: writes the design under a new name. The name is given the extension .DSG; you "
        "are asked before an existing file is replaced. The new name becomes the current file only "
        "when the design was written.",
        "- Delete: shows the design files of the program folder. Click a file and press Delete "
        "Local File, or press Delete Other File to pick one elsewhere. Deleting the file of the "
        "open design also closes that design.",
        "- Copy: copies or moves a design file to another folder. Choose the source folder and "
        "click the file, choose the destination folder, then press Copy or Move. The From and To "
        "fields show the complete paths. A file is never copied onto itself, and Move removes the "
        "source only after the copy has been checked.",
        "- Exit (or the main window's close box): ends Calyx. When the design in memory has changes "
        "that were never saved, Calyx first asks whether to save them: Yes saves and ends Calyx "
        "(a save that fails or is cancelled keeps Calyx open), No ends Calyx without saving, "
        "Cancel keeps Calyx open with the design as it is.",
    ]),
    ("Client data", [
        "Client Data is the first step of every design. Enter the client company, address, city, "
        "state (two letters), zip code, phone, contact and a short description of the project, the "
        "analysis date, and the floor areas of closed offices and of open offices in square feet. "
        "At least one of the two areas must be entered. Areas may be typed with commas "
        "(1,250,000).",
        "Done records the data; when a design file is open Calyx asks whether to save it. Cancel "
        "leaves without recording anything. Prt Form prints the window.",
        "Use TAB, ENTER or the arrow keys to pass from field to field.",
    ]),
    ("Owner", [
        "Information, DataBases, Owner keeps the name, address, phone, fax and email of your "
        "company, which head every report. All eight fields must be filled before Done saves "
        "them; the email address must contain the @ sign.",
    ]),
    ("Modeling, measurements and equalization", [
        "The MODELING menu holds the steps of a design in their order: Office Design, Sound "
        "Attenuation, Sound Masking, Benefit/Cost, Radius of Distraction, Improvement and Options. "
        "The MEASUREMENTS and EQUALIZATION menus hold the measurement of installed offices and the "
        "equalization of the masking system. A command is offered only when the steps it needs are "
        "done; the chapters below describe each window in that order.",
    ]),
]

CLOSING = [
    ("Where printouts and exports go", [
        "Printouts go to the printer chosen with Set Current Printer, else to the computer's "
        "default printer. When the computer has no printer, each printout is written as a PDF file "
        "in the Printouts folder of the program folder, named \"Calyx printout\" with the date and "
        "time, for example \"Calyx printout 20261217-115205.pdf\" (a second printout in the same "
        "second gets \" (2)\"). When the printout is finished, one message names the file. A "
        "printout that fails shows only its error message.",
        "Create Excel File in the Sound Attenuation window and Excel in the Upload frame of the "
        "equalization window write their workbook into the Exports folder of the program folder "
        "and then open it in your spreadsheet program: \"Sound attenuation spectra\" or \"Measured "
        "masking spectra\", with the date and time, for example \"Sound attenuation spectra "
        "20261217-115205.xlsx\". An earlier export is never overwritten: a second export in the "
        "same second gets \" (2)\". When no spreadsheet program starts, the error message ends "
        "with a line naming the kept workbook, so that you can open it yourself.",
    ]),
    ("The sound level meter's port", [
        "The port number of the default data (x in COMx) finds its device in this order: a link "
        "named COMx in the program folder (for example a link COM1 to /dev/ttyACM0, made with "
        "\"ln -s /dev/ttyACM0 COM1\" in the program folder), else /dev/ttyUSB(x-1) when that "
        "device exists, else /dev/ttyS(x-1). Port 1 is thus the first USB serial adapter, or else "
        "the first built-in serial port. The messages about the port name the device Calyx tried, "
        "for example \"Port COM1 (/dev/ttyUSB0)\".",
    ]),
    ("Files of the program folder", [
        "- ZIDE95.DAT: the default factors.",
        "- DNAME.DAT: the owner record.",
        "- SPECDATA.DAT, DEFSPEC.DAT: masking spectra and default spectrum shapes.",
        "- FURN30.DAT, CEIL30.DAT, CEIL31.DAT, WALL30.DAT, MASK30.DAT: the material databases and "
        "masking prices.",
        "- *.DSG: design files.",
        "- CALYX30.DOC: this manual.",
        "- Printouts: the printouts written as PDF files when there is no printer.",
        "- Exports: the workbooks of Create Excel File and of the equalization upload.",
        "- COM1, COM2, ...: links to the serial devices of the sound level meter, where you make "
        "them.",
    ]),
]


def rtf_escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) > 127:
            out.append("\\u%d?" % ord(ch))
        else:
            out.append(ch)
    return "".join(out)


def read_chapter(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().replace("\r\n", "\n").split("\n")
    heading = lines[0].strip()
    paragraphs, current = [], []
    for line in lines[1:] + [""]:
        if line.strip():
            current.append(line.strip())
        elif current:
            paragraphs.append(" ".join(current))
            current = []
    return heading, paragraphs


def chapters():
    here = os.path.dirname(os.path.abspath(__file__))
    return [read_chapter(p) for p in sorted(glob.glob(os.path.join(here, "manual", "*.txt")))]


def build():
    parts = [
        "{\\rtf1\\ansi\\ansicpg1252\\deff0",
        "{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}",
        "{\\info{\\title " + rtf_escape(TITLE) + "}}",
        "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440",
        "\\pard\\qc\\sb240\\sa240\\f1\\fs40\\b " + rtf_escape(TITLE) + "\\b0\\par",
    ]
    for heading, paragraphs in SECTIONS + chapters() + CLOSING:
        parts.append("\\pard\\sb360\\sa120\\f1\\fs28\\b " + rtf_escape(heading) + "\\b0\\par")
        for p in paragraphs:
            if p.startswith("- "):
                parts.append("\\pard\\fi-360\\li720\\sa80\\f0\\fs24 \\bullet\\tab "
                             + rtf_escape(p[2:]) + "\\par")
            else:
                parts.append("\\pard\\sa120\\f0\\fs24 " + rtf_escape(p) + "\\par")
    parts.append("}")
    return "\r\n".join(parts) + "\r\n"


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "data", "CALYX30.DOC")
    with open(target, "w", encoding="ascii", newline="") as f:
        f.write(build())
    print("wrote", os.path.normpath(target))
