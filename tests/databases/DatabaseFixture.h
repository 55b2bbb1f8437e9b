#pragma once
// A program over a temporary copy of the shipped data with the database windows registered,
// and small helpers to drive a window as the user does.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <string>

#include "databases/DatabaseWindows.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test {

struct DatabaseFixture : WindowFixture {
    explicit DatabaseFixture(Data data = Data::Shipped) : WindowFixture(data) {
        registerDatabaseWindows(windows, program);
    }

    // Opens a window as its menu command does: made by the registry, sized and centred, active.
    template <typename W>
    W *open(const char *name, int widthTwips, int heightTwips) {
        W *made = openRegistered<W>(name, widthTwips, heightTwips);
        if (!made) return nullptr;
        made->activateWindow();
        (void)calyx::test::waitUntilActive(made);
        return made;
    }
    static QLineEdit *edit(QWidget *w, const QString &name) { return child<QLineEdit>(w, name); }
    static std::string text(QWidget *w, const QString &name) { return edit(w, name)->text().toStdString(); }
    static std::string note(QWidget *w, const QString &name = "LabNote") {
        return child<QLabel>(w, name)->text().toStdString();
    }
    // Puts the focus in a field and types over its text.
    static void type(QWidget *w, const QString &name, const QString &typed) {
        QLineEdit *e = edit(w, name);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, typed);
    }
    static void key(QWidget *w, const QString &name, Qt::Key k) { QTest::keyClick(edit(w, name), k); }
    // A mouse click on a button: the focus moves to it first, as it does for the user.
    static void click(QWidget *w, const QString &name) {
        QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
    }
    // Whether a window that closed itself is gone (its deletion is carried out first).
    template <typename W>
    static bool gone(const QPointer<W> &w) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull();
    }
    static QWidget *focused() { return QApplication::focusWidget(); }
    static QString focusedName() { return focused() ? focused()->objectName() : QString(); }
};

}  // namespace calyx::test
