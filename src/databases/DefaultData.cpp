/*
 * Shows the default factors on six tabs and lets the user change them. Edits go into
 * program_.defaults as they are made: a field when it is left, an option or list row when it is
 * picked. Done then writes the file through save, while Cancel or the title bar closes without
 * writing. build makes the field arrays first, because the tabs put their boxes into them;
 * Activate loads the current values with FieldsReady off, so that filling is not taken for typing.
 * closeEvent reads ExitWithoutSaving to tell the two ways out apart and re-enables the main
 * window, which Activate disabled.
 */
#include "databases/DefaultData.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/DefaultData.h"
#include "core/Fault.h"
#include "core/Program.h"
#include "databases/FieldArray.h"
#include "databases/PrinterSettings.h"
#include "databases/WindowParts.h"
#include "platform/Printer.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "windowkit/NoteRoom.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

// Prefix of a field's object name, to which makeField appends the index, as in DatCost4. The empty
// text after the switch is for a value outside the enumeration.
const char *arrayName(FactorGroup group) {
    switch (group) {
    case FactorGroup::Geometry: return "DatOffice";
    case FactorGroup::Limits: return "DatLimit";
    case FactorGroup::Cost: return "DatCost";
    case FactorGroup::Furniture: return "DatPcost";
    case FactorGroup::Port: return "DatComm";
    }
    return "";
}

const char *const kEmptyFieldNote = "Please enter data in the box you just left.";

QGroupBox *frame(QWidget *parent, const char *name, const char *caption, const char *tip = nullptr) {
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    if (tip) box->setToolTip(tip);
    return box;
}

QGridLayout *compactGrid(QWidget *w) {
    auto *grid = new QGridLayout(w);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(6);
    return grid;
}

}  // namespace

DefaultData::DefaultData(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags), program_(program) {
    setObjectName("DefaultData");
    setWindowTitle("Default Factors Database");
    setFont(windowFont());
    build();
    new ActivationWatch(this, [this] { Activate(); });
}

// Makes the box for one field and enters it in its group's array under the 1-based index used by
// the factor functions. makeArray must have run for the group, since at() throws when there is
// none. The box has no parent yet; the layout the caller puts it in gives it one.
QLineEdit *DefaultData::makeField(FactorGroup group, int index) {
    auto *edit = new QLineEdit;
    edit->setObjectName(group == FactorGroup::Port ? QString("DatComm")
                                                   : QString("%1%2").arg(arrayName(group)).arg(index));
    edit->setFixedWidth(64);
    edit->setAlignment(Qt::AlignRight);
    arrays_.at(group)->add(index, edit);
    return edit;
}

FieldArray *DefaultData::makeArray(FactorGroup group) {
    FieldArray::Setup s;
    // Off while Activate fills the boxes, so the array can tell a loaded value from a typed one.
    s.typingActive = [this] { return FieldsReady; };
    s.hint = [group](int i) -> std::optional<std::string> { return factorFieldHint(group, i); };
    s.zero = FieldArray::ZeroRule::ValueZero;
    s.messages = program_.services.messages;
    s.setNote = [this](const std::string &t) { setNote(t); };
    if (group == FactorGroup::Port) {
        // Enter goes to Done; no arrows; an empty port is the rule's own business.
        s.arrows = false;
        s.enter = FieldArray::EnterMove::Target;
    } else {
        s.emptyNote = kEmptyFieldNote;
    }
    s.leave = [this, group](int i) {
        // Looked up when the box is left, because the array does not exist yet while this function
        // is being set up.
        QLineEdit *edit = arrays_.at(group)->field(i);
        // The rule gets program_.defaults itself, so an accepted value takes effect at once and
        // Done has just to write the file. It answers with messages, an optional note and the text
        // to show; that text goes into the box last, replacing what was typed.
        const FieldLeave out = leaveFactorField(group, i, edit->text().toStdString(), program_.defaults,
                                                program_.design.TalkerLength);
        for (const FieldMessage &m : out.messages)
            if (program_.services.messages)
                program_.services.messages->show(m.text, MsgButtons::Ok, MsgIcon::Information, m.title);
        if (out.note) setNote(*out.note);
        edit->setText(qs(out.shown));
    };
    auto *array = new FieldArray(this, std::move(s));
    arrays_[group] = array;
    return array;
}

void DefaultData::build() {
    for (FactorGroup g : {FactorGroup::Geometry, FactorGroup::Limits, FactorGroup::Cost, FactorGroup::Furniture,
                          FactorGroup::Port})
        makeArray(g);

    // The arrays made above have to exist before the tab builders run, as makeField looks its
    // group up. The order of the tabs sets the numbers 0 to 5 that SSTab1_Click and Activate use.
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    SSTab1->addTab(buildGeometryTab(), "Geometry");
    SSTab1->addTab(buildLimitsTab(), "Limits");
    SSTab1->addTab(buildCostTab(), "Cost Factors");
    SSTab1->addTab(buildFurnitureTab(), "Furniture");
    SSTab1->addTab(buildMiscellaneousTab(), "Miscellaneous");
    SSTab1->addTab(buildQuickTab(), "Quick Analysis");
    // Connected after the tabs are in, because adding the first one already changes the current
    // tab; the handler would move the focus before LabNote exists.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });

    LabNote = namedLabel(this, "LabNote");
    noteStyle(LabNote);
    LabNote->setMinimumHeight(72);
    CmdDone = namedButton(this, "CmdDone", "Done", "Save changes and exit");
    CmdCancel = namedButton(this, "CmdCancel", "Cancel", "Exit wihtout saving changes");
    connect(CmdDone, &QPushButton::clicked, this, [this] { CmdDone_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    // Enter in the port box goes to Done, which could not be named in makeArray because the button
    // is made here.
    arrays_.at(FactorGroup::Port)->setEnterTarget(CmdDone);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(CmdDone);
    buttons->addWidget(CmdCancel);
    buttons->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(LabNote, 1);
    bottom->addLayout(buttons);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->setSpacing(6);
    main->addWidget(SSTab1, 1);
    main->addLayout(bottom);
    // The note keeps the room of its tallest text, so that nothing it says moves Done and
    // Cancel beside it: the hints, the notes on leaving a field (the port's at its longest
    // number), and the test page's notice, whose printer name is cut at the note's edge
    // when it is longer than the note is wide.
    QStringList notes{kEmptyFieldNote};
    for (FactorGroup g : {FactorGroup::Geometry, FactorGroup::Limits, FactorGroup::Cost, FactorGroup::Furniture,
                          FactorGroup::Port})
        for (int i = 1; i <= factorGroupSize(g); ++i) notes << qs(factorFieldHint(g, i));
    for (const char *port : {"0", "32767"}) {
        // Leaving a field changes the factors it is given, so the notes are drawn out with a
        // scratch copy and the program's own port number stays as it was.
        DefaultFactors scratch = program_.defaults;
        if (const auto note = leaveFactorField(FactorGroup::Port, 1, port, scratch, 0).note) notes << qs(*note);
    }
    reserveNoteRoom(LabNote, notes);
}

QWidget *DefaultData::buildGeometryTab() {
    auto *tab = new QWidget;
    auto *box = frame(tab, "FrmOffice", "Geometry Defaults", "Initial values of design parameters");
    auto *grid = compactGrid(box);
    // fillFields asks for each geometry index up to factorGroupSize, so this count has to match
    // that size. Field i sits in grid row i - 1.
    for (int i = 1; i <= 13; ++i) {
        auto *label = new QLabel(qs(factorFieldLabel(FactorGroup::Geometry, i)), box);
        label->setObjectName(QString("LabOffice%1").arg(i));
        grid->addWidget(label, i - 1, 0);
        grid->addWidget(makeField(FactorGroup::Geometry, i), i - 1, 1);
    }
    grid->setColumnStretch(0, 1);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(box);
    layout->addStretch();
    return tab;
}

// A framed group of the tab's fields: the caption on the left, the box on the right.
void DefaultData::fieldRows(QGroupBox *box, FactorGroup group, std::initializer_list<int> indexes) {
    // An index belongs in one frame of the window and no more, since makeField creates a new box
    // for it at each call.
    auto *grid = compactGrid(box);
    int row = 0;
    for (int i : indexes) {
        grid->addWidget(new QLabel(qs(factorFieldLabel(group, i)), box), row, 0);
        grid->addWidget(makeField(group, i), row++, 1);
    }
    grid->setColumnStretch(0, 1);
}

QWidget *DefaultData::buildLimitsTab() {
    auto *tab = new QWidget;
    auto *open = frame(tab, "FramOpen", "Open Office Masking Limits");
    fieldRows(open, FactorGroup::Limits, {1, 2});
    auto *closed = frame(tab, "FramClosed", "Closed Office Masking Limits");
    fieldRows(closed, FactorGroup::Limits, {3, 4});
    auto *degradation = frame(tab, "FramLimit", "Installation Degradation Factors",
                              "Values to warn of excessive masking levels");
    fieldRows(degradation, FactorGroup::Limits, {6, 7});
    auto *pi = new QHBoxLayout;
    pi->setContentsMargins(12, 2, 12, 2);
    pi->addWidget(new QLabel(qs(factorFieldLabel(FactorGroup::Limits, 5)), tab), 1);
    // Limit 5 stands between the frames without one of its own. It is entered in the array after 6
    // and 7, so the order of entry differs from the numbering.
    pi->addWidget(makeField(FactorGroup::Limits, 5));
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(open);
    layout->addWidget(closed);
    layout->addLayout(pi);
    layout->addWidget(degradation);
    layout->addStretch();
    return tab;
}

QWidget *DefaultData::buildCostTab() {
    auto *tab = new QWidget;
    auto *multipliers = frame(tab, "FramMultiplier", "Regional Cost Multipliers");
    fieldRows(multipliers, FactorGroup::Cost, {1, 2});
    auto *carpet = frame(tab, "FramCarpet", "Carpets");
    fieldRows(carpet, FactorGroup::Cost, {3});
    auto *walls = frame(tab, "FramCost", "Walls and Clear Panels", "Values for assessing the costs of design changes");
    fieldRows(walls, FactorGroup::Cost, {4, 5, 6});
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(multipliers);
    layout->addWidget(carpet);
    layout->addWidget(walls);
    layout->addStretch();
    return tab;
}

QWidget *DefaultData::buildFurnitureTab() {
    auto *tab = new QWidget;
    auto *panel = frame(tab, "FramPanel", "Furniture System Changes");
    fieldRows(panel, FactorGroup::Furniture, {1, 2, 3});
    auto *width = frame(tab, "FramwIDTH", "Costs to Increase Free Panel Width by 6 Inches");
    fieldRows(width, FactorGroup::Furniture, {4, 5, 6, 7});
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(panel);
    layout->addWidget(width);
    layout->addStretch();
    return tab;
}

QWidget *DefaultData::buildMiscellaneousTab() {
    auto *tab = new QWidget;

    auto *noNegative = frame(tab, "FramNoNegative", "No Negatives in Reports");
    ChkCeil = new QCheckBox("About Ceilings", noNegative);
    ChkCeil->setObjectName("ChkCeil");
    ChkCeil->setToolTip("If checked, no negative comments on ceiling will show");
    ChkFurn = new QCheckBox("About Furniture", noNegative);
    ChkFurn->setObjectName("ChkFurn");
    ChkFurn->setToolTip("If checked, no negative comments on furniture panels will show");
    auto *nn = new QVBoxLayout(noNegative);
    nn->addWidget(ChkCeil);
    nn->addWidget(ChkFurn);
    // toggled also fires when Activate changes the box, and then writes back as 0 or 1 the value
    // just read. A click and a load therefore need no telling apart.
    connect(ChkCeil, &QCheckBox::toggled, this,
            [this](bool on) { program_.defaults.NoNegativeCeilings = on ? 1 : 0; });
    connect(ChkFurn, &QCheckBox::toggled, this,
            [this](bool on) { program_.defaults.NoNegativeFurniture = on ? 1 : 0; });

    auto *size = frame(tab, "FramSize", "Size of Printed Forms", "Size of form sent to printer");
    auto *sz = new QVBoxLayout(size);
    // Entry 0 is a filler, so that option k, its caption and the number given to printScaleOf
    // agree from 1 to 3.
    const char *captions[4] = {"", "Full Page", "3 /4 Page", "Half Page"};
    const char *tips[4] = {"", "Print a full page form", "Print a 3/4 page form", "Print a 1/2 page form"};
    for (int k = 1; k <= 3; ++k) {
        OptPrtSize[k] = new QRadioButton(captions[k], size);
        OptPrtSize[k]->setObjectName(QString("OptPrtSize%1").arg(k));
        OptPrtSize[k]->setToolTip(tips[k]);
        sz->addWidget(OptPrtSize[k]);
        // clicked, unlike toggled, stays quiet when Activate checks an option, so a stored scale
        // is not rewritten by being shown.
        connect(OptPrtSize[k], &QRadioButton::clicked, this,
                [this, k] { program_.defaults.PrintScale = printScaleOf(k); });
    }

    auto *comm = frame(tab, "FramComm", "Communications Port", "\"Used in downloding masking spectra from LD824");
    auto *cm = new QHBoxLayout(comm);
    auto *labComm = new QLabel("Port Number", comm);
    labComm->setObjectName("LabComm");
    cm->addWidget(labComm);
    cm->addWidget(makeField(FactorGroup::Port, 1));
    cm->addStretch();

    FramPrinter = frame(tab, "FramPrinter", "Set Current Printer", "Characteristics of current printer");
    ListPrinter = new QListWidget(FramPrinter);
    ListPrinter->setObjectName("ListPrinter");
    ListPrinter->setToolTip("List of available printers");
    ListPrinterData = new QListWidget(FramPrinter);
    ListPrinterData->setObjectName("ListPrinterData");
    ListPrinterData->setSelectionMode(QAbstractItemView::NoSelection);
    auto *pr = new QVBoxLayout(FramPrinter);
    pr->setContentsMargins(6, 4, 6, 6);
    pr->addWidget(ListPrinter, 2);
    pr->addWidget(ListPrinterData, 3);
    connect(ListPrinter, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListPrinter_Click(ListPrinter->row(item)); });
    CmdOrient = namedButton(tab, "CmdOrient", "Change Printer Orientation");
    CmdPrt = namedButton(tab, "CmdPrt", "Test Printer Connection");
    connect(CmdOrient, &QPushButton::clicked, this, [this] { CmdOrient_Click(); });
    connect(CmdPrt, &QPushButton::clicked, this, [this] { CmdPrt_Click(); });

    auto *left = new QVBoxLayout;
    left->addWidget(noNegative);
    left->addWidget(size);
    left->addWidget(comm);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(FramPrinter, 1);
    right->addWidget(CmdOrient);
    right->addWidget(CmdPrt);
    auto *layout = new QHBoxLayout(tab);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
    return tab;
}

QWidget *DefaultData::buildQuickTab() {
    auto *tab = new QWidget;
    LstSpectrum = new QListWidget(tab);
    LstSpectrum->setObjectName("LstSpectrum");
    LstSpectrum->setToolTip("Choose fixed shape masking contour");
    // Two signals lead to the same handler. Moving with the keyboard gives currentRowChanged
    // alone, a click on the row that is already current gives itemClicked alone, and a click on
    // another row gives both, which repeats the same choice.
    connect(LstSpectrum, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { LstSpectrum_Click(LstSpectrum->row(item)); });
    connect(LstSpectrum, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) LstSpectrum_Click(row);
    });
    LabSpectrum = new QLabel(tab);
    LabSpectrum->setObjectName("LabSpectrum");
    LabSpectrum->setFrameShape(QFrame::Box);
    LabSpectrum->setAlignment(Qt::AlignCenter);
    setBackColor(LabSpectrum, Rgb{255, 255, 255});
    LabSpectrum->setMinimumHeight(22);
    LabMSNote = new QLabel(tab);
    LabMSNote->setObjectName("LabMSNote");
    noteStyle(LabMSNote);

    auto *tune = frame(tab, "FramTune", "Set Equalization to Fixed:");
    auto *tl = new QVBoxLayout(tune);
    const char *captions[3] = {"", "Privacy Index", "Masking Level"};
    for (int k = 1; k <= 2; ++k) {
        OptMSChoice[k] = new QRadioButton(captions[k], tune);
        OptMSChoice[k]->setObjectName(QString("OptMSChoice%1").arg(k));
        OptMSChoice[k]->installEventFilter(this);
        tl->addWidget(OptMSChoice[k]);
        connect(OptMSChoice[k], &QRadioButton::toggled, this, [this, k](bool on) {
            // When the choice moves, both buttons report; the one going off must not write its
            // number.
            if (on) program_.defaults.QuickGoalKind = static_cast<Integer>(k);
        });
    }

    auto *left = new QVBoxLayout;
    left->addWidget(LstSpectrum, 1);
    left->addWidget(LabSpectrum);
    auto *right = new QVBoxLayout;
    right->addWidget(LabMSNote, 1);
    right->addWidget(tune);
    auto *layout = new QHBoxLayout(tab);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    return tab;
}

void DefaultData::setNote(const std::string &text) { LabNote->setText(qs(text)); }

// Puts the stored value of each numbered field into its box. The port is absent because Activate
// fills it with the other controls of its tab.
void DefaultData::fillFields() {
    for (FactorGroup g : {FactorGroup::Geometry, FactorGroup::Limits, FactorGroup::Cost, FactorGroup::Furniture})
        for (int i = 1; i <= factorGroupSize(g); ++i)
            arrays_.at(g)->field(i)->setText(qs(factorFieldText(g, i, program_.defaults)));
}

void DefaultData::Activate() {
    setMainWindowEnabled(program_, false);
    // Set before the user can do anything, so that closing by the title bar counts as leaving
    // without saving; CmdDone_Click alone clears it.
    ExitWithoutSaving = true;
    FieldsReady = false;
    DefaultFactors &f = program_.defaults;
    try {
        fillFields();
        // Emptying and filling the list can change its current row, and an unblocked signal would
        // pass for a choice and overwrite the stored one.
        LstSpectrum->blockSignals(true);
        LstSpectrum->clear();
        for (const QuickSpectrumEntry &e : quickSpectrumEntries(program_.maskingSpectra)) {
            auto *item = new QListWidgetItem(qs(e.name), LstSpectrum);
            // Rows need not match spectrum numbers, so the item carries its number;
            // LstSpectrum_Click and showQuickSpectrum read it from there.
            item->setData(Qt::UserRole, e.number);
        }
        LstSpectrum->blockSignals(false);
        // Comes before the choice is shown and before QuickGoalKind is used as an index, where
        // only 1 and 2 have a button.
        repairQuickChoices(f, program_.maskingSpectra);
        showQuickSpectrum();
        OptMSChoice[f.QuickGoalKind]->setChecked(true);
        LabMSNote->setText(qs(quickAnalysisNote()));
        ChkCeil->setChecked(f.NoNegativeCeilings != 0);
        ChkFurn->setChecked(f.NoNegativeFurniture != 0);
        // A result of 0 means that no option fits the stored scale, and the option buttons stay as
        // they are.
        if (const int option = printSizeOption(f.PrintScale)) OptPrtSize[option]->setChecked(true);
        arrays_.at(FactorGroup::Port)->field(1)->setText(qs(factorFieldText(FactorGroup::Port, 1, f)));
        ListPrinter->clear();
        if (Printer *printer = program_.services.printer) {
            const std::vector<std::string> names = printer->installedPrinters();
            for (std::size_t i = 0; i < names.size(); ++i) {
                auto *item = new QListWidgetItem(qs(names[i]), ListPrinter);
                item->setData(Qt::UserRole, static_cast<int>(i));
            }
        }
        ShowPrinterData();
        // setCurrentIndex sends no signal when the tab is already current, so the handler is
        // called by hand in that case. Either way the window shows Miscellaneous and the focus is
        // sent to the port box.
        if (SSTab1->currentIndex() == 4) SSTab1_Click(4);
        else SSTab1->setCurrentIndex(4);
        FieldsReady = true;
    } catch (const std::exception &e) {
        if (program_.services.messages)
            program_.services.messages->critical(std::string(e.what()) + " occurred in loading the Default Data Database.",
                                                 "Program Error");
    }
}

// Brings the label and the list's current row into line with QuickSpectrumChoice. The range test
// comes first so that SpecName is not asked for a number outside 1 to 20; a bad number or a slot
// named Empty leaves the label blank.
void DefaultData::showQuickSpectrum() {
    const DefaultFactors &f = program_.defaults;
    // The spectrum chosen, when it is one the list offers.
    const bool listed = f.QuickSpectrumChoice >= 1 && f.QuickSpectrumChoice <= 20 &&
                        program_.maskingSpectra.SpecName(f.QuickSpectrumChoice) != "Empty";
    LabSpectrum->setText(listed ? qs(program_.maskingSpectra.SpecName(f.QuickSpectrumChoice)) : QString());
    // Moving the row would otherwise run LstSpectrum_Click, which calls this method again.
    // Starting from -1 leaves no row current when no item carries the chosen number.
    LstSpectrum->blockSignals(true);
    LstSpectrum->setCurrentRow(-1);
    for (int row = 0; row < LstSpectrum->count(); ++row)
        if (LstSpectrum->item(row)->data(Qt::UserRole).toInt() == f.QuickSpectrumChoice)
            LstSpectrum->setCurrentRow(row);
    LstSpectrum->blockSignals(false);
}

// Stores the choice, then redraws from what is stored and not from the clicked row, so the display
// cannot disagree with the factors.
void DefaultData::LstSpectrum_Click(int row) {
    QListWidgetItem *item = LstSpectrum->item(row);
    if (!item) return;
    chooseQuickSpectrum(program_.defaults, program_.maskingSpectra, item->data(Qt::UserRole).toInt());
    showQuickSpectrum();
}

// Puts the focus where the user starts on each tab. The case numbers follow the order of the
// addTab calls in build.
void DefaultData::SSTab1_Click(int tab) {
    auto first = [this](FactorGroup g) { arrays_.at(g)->focus(1); };
    switch (tab) {
    case 0: first(FactorGroup::Geometry); break;
    case 1: first(FactorGroup::Limits); break;
    case 2: first(FactorGroup::Cost); break;
    case 3: first(FactorGroup::Furniture); break;
    case 4: first(FactorGroup::Port); break;
    case 5: {
        // The list shows the chosen spectrum again; a choice the list does not hold changes nothing.
        chooseQuickSpectrum(program_.defaults, program_.maskingSpectra, program_.defaults.QuickSpectrumChoice);
        showQuickSpectrum();
        const Integer goal = program_.defaults.QuickGoalKind;
        // The reason given is one that eventFilter counts as a real move, so the last field's hint
        // is cleared.
        if (goal >= 1 && goal <= 2) OptMSChoice[goal]->setFocus(Qt::OtherFocusReason);
        break;
    }
    }
}

void DefaultData::ShowPrinterData() {
    Printer *printer = program_.services.printer;
    if (!printer) return;
    std::vector<std::string> lines;
    try {
        // The qualified name picks the free function, which this member of the same name would
        // hide. Lines gathered before an exception are still shown below.
        calyx::ShowPrinterData(*printer, lines);
    } catch (const std::exception &e) {
        if (program_.services.messages) program_.services.messages->warn(e.what(), "Printer Choice Error");
    }
    ListPrinterData->clear();
    for (const std::string &line : lines) ListPrinterData->addItem(qs(line));
}

// Switches to the chosen printer in portrait and lists its data. If either step throws, the method
// warns and returns, and the data list goes on showing what it showed before.
void DefaultData::ListPrinter_Click(int row) {
    QListWidgetItem *item = ListPrinter->item(row);
    Printer *printer = program_.services.printer;
    if (!item || !printer) return;
    FramPrinter->setEnabled(true);
    CmdPrt->setEnabled(true);
    try {
        printer->choosePrinter(item->data(Qt::UserRole).toInt());
        printer->setOrientation(PageOrientation::Portrait);
    } catch (const std::exception &e) {
        if (program_.services.messages) program_.services.messages->warn(e.what(), "Printer Choice Error");
        return;
    }
    ShowPrinterData();
}

void DefaultData::CmdOrient_Click() {
    if (Printer *printer = program_.services.printer) switchOrientation(*printer);
    ShowPrinterData();
}

void DefaultData::CmdPrt_Click() {
    printTestPage(program_, [this](const std::string &t) {
        setNote(t);
        // Painted now, because an ordinary update would wait until control returns to the event
        // loop after printing.
        LabNote->repaint();
    });
}

bool DefaultData::eventFilter(QObject *watched, QEvent *event) {
    // An option button getting the focus empties the hint line.
    if (event->type() == QEvent::FocusIn && (watched == OptMSChoice[1] || watched == OptMSChoice[2])) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus that returns because the window was reactivated or a popup closed is no move by
        // the user, so the note stays.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) setNote("");
    }
    return QWidget::eventFilter(watched, event);
}

void DefaultData::CmdDone_Click() {
    // A field left by pressing the button from the keyboard still gives its value.
    for (const auto &[group, array] : arrays_) array->leaveFocused();
    // Has to be cleared before close, which runs closeEvent before it returns.
    ExitWithoutSaving = false;
    close();
}

void DefaultData::CmdCancel_Click() {
    ExitWithoutSaving = true;
    close();
}

// Writes the factors to the file. afterQuestion affects the message alone: a failure after the
// user agreed to save incomplete data is shown as critical, otherwise as information.
void DefaultData::save(bool afterQuestion) {
    DefaultFactors &f = program_.defaults;
    // Talker and listener both take the sitting height just before writing, so differing values
    // held earlier do not survive.
    f.DefaultTalkerHeight = f.DefaultSittingHeight;
    f.DefaultListenerHeight = f.DefaultSittingHeight;
    int16_t status = 0;
    SaveDefaultData(program_, status);
    if (status != 0 && program_.services.messages)
        program_.services.messages->show("Changes could not be saved, default file was not found.", MsgButtons::Ok,
                                         afterQuestion ? MsgIcon::Critical : MsgIcon::Information, "File Error");
}

// Settles whether the file is written. On the unsaved path a cancelled exit keeps the window open
// and the main window disabled. On the Done path the boxes are checked for missing data: no
// question means save at once, Yes means save anyway, and another answer or no message service
// closes without writing.
void DefaultData::closeEvent(QCloseEvent *event) {
    Messages *messages = program_.services.messages;
    if (ExitWithoutSaving) {
        if (cancelsExitUnsaved(messages, "Save to File")) {
            event->ignore();
            return;
        }
    } else {
        // Looks at the text in the boxes and not at the stored factors, since a stored number
        // cannot show that its box is empty.
        const auto question = missingDataQuestion([this](FactorGroup g, int i) {
            return arrays_.at(g)->field(i)->text().toStdString();
        });
        if (!question) {
            save(false);
        } else if (messages &&
                   messages->show(*question, MsgButtons::YesNo, MsgIcon::None, "Default Data Error") == MsgAnswer::Yes) {
            save(true);
        }
    }
    setMainWindowEnabled(program_, true);
    event->accept();
}

}  // namespace calyx
