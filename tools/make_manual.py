#!/usr/bin/env python3
"""Writes the user manual CALYX30.DOC (a Rich Text document that word processors open) into
data/. Run by hand after editing the text below or a window's chapter in tools/manual/:
python3 tools/make_manual.py

Each window has its own chapter file tools/manual/NN-name.txt, taken in the order of its name
and placed before the closing sections. In a chapter file the first line is the heading, a blank
line separates paragraphs, and a line starting with "- " begins a list item.

A menu command is written in square brackets as its menus read, menu and item parted by " / ":
[MODELING / Office Design]. It is printed in bold without the brackets; the shell tests check
that every such path is a command of the main window's menus. A table is a tuple
("table", header cells, rows of cells) in the sections below."""

import glob
import os
import re
import tempfile

TITLE = "Calyx 3.0 User Manual"

# The status bar's names of steps, against the menu command that starts each step.
STATUS_STEPS = [
    ("Client Data", "[Client Data] (in the menu bar)"),
    ("Privacy Modeling/Office Design", "[MODELING / Office Design]"),
    ("Privacy Modeling/Sound Attenuation", "[MODELING / Sound Attenuation]"),
    ("Privacy Modeling/Sound Masking", "[MODELING / Sound Masking]"),
    ("Design Analysis/Benefit-Cost", "[MODELING / Benefit/Cost]"),
    ("Design Analysis/Radius of Distraction", "[MODELING / Radius of Distraction]"),
    ("Design Analysis/Improvements", "[MODELING / Improvement]"),
    ("Design Analysis/Options (also Design Analysis/ Options)", "[MODELING / Options]"),
    ("Reports/Print", "[Reports / Print / Complete Report], [Reports / Print / Cover Pages Only] or "
                      "[Reports / Print / Technical Pages Only]"),
    ("Measurements/Office Test Source", "[MEASUREMENTS / Office Test Source]"),
    ("Measurements/Office Received", "[MEASUREMENTS / Office Received]"),
    ("Measurements/Office Masking", "[MEASUREMENTS / Office Masking]"),
    ("Measurements/STC Test Source", "[MEASUREMENTS / NIC Test Source]"),
    ("Measurements/STC Received", "[MEASUREMENTS / NIC Received]"),
    ("Equalize/To Fixed Spectrum", "[EQUALIZATION / To Fixed Masking Spectrum]"),
    ("Equalize/To Model Spectrum", "[EQUALIZATION / To Model Masking Spectrum]"),
    ("Equalize/To Measurement Spectrum", "[EQUALIZATION / To Measured Masking Spectrum]"),
    ("Paging spectrum can be set", "[EQUALIZATION / Paging Spectrum]"),
]

# (heading, [paragraphs]); a paragraph starting with "- " is a list item.
SECTIONS = [
    ("About Calyx", [
        "Calyx designs offices for speech privacy. You describe one talker and one listener in an "
        "office layout, with the panels, walls, ceiling, floor and fixtures around them; Calyx "
        "computes how speech reaches the listener and designs the background masking sound the "
        "office needs.",
        "The main window leads you through the work. Its status bar always says what has been done "
        "and what to do next (The status bar and the menus, below, gives the menu command of each "
        "step it names); a command is offered only when the results it needs exist.",
        "In this manual a menu command is written in bold as its menus read, menu first: "
        "[MODELING / Office Design] is the Office Design command of the MODELING menu.",
    ]),
    ("This manual", [
        "This manual is the file CALYX30.DOC in the program folder. Open it from the main window "
        "with [Information / Documents / User Manual].",
        "Calyx opens it in the word processor found in the default factors' word-processor folder "
        "when that folder holds one (a program named soffice, libreoffice, lowriter, swriter, "
        "abiword, winword or WINWORD.EXE). Otherwise it hands the document to the desktop, which "
        "opens it in its application for the file: on Linux that needs a desktop opener such as "
        "xdg-open and a word processor that reads Rich Text documents, such as LibreOffice Writer. "
        "When neither is there, Calyx says that the file could not be opened (\"... CALYX30.DOC "
        "could not be opened.\"); open CALYX30.DOC from the program folder with any word processor "
        "instead. The cover documents of the reports open the same way.",
        "The word-processor folder is kept with the default factors in ZIDE95.DAT, as the last item "
        "of its second line; no window edits it.",
    ]),
    ("Starting", [
        "When Calyx starts it shows the agreement screen. Accept it to go on. Calyx then reads its "
        "data files from the program folder and shows the main window. Its caption names your "
        "company (the owner) and the design file that is open, or NONE.",
        "Before the first design, enter your company with [Information / DataBases / Owner].",
    ]),
    ("Working in the windows", [
        "Most commands open a window over the main window. While it is open the main window waits: "
        "its menus do not answer until the window closes.",
        "Some commands raise a frame over part of their window, for example the Materials Choice, "
        "light-fixture and Door Conditions frames of the office window or the Files to Extract "
        "frame of a download. The rest of the window stays in view around the frame, as it was. "
        "While the frame is up, the controls it covers, wholly or in part, cannot be reached with "
        "the mouse or the keyboard (Tab passes them by), and a button it covers is hidden; when the "
        "frame closes, everything is as it was before and the cursor goes back where it was.",
        "Where Calyx itself puts the cursor into a box that already holds a value (the cost box of "
        "a product you have just chosen, for example), the whole value is selected, so that what "
        "you type replaces it.",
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
        "- SaveAs..: writes the design under a new name. The name is given the extension .DSG; "
        "Calyx shows the whole path (\"File to save is ...\") for you to confirm, and asks before "
        "an existing file is replaced. The new name becomes the current file only when the design "
        "was written.",
        "- Delete: shows the design files of the program folder. Click a file and press Delete "
        "Local File, or press Delete Other File to pick one elsewhere (Calyx asks before it "
        "deletes that one). Deleting the file of the open design with Delete Local File also "
        "closes that design. Delete Other File leaves the open design as it was, even when it "
        "deletes the design's own file: no file holds the design then, so Exit asks whether to "
        "save it.",
        "- Copy: copies or moves a design file to another folder. Choose the source folder and "
        "click the file, choose the destination folder, then press Copy or Move. The From and To "
        "fields show the complete paths. A file is never copied onto itself, and Move removes the "
        "source only after the copy has been checked.",
        "- Review: compares saved designs side by side (see Review below).",
        "- Exit (or the main window's close box): ends Calyx. It first closes every other open "
        "window, the newest first, each as its own close box would, with its own questions (an "
        "office window, for example, asks \"Ok to exit without saving changes?\"). If you cancel "
        "one of those questions, Exit stops there and everything stays open as it was. Only when "
        "every other window has closed does Calyx ask about the design: when it has changes that "
        "were never saved, Calyx asks whether to save them. Yes saves and ends Calyx (a save that "
        "fails or is cancelled keeps Calyx open), No ends Calyx without saving, Cancel keeps Calyx "
        "open with the design as it is.",
    ]),
    ("Review", [
        "[File / Review] opens the Review of Saved Files window, which compares up to ten saved "
        "designs side by side. While it is open the main window waits and hides its status bar.",
        "The list at the top left holds the design files of the program folder. Click a file to "
        "read its client, project date and project description in the note below the graphs. "
        "Double-click a file to add it to the review as a row of the grid: Index, File Name, the "
        "office type (WS Nr), the speech-weighted sound attenuation (Loss,dB), the masking level "
        "(MS,dBA; green when acceptable, yellow when marginal, light red when too high) and the "
        "privacy index (PI, in the colour of its privacy class). The two graphs show the model "
        "sound attenuation spectrum and the masking and background spectra of the row added or "
        "chosen last. A design that has not reached the sound attenuation step is refused with "
        "\"The file does not contain sufficient information for review.\"; an eleventh file is not "
        "added.",
        "- A click in the Index column deletes that row.",
        "- A click in the File Name column marks the row and draws its graphs.",
        "- A click in the WS Nr column shows the details of the design: client, project, office "
        "description and critical path, with Show Materials Data, Show Office Data and, when the "
        "design holds measurements, Show Measurement Data. Click a frame to close it.",
        "Review reads each file into the design in memory, so it closes the design that is open. "
        "When a design file is open, the first click on a file asks \"If you proceed, the currently "
        "open file will close. Ok?\" (File Conflict). Cancel closes the review window and keeps "
        "your design as it was. OK goes on; when the design has changes that were never saved, "
        "Calyx then asks whether to save them, as [File / Open] does: Yes saves them (as Save, or "
        "as SaveAs.. for a design without a file), No drops them, Cancel loads nothing and keeps "
        "the design as it is. A design without a file that has unsaved changes gets the same save "
        "question before the first file is loaded.",
        "Prt Form prints the window. Done, or the window's close box, closes the review. When a "
        "file was read, no design is open afterwards: the caption shows Current File: NONE and "
        "the status bar starts again with Client Data.",
    ]),
    ("Client data", [
        "[Client Data] in the menu bar opens the Client Data window (its caption reads CLIENT AND "
        "PROJECT INFORMATION), the first step of every design. Enter the client company, address, "
        "city, state (two letters), zip code, phone, contact and a short description of the "
        "project, the analysis date, and the floor areas of closed offices and of open offices in "
        "square feet. At least one of the two areas must be entered; the office types you can "
        "pick depend on them (see Office Design). Areas may be typed with commas (1,250,000).",
        "Done records the data. When a design file is open Calyx asks whether to save it; without "
        "a file it reminds you that [File / SaveAs..] saves the design to a file. Changed client data take "
        "the design back to its first step: the status bar asks for the office design again, and "
        "the later commands are offered again as their steps are done. Cancel leaves without "
        "recording anything. Prt Form prints the window.",
        "Use TAB, ENTER or the arrow keys to pass from field to field.",
    ]),
    ("Owner", [
        "[Information / DataBases / Owner] keeps the name, address, phone, fax and email of your "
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
    ("The status bar and the menus", [
        "The main window's status bar has two lines. The first follows the design through the "
        "MODELING steps. The second shows once office measurements, NIC measurements or an "
        "equalization have been made, with a part for each. Both name the next steps in words of "
        "their own, which are not the captions of the menus; this table gives the menu command "
        "that starts each step they name:",
        ("table", ["Status bar", "Menu command"], [list(row) for row in STATUS_STEPS]),
        "STC and FSTC in the status bar stand for the NIC measurements of the MEASUREMENTS menu.",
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
        "The program folder is the folder of the Calyx program itself, where Calyx keeps its "
        "files. It can hold:",
        "- Calyx: the program.",
        "- ZIDE95.DAT: the default factors ([Information / DataBases / Default Data]), with the "
        "baud rate of the sound level meter and the word-processor folder.",
        "- DNAME.DAT: the owner record ([Information / DataBases / Owner]).",
        "- SPECDATA.DAT: the background and fixed masking spectra ([Information / DataBases / "
        "Masking Spectra]).",
        "- DEFSPEC.DAT: the default spectrum shapes ([Information / DataBases / Default Spectra]).",
        "- FURN30.DAT, CEIL30.DAT, CEIL31.DAT, WALL30.DAT, MASK30.DAT: the furniture systems, the "
        "ceilings by octave band and by one-third-octave band, the walls and the masking prices; "
        "the material-price editor changes the prices of the ceilings, the walls and the masking.",
        "- TLDATA.DAT: the transmission-loss store of the Sound Attenuation window (Save To TL File "
        "adds to it, Delete TL File deletes it). TLTEMP.DAT is there only for a moment, while the "
        "store is rewritten.",
        "- SOURCE.DAT: the test-source spectra kept by Store Source Data in Office Test Source. "
        "Calyx does not ship it; it appears when you first store spectra.",
        "- *.DSG: design files.",
        "- *.EQ: equalization files (Save EQ Data in the equalization window).",
        "- CALYX30.DOC: this manual.",
        "- COVER.DOC: the cover document shipped with Calyx, which Create New Cover Pages opens "
        "for you to edit; COVER01.DOC to COVER99.DOC (saved as Coverxx.doc): your own cover "
        "documents.",
        "- WS01.bmp, WS02.bmp, WS03.bmp, WS04.bmp, WS05.bmp, WS06.bmp, WS07.bmp, WS08.bmp, "
        "WS09.bmp, WS10.bmp, WS11.bmp, WS12.bmp: the pictures of the office types.",
        "- T00.bmp, T45.bmp, T90.bmp, T135.bmp, T180.bmp, T225.bmp, T270.bmp, T315.bmp, "
        "Vertaway.bmp, Vertlft.bmp, Vertrgt.bmp: the talker and listener markers of the plans and "
        "elevations, one for each way they can face.",
        "- lgtflat.bmp, lgtpara.bmp, lgtpend.bmp, Grille.bmp: the light fixtures and the return-air "
        "grille.",
        "- quorvane.jpg, KelvologoNew.jpg, TaskL.ico: the main window's two pictures and the "
        "windows' icon.",
        "- PI0060.WAV, PI6070.WAV, PI7080.WAV, PI8085.WAV, PI8590.WAV, PI9095.WAV, PI95100.WAV: the "
        "voice samples of the Benefit/Cost window.",
        "- Printouts: the printouts written as PDF files when there is no printer.",
        "- Exports: the workbooks of Create Excel File and of the equalization upload.",
        "- COM1, COM2, ...: links to the serial devices of the sound level meter, where you make "
        "them.",
        "- TEST.DAT: Calyx writes no such file, but deletes one it finds there when it ends.",
        "- A name that starts with a point and ends in six letters or digits, such as "
        ".ZIDE95.DAT.a1B2c3: a file being written. Calyx writes every file under such a name "
        "first and puts it in the place of the old one only when it is complete; one left behind "
        "by a crash is removed the next time that file is written.",
    ]),
]

MENU_PATH = re.compile(r"\[([^\[\]]+)\]")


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


def rtf_text(text):
    """Escapes a text and prints its menu commands, [Menu / Item], in bold."""
    return MENU_PATH.sub(lambda m: "{\\b " + m.group(1) + "}", rtf_escape(text))


def read_chapter(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().replace("\r\n", "\n").split("\n")
    heading = lines[0].strip()
    paragraphs, current = [], []
    for line in lines[1:] + [""]:
        # A line starting with "- " begins a list item even without a blank line before it.
        if current and (not line.strip() or line.startswith("- ")):
            paragraphs.append(" ".join(current))
            current = []
        if line.strip():
            current.append(line.strip())
    return heading, paragraphs


def chapters():
    here = os.path.dirname(os.path.abspath(__file__))
    return [read_chapter(p) for p in sorted(glob.glob(os.path.join(here, "manual", "*.txt")))]


def table(header, rows):
    """A table of two columns across the text width, ruled, its header row in bold."""
    border = "".join("\\clbrdr" + side + "\\brdrs\\brdrw10" for side in "tlbr")
    edges = "\\trowd\\trgaph108\\trleft0" + border + "\\cellx3960" + border + "\\cellx9360"
    parts = [edges,
             "\\pard\\intbl\\sa60\\f0\\fs22\\b " + "\\cell ".join(rtf_text(c) for c in header)
             + "\\cell\\b0\\row"]
    for row in rows:
        parts.append(edges)
        parts.append("\\pard\\intbl\\sa60\\f0\\fs22 " + "\\cell ".join(rtf_text(c) for c in row)
                     + "\\cell\\row")
    parts.append("\\pard\\sa120\\par")
    return parts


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
            if isinstance(p, tuple):
                parts.extend(table(p[1], p[2]))
            elif p.startswith("- "):
                parts.append("\\pard\\fi-360\\li720\\sa80\\f0\\fs24 \\bullet\\tab "
                             + rtf_text(p[2:]) + "\\par")
            else:
                parts.append("\\pard\\sa120\\f0\\fs24 " + rtf_text(p) + "\\par")
    parts.append("}")
    return "\r\n".join(parts) + "\r\n"


def write_whole(target, text):
    """Writes the file under a temporary name beside it and renames it over the target only
    when it is complete, so that an interrupted run leaves the previous manual in place."""
    folder = os.path.dirname(target)
    fd, temporary = tempfile.mkstemp(prefix="." + os.path.basename(target) + ".", dir=folder)
    try:
        with os.fdopen(fd, "w", encoding="ascii", newline="") as f:
            f.write(text)
            f.flush()
            os.fsync(f.fileno())
        os.chmod(temporary, 0o644)
        os.replace(temporary, target)
    except BaseException:
        os.unlink(temporary)
        raise


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.normpath(os.path.join(here, "..", "data", "CALYX30.DOC"))
    write_whole(target, build())
    print("wrote", target)
