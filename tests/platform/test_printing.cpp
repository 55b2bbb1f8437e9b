#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Fault.h"
#include "core/Ui.h"
#include "platform/PageFrame.h"
#include "platform/WindowPrint.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/qt_PdfReadBack.h"
#include "support/qt_RecordingPrinter.h"

using namespace calyx;
using calyx::test::PrintOp;
using calyx::test::RecordingPrinter;

namespace {

struct Box {
    std::string text, title;
    MsgIcon icon;
};
class LoggingMessages : public Messages {
public:
    std::vector<Box> shown;
    MsgAnswer show(const std::string &text, MsgButtons, MsgIcon icon, const std::string &title) override {
        shown.push_back({text, title, icon});
        return MsgAnswer::Ok;
    }
    std::optional<std::string> input(const std::string &, const std::string &, const std::string &) override {
        return std::nullopt;
    }
};

CapturedPicture pictureOfHiMetric(long w, long h) {
    CapturedPicture p;
    p.image = QImage(10, 10, QImage::Format_RGB32);
    p.widthHiMetric = w;
    p.heightHiMetric = h;
    return p;
}

}  // namespace

// The picture is turned to its shape, fitted with its proportions and centred at the scale.
TEST(PrintPicture, OrientationFitAndCentring) {
    // Portrait printable page 11520 x 15120 twips; landscape 15120 x 11520.
    const double pw = 11520, ph = 15120;
    struct Case {
        const char *what;
        long w, h;
        float scale;
        PageOrientation orientation;
        double x, y, width, height;
    } cases[] = {
        // Same shape as the portrait page (w/h = 11520/15120 in HiMetric terms).
        {"page shape, full", 11520, 15120, 1.0f, PageOrientation::Portrait, 0, 0, pw, ph},
        {"page shape, three quarters", 11520, 15120, 0.75f, PageOrientation::Portrait,
         pw * 0.125, ph * 0.125, pw * 0.75, ph * 0.75},
        {"page shape, half: middle quarter", 11520, 15120, 0.5f, PageOrientation::Portrait,
         pw / 4, ph / 4, pw / 2, ph / 2},
        // Twice as wide in proportion as the landscape page: touches left and right edges.
        {"twice as wide", 2 * 15120, 11520, 1.0f, PageOrientation::Landscape, 0, 11520 / 4.0, 15120,
         11520 / 2.0},
        // A square is printed in portrait and fills the width.
        {"square", 1000, 1000, 1.0f, PageOrientation::Portrait, 0, (ph - pw) / 2, pw, pw},
        // A tall narrow picture fills the height.
        {"tall", 1000, 4000, 1.0f, PageOrientation::Portrait, (pw - ph / 4) / 2, 0, ph / 4, ph},
    };
    for (const auto &c : cases) {
        RecordingPrinter printer;
        LoggingMessages messages;
        const CapturedPicture pic = pictureOfHiMetric(c.w, c.h);
        PrintPicture(printer, &pic, c.scale, messages);
        ASSERT_EQ(printer.ops.size(), 1u) << c.what;
        const PrintOp &op = printer.ops[0];
        EXPECT_EQ(op.kind, PrintOp::Picture) << c.what;
        EXPECT_EQ(printer.orientation(), c.orientation) << c.what;
        EXPECT_NEAR(op.x, c.x, 1e-6) << c.what;
        EXPECT_NEAR(op.y, c.y, 1e-6) << c.what;
        EXPECT_NEAR(op.width, c.width, 1e-6) << c.what;
        EXPECT_NEAR(op.height, c.height, 1e-6) << c.what;
        EXPECT_TRUE(messages.shown.empty()) << c.what;
    }
}

TEST(PrintPicture, FailuresAreReportedNotPrinted) {
    RecordingPrinter printer;
    LoggingMessages messages;
    PrintPicture(printer, nullptr, 1.0f, messages);
    const CapturedPicture flat = pictureOfHiMetric(100, 0);
    PrintPicture(printer, &flat, 1.0f, messages);
    EXPECT_TRUE(printer.texts().empty());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, "Print Error");
    EXPECT_EQ(messages.shown[0].text, "The window could not be captured, so nothing was printed.");
    EXPECT_EQ(messages.shown[1].text,
              "Division by zero occurred in PrintPicture module. Most likely the printer was off or not found.");
    EXPECT_EQ(messages.shown[1].icon, MsgIcon::Critical);
}

TEST(CaptureForm, PictureHoldsTheFramedWindowAndItsShape) {
    QWidget window;
    window.setWindowTitle("Sound Attenuation Analysis");
    window.resize(400, 200);
    window.show();
    LoggingMessages messages;
    const auto pic = CaptureForm(&window, messages);
    ASSERT_TRUE(pic.has_value());
    EXPECT_GT(pic->image.width(), 400);  // frame around the client area
    EXPECT_GT(pic->image.height(), 200);
    EXPECT_GT(pic->widthHiMetric, pic->heightHiMetric);
    EXPECT_TRUE(messages.shown.empty());

    const auto none = CaptureForm(nullptr, messages);
    EXPECT_FALSE(none.has_value());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Object variable or With block variable not set in CaptureForm.");
    EXPECT_EQ(messages.shown[0].title, "Print Error");
}

TEST(PageFrame, PositionsOfFrameTitleNumberAndFooter) {
    RecordingPrinter printer;
    OwnerRecord owner;
    const char *fields[] = {"Quiet Offices Ltd", "12 Elm St", "Springfield", "IL", "62701",
                            "555-0100", "555-0101", "info@quiet.example"};
    for (int i = 0; i < 8; ++i) owner(i + 1) = fields[i];
    PrintPageFrame(printer, owner, 3);

    ASSERT_EQ(printer.ops.size(), 4u);
    const PrintOp &rect = printer.ops[0];
    EXPECT_EQ(rect.kind, PrintOp::Box);
    EXPECT_EQ(rect.x, 500);
    EXPECT_EQ(rect.y, 720);
    EXPECT_EQ(rect.x2, 11100);
    EXPECT_EQ(rect.y2, 14000);
    EXPECT_EQ(rect.color, (Rgb{0, 0, 0}));
    EXPECT_EQ(rect.fill, FillPattern::Transparent);

    const auto texts = printer.texts();
    ASSERT_EQ(texts.size(), 3u);
    const auto title = measureTextTwips("Times New Roman", 14, true, "Quiet Offices Ltd");
    EXPECT_EQ(texts[0].text, "Quiet Offices Ltd");
    EXPECT_EQ(texts[0].font, "Times New Roman");
    EXPECT_EQ(texts[0].size, 14);
    EXPECT_TRUE(texts[0].bold);
    EXPECT_EQ(texts[0].x, 6120 - static_cast<long>(std::nearbyint(title.width())) / 2);
    EXPECT_EQ(texts[0].y, 640 - static_cast<long>(std::nearbyint(title.height())) / 2);

    EXPECT_EQ(texts[1].text, "B-3");
    EXPECT_EQ(texts[1].x, 11000);
    EXPECT_EQ(texts[1].y, 500);
    EXPECT_EQ(texts[1].size, 10);
    EXPECT_FALSE(texts[1].bold);

    const std::string footer =
        "Quiet Offices Ltd, 12 Elm St, Springfield, IL 62701 Tel:555-0100 Fax:555-0101 Email:info@quiet.example";
    EXPECT_EQ(texts[2].text, footer);
    EXPECT_EQ(texts[2].size, 8);
    const auto foot = measureTextTwips("Times New Roman", 8, false, footer);
    EXPECT_DOUBLE_EQ(texts[2].y + foot.height(), 13950);  // bottom edge on 13950
    EXPECT_EQ(texts[2].x, 6120 - static_cast<long>(std::nearbyint(foot.width())) / 2);

    EXPECT_EQ(printer.fontName(), "Times New Roman");
    EXPECT_EQ(printer.fontSize(), 8);
    EXPECT_FALSE(printer.fontBold());
}

TEST(PageFrame, PageNumbersAndEmptyOwner) {
    struct Case {
        int16_t page;
        const char *number;  // nullptr: none printed
    } cases[] = {{0, nullptr}, {-2, nullptr}, {1, "B-1"}, {12, "B-12"}};
    for (const auto &c : cases) {
        RecordingPrinter printer;
        PrintPageFrame(printer, OwnerRecord{}, c.page);
        const auto texts = printer.texts();
        if (c.number) {
            ASSERT_EQ(texts.size(), 3u) << c.page;
            EXPECT_EQ(texts[1].text, c.number);
        } else {
            ASSERT_EQ(texts.size(), 2u) << c.page;
        }
        EXPECT_EQ(texts.back().text, ", , ,   Tel: Fax: Email:") << "separators and labels stay";
    }
}

TEST(PrintLines, LinePlacementUsesSixteenBitArithmetic) {
    RecordingPrinter printer;
    int16_t line = 4;
    printer.setCurrentX(77);
    NextPrintLine(printer, line, 240);
    EXPECT_EQ(line, 5);
    EXPECT_EQ(printer.currentY(), 1200);
    EXPECT_EQ(printer.currentX(), 77);
    SetPrintLine(printer, 9, 240);
    EXPECT_EQ(printer.currentY(), 2160);
    int16_t far = 200;
    EXPECT_THROW(NextPrintLine(printer, far, 240), Fault);  // 201 x 240 > 32767
    EXPECT_THROW(SetPrintLine(printer, 137, 240), Fault);
}

TEST(PrintWrappedText, BreaksAtBlanksFromTheNinetiethCharacter) {
    struct Line {
        std::string text;
        double x;
    };
    struct Case {
        const char *what;
        std::string text;
        std::vector<Line> lines;
    };
    const std::string a90(90, 'a');
    const std::string a94(94, 'a');
    const std::string a89(89, 'a');
    const std::string a100(100, 'a');
    auto e = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "\xC3\xA9";  // e acute
        return s;
    };
    const std::vector<Case> cases = {
        {"exactly 90", a90, {{a90, 300}}},
        {"blank at 95 of 100", a94 + " " + "bbbbb", {{a94 + " ", 300}, {"bbbbb", 300 + 5 * 120}}},
        {"blank is the 90th", a89 + " " + "cccccccccc", {{a89 + " ", 300}, {"cccccccccc", 900}}},
        {"no blank: cut at 90, nothing lost", a100, {{a90, 300}, {std::string(10, 'a'), 900}}},
        {"three lines", a94 + " " + a94 + " " + "end",
         {{a94 + " ", 300}, {a94 + " ", 900}, {"end", 900}}},
        // Characters are counted, not bytes: 90 accented letters are one line, and the blank
        // after the 94th of them is the break point.
        {"90 two-byte characters", e(90), {{e(90), 300}}},
        {"two-byte characters, blank at 95", e(94) + " " + "bbbbb", {{e(94) + " ", 300}, {"bbbbb", 900}}},
        {"no blank: cut after the 90th character", e(100), {{e(90), 300}, {e(10), 900}}},
    };
    for (const auto &c : cases) {
        RecordingPrinter printer;
        std::string text = c.text;
        int16_t count = 0;
        PrintWrappedText(printer, text, 300, 120, count);
        const auto texts = printer.texts();
        ASSERT_EQ(texts.size(), c.lines.size()) << c.what;
        EXPECT_EQ(count, static_cast<int16_t>(c.lines.size())) << c.what;
        std::string joined;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.lines[i].text) << c.what << " line " << i;
            EXPECT_EQ(texts[i].x, c.lines[i].x) << c.what << " line " << i;
            joined += texts[i].text;
        }
        EXPECT_EQ(joined, c.text) << c.what;
        EXPECT_EQ(text, c.lines.back().text) << c.what;
    }
}

TEST(PdfPrinting, WindowPrintsAsOneLandscapePageWithItsCaption) {
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    calyx::test::TempFolder dir;
    QWidget window;
    window.setWindowTitle("Sound Attenuation Analysis");
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Speech-weighted loss 21.3 dB"));
    window.resize(640, 300);
    window.show();
    auto printer = QtPrinter::pdfOnly(dir.path());
    LoggingMessages messages;
    PrintWindow(&window, *printer, 1.0f, messages);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_FALSE(printer->lastOutput().empty());
    const test::PdfReadBack pdf(printer->lastOutput());
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.pageSizePoints(), QSizeF(792, 612)) << "landscape letter expected";
    // The picture holds the caption as pixels; render and look for the dark title bar.
    const QImage page = pdf.pageImage(1, 20);
    ASSERT_FALSE(page.isNull());
    int navy = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            navy += c.blue() > 90 && c.red() < 40 && c.green() < 40;
        }
    EXPECT_GT(navy, 50) << "title bar of the captured window missing";
}

TEST(PdfPrinting, ReportPageFrameCarriesOwnerAtTopAndFooterAtBottom) {
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    calyx::test::TempFolder dir;
    auto printer = QtPrinter::pdfOnly(dir.path());
    OwnerRecord owner;
    owner(1) = "Quiet Offices Ltd";
    owner(2) = "12 Elm St";
    owner(6) = "555-0100";
    PrintPageFrame(*printer, owner, 2);
    printer->endDoc();
    const test::PdfReadBack pdf(printer->lastOutput());
    const QString text = QString::fromStdString(pdf.text());
    QStringList lines;
    for (const QString &line : text.split('\n'))
        if (!line.trimmed().isEmpty()) lines << line;
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.first().contains("Quiet Offices Ltd")) << text.toStdString();
    EXPECT_TRUE(text.contains("B-2"));
    EXPECT_TRUE(lines.last().contains("Tel:555-0100")) << text.toStdString();
    EXPECT_EQ(pdf.pageSizePoints(), QSizeF(612, 792));
}

// The indent of the later lines is 16-bit arithmetic, worked out when a later line is placed:
// the first line is printed before an indent beyond 32767 twips faults.
TEST(PrintWrappedText, IndentOverflowFaultsAfterTheFirstLine) {
    RecordingPrinter printer;
    std::string text = std::string(94, 'a') + " tail";
    int16_t count = 0;
    EXPECT_THROW(PrintWrappedText(printer, text, 30000, 1000, count), Fault);
    ASSERT_EQ(printer.texts().size(), 1u);
    EXPECT_EQ(printer.texts()[0].x, 30000);

    RecordingPrinter shortText;
    std::string line = "short";
    PrintWrappedText(shortText, line, 30000, 1000, count);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(shortText.texts().size(), 1u);
}

// Without an installed printer the run's printer is a PDF file, and no printer can be chosen.
TEST(QtPrinterChoice, PdfOnlyListsNoPrinterAndRefusesAChoice) {
    test::TempFolder folder;
    auto printer = QtPrinter::pdfOnly(folder.path());
    EXPECT_TRUE(printer->installedPrinters().empty());
    try {
        printer->choosePrinter(0);
        ADD_FAILURE() << "a choice outside the list was taken";
    } catch (const Fault &f) {
        EXPECT_EQ(f.code(), FaultCode::InvalidCall);
    }
    const PrinterProperties p = printer->properties();
    EXPECT_EQ(p.deviceName, "PDF files in " + folder.path());
    ASSERT_TRUE(p.printQuality.has_value());
    EXPECT_GT(*p.printQuality, 0);
    EXPECT_FALSE(p.port.has_value());
}

// With no printer a job becomes a PDF file in the printouts folder; once the job has ended
// well, one information message names that file, however many pages it has. A job that
// failed (its failure already shown), a job with nothing printed, and a printer that has no
// one to tell say nothing more.
TEST(PdfPrintouts, AJobWrittenToAFileNamesItOnceAtItsEnd) {
    struct Case {
        const char *what;
        int pages;
        bool failed, listened;
        bool announced;
    } cases[] = {
        {"one page", 1, false, true, true},
        {"three pages", 3, false, true, true},
        {"failed job", 2, true, true, false},
        {"nothing printed", 0, false, true, false},
        {"nobody to tell", 1, false, false, false},
    };
    for (const Case &c : cases) {
        test::TempFolder dir;
        const std::string folder = dir.file("Printouts");
        auto printer = QtPrinter::pdfOnly(folder);
        LoggingMessages messages;
        if (c.listened) printer->announceFilesTo(&messages);
        for (int page = 1; page <= c.pages; ++page) {
            if (page > 1) printer->newPage();
            printer->print("Sheet " + std::to_string(page));
            EXPECT_TRUE(messages.shown.empty()) << c.what << ": said before the job ended";
        }
        if (c.failed)
            printer->endFailedDoc();
        else
            printer->endDoc();
        if (!c.announced) {
            EXPECT_TRUE(messages.shown.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u) << c.what;
        const std::string file = printer->lastOutput();
        EXPECT_EQ(file.rfind(folder + "/Calyx printout ", 0), 0u) << file;
        EXPECT_EQ(messages.shown[0].text, "No printer was found, so the printout was saved as the PDF file\n" + file);
        EXPECT_EQ(messages.shown[0].title, "Printout Saved");
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
        if (test::pdfToolsPresent()) {
            EXPECT_EQ(test::PdfReadBack(file).pageCount(), c.pages) << c.what;
        }
    }
}

// Each job is its own file and its own message; the second does not overwrite the first.
TEST(PdfPrintouts, EachJobNamesItsOwnFile) {
    test::TempFolder dir;
    auto printer = QtPrinter::pdfOnly(dir.path());
    LoggingMessages messages;
    printer->announceFilesTo(&messages);
    std::vector<std::string> files;
    for (const char *text : {"first", "second"}) {
        printer->print(text);
        printer->endDoc();
        files.push_back(printer->lastOutput());
    }
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(files[0], files[1]);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(files[i]))) << files[i];
        EXPECT_EQ(messages.shown[i].text, QtPrinter::pdfFileMessage(files[i]));
    }
    if (test::pdfToolsPresent()) {
        EXPECT_NE(test::PdfReadBack(files[0]).text().find("first"), std::string::npos);
    }
}

namespace {

// A picture of noise, which no compression makes smaller: printed on a page, a PDF of some
// megabytes.
CapturedPicture noisePicture(int side) {
    CapturedPicture p;
    p.image = QImage(side, side, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<std::uint32_t *>(p.image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = 0xFF000000u | (state >> 8);
        }
    }
    p.widthHiMetric = p.heightHiMetric = 20000;
    return p;
}

// Every name in a folder, hidden ones included.
QStringList everythingIn(const std::string &folder) {
    return QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                          QDir::NoDotAndDotDot);
}

// Prints the noise picture to a PDF file in folder and ends the job; the end's fault, or ""
// when it ended well.
std::string printNoise(QtPrinter &printer) {
    printer.paintPicture(noisePicture(1500), 0, 0, 11520, 11520);
    try {
        printer.endDoc();
    } catch (const Fault &f) {
        return f.description();
    }
    return "";
}

constexpr long kMegabyte = 1024 * 1024;

}  // namespace

// A printout to a file is announced only when the whole file is in place. When the folder has
// no room for it, the job fails with the reason ("Disk full"; a write past the file-size
// limit is the "Device I/O error" a design save reports for it), nothing is announced and no
// file is left, not even the temporary one.
TEST(PdfPrintouts, APrintoutWithoutRoomFailsAndLeavesNoFile) {
    // With room the printout is larger than the room given below, and announced.
    {
        test::TempFolder dir;
        auto printer = QtPrinter::pdfOnly(dir.file("Printouts"));
        LoggingMessages messages;
        printer->announceFilesTo(&messages);
        ASSERT_EQ(printNoise(*printer), "");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_GT(QFileInfo(QString::fromStdString(printer->lastOutput())).size(), 2 * kMegabyte);
        EXPECT_EQ(everythingIn(dir.file("Printouts")).size(), 1);
    }
    enum class Room { FileSizeLimit, SmallFileSystem, FullFileSystem };
    struct Case {
        const char *what;
        Room room;
        const char *fault;
    } cases[] = {
        {"a file-size limit of 1 MB", Room::FileSizeLimit, "Device I/O error"},
        {"a file system of 1 MB that fills up", Room::SmallFileSystem, "Disk full"},
        {"a file system with nothing free", Room::FullFileSystem, "Disk full"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder dir;
        const std::string printouts = dir.file("Printouts");
        auto job = [&] {
            if (c.room == Room::FileSizeLimit) {
                rlimit limit{};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = kMegabyte;
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return test::kNotOnThisMachine;
            }
            if (c.room == Room::FullFileSystem && !test::fillFileSystem(dir.file("FILLER")))
                return std::fprintf(stderr, "the file system did not fill\n"), 1;
            auto printer = QtPrinter::pdfOnly(printouts);
            LoggingMessages messages;
            printer->announceFilesTo(&messages);
            const std::string fault = printNoise(*printer);
            const QStringList left = everythingIn(printouts);
            if (fault != c.fault || !messages.shown.empty() || !left.isEmpty() || !printer->lastOutput().empty())
                return std::fprintf(stderr, "fault '%s', %d messages, %d files left, output '%s'\n", fault.c_str(),
                                    static_cast<int>(messages.shown.size()), static_cast<int>(left.size()),
                                    printer->lastOutput().c_str()),
                       2;
            return 0;
        };
        const int result = c.room == Room::FileSizeLimit ? test::inChildProcess(job)
                                                          : test::inASmallFileSystem(dir.path(), "1m", job);
        if (result == test::kNotOnThisMachine) {
            std::printf("%s: cannot be made on this machine\n", c.what);
            continue;
        }
        EXPECT_EQ(result, 0);
    }
}

// A name of the next printout that a link already holds is passed over: the link is not
// followed (nothing is written where it leads) and stays as it was.
TEST(PdfPrintouts, ALinkUnderTheNextNameIsNotFollowed) {
    test::TempFolder dir, elsewhere;
    const std::string printouts = dir.file("Printouts");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(printouts)));
    // Links under the names of this second and the next few, and under their second names.
    std::vector<std::string> links, targets;
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = 0; s < 5; ++s) {
        const std::string stem = "Calyx printout " + now.addSecs(s).toString("yyyyMMdd-hhmmss").toStdString();
        for (const std::string &name : {stem + ".pdf", stem + " (2).pdf"}) {
            targets.push_back(elsewhere.file(std::to_string(links.size()) + ".pdf"));
            links.push_back(printouts + "/" + name);
            ASSERT_EQ(::symlink(targets.back().c_str(), links.back().c_str()), 0);
        }
    }
    auto printer = QtPrinter::pdfOnly(printouts);
    LoggingMessages messages;
    printer->announceFilesTo(&messages);
    printer->print("Through no link");
    printer->endDoc();
    const std::string file = printer->lastOutput();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QtPrinter::pdfFileMessage(file));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(file)).isFile());
    EXPECT_FALSE(QFileInfo(QString::fromStdString(file)).isSymLink());
    EXPECT_NE(std::find(links.begin(), links.end(), file.substr(0, file.size() - 8) + " (2).pdf"), links.end())
        << file << " is not the third name of a second whose two first names are links";
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(targets[i]))) << "written through " << links[i];
        EXPECT_TRUE(QFileInfo(QString::fromStdString(links[i])).isSymLink()) << links[i];
    }
    EXPECT_EQ(everythingIn(printouts).size(), static_cast<int>(links.size()) + 1);
    if (test::pdfToolsPresent()) {
        EXPECT_NE(test::PdfReadBack(file).text().find("Through no link"), std::string::npos);
    }
}

// A printouts folder the user may not write fails the job with "Permission denied" and
// leaves nothing in it; so does a program folder that may not be written when there is no
// printouts folder yet to make. The job runs as an ordinary user in a child process, since
// root, who runs the tests in CI, may write anywhere.
TEST(PdfPrintouts, AFolderTheUserMayNotWriteSaysPermissionDenied) {
    struct Case {
        const char *what;
        bool printoutsThere;
    } cases[] = {
        {"a printouts folder that may not be written", true},
        {"a program folder that may not be written, without a printouts folder", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder dir;
        const std::string printouts = dir.file("Printouts");
        const std::string locked = c.printoutsThere ? printouts : dir.path();
        if (c.printoutsThere) {
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(printouts)));
        }
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
        const int result = test::inChildProcess([&] {
            if (!test::dropRootRights()) return test::kNotOnThisMachine;
            auto printer = QtPrinter::pdfOnly(printouts);
            LoggingMessages messages;
            printer->announceFilesTo(&messages);
            std::string fault;
            try {
                printer->print("Nowhere to go");
                printer->endDoc();
            } catch (const Fault &f) {
                fault = f.description();
            }
            if (fault != "Permission denied" || !messages.shown.empty())
                return std::fprintf(stderr, "fault '%s', %d messages\n", fault.c_str(),
                                    static_cast<int>(messages.shown.size())),
                       1;
            return 0;
        });
        ::chmod(locked.c_str(), 0755);
        // Only a root that cannot become another user (in a namespace of its own) gets here.
        if (result == test::kNotOnThisMachine) GTEST_SKIP() << "the test cannot run as an ordinary user here";
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(everythingIn(locked).isEmpty());
    }
}

// A printout killed as it takes its name leaves no empty PDF under a printout's name, and one
// killed as its file is made safe on disk leaves only its hidden temporary file. Such
// leftovers go at the next printout to the folder once they are over an hour old.
TEST(PdfPrintouts, AKilledPrintoutLeavesNoEmptyFileAndItsLeftoverGoesLater) {
    test::TempFolder dir;
    const std::string printouts = dir.file("Printouts");
    for (const std::vector<long> &calls : {test::namingSystemCalls(), test::syncSystemCalls()}) {
        const int result = test::inChildProcess([&] {
            if (!test::killAtSystemCalls(calls)) return test::kNotOnThisMachine;
            auto printer = QtPrinter::pdfOnly(printouts);
            printer->print("Killed");
            printer->endDoc();
            return 0;
        });
        if (result == test::kNotOnThisMachine) GTEST_SKIP() << "the kernel here cannot kill at a system call";
        ASSERT_EQ(result, 128 + SIGSYS) << "the printout was not killed";
    }
    const QStringList left = everythingIn(printouts);
    ASSERT_EQ(left.size(), 2) << left.join(", ").toStdString();
    for (const QString &name : left) {
        EXPECT_TRUE(name.startsWith('.')) << name.toStdString() << " was left under a printout's name";
        ASSERT_TRUE(test::setTimesBack(printouts + "/" + name.toStdString(), 2 * 3600));
    }

    auto printer = QtPrinter::pdfOnly(printouts);
    printer->print("After the kills");
    printer->endDoc();
    EXPECT_EQ(everythingIn(printouts), QStringList{QFileInfo(QString::fromStdString(printer->lastOutput())).fileName()});
}

// A printouts folder on a file system that can neither give a file a second name nor rename it
// without replacing what holds the name fails the job with a fault that says so, announces no
// file and leaves nothing there: no empty PDF under a printout's name, no temporary file.
TEST(PdfPrintouts, AFolderWhereNoNameCanBeTakenWholeAndAloneSaysSo) {
    test::TempFolder dir;
    const std::string printouts = dir.file("Printouts");
    const int result = test::inChildProcess([&] {
        if (!test::refuseSystemCalls(test::linkSystemCalls(), EPERM) ||
            !test::refuseSystemCalls({SYS_renameat2}, EINVAL))
            return test::kNotOnThisMachine;
        auto printer = QtPrinter::pdfOnly(printouts);
        LoggingMessages messages;
        printer->announceFilesTo(&messages);
        std::string fault;
        try {
            printer->print("Nowhere to be named");
            printer->endDoc();
        } catch (const Fault &f) {
            fault = f.description();
        }
        const std::string want = "The file system of " + printouts +
                                 " cannot name a new file without risk to another (it has neither second names nor "
                                 "renames that keep a file in place); keep the program's folder on another disk";
        if (fault != want || !messages.shown.empty())
            return std::fprintf(stderr, "fault '%s', %d messages\n", fault.c_str(),
                                static_cast<int>(messages.shown.size())),
                   1;
        return 0;
    });
    if (result == test::kNotOnThisMachine) GTEST_SKIP() << "the kernel here cannot refuse a system call";
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(everythingIn(printouts).isEmpty()) << everythingIn(printouts).join(", ").toStdString();
}

namespace {

constexpr QSizeF kPortraitLetter(612, 792), kLandscapeLetter(792, 612);

QSizeF letterIn(PageOrientation o) { return o == PageOrientation::Portrait ? kPortraitLetter : kLandscapeLetter; }

}  // namespace

// A window printout turns its own sheet to the window's shape, and only its own: the next
// printout comes out in the orientation chosen for the printer, also after a window printout
// that failed before anything was printed.
TEST(PdfPrinting, AWindowPrintoutTurnsItsOwnSheetOnly) {
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    struct Case {
        const char *what;
        long w, h;                     // the captured window, in HiMetric; 0 high fails
        std::optional<QSizeF> itsPage;  // the window printout's sheet; none when it failed
    } cases[] = {
        {"wide window", 20000, 8000, kLandscapeLetter},
        {"tall window", 8000, 20000, kPortraitLetter},
        {"failed printout", 20000, 0, std::nullopt},
    };
    for (const PageOrientation chosen : {PageOrientation::Portrait, PageOrientation::Landscape}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (chosen == PageOrientation::Portrait ? ", portrait" : ", landscape") +
                         " chosen");
            calyx::test::TempFolder dir;
            auto printer = QtPrinter::pdfOnly(dir.path());
            printer->setOrientation(chosen);
            LoggingMessages messages;
            CapturedPicture pic = pictureOfHiMetric(c.w, c.h);
            pic.image.fill(Qt::darkBlue);
            if (PrintPicture(*printer, &pic, 1.0f, messages)) {
                printer->endDoc();
                ASSERT_TRUE(c.itsPage.has_value());
                EXPECT_EQ(test::PdfReadBack(printer->lastOutput()).pageSizesPoints(),
                          std::vector<QSizeF>{*c.itsPage});
            } else {
                EXPECT_FALSE(c.itsPage.has_value()) << "printout failed";
                printer->endFailedDoc();
            }
            EXPECT_EQ(printer->orientation(), chosen) << "the printer's orientation, as Printer Settings lists it";

            printer->print("The next printout");
            printer->newPage();
            printer->print("its second sheet");
            printer->endDoc();
            EXPECT_EQ(test::PdfReadBack(printer->lastOutput()).pageSizesPoints(),
                      (std::vector<QSizeF>{letterIn(chosen), letterIn(chosen)}));
        }
    }
}

namespace {

// The bounding box of the pixels of an image close to a colour.
QRect boxOf(const QImage &image, QColor colour, int tolerance = 60) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

}  // namespace

// A window printed from a screen scaled by 1.5 or 2 (a HiDPI screen, QT_SCALE_FACTOR) fills its
// frame as one printed from an unscaled screen: its title bar, a box and a text stand at the
// same places on the page, and the text is as large.
TEST(PdfPrinting, AWindowPrintsAlikeAtEveryScreenScale) {
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.resize(640, 300);
    auto *text = new QLabel("Speech-weighted loss 21.3 dB", &window);
    QFont font("Liberation Sans");
    font.setPixelSize(24);
    text->setFont(font);
    text->setStyleSheet("color: black");
    text->setGeometry(20, 40, 400, 40);
    auto *box = new QWidget(&window);
    box->setStyleSheet("background: red");
    box->setGeometry(500, 200, 120, 80);

    struct Printed {
        QRect title, box, text;
    };
    auto printAt = [&](qreal ratio) {
        QImage client((QSizeF(window.size()) * ratio).toSize(), QImage::Format_RGB32);
        client.setDevicePixelRatio(ratio);
        window.render(&client);
        LoggingMessages messages;
        const auto pic = CreateBitmapPicture(framedImage(client, "Sound Attenuation Analysis"), messages);
        EXPECT_TRUE(pic.has_value());
        calyx::test::TempFolder dir;
        auto printer = QtPrinter::pdfOnly(dir.path());
        EXPECT_TRUE(PrintPicture(*printer, pic ? &*pic : nullptr, 1.0f, messages));
        printer->endDoc();
        EXPECT_TRUE(messages.shown.empty());
        const QImage page = test::PdfReadBack(printer->lastOutput()).pageImage(1, 72);
        EXPECT_EQ(page.size(), QSize(792, 612)) << "one landscape sheet";
        // Within the window: below its title bar, above its lower edge.
        const QImage inside = page.copy(0, 80, page.width(), 450);
        return Printed{boxOf(page, QColor(0, 0, 128), 40), boxOf(page, Qt::red),
                       boxOf(inside, Qt::black, 80).translated(0, 80)};
    };
    const Printed plain = printAt(1.0);
    ASSERT_FALSE(plain.title.isEmpty());
    ASSERT_FALSE(plain.box.isEmpty());
    ASSERT_FALSE(plain.text.isEmpty());
    for (const qreal ratio : {1.5, 2.0}) {
        SCOPED_TRACE("screen scale " + std::to_string(ratio));
        const Printed scaled = printAt(ratio);
        for (const auto &[what, a, b] : {std::tuple{"title bar", plain.title, scaled.title},
                                         std::tuple{"red box", plain.box, scaled.box},
                                         std::tuple{"text", plain.text, scaled.text}}) {
            EXPECT_LE(std::abs(a.left() - b.left()), 2) << what;
            EXPECT_LE(std::abs(a.top() - b.top()), 2) << what;
            EXPECT_LE(std::abs(a.right() - b.right()), 2) << what;
            EXPECT_LE(std::abs(a.bottom() - b.bottom()), 2) << what;
        }
    }
}

// A window printout's title bar shows the caption whole, in smaller type where it is long, as
// far as the smallest type allows; beyond that it ends in "…".
TEST(PrintedCaption, WholeInSmallerTypeOrEndingInAnEllipsis) {
    const QString measured = "SOUND MASKING SPECTRUM FROM MEASUREMENT FOR Acme Insurance Company of America  "
                             "Current File: HARBOR LEGAL";
    const QString endless = QString("VERY LONG CAPTION ").repeated(12);
    struct Case {
        const char *what;
        QString caption;
        qreal width;
        QString shown;
        int smallest, largest;
    } cases[] = {
        {"short", "RADIUS OF DISTRACTION ANALYSIS", 480, "RADIUS OF DISTRACTION ANALYSIS", 13, 13},
        {"measured masking window: long", measured, 640, measured, 9, 12},
        {"none", "", 480, "Calyx", 13, 13},
    };
    for (const Case &c : cases) {
        const PrintedCaption shown = printedCaption(c.caption, c.width);
        EXPECT_EQ(shown.text.toStdString(), c.shown.toStdString()) << c.what;
        EXPECT_GE(shown.pixels, c.smallest) << c.what;
        EXPECT_LE(shown.pixels, c.largest) << c.what;
    }
    const PrintedCaption cut = printedCaption(endless, 640);
    EXPECT_EQ(cut.pixels, 9);
    ASSERT_TRUE(cut.text.endsWith(QChar(0x2026))) << cut.text.toStdString();
    EXPECT_TRUE(endless.startsWith(cut.text.chopped(1)));
    EXPECT_GT(cut.text.size(), 80);
}
