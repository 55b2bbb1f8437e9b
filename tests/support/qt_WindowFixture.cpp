#include "support/qt_WindowFixture.h"

#include <QList>
#include <QPointer>
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/DataFile.h"
#include "core/Databases.h"
#include "core/DefaultData.h"
#include "core/SpectrumFiles.h"

namespace calyx::test {

WindowFixture::WindowFixture(Data data) {
    program.folder = folder.path();
    program.services = ui.services();
    program.services.printer = &printer;
    program.design.DefaultDataPath = folder.file("ZIDE95.DAT");
    if (data == Data::DefaultsOnly) {
        InitConstants(program.constants, program.defaults);
        folder.write("ZIDE95.DAT", formatDefaultData(program.defaults));
        return;
    }
    folder.copyShippedData();
    program.design.DefaultSpectraPath = folder.file("DEFSPEC.DAT");
    int16_t defaults = 1;
    LoadDefaultData(program, defaults);
    EXPECT_EQ(defaults, 0) << "default factors";
    InitConstants(program.constants, program.defaults);
    Integer status = 1;
    LoadOwnerData(program, program.folder, status);
    EXPECT_EQ(status, 0) << "owner file";
    status = 1;
    LoadMaskingSpectra(program, program.folder, status);
    EXPECT_EQ(status, 0) << "masking spectra";
    status = 1;
    LoadDatabases(program, program.folder, status);
    EXPECT_EQ(status, 0) << "material tables";
    status = 1;
    LoadDefaultSpectra(program, status);
    EXPECT_EQ(status, 0) << "default spectra";
}

WindowFixture::~WindowFixture() { deleteWindows(); }

void WindowFixture::deleteWindows(const QWidget *keep) {
    // Windows left open must not outlive the program they work on. They are picked first and
    // deleted after: deleting one also deletes its own top-level children (a calendar popup),
    // which the list of top-level widgets still names.
    QList<QPointer<QWidget>> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != keep && !w->parentWidget()) open.append(w);
    for (const QPointer<QWidget> &w : open)
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            w->hide();
            delete w.data();
        }
}

}  // namespace calyx::test
