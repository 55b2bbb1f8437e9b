// Start-up from a program folder to the main window shown: every data file loaded, the
// constant tables filled, the main window built and shown (the agreement screen is answered
// at once, since its wait is the user's).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchApp.h"
#include "core/Program.h"
#include "shell/MainMenu.h"
#include "shell/Startup.h"
#include "shell/StartupLoaders.h"
#include "shell/WindowCommands.h"
#include "support/TempFolder.h"

namespace {

using namespace calyx;

class SilentMessages : public Messages {
public:
    MsgAnswer show(const std::string &, MsgButtons, MsgIcon, const std::string &) override {
        return MsgAnswer::Ok;
    }
    std::optional<std::string> input(const std::string &, const std::string &, const std::string &) override {
        return std::nullopt;
    }
};

void BM_StartupToMainWindow(benchmark::State &state) {
    bench::needApplication();
    test::TempFolder folder;
    folder.copyShippedData();
    for (auto _ : state) {
        Program program;
        program.folder = folder.path();
        SilentMessages messages;
        program.services.messages = &messages;
        WindowRegistry windows;
        MainMenu *shown = nullptr;
        StartupSteps steps = realStartupSteps();
        steps.showAgreement = [](Program &) { return true; };
        steps.showMainWindow = [&](Program &p) {
            shown = new MainMenu(p, windows);
            shown->showMaximized();
            QApplication::processEvents();
        };
        if (!Main(program, messages, steps) || !shown) state.SkipWithError("start-up failed");
        delete shown;
    }
}
BENCHMARK(BM_StartupToMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace
