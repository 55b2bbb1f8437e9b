/*
 * Shows the material databases on six tabs and lets prices be changed. Each field belongs to a
 * PriceFamily, whose FieldArray calls back into the window for a field's hint and when a field is
 * left; the window passes the text to editor_ and shows the text, message or question that comes
 * back. Choosing an entry in a picker fills the fields of that tab from the record. Both buttons
 * end in closeEvent(), which drops the changes or writes the changed tables, then enables the main
 * window that Activate() disabled.
 */
#include "databases/MatData.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/Program.h"
#include "core/Utilities.h"
#include "databases/FieldArray.h"
#include "databases/WindowParts.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/CloseAfterRun.h"
#include "windowkit/Controls.h"
#include "windowkit/Overlay.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

const PriceFamily kAllFamilies[] = {PriceFamily::Ceil,     PriceFamily::CeilNRC, PriceFamily::Ceil13,
                                    PriceFamily::Ceil13NRC, PriceFamily::Ceil13CAC, PriceFamily::Wall,
                                    PriceFamily::WallTL,   PriceFamily::Furn,    PriceFamily::Mask,
                                    PriceFamily::Flr};

}  // namespace

MatData::MatData(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags), program_(program), editor_(program.databases, program.defaults) {
    setObjectName("MatData");
    setWindowTitle("Material Databases");
    setFont(windowFont());
    build();
    // Set up after build(), as Activate() uses the tabs, frames and labels made there.
    new ActivationWatch(this, [this] { Activate(); });
}

// Runs before any field exists: the callbacks look a field up by its index only when they are
// called, so the fields can be added to the array later.
FieldArray *MatData::makeFamily(PriceFamily family) {
    FieldArray::Setup s;
    s.hint = [this, family](int i) -> std::optional<std::string> {
        return editor_.gotFocus(family, i, field(family, i)->text().toStdString());
    };
    s.setNote = [this](const std::string &t) { setNote(t); };
    s.leave = [this, family](int i) { leaveField(family, i); };
    // Ceil and Ceil13 use neither the arrows nor Enter for moving. Wall and Furn send Enter to the
    // target that build() sets, the Cancel button. The other families keep the defaults of Setup.
    switch (family) {
    case PriceFamily::Ceil:
    case PriceFamily::Ceil13:
        s.arrows = false;
        s.enter = FieldArray::EnterMove::None;
        break;
    case PriceFamily::Wall:
    case PriceFamily::Furn:
        s.arrows = false;
        s.enter = FieldArray::EnterMove::Target;
        break;
    default: break;
    }
    auto *array = new FieldArray(this, std::move(s));
    families_[family] = array;
    return array;
}

QLineEdit *MatData::field(PriceFamily family, int i) const { return families_.at(family)->field(i); }

// The family must already be in families_, since each edit box is added to its array there, under
// the index by which field() finds it again.
void MatData::addFields(QWidget *parent, PriceFamily family, double x, double y, double captionWidth, double rowStep) {
    const PriceFamilyInfo &info = priceFamily(family);
    for (int i = info.first; i <= info.last; ++i) {
        auto *caption = new QLabel(qs(priceFieldCaption(family, i)), parent);
        placeAt(caption, x, y, captionWidth, 300);
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(qs(priceFieldName(family, i)));
        edit->setAlignment(Qt::AlignRight);
        placeAt(edit, x + captionWidth + 60, y, 900, 300);
        if (family == PriceFamily::Ceil && i == 3) edit->setToolTip("Noise Reduction Rating");
        if (family == PriceFamily::Ceil && i == 4) edit->setToolTip("Sound Transmission Clss");
        if (family == PriceFamily::CeilNRC) edit->setToolTip("Sound Absorption Coefficient");
        families_.at(family)->add(i, edit);
        y += rowStep;
    }
}

QWidget *MatData::buildRecordTab(PriceTab tab, const char *picker, const char *prompt) {
    auto *page = new QWidget;
    auto *box = new QComboBox(page);
    box->setObjectName(picker);
    box->setPlaceholderText(prompt);
    placeAt(box, 120, 120, 7900, 330);
    box->installEventFilter(this);
    // Qt sends activated only for a choice by the user, so the setCurrentIndex() calls in this
    // window do not start choose() again.
    connect(box, &QComboBox::activated, this, [this, tab](int index) { choose(tab, index); });
    pickers_[tab] = box;
    switch (tab) {
    case kCeilingTab:
        addFields(page, PriceFamily::Ceil, 240, 660, 4200, 360);
        // Starts at 1860, leaving room above for three rows of 360 and a gap of 120.
        addFields(page, PriceFamily::CeilNRC, 240, 660 + 3 * 360 + 120, 4200, 360);
        break;
    case kWallTab:
        addFields(page, PriceFamily::Wall, 240, 660, 4200, 360);
        addFields(page, PriceFamily::WallTL, 240, 660 + 3 * 360 + 120, 4200, 360);
        break;
    case kFurnitureTab: addFields(page, PriceFamily::Furn, 240, 660, 4200, 360); break;
    // The one-third-octave ceiling tab ends up here; buildCeiling13Tab() adds its fields itself.
    default: break;
    }
    return page;
}

QWidget *MatData::buildCeiling13Tab() {
    QWidget *page = buildRecordTab(kCeiling13Tab, "Ceil13Box", "Choose a suspended ceiling material here.");
    addFields(page, PriceFamily::Ceil13, 240, 660, 2940, 360);
    auto *absorption = namedButton(page, "CmdCeil13Cab", "Absorption");
    auto *loss = namedButton(page, "CmdCeil13CAC", "Trans. Loss");
    placeAt(absorption, 240, 2040, 1680, 390);
    placeAt(loss, 2100, 2040, 1680, 390);
    connect(absorption, &QPushButton::clicked, this, [this] { showFrame(true); });
    connect(loss, &QPushButton::clicked, this, [this] { showFrame(false); });
    // Both frames share one place; one of them is shown at a time.
    FramCab = new QGroupBox("Sound Absorption Coefficients", page);
    FramCab->setObjectName("FramCab");
    FramCAC = new QGroupBox("Sound Transmission Loss", page);
    FramCAC->setObjectName("FramCAC");
    markOverlay(FramCAC);
    for (auto [frame, family] : {std::pair{FramCab, PriceFamily::Ceil13NRC}, std::pair{FramCAC, PriceFamily::Ceil13CAC}}) {
        placeAt(frame, 4260, 540, 3840, 4020);
        // Ten rows, then a second column: field 10 stands at x 120, y 3540, and field 11 at x
        // 1980, y 300.
        for (int i = 1; i <= 19; ++i) {
            const double x = i <= 10 ? 120 : 1980;
            const double y = 300 + ((i - 1) % 10) * 360;
            auto *caption = new QLabel(qs(priceFieldCaption(family, i)), frame);
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            placeAt(caption, x, y, 780, 300);
            auto *edit = new QLineEdit(frame);
            edit->setObjectName(qs(priceFieldName(family, i)));
            edit->setAlignment(Qt::AlignRight);
            placeAt(edit, x + 840, y, 840, 300);
            families_.at(family)->add(i, edit);
        }
    }
    return page;
}

QWidget *MatData::buildPriceTab(PriceFamily family, const char *frameName, const char *caption) {
    auto *page = new QWidget;
    auto *frame = new QGroupBox(caption, page);
    frame->setObjectName(frameName);
    const PriceFamilyInfo &info = priceFamily(family);
    // The height grows with the number of fields: three would give 420 + 3 * 390 = 1590.
    placeAt(frame, 120, 120, 5400, 420 + (info.last - info.first + 1) * 390);
    addFields(frame, family, 180, 330, 2400, 390);
    return page;
}

void MatData::build() {
    // The arrays come first, because the tabs built below put their fields into them.
    for (PriceFamily f : kAllFamilies) makeFamily(f);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    placeAt(SSTab1, 60, 60, 8280, 5040);
    SSTab1->addTab(buildRecordTab(kCeilingTab, "CeilBox", "Choose a suspended ceiling material here."),
                   "Ceiling 1 Octave");
    SSTab1->addTab(buildCeiling13Tab(), "Ceiling 1/3 Octave");
    SSTab1->addTab(buildRecordTab(kWallTab, "WallBox", "Choose a wall construction here."), "Walls");
    SSTab1->addTab(buildPriceTab(PriceFamily::Mask, "FrmMask", "Installed Price  $/Square Foot"), "Masking");
    SSTab1->addTab(buildPriceTab(PriceFamily::Flr, "FramFloor", "Installed Price $/Square Yard"), "Carpet");
    SSTab1->addTab(buildRecordTab(kFurnitureTab, "FurnBox", "Choose a panel type here."), "Furniture");
    // Connected only after the tabs are added: the first addTab() makes its tab current and
    // signals it, and SSTab1_Click() would then run before the two frames it uses were made.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });

    LabNote = namedLabel(this, "LabNote");
    noteStyle(LabNote, true);
    placeAt(LabNote, 60, 5160, 6600, 600);
    LabNote1 = namedLabel(this, "LabNote1");
    LabNote1->setFont(windowFont(true));
    setColors(LabNote1, Rgb{0, 0, 0}, Rgb{255, 192, 192});
    placeAt(LabNote1, 60, 5820, 6600, 330);
    CmdCancel = namedButton(this, "CmdCancel", "Cancel", "Exit wihtout saving changes");
    CmdCancel->installEventFilter(this);
    CmdDone = namedButton(this, "CmdDone", "Done", "Save changes and exit");
    placeAt(CmdCancel, 6780, 5160, 1560, 420);
    placeAt(CmdDone, 6780, 5700, 1560, 420);
    for (auto &[family, array] : families_) array->setEnterTarget(CmdCancel);
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        // Set before close(), which runs closeEvent() at once; the flag is how that tells Cancel
        // from Done.
        ExitWithoutSaving = true;
        close();
    });
    connect(CmdDone, &QPushButton::clicked, this, [this] {
        ExitWithoutSaving = false;
        close();
    });

    // Opening: every picker filled, no record shown, the prices as they are.
    for (auto &[tab, box] : pickers_) {
        for (const std::string &item : editor_.pickerItems(tab)) box->addItem(qs(item));
        // With no entry current, the box shows its prompt instead of a material.
        box->setCurrentIndex(-1);
    }
    for (const auto &t : editor_.priceTexts()) field(t.family, t.index)->setText(qs(t.text));
    FramCab->show();
    FramCAC->hide();
}

void MatData::setNote(const std::string &text) { LabNote->setText(qs(text)); }

void MatData::Activate() {
    setMainWindowEnabled(program_, false);
    // setCurrentIndex() signals only a change, so when the first tab is already current its
    // handler is called directly.
    if (SSTab1->currentIndex() == 0) SSTab1_Click(0);
    else SSTab1->setCurrentIndex(0);
    FramCab->hide();
    FramCAC->hide();
    LabNote1->setText("Only pricing data can be modified.");
}

void MatData::SSTab1_Click(int tab) {
    // Entering the one-third-octave tab starts with the absorption frame, whichever frame was
    // shown there before.
    FramCab->setVisible(tab == kCeiling13Tab);
    FramCAC->hide();
    switch (tab) {
    case kMaskTab: families_.at(PriceFamily::Mask)->focus(1); break;
    case kCarpetTab: families_.at(PriceFamily::Flr)->focus(1); break;
    // The tab index is used as a PriceTab, so the order of the addTab() calls in build() must
    // agree with the values of that enum. Giving a picker the focus also brings eventFilter() into
    // play, which empties it and sets the note.
    default: pickers_.at(static_cast<PriceTab>(tab))->setFocus(Qt::OtherFocusReason); break;
    }
}

void MatData::showFrame(bool absorption) {
    FramCab->setVisible(absorption);
    FramCAC->setVisible(!absorption);
}

void MatData::choose(PriceTab tab, int position) {
    // Picker positions count from 0 and records from 1, so the first entry asks for record 1.
    const auto texts = editor_.showRecord(tab, position + 1);
    pickers_.at(tab)->setCurrentIndex(position);
    for (const auto &t : texts) {
        QLineEdit *edit = field(t.family, t.index);
        edit->setText(qs(t.text));
        // Only the prices stay open once a record is shown.
        edit->setEnabled(isPriceField(t.family, t.index));
    }
    // Comes after the loop has enabled the price fields, since a disabled field cannot take the
    // focus. The furniture tab leaves the focus where it is.
    if (tab == kCeilingTab) field(PriceFamily::Ceil, 2)->setFocus(Qt::OtherFocusReason);
    if (tab == kCeiling13Tab) field(PriceFamily::Ceil13, 4)->setFocus(Qt::OtherFocusReason);
    if (tab == kWallTab) field(PriceFamily::Wall, 2)->setFocus(Qt::OtherFocusReason);
}

void MatData::leaveField(PriceFamily family, int i) {
    QLineEdit *edit = field(family, i);
    const MaterialPriceEditor::Leave out = editor_.leave(family, i, edit->text().toStdString());
    // Put back before any message opens, so the field already shows the editor's text, and the
    // checks below, which read the screen through textOf, see it too.
    edit->setText(qs(out.shown));
    Messages *messages = program_.services.messages;
    if (out.message && messages) messages->show(out.message->text, MsgButtons::Ok, out.message->icon, out.message->title);
    const auto textOf = [this](PriceFamily f, int k) { return field(f, k)->text().toStdString(); };
    std::optional<MaterialPriceEditor::Replace> ask;
    QLineEdit *target = nullptr;
    // The comparison waits until field 5 or 19 is left, so it is not made after each coefficient.
    // Its result is meant for the single rating field: Ceil 3 on the one-octave tab, Ceil13 5 on
    // the other.
    if ((family == PriceFamily::CeilNRC && i == 5) || (family == PriceFamily::Ceil13NRC && i == 19)) {
        const bool octave = family == PriceFamily::CeilNRC;
        ask = editor_.nrcCheck(octave ? kCeilingTab : kCeiling13Tab, textOf);
        target = octave ? field(PriceFamily::Ceil, 3) : field(PriceFamily::Ceil13, 5);
    } else if (family == PriceFamily::Ceil13CAC && i == 19) {
        ask = editor_.cacCheck(textOf);
        target = field(PriceFamily::Ceil13, 6);
    }
    // A Yes puts the calculated value in the field; the table takes it when that field is left.
    if (ask && messages &&
        messages->show(ask->question.text, MsgButtons::YesNo, ask->question.icon, ask->question.title) ==
            MsgAnswer::Yes)
        target->setText(qs(ask->replacement));
    // Comes last, so that textOf reads a value just put in by Yes.
    if (const auto note = MaterialPriceEditor::missingNote(family, textOf)) setNote(*note);
}

bool MatData::eventFilter(QObject *watched, QEvent *event) {
    // Coming back from a message box gives the focus back: no new entry.
    if (event->type() == QEvent::FocusOut && windowLevelFocus(event)) dormant_ = watched;
    // A widget that only gets back the focus it lost with the window skips the steps below.
    // Otherwise a picker would drop its chosen record whenever the user returned to the window.
    if (event->type() == QEvent::FocusIn && windowLevelFocus(event) && dormant_ == watched) {
        dormant_ = nullptr;
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        dormant_ = nullptr;
        for (auto &[tab, box] : pickers_) {
            if (watched != box) continue;
            // Entering a picker drops its choice so that the prompt shows again; the fields keep
            // the texts of the last record.
            box->setCurrentIndex(-1);
            box->setPlaceholderText(qs(editor_.pickerPrompt(tab)));
            setNote("Click on box to choose record.");
        }
        if (watched == CmdCancel) setNote("");
    }
    return QWidget::eventFilter(watched, event);
}

void MatData::closeEvent(QCloseEvent *event) {
    // User input is held back while the note is painted, so no click is handled in the middle of
    // closing.
    const auto showNote = [this](const std::string &note) {
        setNote(note);
        // Let the note be painted before the wait.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    if (ExitWithoutSaving) {
        Messages *messages = program_.services.messages;
        // An exit called off returns before the main window is enabled, so that stays disabled
        // while this window is open.
        if (cancelsExitUnsaved(messages, "No Change")) {
            event->ignore();
            return;
        }
        // A second with its note, the window's events let through: an exit waits for it.
        const RunUnderway underway(this);
        showNote("NO changes to files will be made.");
        if (program_.services.clock) Pause(*program_.services.clock, 1);
    } else {
        // Seconds for each changed table, each with its note: an exit waits for them.
        const RunUnderway underway(this);
        WriteChangedTables(program_, editor_.changes, showNote);
    }
    // Reached by both ways out, after the RunUnderway of either block has ended.
    setMainWindowEnabled(program_, true);
    event->accept();
}

}  // namespace calyx
