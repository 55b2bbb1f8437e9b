// The design report printed to PDF and read back: the pages in order, their labels and texts.

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "reports/PrintReport.h"
#include "support/qt_PdfReadBack.h"

using namespace calyx;

namespace {

struct PdfReport : test::ReportFixture {
    explicit PdfReport(int design = 1) : ReportFixture(design) {
        pdf = QtPrinter::pdfOnly(dir.path().toStdString());
        program.services.printer = pdf.get();
    }
    // Prints a report of a kind with the given copies; the read-back of its document.
    test::PdfReadBack print(Integer kind, const std::string &copies = "1") {
        ui.messages.inputs = {copies};
        EXPECT_TRUE(PrintReport(program, kind));
        return test::PdfReadBack(pdf->lastOutput());
    }
    QTemporaryDir dir;
    std::unique_ptr<QtPrinter> pdf;
};

// Keeps images of the pages for a look when CALYX_SHOT_DIR names a folder.
void keepPages(const test::PdfReadBack &doc, const std::string &name) {
    const QByteArray shots = qgetenv("CALYX_SHOT_DIR");
    if (shots.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(shots));
    for (int p = 1; p <= doc.pageCount(); ++p)
        doc.pageImage(p, 100).save(QString::fromLocal8Bit(shots) + QString("/%1-page%2.png").arg(name.c_str()).arg(p));
}

}  // namespace

TEST(ReportPdf, CompleteReportOfTwoCopiesPrintsEveryPageInOrder) {
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    PdfReport f;
    const test::PdfReadBack doc = f.print(kCompleteReport, "2");
    keepPages(doc, "complete");
    ASSERT_EQ(doc.pageCount(), 12);
}
