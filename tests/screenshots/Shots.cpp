/*
 * Keeps one target folder for the whole process and grabs widgets into it; while no folder is set,
 * QDir resolves picture names against the working directory.
 */
#include "Shots.h"

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace calyx::shots {

namespace {
QString &folderPath() {
    static QString path;
    return path;
}
}  // namespace

const QString &folder() { return folderPath(); }

void setFolder(const QString &path) { folderPath() = path; }

void save(QWidget *w, const QString &name) {
    ASSERT_NE(w, nullptr) << name.toStdString();
    EXPECT_TRUE(w->grab().save(QDir(folder()).filePath(name))) << name.toStdString();
}

}  // namespace calyx::shots
