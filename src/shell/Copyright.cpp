#include "shell/Copyright.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Twips.h"
#include "windowkit/Controls.h"

namespace calyx {

// The text is compiled in, so no file is read. The table size, the loop bound, count and the range
// of AgreementLines are all 40 and have to change together: a table declared longer than its list
// of strings ends in null pointers, which must not be assigned to a std::string.
void Copyright::LoadText(int16_t &count, AgreementLines &lines) {
    static const char *const text[40] = {
        "CALYX END-USER LICENSE AGREEMENT",
        "Please read this agreement before you use the program. By choosing I Accept you agree to",
        "be bound by its terms. If you do not agree, choose EXIT and do not use the program.",
        "1. Licence. You may install and use one copy of the program on one computer at a time for",
        "the acoustical design of offices by you or by the staff of your company.",
        "2. Ownership. The program, its data files, pictures, sounds and documents remain the",
        "property of their authors. This agreement gives you the right to use them, not to own",
        "them.",
        "3. Restrictions. You may not rent, lease or lend the program, nor distribute copies of it",
        "to others, except the reports and design files that you make with it.",
        "4. Data. The acoustical data of the material databases are representative values of",
        "typical products. They are offered to help you compare design choices and are not a",
        "substitute for the tested data of the products you specify.",
        "5. Results. The program predicts speech privacy from a model of the office. Real offices",
        "differ from any model; results depend on the quality of the data you enter and on how",
        "the office is built and furnished. Check important designs by measurement.",
        "6. Your responsibility. You are responsible for the designs and recommendations you make",
        "with the program and for checking that they meet the needs of your clients and the",
        "codes that apply to their offices.",
        "7. No warranty. The program is provided as it is, without warranty of any kind, either",
        "express or implied, including warranties of merchantability and fitness for a",
        "particular purpose.",
        "8. Limitation of liability. In no event shall the authors be liable for any damages,",
        "including lost profits, lost savings or other incidental or consequential damages,",
        "arising from the use of or inability to use the program, even if advised of the",
        "possibility of such damages.",
        "9. Measurements. The measurement functions read data from sound level meters and",
        "analysers. Follow the instrument maker's instructions; the program does not calibrate",
        "your instruments.",
        "10. Updates. Updates of the program or of its data files, where offered, are covered by",
        "this agreement unless they come with an agreement of their own.",
        "11. Termination. This licence ends if you fail to comply with it. You must then remove",
        "the program and its data files from your computers.",
        "12. Whole agreement. This is the whole agreement between you and the authors about the",
        "program. It replaces any earlier statements about it.",
        "13. Severability. If a provision of this agreement cannot be enforced, the rest of the",
        "agreement remains in effect.",
        "Choose I Accept to continue to the program, or EXIT to leave it now.",
        "Thank you for choosing Calyx for the acoustical design of your offices.",
        "End of agreement.",
    };
    // The table counts from 0 and the lines from 1: text[0], the heading, goes to lines(1) and
    // text[39] to lines(40).
    for (int i = 0; i < 40; ++i) lines(i + 1) = text[i];
    count = 40;
}

// The first literal is made a std::string because two C strings cannot be joined with +. The
// newline breaks the label's text only while that text is plain; with markup in it QLabel would
// take it for rich text, where a newline counts as a blank.
std::string Copyright::noteText() {
    return std::string(" If you plan to download from the LarsonDavis 824 make sure no other programs have control") +
           " of the COM port.   One such program is Microsoft ActiveSync. The program is more versatile" +
           " if your computer has Microsoft Word and Excel." + "\n" +
           "The data of the materials database are representative of current products. Only the "
           "costs of the products may be changed.";
}

Copyright::Copyright(QWidget *parent) : QDialog(parent) {
    setObjectName("Copyright");
    setWindowTitle("Agreement and Copyright Notice");
    // These flags replace the whole set, so the title bar and the close button have to be named to
    // be kept.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setBackColor(this, Rgb{224, 255, 255});

    // Needed only while the widgets are built: each line is copied into a QString, so the array
    // may go when the constructor ends.
    int16_t count = 0;
    AgreementLines lines;
    LoadText(count, lines);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel("Calyx: Acoustical Design of Offices for Speech Privacy", this);
    title->setObjectName("Label5");
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setPointSize(12);
    big.setBold(true);
    title->setFont(big);
    auto *version = new QLabel("Version 3.0", this);
    version->setObjectName("Label2");
    version->setAlignment(Qt::AlignCenter);
    auto *copyright = new QLabel("Copyright (c) 2026 the authors of Calyx. All rights reserved.", this);
    copyright->setObjectName("Label3");
    copyright->setAlignment(Qt::AlignCenter);
    auto *heading = new QLabel(QString::fromStdString(lines(1)), this);
    heading->setObjectName("LabAgree");
    heading->setTextFormat(Qt::PlainText);  // a line of the agreement file
    heading->setAlignment(Qt::AlignCenter);
    auto *combo = new QComboBox(this);
    combo->setObjectName("ComboCopy");
    combo->setEditable(false);
    for (int i = 2; i <= count; ++i) combo->addItem(QString::fromStdString(lines(i)));
    combo->setCurrentIndex(-1);

    auto *accept = new QPushButton("I Accept ENTER", this);
    accept->setObjectName("CmdAccept");
    accept->setDefault(true);
    accept->setAutoDefault(true);
    auto *exitButton = new QPushButton("EXIT", this);
    exitButton->setObjectName("CmdExit");
    // With autoDefault on, EXIT would become the default button on getting the focus, and Enter
    // would no longer mean I Accept.
    exitButton->setAutoDefault(false);
    for (QPushButton *b : {accept, exitButton}) {
        // Changes two colours in a copy of the button's own palette, so that its other colours
        // stay as they were.
        QPalette bp = b->palette();
        bp.setColor(QPalette::Button, QColor(0, 128, 128));
        bp.setColor(QPalette::ButtonText, Qt::white);
        b->setPalette(bp);
    }
    auto *note = new QLabel(QString::fromStdString(noteText()), this);
    note->setObjectName("LabNote");
    note->setWordWrap(true);
    note->setFrameShape(QFrame::Box);
    setColors(note, Rgb{255, 255, 0}, Rgb{0, 0, 0});

    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(copyright);
    layout->addWidget(heading);
    layout->addWidget(combo);
    // Created without a parent; addLayout below hands it to the dialog's layout. The stretch at
    // each end keeps the buttons centred.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(exitButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(note);

    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    // Sets the flag itself, since naming QDialog::reject calls the base version and passes by the
    // override below.
    connect(exitButton, &QPushButton::clicked, this, [this] {
        exitChosen_ = true;
        QDialog::reject();
    });
    // A twip is 1/1440 inch, so this asks for about 7.6 by 2.7 inches.
    resize(twipsToPixels(11000), twipsToPixels(3885));
    accept->setFocus();
}

void Copyright::reject() {
    // Escape or the close box: leaving the agreement unaccepted ends the program.
    exitChosen_ = true;
    QDialog::reject();
}

// The flag is set before the base class handles the event, so it already holds when the dialog
// goes away. Accepting must not come through here, or it would count as leaving.
void Copyright::closeEvent(QCloseEvent *event) {
    exitChosen_ = true;
    QDialog::closeEvent(event);
}

}  // namespace calyx
