#pragma once
// What the report tests share: a worked design with every result the report prints, a
// program over the shipped data set with a recording printer, a printer that fails on a
// chosen text, and small helpers to read what was printed.

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "core/Program.h"
#include "platform/Printer.h"
#include "reports/ReportRun.h"
#include "support/SampleDesigns.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test {

// Analysed design k of the shared fixtures (1 open plan with a wall behind the talker, 2
// closed offices, 3 open plan without walls), completed as the later windows leave it:
// carpet, goals, masking levels and octaves, benefit/cost conditions, radii, speech losses,
// areas and prices.
DesignRecord reportDesign(int k);

// A recording printer that fails when asked to print a text containing `trigger` (each time,
// or only the first time).
class TripPrinter : public RecordingPrinter {
public:
    std::string trigger;
    bool once = false;
    int trips = 0;

protected:
    void draw(const Primitive &s) override {
        if (!trigger.empty() && s.kind == Primitive::Text && s.text.find(trigger) != std::string::npos &&
            !(once && trips > 0)) {
            ++trips;
            raise(FaultCode::PrinterError);
        }
        RecordingPrinter::draw(s);
    }
};

// The shipped program folder, a worked design and a printer that records.
struct ReportFixture : WindowFixture {
    explicit ReportFixture(int design = 1) {
        DesignRecord d = reportDesign(design);
        d.DefaultDataPath = program.design.DefaultDataPath;  // where start-up found the data files
        d.DefaultSpectraPath = program.design.DefaultSpectraPath;
        program.design = d;
    }
    // A run over the recording printer with the layout and words of a report.
    std::unique_ptr<ReportRun> run(Printer &on);
    std::unique_ptr<ReportRun> run() { return run(printer); }
};

// The texts of the printed operations, in order.
std::vector<std::string> textsOf(const std::vector<PrintOp> &ops);
// The operations on one sheet.
std::vector<PrintOp> onPage(const std::vector<PrintOp> &ops, int page);
// The first text operation that equals (or, with contains, holds) a text; null when none.
const PrintOp *findText(const std::vector<PrintOp> &ops, const std::string &text, bool contains = false);
// Index of that operation in ops, or -1.
int indexOfText(const std::vector<PrintOp> &ops, const std::string &text, bool contains = false);

// Messages shown, as "title|text" strings, for compact comparisons.
std::vector<std::string> shownBoxes(const ScriptedMessages &messages);

}  // namespace calyx::test
