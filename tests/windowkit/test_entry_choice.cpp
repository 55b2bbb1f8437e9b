// Choosing an entry of a list or a folder tree: a click chooses it, and so do the keys that
// move to an entry and Enter, each act once; the entry a view makes current when it takes the
// focus is no choice.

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

    explicit Chooser(bool tree) {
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
        onEntryChosen(view, [this](const QModelIndex &index) { chosen.push_back(index.data().toString().toStdString()); });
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

TEST(EntryChoice, AClickTheKeysAndEnterChooseAnEntryOnce) {
    struct Case {
        const char *what;
        std::function<void(Chooser &)> act;
        std::vector<std::string> chosen;
    } cases[] = {
        {"a click", [](Chooser &c) { c.click(1); }, {"Bravo"}},
        {"a double click", [](Chooser &c) { c.doubleClick(2); }, {"Charlie"}},
        {"the arrows after a click",
         [](Chooser &c) {
             c.click(1);
             c.key(Qt::Key_Down);
             c.key(Qt::Key_Down);
             c.key(Qt::Key_Up);
         },
         {"Bravo", "Charlie", "Delta", "Charlie"}},
        {"End and Home",
         [](Chooser &c) {
             c.takeFocusFromTheKeyboard();
             c.key(Qt::Key_End);
             c.key(Qt::Key_Home);
         },
         {"Delta", "Alpha"}},
        {"typing an entry's first letters", [](Chooser &c) { QTest::keyClicks(c.view, "ch"); }, {"Charlie"}},
        {"the focus taken from the keyboard", [](Chooser &c) { c.takeFocusFromTheKeyboard(); }, {}},
        {"Enter on the entry made current with the focus",
         [](Chooser &c) {
             c.takeFocusFromTheKeyboard();
             c.key(Qt::Key_Return);
         },
         {"Alpha"}},
        {"Enter on the entry clicked",
         [](Chooser &c) {
             c.click(2);
             c.key(Qt::Key_Enter);
         },
         {"Charlie", "Charlie"}},
        {"the view emptied after a click",
         [](Chooser &c) {
             c.click(1);
             c.view->model()->removeRows(0, c.view->model()->rowCount());
         },
         {"Bravo"}},
    };
    for (bool tree : {false, true}) {
        for (const Case &c : cases) {
            Chooser chooser(tree);
            c.act(chooser);
            EXPECT_EQ(chooser.chosen, c.chosen) << c.what << (tree ? " in a tree" : " in a list");
        }
    }
}
