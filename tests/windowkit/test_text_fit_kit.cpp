// What the window kit does with the texts of every window's drop-downs, lists and the labels a
// choice fills: a closed drop-down shows its choice whole where its window has room, else its
// beginning and "…" with the whole choice as tool tip; a list shows whole rows; a label shows
// its text whole or cut like a drop-down's choice, and whole again in a picture of its window.
// Checked on what the controls paint.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/qt_PaintedTexts.h"
#include "windowkit/TextFit.h"
#include "windowkit/Controls.h"
#include "windowkit/Overlay.h"
#include "windowkit/WindowUtils.h"

using namespace calyx;

namespace {

const QString kLongChoice = "Corvane Workspace- Acoustic Fabric Panel 66 in High";
const QChar kEllipsis(0x2026);

// A window of the program's kind, shown at a size in pixels.
std::unique_ptr<QWidget> fitWindow(int wide, int high) {
    auto w = std::make_unique<QWidget>(nullptr, kFixedWindowFlags);
    w->resize(wide, high);
    return w;
}

void showAndSettle(QWidget *w) {
    w->show();
    (void)QTest::qWaitForWindowExposed(w);
    QApplication::processEvents();
    QApplication::processEvents();
}

QComboBox *dropDown(QWidget *parent, const QRect &place, bool editable = false) {
    auto *box = new QComboBox(parent);
    box->setEditable(editable);
    box->addItems({"Short", kLongChoice});
    box->setGeometry(place);
    return box;
}

// What the closed drop-down paints for its choice, and whether any of it is cut.
struct Painted {
    QString text;
    bool cut = false;
};
Painted paintedChoice(QComboBox *box) {
    Painted p;
    for (const test::PaintedText &t : test::paintedTexts(box)) {
        p.text += t.text;
        p.cut = p.cut || t.cutAcross(box->rect());
    }
    return p;
}

void choose(QComboBox *box, const QString &text) {
    box->setCurrentIndex(box->findText(text));
    QApplication::processEvents();
}

}  // namespace

TEST(ClosedDropDown, ShowsItsChoiceWholeWhereTheWindowHasRoomElseEndsItWithAnEllipsis) {
    struct Case {
        const char *what;
        int windowWidth;
        QRect place;
        QRect left, right;  // labels beside it; null for none
        bool overlay;       // a frame lying over it, made before it
        bool wholeWanted;
        bool keepsLeftEdge;
    } cases[] = {
        {"room to the right", 600, {10, 10, 100, 26}, {}, {}, false, true, true},
        {"a control to the right, room to the left", 600, {440, 10, 100, 26}, {}, {545, 10, 50, 26}, false, true,
         false},
        {"controls close on both sides", 400, {100, 10, 100, 26}, {60, 10, 36, 26}, {345, 10, 50, 26}, false, false,
         true},
        {"a frame lying over it does not count", 600, {10, 10, 100, 26}, {}, {}, true, true, true},
        {"the window's edge", 160, {10, 60, 100, 26}, {}, {}, false, false, true},
    };
    for (const Case &c : cases) {
        auto w = fitWindow(c.windowWidth, 120);
        if (c.overlay) (new QGroupBox("Frame", w.get()))->setGeometry(0, 0, c.windowWidth - 10, 120);
        for (const QRect &beside : {c.left, c.right})
            if (!beside.isNull()) (new QLabel("STC", w.get()))->setGeometry(beside);
        QComboBox *box = dropDown(w.get(), c.place);
        choose(box, kLongChoice);
        showAndSettle(w.get());
        const Painted p = paintedChoice(box);
        EXPECT_FALSE(p.cut) << c.what << ": \"" << p.text.toStdString() << "\"";
        const int gap = px(60);
        EXPECT_GE(box->x(), 0) << c.what;
        EXPECT_LE(box->geometry().right(), w->width() - 1 - gap) << c.what;
        if (c.keepsLeftEdge) {
            EXPECT_EQ(box->x(), c.place.x()) << c.what;
        }
        for (QLabel *other : w->findChildren<QLabel *>()) {
            EXPECT_FALSE(box->geometry().intersects(other->geometry()))
                << c.what << ": over " << other->text().toStdString();
        }
        if (c.wholeWanted) {
            EXPECT_EQ(p.text.toStdString(), kLongChoice.toStdString()) << c.what;
            EXPECT_GT(box->width(), c.place.width()) << c.what;
            EXPECT_EQ(box->toolTip().toStdString(), "") << c.what;
        } else {
            EXPECT_TRUE(p.text.endsWith(kEllipsis)) << c.what << ": \"" << p.text.toStdString() << "\"";
            EXPECT_TRUE(kLongChoice.startsWith(p.text.chopped(1))) << c.what;
            EXPECT_EQ(p.text.toStdString(), shownChoice(box).toStdString()) << c.what;
            EXPECT_EQ(box->toolTip().toStdString(), kLongChoice.toStdString()) << c.what;
        }
    }
}

// An overlay of the window, in another container than the drop-down's, shown or not, keeps its
// area: the drop-down grows beside it, never into it, also when the window places the overlay
// after the drop-down was fitted. A drop-down whose place already lies under an overlay stays as
// its window placed it; the overlay that holds a drop-down is no obstacle to it.
TEST(ClosedDropDown, NeverGrowsIntoTheAreaOfAnOverlayOfItsWindow) {
    struct Case {
        const char *what;
        QRect overlay;  // in the window, 600 x 120
        bool shown;
        bool holdsIt;      // the drop-down lies in the overlay
        QRect placeLater;  // where the window places the overlay once all is shown; null: stays
        int rightmost;     // the drop-down's right edge at most; 0: it keeps its place
        bool widened;
    } cases[] = {
        {"beside a shown overlay", {250, 0, 300, 100}, true, false, {}, 249, true},
        {"beside a hidden overlay", {250, 0, 300, 100}, false, false, {}, 249, true},
        {"beside an overlay placed later", {250, 200, 300, 100}, false, false, {250, 0, 300, 100}, 249, true},
        {"its place under an overlay", {60, 0, 300, 100}, false, false, {}, 0, false},
        {"in the overlay", {0, 0, 600, 100}, true, true, {}, 599, true},
    };
    for (const Case &c : cases) {
        auto w = fitWindow(600, 120);
        // The drop-down's container spans the window; the overlay stands in another one.
        auto *container = new QWidget(w.get());
        container->setGeometry(0, 0, 600, 120);
        auto *other = new QWidget(w.get());
        other->setGeometry(0, 0, 600, 120);
        auto *overlay = new QGroupBox("Overlay", other);
        overlay->setGeometry(c.overlay);
        markOverlay(overlay);
        overlay->setVisible(c.shown);
        QComboBox *box = dropDown(c.holdsIt ? static_cast<QWidget *>(overlay) : container, {10, 10, 100, 26});
        choose(box, kLongChoice);
        showAndSettle(w.get());
        if (!c.placeLater.isNull()) {
            overlay->setGeometry(c.placeLater);
            overlay->show();
            QApplication::processEvents();
        }
        const QRect inWindow(box->mapTo(w.get(), QPoint(0, 0)), box->size());
        if (c.rightmost == 0) {
            EXPECT_EQ(box->geometry(), QRect(10, 10, 100, 26)) << c.what;
        } else {
            EXPECT_LE(inWindow.right(), c.rightmost) << c.what;
        }
        EXPECT_EQ(box->width() > 100, c.widened) << c.what;
        EXPECT_FALSE(paintedChoice(box).cut) << c.what;
    }
}

TEST(ClosedDropDown, ToolTipFollowsTheChoiceAndGivesBackTheWindowsOwn) {
    auto w = fitWindow(200, 100);
    QComboBox *box = dropDown(w.get(), {10, 10, 150, 26});
    box->setToolTip("Choose a panel manufacturer");
    showAndSettle(w.get());
    const std::string own = "Choose a panel manufacturer", whole = kLongChoice.toStdString();
    struct Step {
        std::string choice, wantTip;
        bool wantWhole;
    } steps[] = {{"Short", own, true}, {whole, whole, false}, {"Short", own, true}, {whole, whole, false}};
    for (const Step &s : steps) {
        box->setCurrentIndex(box->findText(QString::fromStdString(s.choice)));  // the tip follows at once
        EXPECT_EQ(box->toolTip().toStdString(), s.wantTip) << s.choice;
        QApplication::processEvents();
        EXPECT_EQ(paintedChoice(box).text.toStdString() == s.choice, s.wantWhole) << s.choice;
        EXPECT_EQ(box->toolTip().toStdString(), s.wantTip) << s.choice;
    }
}

TEST(ClosedDropDown, EditFieldEndsItsTextWithAnEllipsisUntilTheUserIsInIt) {
    auto w = fitWindow(200, 100);
    QComboBox *box = dropDown(w.get(), {10, 10, 150, 26}, true);
    auto *other = new QLineEdit(w.get());
    other->setGeometry(10, 50, 100, 24);
    box->setEditText(kLongChoice);
    box->lineEdit()->setCursorPosition(0);
    showAndSettle(w.get());
    QApplication::setActiveWindow(w.get());
    other->setFocus();
    QApplication::processEvents();

    Painted p = paintedChoice(box);
    EXPECT_FALSE(p.cut) << p.text.toStdString();
    EXPECT_TRUE(p.text.endsWith(kEllipsis)) << p.text.toStdString();
    EXPECT_EQ(box->toolTip().toStdString(), kLongChoice.toStdString());
    EXPECT_EQ(box->currentText().toStdString(), kLongChoice.toStdString()) << "the field keeps its whole text";

    // In the field, the user edits the whole text, which scrolls with the cursor.
    box->lineEdit()->setFocus();
    QApplication::processEvents();
    p = paintedChoice(box);
    EXPECT_FALSE(p.text.contains(kEllipsis)) << p.text.toStdString();
    EXPECT_TRUE(p.text.startsWith("Corvane")) << p.text.toStdString();

    // Typing a short text shows it whole and gives the tip up.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "Dellmont");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(paintedChoice(box).text.toStdString(), "Dellmont");
    EXPECT_EQ(box->toolTip().toStdString(), "");
}

TEST(ClosedDropDown, PromptWhileNothingIsChosenShowsLikeAChoice) {
    auto w = fitWindow(200, 100);
    auto *box = new QComboBox(w.get());
    box->setGeometry(10, 10, 150, 26);
    box->setPlaceholderText("Choose a suspended ceiling material here.");
    box->addItems({"Short"});
    box->setCurrentIndex(-1);
    showAndSettle(w.get());
    const Painted p = paintedChoice(box);
    EXPECT_FALSE(p.cut) << p.text.toStdString();
    EXPECT_TRUE(p.text.startsWith("Choose") && p.text.endsWith(kEllipsis)) << p.text.toStdString();
    EXPECT_EQ(box->toolTip().toStdString(), "Choose a suspended ceiling material here.");
}

TEST(ClosedDropDown, FitsAgainFromEachPlaceItsWindowGivesAndShrinksBackWithItsEntries) {
    auto w = fitWindow(400, 100);
    QComboBox *box = dropDown(w.get(), {10, 10, 100, 26});
    showAndSettle(w.get());
    EXPECT_GT(box->width(), 100) << "widened for its longest entry";

    // The window moves it: it is fitted from its new place.
    box->setGeometry(30, 40, 100, 26);
    QApplication::processEvents();
    EXPECT_EQ(box->x(), 30);
    EXPECT_EQ(box->y(), 40);
    EXPECT_GT(box->width(), 100);

    // Only short entries left: back to the width its window gave it.
    box->removeItem(box->findText(kLongChoice));
    QApplication::processEvents();
    EXPECT_EQ(box->geometry(), QRect(30, 40, 100, 26));
}

TEST(ClosedDropDown, PlacedByALayoutKeepsItsPlaceAndEndsItsChoiceWithAnEllipsis) {
    auto w = fitWindow(120, 60);
    auto *layout = new QVBoxLayout(w.get());
    QComboBox *box = dropDown(w.get(), {});
    layout->addWidget(box);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(4);
    choose(box, kLongChoice);
    w->setFixedSize(120, 60);
    showAndSettle(w.get());
    const QRect placed = box->geometry();
    QApplication::processEvents();
    EXPECT_EQ(box->geometry(), placed);
    const Painted p = paintedChoice(box);
    EXPECT_FALSE(p.cut);
    EXPECT_TRUE(p.text.endsWith(kEllipsis)) << p.text.toStdString();
    EXPECT_EQ(box->toolTip().toStdString(), kLongChoice.toStdString());
}

// ---- lists ---------------------------------------------------------------------------------------

namespace {

int firstRowHeight(const QAbstractItemView *view) { return view->sizeHintForRow(0); }

void expectWholeRows(const QAbstractItemView *view, const char *what) {
    const int row = firstRowHeight(view);
    ASSERT_GT(row, 0) << what;
    EXPECT_EQ(view->viewport()->height() % row, 0)
        << what << ": " << view->viewport()->height() << " px for rows of " << row << " px";
    EXPECT_GE(view->viewport()->height(), row) << what;
}

}  // namespace

TEST(ListRows, ListsAndFolderTreesShowWholeRowsWithinTheirPlace) {
    struct Case {
        const char *what;
        double rows;  // the height its window gives it, in rows
        bool tree;
        bool inLayout;
        bool filledLater;
    } cases[] = {
        {"two and a half rows", 2.5, false, false, false},
        {"nine and a third rows", 9.34, false, false, false},
        {"a folder tree", 4.6, true, false, false},
        {"placed by a layout", 3.5, false, true, false},
        {"filled after it is shown", 3.5, false, false, true},
        {"less than a row", 0.6, false, false, false},
    };
    for (const Case &c : cases) {
        auto w = fitWindow(300, 400);
        QAbstractItemView *view = nullptr;
        const QStringList names = {"/opt/calyx", "..", "Exports", "Printouts", "Review", "Designs"};
        if (c.tree) {
            auto *tree = new QTreeWidget(w.get());
            tree->setHeaderHidden(true);
            for (const QString &n : names) new QTreeWidgetItem(tree, {n});
            view = tree;
        } else {
            auto *list = new QListWidget(w.get());
            if (!c.filledLater) list->addItems(names);
            view = list;
        }
        const int row = c.filledLater ? QFontMetrics(view->font()).height() : firstRowHeight(view);
        const int frame = view->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const int placed = static_cast<int>(c.rows * row) + 2 * frame;
        if (c.inLayout) {
            auto *layout = new QVBoxLayout(w.get());
            layout->addWidget(view);
            layout->addWidget(new QLabel("note", w.get()));
            w->setFixedSize(300, placed + 60);
        } else {
            view->setGeometry(20, 30, 200, placed);
        }
        showAndSettle(w.get());
        if (c.filledLater) {
            static_cast<QListWidget *>(view)->addItems(names);
            QApplication::processEvents();
        }
        expectWholeRows(view, c.what);
        if (!c.inLayout) {
            EXPECT_EQ(view->pos(), QPoint(20, 30)) << c.what;
            if (c.rows >= 1) {
                EXPECT_LE(view->height(), placed) << c.what << ": a list never grows past its place";
            }
        }

        // A larger font keeps the rows whole.
        QFont bigger = view->font();
        bigger.setPointSizeF(bigger.pointSizeF() * 1.5);
        view->setFont(bigger);
        QApplication::processEvents();
        expectWholeRows(view, (std::string(c.what) + ", larger font").c_str());
    }
}

// ---- labels whose text a choice sets ---------------------------------------------------------

namespace {

const QString kSpectrumName = "Standard Open Office";

Painted paintedLabel(QLabel *label) {
    Painted p;
    for (const test::PaintedText &t : test::paintedTexts(label)) {
        p.text += t.text;
        p.cut = p.cut || t.cutAcross(label->rect());
    }
    return p;
}

}  // namespace

TEST(LabelFit, ShowsItsTextWholeOrItsBeginningWithAnEllipsisAndTheWholeTextAsToolTip) {
    struct Kind {
        const char *what;
        bool framed;
        int margin;
        bool bold;
    } kinds[] = {
        {"a plain label", false, 0, false},
        {"a framed label with a margin", true, 3, false},
        {"a bold label", false, 0, true},
    };
    for (const Kind &k : kinds) {
        auto w = fitWindow(300, 100);
        auto *label = new QLabel(w.get());
        label->setGeometry(10, 10, 90, 22);
        if (k.framed) label->setFrameShape(QFrame::Box);
        label->setMargin(k.margin);
        if (k.bold) label->setFont(windowFont(true));
        label->setToolTip("The chosen spectrum");
        showAndSettle(w.get());
        // A short name, a long one, a short one again: the label's own tip comes back.
        const struct {
            QString text;
            bool whole;
        } steps[] = {{"Call Centre", true}, {kSpectrumName, false}, {"Closed", true}, {kLongChoice, false}};
        for (const auto &step : steps) {
            const std::string what = std::string(k.what) + ", " + step.text.toStdString();
            setLabelTextToFit(label, step.text);
            QApplication::processEvents();
            const Painted p = paintedLabel(label);
            EXPECT_FALSE(p.cut) << what << ": \"" << p.text.toStdString() << "\"";
            EXPECT_LE(label->minimumSizeHint().width(), label->width()) << what;
            EXPECT_EQ(wholeLabelText(label).toStdString(), step.text.toStdString()) << what;
            if (step.whole) {
                EXPECT_EQ(p.text.toStdString(), step.text.toStdString()) << what;
                EXPECT_EQ(label->toolTip().toStdString(), "The chosen spectrum") << what;
            } else {
                EXPECT_TRUE(p.text.endsWith(kEllipsis) && p.text.size() > 1) << what << ": \"" << p.text.toStdString() << "\"";
                EXPECT_TRUE(step.text.startsWith(p.text.chopped(1))) << what << ": \"" << p.text.toStdString() << "\"";
                EXPECT_EQ(label->toolTip().toStdString(), step.text.toStdString()) << what;
            }
        }
    }
}

// A picture of a window (its printed form) has no tool tips: while it is taken, a label cut to
// fit shows its whole text in narrower letters, in its own place; afterwards the label is as
// it was, its font again its parent's where it had none of its own.
TEST(LabelFit, APictureOfTheWindowShowsACutTextWholeInNarrowerLetters) {
    auto w = fitWindow(400, 160);
    w->setFont(windowFont());
    auto *inherits = new QLabel(w.get());
    inherits->setGeometry(10, 10, 84, 20);
    auto *bold = new QLabel(w.get());
    bold->setGeometry(10, 40, 84, 20);
    bold->setFont(windowFont(true));
    auto *tooLong = new QLabel(w.get());  // would need letters narrower than half their width
    tooLong->setGeometry(10, 70, 40, 20);
    auto *plain = new QLabel(w.get());  // not fitted: left alone
    plain->setGeometry(10, 100, 84, 20);
    plain->setText(kLongChoice);
    for (QLabel *l : {inherits, bold, tooLong}) setLabelTextToFit(l, l == tooLong ? kLongChoice : kSpectrumName);
    showAndSettle(w.get());
    const QString inheritsCut = inherits->text(), boldCut = bold->text(), tooLongCut = tooLong->text();
    ASSERT_TRUE(inheritsCut.endsWith(kEllipsis) && boldCut.endsWith(kEllipsis) && tooLongCut.endsWith(kEllipsis));
    {
        const WholeLabelTexts whole(w.get());
        for (QLabel *l : {inherits, bold}) {
            const Painted p = paintedLabel(l);
            EXPECT_EQ(p.text.toStdString(), kSpectrumName.toStdString());
            EXPECT_FALSE(p.cut) << p.text.toStdString();
            EXPECT_LT(l->font().stretch(), 100);
            EXPECT_GE(l->font().stretch(), 50);
        }
        EXPECT_TRUE(bold->font().bold());
        EXPECT_EQ(tooLong->text().toStdString(), tooLongCut.toStdString());
        EXPECT_EQ(plain->text().toStdString(), kLongChoice.toStdString());
    }
    EXPECT_EQ(inherits->text().toStdString(), inheritsCut.toStdString());
    EXPECT_EQ(bold->text().toStdString(), boldCut.toStdString());
    EXPECT_FALSE(inherits->testAttribute(Qt::WA_SetFont)) << "its font is again its parent's";
    EXPECT_EQ(bold->font(), windowFont(true));
    QFont larger = windowFont();
    larger.setPointSizeF(12);
    w->setFont(larger);
    EXPECT_EQ(inherits->font().pointSizeF(), 12.0);
}
