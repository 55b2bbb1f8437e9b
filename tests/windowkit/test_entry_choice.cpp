// Choosing an entry of a list or a folder tree: a click chooses it, and so does Enter, each act
// once; the keys that move to an entry choose it too, or, where the window asks for it, only
// move the highlight; the entry a view makes current when it takes the focus is no choice.

#include <QApplication>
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
