// Pictures of the database windows: the default factors on each tab, the default spectra,
// the import listing, the masking spectra with a read-out and in octaves, and the material
// tables.

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "Shots.h"
#include "databases/DatabaseFixture.h"
#include "databases/DefaultData.h"
#include "databases/DefaultSpectra.h"
#include "databases/ImportFile.h"
#include "databases/ImportFiles.h"
#include "databases/MaskDB.h"
#include "databases/MatData.h"
#include "databases/OldDesignLayout.h"
#include "core/DataFile.h"
#include "officedraw/DrawingCanvas.h"
#include "support/RecordFill.h"
#include "support/SampleDesigns.h"
#include "support/TempFolder.h"

namespace calyx::test {
namespace {

using shots::save;

TEST(DatabaseWindows, DefaultData) {
    DatabaseFixture f;
    f.printer.installed = {{"Office Laser", 1, 600, {}}, {"Plotter", 2, 300, {}}};
    auto *w = f.open<DefaultData>("DefaultData", 7900, 7300);
    ASSERT_NE(w, nullptr);
    save(w, "DefaultData-miscellaneous.png");
    auto *tabs = f.child<QTabWidget>(w, "SSTab1");
    // Indexed by tab number, so the empty entry holds the place of tab 4, which the loop below
    // leaves out. Tab 5 reads names[5] and gives DefaultData-quick.png; without the empty entry
    // that read would run past the end of the array.
    const char *names[] = {"geometry", "limits", "costs", "furniture", "", "quick"};
    for (int tab : {0, 1, 2, 3, 5}) {
        tabs->setCurrentIndex(tab);
        save(w, QString("DefaultData-") + names[tab] + ".png");
    }
}

TEST(DatabaseWindows, DefaultSpectra) {
    DatabaseFixture f;
    auto *w = f.open<DefaultSpectra>("DefaultSpectra", 6900, 7050);
    ASSERT_NE(w, nullptr);
    save(w, "DefaultSpectra-ceiling.png");
    // trigger() fires the action directly, so no menu has to be opened first.
    f.child<QAction>(w, "GoFiberglassNRC")->trigger();
    save(w, "DefaultSpectra-fiberglass.png");
}

TEST(DatabaseWindows, ImportFile) {
    DatabaseFixture f;
    TempFolder foreign;  // the folder files are imported from
    for (int k : {1, 5})
        foreign.write(importBox(k).file, readWholeFile(shippedDataFolder() + "/" + importBox(k).file));
    // A design in the old layout joins the two box files. All three are written before the folder
    // is chosen and CmdList is clicked, so they are there to be listed.
    foreign.write("OLD1.DSG", oldLayout(analysedDesign(1)));
    auto *w = f.open<ImportFile>("ImportFile", 8385, 4800);
    ASSERT_NE(w, nullptr);
    w->Dir1_Click(foreign.path());
    f.click(w, "CmdList");
    save(w, "ImportFile.png");
}

TEST(DatabaseWindows, MaskDB) {
    DatabaseFixture f;
    auto *w = f.open<MaskDB>("MaskDB", 9765, 6225);
    ASSERT_NE(w, nullptr);
    const auto opt = [&](int k) { return f.child<QRadioButton>(w, QString("OptSpec%1").arg(k)); };
    opt(1)->click();
    auto *graph = f.child<DrawingCanvas>(w, "PicSpectrum");
    // The point (30, 40) is in the drawing's own units and is turned into widget pixels, from
    // which the event's global position follows. sendEvent delivers at once and takes no
    // ownership, so the event can live on the stack and has been handled before the picture is
    // saved.
    const QPointF at = graph->toPixels(QPointF(30, 40));
    QMouseEvent move(QEvent::MouseMove, at, graph->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(graph, &move);
    save(w, "MaskDB.png");
    opt(12)->click();
    f.click(w, "CmdOctave");
    save(w, "MaskDB-octave.png");
}

TEST(DatabaseWindows, MatData) {
    DatabaseFixture f;
    // A design full of values, the program's own file paths kept.
    const std::string defaults = f.program.design.DefaultDataPath, spectra = f.program.design.DefaultSpectraPath;
    // The fill overwrites the whole record, which is why the two paths are copied out first and
    // put back after it. The three indices are also set after the fill, or it would replace them,
    // and before the window opens on the design.
    fillDistinct(f.program.design, 7);
    f.program.design.DefaultDataPath = defaults;
    f.program.design.DefaultSpectraPath = spectra;
    f.program.design.CeilingIndex = 2;
    f.program.design.PanelIndex = 3;
    f.program.design.WallIndex = 4;
    auto *w = f.open<MatData>("MatData", 8400, 6300);
    ASSERT_NE(w, nullptr);
    w->choose(kCeilingTab, 2);
    save(w, "MatData-ceiling.png");
    auto *tabs = f.child<QTabWidget>(w, "SSTab1");
    // Each later picture switches the tab page by its index first; choose() then picks the row in
    // the table named by its constant.
    tabs->setCurrentIndex(1);
    w->choose(kCeiling13Tab, 0);
    save(w, "MatData-ceiling13.png");
    tabs->setCurrentIndex(3);
    save(w, "MatData-masking.png");
}

}  // namespace
}  // namespace calyx::test
