// Every note a window keeps for its user (a label whose text the program changes to say what
// to do or what happened) shows its longest texts whole, in each mode of its window, at the
// size its menu command gives the window: in the type the note shows the text in (its own, or a
// smaller one where the note has no room for the text), the height Qt's own layout of the text
// needs at the note's width fits the note, no line is wider than the note, the note paints as
// many rows of letters as it would with room to spare (none cut at its top or its foot), and
// its letters lie inside what holds it. One table over the windows and their notes, each with
// the longest texts that note can say, set as its window sets them or brought by the user's
// own clicks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/PathRun.h"
#include "analyses/RadiusD.h"
#include "analyses/RadiusLayout.h"
#include "app/AppWindows.h"
#include "databases/DefaultDataFields.h"
#include "databases/ImportFiles.h"
#include "databases/ShapeEditorModel.h"
#include "improvement/Advice.h"
#include "masking/Definitions.h"
#include "masking/MaskingModel.h"
#include "masking/MaskingWindow.h"
#include "measurement/InstrumentDownload.h"
#include "measurement/TuneAvgModel.h"
#include "office/Office.h"
#include "office/OfficeEditor.h"
#include "shell/WindowCommands.h"
#include "support/SampleDesigns.h"
#include "support/qt_WindowFixture.h"
#include "windowkit/WindowUtils.h"

using namespace calyx;

namespace notes_whole_test {

// ---- what "whole" means ---------------------------------------------------------------------

// The rows of a note's letters: from the first to the last row in which the note saying its
// text differs from the note saying nothing.
struct Ink {
    // Minus one stands for no row found. Both fields leave it together, at the first row that
    // differs, so testing one of them is enough.
    int first = -1, last = -1;
    // Both ends count as rows, hence the one added: ink from row 3 to row 12 is 10 rows. A note
    // that paints nothing, as with an empty text, has 0.
    int rows() const { return first < 0 ? 0 : last - first + 1; }
};

// Paints the note twice, without and with its text, and compares the pictures. Frame, background
// and padding look the same in both and drop out, so just the letters remain. The note ends up
// with the text it came with, but setText runs twice on the way, so a label that reacts to a new
// text does so here too.
Ink inkOf(QLabel *note) {
    // Kept before the label is emptied, as it is the only copy from which the text can be put
    // back.
    const QString text = note->text();
    note->setText(QString());
    const QImage blank = note->grab().toImage();
    note->setText(text);
    const QImage said = note->grab().toImage();
    Ink ink;
    // Both pictures come from the same widget at the same size, so a position in one can be looked
    // up in the other.
    for (int y = 0; y < said.height(); ++y)
        for (int x = 0; x < said.width(); ++x)
            if (said.pixel(x, y) != blank.pixel(x, y)) {
                // Rows are visited from the top down, so the first hit is the upper end. The lower
                // end is simply overwritten until the last hit, and clear rows between two lines
                // of text do not end the span.
                if (ink.first < 0) ink.first = y;
                ink.last = y;
                // One differing pixel settles the row, and the loop over the columns ends while
                // the loop over the rows goes on.
                break;
            }
    return ink;
}

// The note as it would paint its text with room to spare below: a label like it in every way
// (its present type included), as wide, and taller.
Ink inkWithRoom(QLabel *note, int height) {
    // The copy is a child of the same parent, so it takes on the style sheets and other settings
    // that come down from there. As a local object it is destroyed on return and leaves the parent
    // without an extra child.
    QLabel like(note->parentWidget());
    // The copy must not appear in the window that is being checked. A hidden widget can still be
    // painted by grab(), which is all that inkOf needs.
    like.hide();
    like.setTextFormat(note->textFormat());
    like.setWordWrap(note->wordWrap());
    like.setAlignment(note->alignment());
    // This is the font the note has at this moment. The caller paints the note first, so a note
    // that has gone to a smaller type hands that type on, and both pictures use letters of the
    // same size.
    like.setFont(note->font());
    like.setFrameStyle(note->frameStyle());
    like.setLineWidth(note->lineWidth());
    like.setMidLineWidth(note->midLineWidth());
    like.setMargin(note->margin());
    like.setIndent(note->indent());
    if (note->styleSheet().isEmpty()) like.setContentsMargins(note->contentsMargins());  // else its padding
    like.setStyleSheet(note->styleSheet());
    like.setPalette(note->palette());
    like.setAutoFillBackground(note->autoFillBackground());
    like.setText(note->text());
    // The width stays equal so that lines break at the same words, and the height alone differs. A
    // text centred in its label sits lower in the taller copy, which does no harm because the
    // caller compares the number of rows and not their place.
    like.resize(note->width(), height);
    return inkOf(&like);
}

// What is wrong with the note as it stands, or empty: its text needs more height than Qt's
// layout of it gives the note, a line is wider than the note, the note paints fewer rows of
// letters than it would with room to spare below (a line cut at its top or its foot), or its
// letters reach past what holds it.
std::string cutOf(QLabel *note) {
    // Each test below adds its own phrase, so a note that fails in several ways says so in one
    // string. An empty string means that all the tests passed.
    std::ostringstream out;
    const QString text = note->text();
    const Ink seen = inkOf(note);  // painted first, in the type the note takes for the text
    // Asked after the painting above, because the answer depends on the font, and the note may
    // have changed its font for this text. Asked earlier, it could give the height for the type
    // used before.
    const int needed = note->heightForWidth(note->width());
    if (needed > note->height()) out << "needs " << needed << " px down, has " << note->height() << "; ";
    // contentsRect() already leaves out the frame, but a label's own margin lies inside it and has
    // to come off separately on all four sides. With a contents width of 200 and a margin of 2,
    // the room for a line is 196.
    const QRect room = note->contentsRect().adjusted(note->margin(), note->margin(), -note->margin(), -note->margin());
    // The wrap flag makes the font metrics break lines as the label does. Without it a wrapping
    // note would be measured as one long line and fail wrongly. With it, a wrapped text comes out
    // too wide when a single word is wider than the room.
    const int flags = static_cast<int>(note->alignment()) | (note->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect lines = note->fontMetrics().boundingRect(room, flags, text);
    if (lines.width() > room.width()) out << "needs " << lines.width() << " px across, has " << room.width() << "; ";
    // The larger of the two heights is the base, so the copy is tall enough even where the note is
    // not. A note 40 high that needs 48 is compared with a copy of 108.
    const Ink whole = inkWithRoom(note, std::max(note->height(), needed) + 60);
    // This catches letters lost in the painting itself, even where the layout height above seemed
    // to fit. An empty text gives 0 rows on both sides and passes.
    if (seen.rows() < whole.rows())
        out << "shows " << seen.rows() << " rows of its letters of " << whole.rows() << "; ";
    // What holds the note shows it only within its own bounds.
    if (const QWidget *holder = note->parentWidget()) {
        // The geometry is given in the holder's own coordinates, so its left and top edges are at
        // 0 and can be compared with the holder's size directly.
        const QRect at = note->geometry();
        // right() is the last column inside the rectangle, one less than left plus width, so it
        // must stay strictly below the holder's width. Across, the whole label counts and not just
        // its letters.
        const bool across = at.left() >= 0 && at.right() < holder->width();
        // Down, the rows with letters count and not the label's full height. In a holder 100 high,
        // a note at 90 with letters in its rows 0 to 8 ends at 98 and passes, while letters down
        // to row 15 would end at 105 and fail. A note without letters cannot reach out this way.
        const bool down = seen.rows() == 0 || (at.top() + seen.first >= 0 && at.top() + seen.last < holder->height());
        if (!across || !down) out << "reaches past " << holder->objectName().toStdString() << "; ";
    }
    // grab() paints a hidden widget too, so without this line a note the user cannot see would
    // pass all the tests above. It also reports a note whose page or panel is hidden, since
    // isVisible() takes the parents into account.
    if (!note->isVisible()) out << "hidden; ";
    return out.str();
}

// ---- the table --------------------------------------------------------------------------------

// One text the note says: set as the window sets it, or brought by what the user does.
struct Said {
    std::string what;  // the text, or what the user did to bring it
    // Window and note are handed over at the time of the call, because the texts are described
    // apart from any particular window. What an action needs beyond these two it has to capture
    // itself.
    std::function<void(QWidget *window, QLabel *note)> bring;
};

// The text serves as its own description. The report compares the two and leaves out the words on
// how the text came about when they are equal. The action holds its own copy of the text, as it
// runs long after the argument is gone.
Said says(const std::string &text) {
    return {text, [text](QWidget *, QLabel *note) { note->setText(QString::fromStdString(text)); }};
}

// The text the window gave the note as it came to its mode.
std::vector<Said> asShown(const Program &) {
    // The action does nothing, so what gets measured is the text that opening the window and
    // bringing it to its mode have left in the note.
    return {{"as the window shows it", [](QWidget *, QLabel *) {}}};
}

// The order of the texts is kept, and it decides which cut texts are quoted in the report, since
// only the first few are.
std::vector<Said> saysEach(const std::vector<std::string> &texts) {
    std::vector<Said> all;
    for (const std::string &t : texts) all.push_back(says(t));
    return all;
}

// One row of the table. The run goes through it in this order: prepare, open the window, mode,
// then find the note and try its texts. A null prepare or mode skips that step.
struct NoteCase {
    std::string window;
    // A twip is a twentieth of a point, 1440 to the inch, so a width of 9600 comes to 640 pixels
    // at 96 pixels to the inch.
    int width = 0, height = 0;               // twips, as its menu command shows it
    // Runs before the window exists and may change the program's design freely, as the design is
    // put back after the case.
    std::function<void(Program &)> prepare;  // the design and data it opens on
    std::function<void(QWidget *)> mode;     // what brings the window to the mode
    // Must match the object name exactly. A name that is not found goes into the report as a
    // failure of that row, and the other rows still run.
    std::string note;                        // objectName of the note
    // Called once the window is open and in its mode. It gets the program itself, so texts can be
    // built from its tables, and an action can change the design later.
    std::function<std::vector<Said>(Program &)> texts;
    // Used for the report and for naming the saved picture. It has no effect on what is tested,
    // but it tells apart rows with the same window and note.
    std::string state = "as opened";
};

// A click on a control of the window, as the user gives it.
void click(QWidget *w, const char *control) {
    // The assertions below leave this function alone and not its caller, so code that goes on
    // after a click has to ask HasFatalFailure() first.
    auto *c = w->findChild<QWidget *>(control);
    ASSERT_NE(c, nullptr) << control;
    // A click sent to a hidden or disabled control would bring nothing about, and the note would
    // then be measured with an old text. The test stops here instead and names the control.
    ASSERT_TRUE(c->isVisible() && c->isEnabled()) << control;
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
    // Work that the click has put in the event queue is done before the caller looks at the
    // window.
    QApplication::processEvents();
}

// ---- the longest texts of each note -----------------------------------------------------------

std::vector<Said> analysisNotes(const Program &p) {
    std::vector<std::string> t{
        "You may analyze one or all sound paths, or compare the effectiveness of ceiling or furntiure products.",
        "Moving lists to Excel spreadsheet", kFormPrintingNote};
    const Constants &K = p.constants;
    // Path names come from the program's constants and differ in length, so all 46 are tried and
    // none has to be picked as the longest. With the three fixed texts, the 46 group names and the
    // 46 pair captions below, the list has 141 texts.
    for (int path = 1; path <= 46; ++path)
        t.push_back("ANALYSIS COMPLETED.  The critical path was: " + K.PathName(path) +
                    ".  Click on any list item for comparison with the overall. Both blocked and open paths are "
                    "calculated for each selection.");
    for (int path = 1; path <= 46; ++path)
        t.push_back("The path " + K.PathGroupName(path) +
                    " has been analyzed.  This path is not applicable or the attenuation is greater than 69 dB.");
    // Captions are asked for by the first number of a pair: 1, 3, 5 and so on up to 45, which is
    // 23 pairs. Each is taken twice, giving 46 texts.
    for (int first = 1; first <= 45; first += 2) {
        // A new record for each pair, since the gaps set below would otherwise still be there for
        // the next pair's first caption.
        DesignRecord d;
        t.push_back(PairCaption(first, d));
        // Both gaps are set together, so the second caption of the pair is the one for a design
        // with gaps on the left and on the right.
        d.LeftSideGap = d.RightSideGap = 1;
        t.push_back(PairCaption(first, d));
    }
    return saysEach(t);
}

// A user's or the system's name at a length the names of an office's files and printers reach.
const std::string kLongFolder = "/home/reception/Documents/Acoustical designs/2025 Harbour Legal third floor";
const std::string kLongPrinter = "Kyocera_TASKalfa_5054ci_Third_Floor_North";

std::vector<Said> clientNotes(const Program &) {
    return saysEach({
        " Use TAB,ENTER or ARROWS to pass between data.",
        "Open calendar and pick the analysis date. Use arrow boxes to change month. Use arrow keys to change date. "
        "then CLICK on date.",
        "Enter the total area of closed offices.\nYou will not be able to design any offices with open areas if "
        "the open area is set to zero.",
        "Enter the total area of open offices.\nYou will not be able to design any offices with closed offices if "
        "the close area is set to zero.",
        "You will not be able to design any offices with closed offices.",
        "You will not be able to design any offices with open areas.",
        kFormPrintingNote,
    });
}

std::vector<Said> copyNotes(const Program &) {
    return saysEach({
        "Click on Source Drive. If Source Folder already selected Click on file to copy. Otherwise click on desired "
        "folder then double-click on it. Click on the file to copy. By same method, Click on destination drive and "
        "folder.  The complete file specfications should show in the FROM-TO windows. Select either COPY or MOVE.",
        "File was copied.",
        "File was copied and removed from source folder.",
    });
}

// A design's client line, date and description, as a file names them at their longest.
std::string longPreview() {
    return "Client: HARBOUR LEGAL PARTNERS AND ASSOCIATES OF THE COUNTY\nProject Date: 12/31/2025\nProject "
           "Description: THIRD FLOOR OPEN OFFICES AND PARTNERS' CLOSED OFFICES, NORTH WING";
}

std::vector<Said> reviewNotes(const Program &) {
    return saysEach({
        "Click on file to see ID.  Double Click to open.",
        "Click item in Index column to delete listing, Click in File Name column to redraw graphs, Click in WS Nr "
        "column to see detailed data.",
        "Click item in Index column to delete listing.  Click in File Name column to redraw graphs.  Click in WS Nr "
        "column to see details.",
        longPreview(),
        kFormPrintingNote,
    });
}

std::vector<Said> costNotes(const Program &) {
    return saysEach({"Voice recording being played.....", "Voice recording done.", kFormPrintingNote});
}

// The definition of each privacy class, as a click on its name shows it.
std::vector<Said> costDefinitions(const Program &) {
    // These texts are not written here but produced by the window. The click goes to the name, the
    // definition appears in another label, and that label is the note being measured. In the
    // report such a text is listed as coming after "LabPriv1" and so on.
    std::vector<Said> all;
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "LabPriv" + std::to_string(k);
        all.push_back({name, [name](QWidget *w, QLabel *) { click(w, name.c_str()); }});
    }
    return all;
}

std::vector<Said> radiusNotes(const Program &) {
    return saysEach({radius::kRadiusNote, radius::kClickNote, radius::beyondNote(1200, 1200),
                     radius::beyondNote(1200, 100), kFormPrintingNote});
}

std::vector<Said> radiusOver(const Program &) { return saysEach({radius::overSixtyNote(144)}); }

// The details of the radii, at their widest numbers, as a click on the picture shows them.
std::vector<Said> radiusDetails(Program &p) {
    // The program is captured by reference because the action has to change the live design that
    // the window works on. That is also why this function takes the program without const, unlike
    // most of its neighbours.
    return {{"a click on the picture with radii of three figures", [&p](QWidget *w, QLabel *) {
                 auto *r = qobject_cast<RadiusD *>(w);
                 ASSERT_NE(r, nullptr);
                 // All five radii are set before the picture's click handler is called, so that
                 // the handler finds the wide numbers. The change lasts until the end of the case,
                 // when the saved design is put back.
                 for (int k = 1; k <= 5; ++k) p.design.DistractionRadius(k) = 1199;
                 r->PicPriv_Click();
             }}};
}

std::vector<Said> defaultDataNotes(const Program &p) {
    // The empty text belongs to the list as well: it paints no rows, needs none, and so passes as
    // long as the note itself is visible and inside its holder.
    std::vector<std::string> t{"Please enter data in the box you just left.", "Printing to " + kLongPrinter, ""};
    // Fields are numbered from 1 within each group, and the size of the group is asked for, so a
    // field added to one of these groups is covered without a change here.
    for (FactorGroup g :
         {FactorGroup::Geometry, FactorGroup::Limits, FactorGroup::Cost, FactorGroup::Furniture, FactorGroup::Port})
        for (int i = 1; i <= factorGroupSize(g); ++i) t.push_back(factorFieldHint(g, i));
    // The port is tried empty, at zero, with one digit and at 32767, the largest signed number of
    // 16 bits. The replies are taken from the program's own check of the field and are not
    // repeated here.
    for (const char *port : {"", "0", "9", "32767"}) {
        // Each try works on its own copy of the defaults, so whatever the check stores there
        // reaches neither the next try nor the program.
        DefaultFactors scratch = p.defaults;
        // The check may have nothing to say about a value. Only the tries that bring a note add a
        // text.
        if (const auto note = leaveFactorField(FactorGroup::Port, 1, port, scratch, 0).note) t.push_back(*note);
    }
    return saysEach(t);
}

std::vector<Said> quickAnalysisNotes(const Program &) { return saysEach({quickAnalysisNote()}); }

std::vector<Said> spectraNotes(const Program &) {
    std::vector<std::string> t{
        "Click on the Transmission Loss or Sound Absorption Menu to show existing data or modify the data at 160Hz",
        "Modify data for 8000 Hz",
        "Enter a desired STC rating.",
        "Enter a desired NRC rating",
        "Press Calculate",
        "Modified data are being shown.",
        "Stored data are being shown."};
    // The notes on the six kinds come from the program's own function, numbered from 1, so a
    // change of their wording is measured here without an edit.
    for (int kind = 1; kind <= 6; ++kind) t.push_back(shapeKindNote(kind));
    return saysEach(t);
}

std::vector<Said> importNotes(const Program &) {
    return saysEach({
        "Click on drive and folder where files to be imported are located.",
        "Files will be imported from " + kLongFolder +
            ".\nFor database files, press Find Data Files.\nFor design files, double click on folder. Click on file "
            "to import.\nPress Import Design File.",
        "Disabled boxes indicate import file was not found.\nRed lettering means existing target file will be "
        "overwritten.\nBlack lettering means there is no existing target file.  Import recommended.\nCheck boxes for "
        "files to import and then press Import Data Files.",
        importedNote(0),
        importedNote(8),
        "Only one file can be imported at a time. The design file to import is " + kLongFolder +
            "/HARBOUR LEGAL 3RD FLOOR.DSG.  Press Import Design File.",
        "You may choose another design file to import, or press Done to exit.",
    });
}

std::vector<Said> maskSpectraNotes(const Program &) {
    // The tail begins with a line break, so it takes up a new line of the note in the two texts it
    // is joined to. Those two are the ones that press most on the height.
    const std::string after =
        "\n After entry, set overall level to 47 dBA so all spectra can be compared.  Overall levels may be "
        "adjusted later.";
    return saysEach({
        "Enter a background spectrum that you would like as a typical one. Use buttons to adjust level.",
        "Enter the background spectrum you want as a typical one. Adjust level with buttons.",
        "Enter a 1/3 octave band spectrum in the table or Press the one octave button." + after,
        "Modify the chosen spectrum." + after,
        "The sound level at 8000 Hz was outside the range 1 to 99. Reenter.",
        "The sound level is outside the range 1 to 99. Reenter.",
        "To undo Clear, Press CANCEL and exit.",
        "Enter a one octave band spectrum. It will be converted to a 1/3 octave band spectrum.  You may skip 125 and "
        "8000 Hz if data missing.",
        "Enter at least data for the range 250 Hz to 4000 Hz.",
        "Enter a name for the spectrum",
        "You may change the descriptor for the spectrum.",
        kFormPrintingNote,
    });
}

std::vector<Said> priceNotes(const Program &) {
    return saysEach({
        "After entry, press the TRANS LOSS button to review sound attenuation data.",
        "Enter installed cost for a wear resistant carpet in $ per square yard.",
        "Enter installed cost for a masked area more than 80000 square feet.",
        "Choose another suspended ceiling material here.",
        "Changes to 1/3 octave ceiling data file are being made.",
        "Some furniture data are missing.",
        "NO changes to files will be made.",
        "Click on box to choose record.",
    });
}

// The longest name of a ceiling of the tables, maker and product, as the options name it.
std::string longestCeiling(const Program &p) {
    // Stays empty when the table has no ceilings, and the texts built from it are then just
    // shorter.
    std::string longest;
    const CeilingTable &c = p.databases.CeilingDB;
    // The table counts its records from 1, so the last one is at CeilDBCount itself.
    for (int i = 1; i <= c.CeilDBCount; ++i) {
        const std::string name = c.CeilDBMaker(i) + " " + c.CeilDBProduct(i);
        // Length is counted in characters and not in pixels. Of several names equally long the
        // first is kept: with lengths 20, 35 and 35 the second name is returned.
        if (name.size() > longest.size()) longest = name;
    }
    return longest;
}

// What a condition changed against the design, at its largest, as the options compare them.
const std::string kComparison =
    "  The Privacy Index was improved by  12 percent. The masking level was increased by  12 dBA. The cost increased "
    "by $123,456.78.";

// What an option found, in its longest sentences.
std::vector<Said> evaluationNotes(const Program &) {
    // These texts use line breaks of their own, up to three findings one below the other, and each
    // finding wraps as well. The height needed is the sum of the wrapped lines of each finding,
    // not of one running text.
    return saysEach({
        "For non-acoustical panels, there was a cost savings of $123,456.78 and a reduction of 12 points in the "
        "Privacy Index by making the panels non-acosutical.\nFor acoustical panels, there was a cost increase of "
        "$123,456.78 and an improvement of 12 points in the Privacy Index by making the panels highly acoustical.",
        "  The desired Privacy Index of 80 for the design was achieved with an unacceptably high level of masking "
        "sound.\n  The desired speech privacy was achieved with an acceptable masking level of 45 dBA with a Talker "
        "grille position X=-123 Y=123 Listener Grille Position X=123 Y=123 inches.\n  The desired speech privacy "
        "was achieved with a marginally acceptable masking level of 48 dBA with a Talker grille position X=-123 "
        "Y=123 Listener Grille Position X=123 Y=123 inches.",
        "  The desired Privacy Index of 80 for the design was achieved with an unacceptably high level of masking "
        "sound.\n  The desired speech privacy was achieved with an acceptable masking level of 45 dBA and a ceiling "
        "NRC=0.85 at an additional cost of $123,456.78.\n  The desired speech privacy was achieved with a "
        "marginally acceptable masking level of 48 dBA and a ceiling NRC=0.85 at an additional cost of $123,456.78.",
        "  Confidential Privacy was achieved for the design with a masking level of 45 dBA.\n  Normal Privacy was "
        "achieved with a panel width of 120 inches and a masking level of 45 dBA at an additional cost of "
        "$123,456.78.\n  Confidential Privacy was achieved with a panel width of 144 inches and a masking level of "
        "45 dBA at an additional cost of $123,456.78.",
        "  The desired Privacy Index of 80 for the design was achieved with a marginally high level of masking "
        "sound.\n  The desired speech privacy was achieved with unacceptable levels levels of sound masking by "
        "moving the light fixture.",
    });
}

// The conditions compared, each as its box of the graph names it.
std::vector<Said> conditionNotes(const Program &p) {
    // The name is looked up in the program's own table, so a longer product added there makes
    // these texts longer too. It is found once and used in three of them.
    const std::string ceiling = longestCeiling(p);
    return saysEach({
        "Design condition: Talker Grille Position X=-123 Y=123 Listener Grille Position X=123inches from spearating "
        "panel/wall. Y=123 inches from left side panel/wall.",
        "Modified condition: Both grilles are in diagonally opposite corners furthest from the dividing wall." +
            kComparison,
        "Modified condition: Ceiling NRC=0.85 Type: " + ceiling + "." + kComparison,
        "Modified condition: Ceiling Type: " + ceiling + " NRC=0.85 Panel Height=120 inches." + kComparison,
        "Design condition: Ceiling NRC=0.85 Type: " + ceiling + ".",
        "Modified condition: Talker Door Closed - Listener Door Closed" + kComparison,
        kFormPrintingNote,
    });
}

// The advice on each critical path, with and without what it depends on, and the lowest cost.
std::vector<Said> recommendationNotes(const Program &p) {
    std::vector<std::string> t{
        "None of the design options achieved the privacy goal with generally acceptable masking levels.\nHowever, "
        "the lowest cost design was a ceiling NRC=0.85 and a panel height of 120 inches.  The cost was $123,456.78 "
        "for a cost addition of $123,456.78.",
        "The lowest cost design option that met the privacy goal with generally acceptable sound masking levels was "
        "a ceiling NRC=0.85 and a panel height of 120 inches.  The cost was $123,456.78 for a cost savings of "
        "$123,456.78."};
    // Each of the 46 paths is asked about twice, once with both of its conditions false and once
    // with both true. That makes 92 texts beside the two on the lowest cost. The mixed settings
    // are not tried.
    for (int path = 1; path <= 46; ++path)
        for (bool with : {false, true}) t.push_back(AdviseCriticalPath(p.constants, path, with, with));
    return saysEach(t);
}

std::vector<Said> configurationNotes(const Program &) {
    // Joined to the four redesigned conditions. The original design and the short progress text
    // stand without it.
    const std::string changes =
        "  The Privacy Index was improved by  12 percent. The masking level was increased by  12 dBA. The cost was "
        "reduced by  $123,456.78.";
    return saysEach({
        "The configuration was the Original Design",
        "The configuration was the Redesigned condition: The dividing wall was raised to the structural ceiling." +
            changes,
        "The configuration was the Redesigned condition: Acoustical Panels on Opposite Hall Wall. NRC=0.85." + changes,
        "The configuration was the Redesigned condition: The light fixture was moved over talker's head." + changes,
        "The configuration was the Redesigned condition: Separating Panel Width=144 inches." + changes,
        "Doing Redesign......",
        kFormPrintingNote,
    });
}

std::vector<Said> redesignStatements(const Program &) {
    return saysEach({
        "There was an added cost of $123,456.78 for the design change.\n The privacy goal of PI= 95 was not achieved "
        "with a final PI= 88.\n The final masking level of 52 dBA is marginally high with reduced acceptability to "
        "most closed office occupants.\n THE DESIGN CHANGE DID NOT MEET OBJECTIVES. Print report for details.",
        "There was a cost savings of $123,456.78 for the design change.\n The privacy goal of PI= 80 was achieved.\n "
        "The final masking level of 52 dBA is marginally high with reduced acceptability to most closed office "
        "occupants.\n The design change was successful. Print report for details.",
        "You have achieved a Privacy Index of 88 but is less than a Privacy Index of 95 for Confidential Privacy. The "
        "masking level of  52 dBA is unacceptably high for closed offices. Redesign is recommended.",
        "You have achieved a Privacy Index of 88 but the masking level of 52 dBA is unacceptably high for closed "
        "offices. Redesign is recommended.",
    });
}

std::vector<Said> maskingNotes(const Program &) {
    return saysEach({
        "The masking spectrum is being set to a fixed Privacy Index of 100.Noise Criterion Balanced is above rating "
        "range.",
        "The masking spectrum is being set to the background level of 45 dBA.Noise Criterion Balanced is below "
        "rating range.",
        "The masking level is generally unacceptable. The masking increased the sound loss by 31 dB.\n Click on any "
        "rating for a definition.",
        "The masking spectra with the minumum A-weighted level is Open Plan Speech 25 chars\nPress the SPECTRA "
        "button to print results.",
        "Compare the masking spectra for maximum Privacy Index and minimum dBA.\nPress the SPECTRA button to print "
        "results.",
        masking::kSexTip,
        masking::kVocalTip,
        masking::kBackTip,
        masking::kTuneTip,
        kFormPrintingNote,
    });
}

std::vector<Said> chooserNotes(const Program &) {
    return saysEach({"Click on preferred spectrum shape. Then Click on CHOOSE. Do not pick an empty spectrum.",
                     "The spectrum levels in the database will be changed by the program."});
}

// Each rating's definition and the voice help, as a click on its caption shows them.
std::vector<Said> definitions(int first, int last, bool voice) {
    // The range includes both ends. The first masking window asks for 0 to 13 with the voice help,
    // which gives 15 texts, and the measured one for 1 to 8 without it, which gives 8.
    std::vector<Said> all;
    // Turns a question to the model into an action on the window, so the rows below differ only in
    // what they ask. The question is copied into the action, because this helper is gone by the
    // time the action runs.
    const auto show = [](const std::function<void(masking::MaskingModel &)> &ask) {
        return [ask](QWidget *w, QLabel *) {
            // The cast fails if a row of the table pairs these texts with a window of another
            // kind. The test then stops with a failure instead of measuring an unchanged note.
            auto *m = qobject_cast<masking::MaskingWindow *>(w);
            ASSERT_NE(m, nullptr);
            ask(m->model());
            // Comes after the question, because the question goes to the model while the measuring
            // looks at the label in the window.
            m->sync();
        };
    };
    for (int i = first; i <= last; ++i)
        all.push_back(
            {"definition " + std::to_string(i), show([i](masking::MaskingModel &m) { m.showDefinition(i); })});
    if (voice) all.push_back({"voice help", show([](masking::MaskingModel &m) { m.voiceHelp(); })});
    return all;
}

std::vector<Said> equalizeNotes(const Program &) {
    return saysEach({
        "You must enter the initial Low Pass filter frequency in unit to continue equalization.",
        lostLinkNote(10) + " You may edit the data or press Start Calculation...",
        "Download complete. You may edit the data, or press Start Calculation....",
        "The sound level at 8000 Hz was out of range (1 to 99). Reenter.",
        "Data are missing in Test 10 at 8000 Hz.",
        "If you may print the data now, or press Set Corrections....",
        "Enter or download measured masking spectra.",
        "Downloading File 10.",
        "Starting download.....",
    });
}

std::vector<Said> equalizeChooserNotes(const Program &) {
    return saysEach({
        "The spectrum Open Plan Speech 25 chars was previously chosen. You may pick another or press CHOOSE..",
        "Present fixed level is shown on the right. Adjust to desired level with buttons, then click CHOOSE.",
        "Click on desired spectrum shape.",
    });
}

std::vector<Said> officeNotes(const Program &p) {
    std::vector<std::string> t{"Choose an office/workstation configuration.",
                               "To design another office, Click on File/New to clear existing data.",
                               "Ceiling manufacturer not chosen.", "You must choose a carpet type.", kFormPrintingNote};
    // Twelve types and 46 paths, with the five fixed texts, make 63. Names and descriptions are
    // read from the constants, so their real lengths are tested.
    for (int type = 1; type <= 12; ++type)
        t.push_back("Choice " + std::to_string(type) + ": " + p.constants.OfficeDescription(type));
    for (int path = 1; path <= 46; ++path) t.push_back("Critical Path: " + p.constants.PathName(path));
    return saysEach(t);
}

std::vector<Said> materialNotes(const Program &) {
    return saysEach({
        " Enter the cost per square foot for the ceiling panels.",
        " Enter the cost per square foot for furniture panels.",
        " Enter the cost per square foot for office walls.",
        "Choose a ceiling manufacturer, then update product costs.",
        "Choose a panel manufacturer, then add product cost.",
        "Choose a wall type and update product cost.",
        "Enter an installation cost for walls.",
        "Ceiling manufacturer not chosen.",
        "You must enter a ceiling cost.",
        "Panel manufacturer not chosen.",
        "You must choose a carpet type.",
    });
}

// The description of each office type, as a click on its picture shows it.
std::vector<Said> officeDescriptions(const Program &) {
    std::vector<Said> all;
    // The twelve types are shown as two sets of six pictures. The number in the report runs
    // through both: set 1, picture 1 gives 6 + 1 - 6 = 1, and set 2, picture 6 gives 12 + 6 - 6 =
    // 12.
    for (int set = 1; set <= 2; ++set)
        for (int i = 1; i <= 6; ++i)
            all.push_back({"office " + std::to_string(set * 6 + i - 6), [set, i](QWidget *w, QLabel *) {
                               auto *office = qobject_cast<Office *>(w);
                               ASSERT_NE(office, nullptr);
                               // The set has to be chosen before the click, because the click is
                               // told only the place from 1 to 6, which both sets share.
                               office->editor().PictureSet = static_cast<Integer>(set);
                               office->editor().PicWS_Click(i);
                               office->refresh();
                           }});
    return all;
}

std::vector<Said> measurementNotes(const Program &) {
    std::vector<std::string> t{
        "You may edit existing data manually, download over them, or press Done.",
        "You may enter data manually or download them from the LD824.",
        "Enter NIC received side data manually or download them.",
        "The sound level at 8000 Hz was out of range (1 to 99). Reenter.",
        "Data are missing in Test 10 at 8000 Hz.",
        "Download complete. You may edit the data, or press Done....",
        "Downloading File 10.",
        kFormPrintingNote,
    };
    // The model supplies further texts of its own, so those put together from its data are not
    // copied into this table.
    for (const std::string &note : TuneAvgModel::longestNotes()) t.push_back(note);
    return saysEach(t);
}

// The mode a menu command opens its window in.
std::function<void(Program &)> opensAs(const char *item) {
    // Looks up the same command that the menu uses and lets it set its flags in the design. This
    // has to happen before the window is opened, so it serves as a prepare step. A command that is
    // not found, or has no flags to set, leaves the design as it is.
    return [item](Program &p) {
        if (const WindowCommand *c = findWindowCommand(item); c && c->setFlags) c->setFlags(p.design);
    };
}

// Measured masking tests of the usual shape, for the equalization.
void measuredMasking(Program &p) { test::addMeasuredMasking(p.design); }

// Three received tests of an office measured with a level test source, for the measured masking.
void receivedTests(Program &p) { test::addReceivedTests(p.design); }

// A new design, so that the office window offers its office types.
void newDesign(Program &p) {
    // The whole record is replaced, including what the fixture has put into it. Both areas are
    // then given a value above zero, since by the client window's own notes an area of zero rules
    // out the offices of that kind.
    p.design = DesignRecord{};
    p.design.OpenArea = 2000;
    p.design.ClosedArea = 600;
}

// The controls are clicked in the order given, and that order matters where one button leads to
// the next, as with the three for the equalization. The action keeps only pointers to the names,
// so they have to be string literals or live as long.
std::function<void(QWidget *)> clicks(std::vector<const char *> controls) {
    return [controls](QWidget *w) {
        for (const char *c : controls) {
            click(w, c);
            // A failed click has returned only from click() itself. Without this test the loop
            // would go on to press buttons in a window that never reached the state they need.
            if (::testing::Test::HasFatalFailure()) return;
        }
    };
}

// The keyboard brought to an option button and Space, as the user chooses it.
std::function<void(QWidget *)> chooses(const char *option) {
    return [option](QWidget *w) {
        auto *b = w->findChild<QAbstractButton *>(option);
        ASSERT_NE(b, nullptr) << option;
        // The key is sent to the button after it has the focus, so focus handlers run first, as
        // they do for a user who tabs to it. Space then presses and releases the button in one go.
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Space);
        QApplication::processEvents();
    };
}

// A window has several rows when it has several notes or modes, since each row opens it afresh. A
// note that is not on view after opening needs a mode that shows it, by a click or by a direct
// show(), or it would be reported as hidden. The functions for the texts are shared between rows
// where two windows or modes say the same things.
std::vector<NoteCase> cases() {
    return {
        {"Analysis", 9600, 7800, nullptr, nullptr, "LabNote", analysisNotes},
        {"Client", 6400, 5900, nullptr, nullptr, "LabNote", clientNotes},
        {"CopyFile", 6200, 5300, nullptr, nullptr, "LabNote", copyNotes},
        {"GetFile", 5430, 4725, nullptr, nullptr, "LabNote", [](const Program &) { return saysEach({longPreview()}); }},
        {"Review", 7380, 7265, nullptr, nullptr, "LabNote", reviewNotes},
        {"Cost", 9600, 6800, nullptr, [](QWidget *w) { w->findChild<QLabel *>("LabNote")->show(); }, "LabNote",
         costNotes, "while a voice sample plays"},
        {"Cost", 9600, 6800, nullptr, nullptr, "LabInfo", costDefinitions},
        {"RadiusD", 7410, 8330, nullptr, nullptr, "LabNote", radiusNotes},
        {"RadiusD", 7410, 8330, nullptr, [](QWidget *w) { w->findChild<QLabel *>("LabOver")->show(); }, "LabOver",
         radiusOver, "with a panel over 60 in"},
        {"RadiusD", 7410, 8330, nullptr, nullptr, "LabInfo", radiusDetails},
        {"DefaultData", 7900, 7300, nullptr, nullptr, "LabNote", defaultDataNotes},
        {"DefaultData", 7900, 7300, nullptr,
         [](QWidget *w) { w->findChild<QTabWidget *>("SSTab1")->setCurrentIndex(5); }, "LabMSNote", quickAnalysisNotes,
         "on its Quick Analysis page"},
        {"DefaultSpectra", 6900, 7050, nullptr, nullptr, "LabNote", spectraNotes},
        {"ImportFile", 8385, 4800, nullptr, nullptr, "LabNote", importNotes},
        {"MaskDB", 9765, 6225, opensAs("PickDB"), nullptr, "LabNote", maskSpectraNotes},
        {"MatData", 8400, 6300, nullptr, nullptr, "LabNote", priceNotes},
        {"Options", 9600, 7800, nullptr, clicks({"CmdGo2"}), "LabNote", evaluationNotes, "with an option's results"},
        {"Options", 9600, 7800, nullptr, clicks({"CmdGo2"}), "LabNote2", conditionNotes, "with an option's results"},
        {"Options", 9600, 7800, nullptr, clicks({"CmdGo2"}), "LabNote3", recommendationNotes,
         "with an option's results"},
        {"ReDesign", 9600, 7700, nullptr, nullptr, "LabNote", configurationNotes},
        {"ReDesign", 9600, 7700, nullptr, nullptr, "LabNote1", redesignStatements},
        {"Tune", 9600, 7400, nullptr, nullptr, "LabNote", maskingNotes},
        {"Tune", 9600, 7400, nullptr, chooses("OptSpec1"), "LabFNote", chooserNotes, "choosing a fixed spectrum"},
        {"Tune", 9600, 7400, nullptr, nullptr, "LabInfo", [](const Program &) { return definitions(0, 13, true); }},
        {"TuneM", 9600, 7700, receivedTests, nullptr, "LabNote", maskingNotes},
        {"TuneM", 9600, 7700, receivedTests, chooses("OptSpec1"), "LabFNote", chooserNotes,
         "choosing a fixed spectrum"},
        {"TuneM", 9600, 7700, receivedTests, nullptr, "LabInfo",
         [](const Program &) { return definitions(1, 8, false); }},
        // The prompt of each entry the masking windows ask for.
        {"Tune", 9600, 7400, nullptr, chooses("OptBack2"), "LabWalk", asShown, "asking for the walkaway distance"},
        {"Tune", 9600, 7400, nullptr, chooses("OptBack3"), "LabWalk", asShown, "asking for the background level"},
        {"Tune", 9600, 7400, nullptr, chooses("OptTune3"), "LabWalk", asShown, "asking for the privacy goal"},
        {"Tune", 9600, 7400, nullptr, chooses("OptTune4"), "LabWalk", asShown, "asking for the masking level"},
        {"TuneM", 9600, 7700, receivedTests, chooses("OptBack2"), "LabWalk", asShown,
         "asking for the walkaway distance"},
        {"TuneM", 9600, 7700, receivedTests, chooses("OptBack3"), "LabWalk", asShown,
         "asking for the background level"},
        {"TuneM", 9600, 7700, receivedTests, chooses("OptTune3"), "LabWalk", asShown, "asking for the privacy goal"},
        {"TuneM", 9600, 7700, receivedTests, chooses("OptTune4"), "LabWalk", asShown, "asking for the masking level"},
        {"TuneAvg", 6300, 8400, opensAs("PickTestSource"), nullptr, "LabNote", measurementNotes, "for the test source"},
        {"TuneAvg", 6400, 8300, opensAs("PickReceived"), nullptr, "LabNote", measurementNotes,
         "for the office received"},
        {"TuneAvg", 6400, 8400, opensAs("PickSTCSource"), nullptr, "LabNote", measurementNotes, "for the NIC source"},
        {"TuneAvg", 6400, 8400, opensAs("PickSTCReceive"), nullptr, "LabNote", measurementNotes,
         "for the NIC received"},
        {"Equalize", 8000, 8200,
         [](Program &p) {
             // Mode and measurements are in the design before the window is opened. The next row
             // prepares the same data and differs by its clicks, which take the window on to the
             // corrections.
             p.design.EqualizeMode = 1;
             measuredMasking(p);
         },
         nullptr, "LabNote", equalizeNotes},
        {"Equalize", 8000, 8200,
         [](Program &p) {
             p.design.EqualizeMode = 1;
             measuredMasking(p);
         },
         clicks({"CmdCalc", "CmdMatch", "CmdEQSet"}), "LabNote", equalizeNotes, "set for the corrections"},
        {"Equalize", 8000, 8200,
         [](Program &p) {
             // This other mode belongs to the row on the chooser's note, which the two rows before
             // it do not measure.
             p.design.EqualizeMode = 3;
             measuredMasking(p);
         },
         nullptr, "LabFNote", equalizeChooserNotes, "to a fixed spectrum"},
        {"Office", 11700, 8000, nullptr, nullptr, "LabNote", officeNotes},
        {"Office", 11700, 8000, nullptr, clicks({"CmdMaterial"}), "MaterialNote", materialNotes, "choosing materials"},
        {"Office", 11700, 8000, newDesign, clicks({"CmdNext"}), "LabInfo", officeDescriptions,
         "choosing an office type"},
    };
}

struct NotesWindows : test::WindowFixture {
    NotesWindows() {
        // Must come before the first case, because windows are later opened by the name they are
        // registered under.
        registerAllWindows(windows, program);
        // One analysed design is the starting point for all the cases. It is made once, together
        // with the two steps below, and each case puts it back when done.
        program.design = test::analysedDesign(2);
        program.design.EqualizationStep = 1;
        program.design.MeasurementStep = 3;
    }

    // Runs one row and adds its findings to the report. Cut texts are collected and do not stop
    // the test, while a window that does not open or a control that is missing is a fatal failure
    // and ends the run early, with the design left as it was at that point.
    void run(const NoteCase &c, std::vector<std::string> &report) {
        // A full copy, as the prepare step, the mode and the texts themselves may all change the
        // design. Other parts of the program, such as the defaults and the tables, are not saved.
        const DesignRecord design = program.design;
        // Done before opening, so that the window comes up on the prepared data and needs no
        // refresh afterwards.
        if (c.prepare) c.prepare(program);
        QWidget *w = openRegistered(c.window.c_str(), c.width, c.height);
        ASSERT_NE(w, nullptr) << c.window;
        (void)test::waitUntilActive(w);
        if (c.mode) c.mode(w);
        // Failures inside the mode's action do not leave this function by themselves. Measuring on
        // would blame the note for a window in the wrong state.
        if (::testing::Test::HasFatalFailure()) return;
        QApplication::processEvents();
        const std::string where = c.window + " (" + c.state + ") " + c.note;
        // Looked up after the mode has been reached, so a label that the mode itself creates is
        // found too.
        auto *note = w->findChild<QLabel *>(QString::fromStdString(c.note));
        if (!note) {
            report.push_back(where + ": no such note");
        } else {
            int cuts = 0;
            std::size_t longest = 0;
            const Said *longestSaid = nullptr;
            // Kept in a list of its own for the whole case, because the longest text is remembered
            // by its address in it. Adding to the list inside the loop could move the texts and
            // spoil that pointer.
            const std::vector<Said> texts = c.texts(program);
            for (const Said &s : texts) {
                // The texts follow one another in the same window, so each starts from the state
                // the one before has left. An action therefore has to set up what it depends on.
                s.bring(w, note);
                if (::testing::Test::HasFatalFailure()) return;
                QApplication::processEvents();
                // Measured after the queued events, since a new text can lead to a new layout and
                // with it to another size of the note.
                const std::string cut = cutOf(note);
                // Each note names its first cut texts whole, and how many more there are.
                const std::string text = note->text().toStdString();
                // The count goes up only for a text that is cut, because the second half is not
                // reached otherwise. With five cut texts the first three are quoted, and the line
                // after the loop adds "2 more texts cut".
                if (!cut.empty() && ++cuts <= 3)
                    report.push_back(where + (s.what == text ? "" : " after " + s.what) + " \"" + text + "\": " + cut);
                // Taken from the note and not from the description, as for a click the description
                // is just the control's name. The comparison is strict, so the first of equal
                // length stays and an empty text is never chosen.
                if (static_cast<std::size_t>(note->text().size()) > longest) {
                    longest = static_cast<std::size_t>(note->text().size());
                    longestSaid = &s;
                }
            }
            if (cuts > 3) report.push_back(where + ": " + std::to_string(cuts - 3) + " more texts cut");
            // Pictures are made only when the environment variable names something, so an ordinary
            // run writes none.
            if (longestSaid && !qEnvironmentVariableIsEmpty("CALYX_SHOT_DIR")) {
                // By now the note holds the last text of the list, so the longest has to be
                // brought again before the screen is saved.
                longestSaid->bring(w, note);
                QApplication::processEvents();
                test::saveScreenForALook(where);
            }
        }
        // The windows go before the design is put back. Should one of them write to the design
        // while closing, the copy still has the last word, and no open window sees the design
        // change beneath it.
        deleteWindows();
        program.design = design;
    }
};

}  // namespace notes_whole_test

// One fixture serves the whole table, so the windows are registered once and the cases run one
// after another on the same program.
TEST(Notes, EveryNoteShowsItsLongestTextsWhole) {
    notes_whole_test::NotesWindows f;
    std::vector<std::string> report;
    for (const notes_whole_test::NoteCase &c : notes_whole_test::cases()) {
        f.run(c, report);
        // An assertion in run() returns from run() alone. After a fatal failure the design may not
        // have been put back, so further cases would start from a wrong state.
        if (::testing::Test::HasFatalFailure()) return;
    }
    std::ostringstream all;
    for (const std::string &line : report) all << "\n  " << line;
    // Checked once at the end, so a single run lists the cut notes of all the windows and not just
    // the first one found. Each finding stands on its own line.
    EXPECT_TRUE(report.empty()) << "notes that do not show their text whole:" << all.str();
}
