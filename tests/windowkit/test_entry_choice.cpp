// Choosing an entry of a list or a folder tree: a click chooses it, and so does Enter, each act
// once; the keys that move to an entry choose it too, or, where the window asks for it, only
// move the highlight; the entry a view makes current when it takes the focus is no choice.
// Choosing an entry of a drop-down list that takes typing: what the user picks chooses, the
// focus moving on never does.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "windowkit/EntryChoice.h"

using namespace calyx;

namespace entry_choice_test {

const char *const kNames[] = {"Alpha", "Bravo", "Charlie", "Delta"};

// A window holding one list or tree of four entries, recording what the user chose.
struct Chooser {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QAbstractItemView *view = nullptr;
    std::vector<std::string> chosen;

    Chooser(bool tree, KeysMove keys) {
        auto *layout = new QVBoxLayout(window.get());
        if (tree) {
            auto *t = new QTreeWidget;
            t->setHeaderHidden(true);
            for (const char *name : kNames) {
                auto *item = new QTreeWidgetItem(t, QStringList{name});
                new QTreeWidgetItem(item, QStringList{QString(name) + " inner"});
            }
            view = t;
        } else {
            auto *l = new QListWidget;
            for (const char *name : kNames) l->addItem(name);
            view = l;
        }
        layout->addWidget(view);
        onEntryChosen(
            view, [this](const QModelIndex &index) { chosen.push_back(index.data().toString().toStdString()); }, keys);
        window->resize(240, 200);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QPoint at(int row) const { return view->visualRect(view->model()->index(row, 0)).center(); }
    void click(int row) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(row)); }
    void doubleClick(int row) {
        // As the window system delivers it: press, release, double click, release.
        click(row);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at(row));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at(row));
    }
    void key(Qt::Key k) { QTest::keyClick(view, k); }
    void takeFocusFromTheKeyboard() {
        view->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(view->currentIndex().isValid()) << "the view makes an entry current when it takes the focus";
    }
};

}  // namespace entry_choice_test

using entry_choice_test::Chooser;

// Each act as the user meets it, with what it chooses where the keys choose and where they
// only move the highlight.
TEST(EntryChoice, AClickEnterAndTheKeysAsTheViewAsksChooseAnEntryOnce) {
    using Names = std::vector<std::string>;
    struct Case {
        const char *what;
        std::function<void(Chooser &)> act;
        Names keysChoose, keysHighlight;
    } cases[] = {
        {"a click", [](Chooser &c) { c.click(1); }, {"Bravo"}, {"Bravo"}},
        {"a double click", [](Chooser &c) { c.doubleClick(2); }, {"Charlie"}, {"Charlie"}},
        {"the arrows after a click",
         [](Chooser &c) {
             c.click(1);
             c.key(Qt::Key_Down);
             c.key(Qt::Key_Down);
             c.key(Qt::Key_Up);
         },
         {"Bravo", "Charlie", "Delta", "Charlie"},
         {"Bravo"}},
        {"the arrows, then Enter",
         [](Chooser &c) {
             c.click(0);
             c.key(Qt::Key_Down);
             c.key(Qt::Key_Down);
             c.key(Qt::Key_Return);
         },
         {"Alpha", "Bravo", "Charlie", "Charlie"},
         {"Alpha", "Charlie"}},
        {"End and Home",
         [](Chooser &c) {
             c.takeFocusFromTheKeyboard();
             c.key(Qt::Key_End);
             c.key(Qt::Key_Home);
         },
         {"Delta", "Alpha"},
         {}},
        {"typing an entry's first letters", [](Chooser &c) { QTest::keyClicks(c.view, "ch"); }, {"Charlie"}, {}},
        {"typing an entry's first letters, then Enter",
         [](Chooser &c) {
             QTest::keyClicks(c.view, "de");
             c.key(Qt::Key_Enter);
         },
         {"Delta", "Delta"},
         {"Delta"}},
        {"the focus taken from the keyboard", [](Chooser &c) { c.takeFocusFromTheKeyboard(); }, {}, {}},
        {"Enter on the entry made current with the focus",
         [](Chooser &c) {
             c.takeFocusFromTheKeyboard();
             c.key(Qt::Key_Return);
         },
         {"Alpha"},
         {"Alpha"}},
        {"Enter on the entry clicked",
         [](Chooser &c) {
             c.click(2);
             c.key(Qt::Key_Enter);
         },
         {"Charlie", "Charlie"},
         {"Charlie", "Charlie"}},
        {"the view emptied after a click",
         [](Chooser &c) {
             c.click(1);
             c.view->model()->removeRows(0, c.view->model()->rowCount());
         },
         {"Bravo"},
         {"Bravo"}},
    };
    for (KeysMove keys : {KeysMove::Choose, KeysMove::Highlight}) {
        const char *asKeys = keys == KeysMove::Choose ? ", the keys choosing" : ", the keys highlighting";
        for (bool tree : {false, true}) {
            for (const Case &c : cases) {
                Chooser chooser(tree, keys);
                c.act(chooser);
                EXPECT_EQ(chooser.chosen, keys == KeysMove::Choose ? c.keysChoose : c.keysHighlight)
                    << c.what << (tree ? " in a tree" : " in a list") << asKeys;
            }
        }
    }
}

namespace entry_choice_test {

// A window holding a field, a drop-down list that takes typing and another field, in that
// order. The list shows "Bravo" by its text with no entry chosen, as a window shows a choice
// made earlier; what the user chooses is recorded.
struct TypingChooser {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit *before = new QLineEdit;
    QComboBox *list = new QComboBox;
    QLineEdit *after = new QLineEdit;
    std::vector<std::string> chosen;

    TypingChooser() {
        auto *layout = new QVBoxLayout(window.get());
        for (QWidget *w : std::initializer_list<QWidget *>{before, list, after}) layout->addWidget(w);
        for (const char *name : kNames) list->addItem(name);
        makeEditableList(list, [this](int index) { chosen.push_back(list->itemText(index).toStdString()); });
        list->setCurrentIndex(-1);
        list->setEditText("Bravo");
        window->resize(240, 160);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        list->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        QApplication::processEvents();
    }
    void type(const char *text) {
        list->lineEdit()->selectAll();
        QTest::keyClicks(list, text);
    }
    // The open list's entry of a row clicked, as the user picks it.
    void clickInTheOpenList(int row) {
        list->showPopup();
        QAbstractItemView *view = list->view();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
};

}  // namespace entry_choice_test

using entry_choice_test::TypingChooser;

// In a drop-down list that takes typing, what the user picks chooses: an entry clicked or taken
// with Enter in the open list, the entry the arrow moves to, the entry whose text Enter
// confirms. The focus moving on chooses nothing, also where the field holds an entry's text,
// and leaves the field and the list's choice as they were.
TEST(EntryChoice, InADropDownListThatTakesTypingOnlyWhatTheUserPicksChooses) {
    using Names = std::vector<std::string>;
    struct Case {
        const char *what;
        std::function<void(TypingChooser &)> act;
        Names chosen;
        const char *shown;  // the field's text after
    } cases[] = {
        {"Tab on", [](TypingChooser &c) { c.key(Qt::Key_Tab); }, {}, "Bravo"},
        {"Shift+Tab back", [](TypingChooser &c) { c.key(Qt::Key_Tab, Qt::ShiftModifier); }, {}, "Bravo"},
        {"a click on another field",
         [](TypingChooser &c) { QTest::mouseClick(c.after, Qt::LeftButton, {}, QPoint(4, 4)); },
         {},
         "Bravo"},
        {"another window taking the keyboard",
         [](TypingChooser &) {
             QWidget other;
             other.show();
             other.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
         },
         {},
         "Bravo"},
        {"the list opened and closed with Escape",
         [](TypingChooser &c) {
             c.key(Qt::Key_F4);
             EXPECT_TRUE(c.list->view()->isVisible());
             QTest::keyClick(c.list->view(), Qt::Key_Escape);
             QApplication::processEvents();
         },
         {},
         "Bravo"},
        {"an entry's text typed, then Tab on",
         [](TypingChooser &c) {
             c.type("Charlie");
             c.key(Qt::Key_Tab);
         },
         {},
         "Charlie"},
        {"an entry's text typed, Tab on and Shift+Tab back, then Enter",
         [](TypingChooser &c) {
             c.type("Charlie");
             c.key(Qt::Key_Tab);
             c.key(Qt::Key_Tab, Qt::ShiftModifier);
             c.key(Qt::Key_Return);
         },
         {"Charlie"},
         "Charlie"},
        {"an entry's text typed, then Enter",
         [](TypingChooser &c) {
             c.type("Delta");
             c.key(Qt::Key_Return);
         },
         {"Delta"},
         "Delta"},
        {"a click on an entry of the open list", [](TypingChooser &c) { c.clickInTheOpenList(2); }, {"Charlie"},
         "Charlie"},
        {"the open list's End, then Enter",
         [](TypingChooser &c) {
             c.key(Qt::Key_F4);
             QTest::keyClick(c.list->view(), Qt::Key_End);
             QTest::keyClick(c.list->view(), Qt::Key_Return);
             QApplication::processEvents();
         },
         {"Delta"},
         "Delta"},
        {"the arrow in the closed list", [](TypingChooser &c) { c.key(Qt::Key_Down); }, {"Alpha"}, "Alpha"},
    };
    for (const Case &c : cases) {
        TypingChooser chooser;
        c.act(chooser);
        EXPECT_EQ(chooser.chosen, c.chosen) << c.what;
        EXPECT_EQ(chooser.list->currentText().toStdString(), c.shown) << c.what;
        if (c.chosen.empty()) {
            EXPECT_EQ(chooser.list->currentIndex(), -1) << c.what << ": the choice as it was";
        }
    }
}
