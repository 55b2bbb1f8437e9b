#pragma once
// The office window's editor over a program loaded from a copy of the shipped data set, with
// scripted messages, for driving the window's handlers without a screen.

#include <memory>
#include <string>

#include "core/Constants.h"
#include "core/Databases.h"
#include "core/DefaultData.h"
#include "core/Program.h"
#include "core/SpectrumFiles.h"
#include "office/OfficeEditor.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace calyx::test {

struct EditorFixture {
    TempFolder folder;
    Program program;
    TestServices ui;
    OfficeWindowState &memory;
    std::unique_ptr<OfficeEditor> editor;

    EditorFixture() : memory(program.windowStates.get<OfficeWindowState>()) {
        folder.copyShippedData();
        program.folder = folder.path();
        parseDefaultData(folder.read("ZIDE95.DAT"), program.defaults);
        InitConstants(program.constants, program.defaults);
        program.design.DefaultDataPath = folder.file("ZIDE95.DAT");
        program.services = ui.services();
        Integer status = 0;
        LoadDatabases(program, folder.path(), status);
        program.shapes = readDefaultSpectra(folder.read("DEFSPEC.DAT"));
        program.maskingSpectra = readMaskingSpectra(folder.read("SPECDATA.DAT"));
        // A project with both kinds of floor area, so every office type can be picked.
        program.design.OpenArea = 2000;
        program.design.ClosedArea = 600;
        program.design.SuspendedCeiling = true;
        program.design.ClientInfo(1) = "ACME LAW";
    }

    // Loads and shows the window as the main window's Office command does.
    OfficeEditor &open() {
        editor = std::make_unique<OfficeEditor>(program, memory);
        editor->Load();
        editor->Activate();
        return *editor;
    }

    // Opens the window on a new design and picks the type (set 1 or 2 as needed).
    OfficeEditor &openWithType(int type) {
        OfficeEditor &e = open();
        if (type > 6) e.CmdNext_Click();
        e.CmdPick_Click(type > 6 ? type - 6 : type);
        return e;
    }

    // Products and costs that complete the materials of the working copy for any type.
    void completeMaterials() {
        TempDesignRecord &t = program.temp;
        t.TempCeilingMaker = "CEILCO";
        t.TempCeilingIndex = 1;
        t.TempCeilingCost = 1.5f;
        t.TempPanelMaker = "PANELCO";
        t.TempPanelIndex = 1;
        t.TempPanelCost = 30.0f;
        t.TempWallMaker = "WALLCO";
        t.TempWallIndex = 1;
        t.TempWallCost = 4.0f;
        t.TempCarpetType = 2;
    }

    ScriptedMessages &messages() { return ui.messages; }
};

}  // namespace calyx::test
