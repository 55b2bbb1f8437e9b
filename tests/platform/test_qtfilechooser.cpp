// The Qt file chooser, offscreen: its title, start folder and filters, the chosen path, and
// nothing when the user cancels.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <functional>

#include "platform/QtMessages.h"

using namespace calyx;

namespace {
// Drives a modal file dialog from inside its own event loop. The caller arms a 10 ms polling timer
// first, then makes the blocking openFile call; a tick finds the dialog, notes what it shows and
// closes it, which lets openFile return for the checks.
void whenFileDialogAppears(std::function<void(QFileDialog *)> act) {
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // Another kind of modal widget also casts to null, so polling goes on past it; after five
        // seconds it ends without calling act.
        if (!dialog && clock->elapsed() < 5000) return;
        timer->stop();
        // The timer is still emitting the signal that runs this lambda, so its deletion must wait.
        timer->deleteLater();
        delete clock;
        if (dialog) act(dialog);
    });
    timer->start(10);
}
}  // namespace

TEST(QtFileChooser, OpenShowsTitleFolderAndFiltersAndReturnsTheChoice) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    // The temporary stream closes with this statement, so the file exists before the dialog opens.
    std::ofstream(folder + "/OFFICE1.DSG") << "x";
    for (bool accept : {true, false}) {
        QString title, shownFolder;
        QStringList filters;
        bool appeared = false;
        whenFileDialogAppears([&](QFileDialog *d) {
            appeared = true;
            title = d->windowTitle();
            shownFolder = d->directory().absolutePath();
            filters = d->nameFilters();
            if (accept) {
                d->selectFile(dir.filePath("OFFICE1.DSG"));
                static_cast<QDialog *>(d)->accept();  // QFileDialog hides it
            } else {
                d->reject();
            }
        });
        QtFileChooser chooser;
        const auto got = chooser.openFile("Open Design File", folder, {{"Design Files (*.DSG)", "*.DSG"}});
        ASSERT_TRUE(appeared);
        EXPECT_EQ(title, "Open Design File");
        EXPECT_EQ(shownFolder, QDir(dir.path()).absolutePath());
        // The pattern gains a lower-case twin: *.DSG becomes *.DSG *.dsg.
        EXPECT_EQ(filters, QStringList{"Design Files (*.DSG *.dsg)"});
        if (accept) {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(QDir(QString::fromStdString(*got)).absolutePath(), QDir(dir.filePath("OFFICE1.DSG")).absolutePath());
        } else {
            EXPECT_FALSE(got.has_value());
        }
    }
}
