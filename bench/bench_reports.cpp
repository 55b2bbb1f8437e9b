// Printing to PDF: one complete design report of a worked design, and all the data files.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "BenchApp.h"
#include "core/Program.h"
#include "platform/Printer.h"
#include "reports/DatabasePrint.h"
#include "reports/PrintReport.h"
#include "shell/Startup.h"
#include "shell/StartupLoaders.h"
#include "support/SampleDesigns.h"
#include "support/TempFolder.h"

namespace {

using namespace calyx;

// Answers every input box with one copy and every message with OK.
class OneCopy : public Messages {
public:
    MsgAnswer show(const std::string &, MsgButtons, MsgIcon, const std::string &) override { return MsgAnswer::Ok; }
    std::optional<std::string> input(const std::string &, const std::string &, const std::string &) override {
        return std::string("1");
    }
};

// Reports success without opening anything and without calling the function it is handed, so no
// outside program is started while printing is timed.
class NoWordProcessor : public DocumentOpener {
public:
    bool openDocument(const std::string &, const std::string &, std::function<void()>) override { return true; }
};

// A program over a copy of the shipped data set, loaded as start-up loads it.
struct LoadedProgram {
    // The data is copied before Main runs, since Main loads from program.folder. The agreement
    // step answers true and the main window step does nothing, so loading needs no user. The
    // program keeps pointers to this object's own messages and documents, so a copy of the struct
    // would still point into the original.
    LoadedProgram() {
        folder.copyShippedData();
        program.folder = folder.path();
        program.services.messages = &messages;
        program.services.documents = &documents;
        StartupSteps steps = realStartupSteps();
        steps.showAgreement = [](Program &) { return true; };
        steps.showMainWindow = [](Program &) {};
        ok = Main(program, messages, steps);
    }
    // Declared first and so destroyed last: the folder outlives the program that was loaded from
    // it.
    test::TempFolder folder;
    Program program;
    OneCopy messages;
    NoWordProcessor documents;
    bool ok = false;
};

// Analysed design 1 with every result the report prints.
DesignRecord workedDesign() {
    DesignRecord d = test::analysedDesign(1);
    d.TotalArea = d.OpenArea + d.ClosedArea;
    d.CarpetType = 2;
    d.ModelPrivacyGoal = 2;
    d.ModelAIGoal = 0.2f;
    d.InitialPrivacyIndex = 62;
    d.ModelSpeechLoss = 185;
    d.EffectiveSpeechLoss = 24;
    d.ModelBackgroundLevel = 38.4f;
    // Five conditions with steadily changing values: the privacy index runs 60 to 100, the cost 0
    // to 40000 and the radius 500 down to 100.
    for (int n = 1; n <= 5; ++n) {
        d.ConditionPI(n) = static_cast<Integer>(50 + 10 * n);
        d.ConditionCost(n) = 10000.0f * static_cast<float>(n - 1);
        d.DistractionRadius(n) = static_cast<Integer>(600 - 100 * n);
    }
    return d;
}

void BM_CompleteReportToPdf(benchmark::State &state) {
    bench::needApplication();
    LoadedProgram loaded;
    // SkipWithError only marks the run as failed. The function goes on through the setup, and the
    // loop then makes no passes.
    if (!loaded.ok) state.SkipWithError("data files did not load");
    loaded.program.design = workedDesign();
    QTemporaryDir pdfs;
    // The services get a bare pointer, so this local must stay alive for the whole loop. It is
    // declared after pdfs, so it is destroyed before the temporary folder is removed.
    auto printer = QtPrinter::pdfOnly(pdfs.path().toStdString());
    loaded.program.services.printer = printer.get();
    for (auto _ : state)
        if (!PrintReport(loaded.program, kCompleteReport)) state.SkipWithError("the report did not print");
}
BENCHMARK(BM_CompleteReportToPdf)->Unit(benchmark::kMillisecond);

void BM_AllDatabasesToPdf(benchmark::State &state) {
    bench::needApplication();
    LoadedProgram loaded;
    if (!loaded.ok) state.SkipWithError("data files did not load");
    QTemporaryDir pdfs;
    auto printer = QtPrinter::pdfOnly(pdfs.path().toStdString());
    loaded.program.services.printer = printer.get();
    // Loading the data and making the printer happen before the loop, so the passes share one
    // loaded program and only the printing is timed.
    for (auto _ : state) PrintDataBases(loaded.program, kPrintAllDatabases);
}
BENCHMARK(BM_AllDatabasesToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
