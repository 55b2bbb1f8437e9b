// The window kit: the registry of windows and menu handlers, the hourglass, the way to the
// main window, and when a window's Activate steps run.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPixmap>
#include <QSpinBox>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Fault.h"
#include "core/Program.h"
#include "platform/ShowForm.h"
#include "support/qt_WindowFixture.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "platform/WindowPrint.h"
#include "windowkit/MainWindowPort.h"
#include "windowkit/TextFit.h"
#include "windowkit/WindowRegistry.h"
#include "windowkit/WindowUtils.h"

using namespace calyx;

namespace {

// A window as every window is written: built from the program, named, fixed frame.
class SampleWindow : public QWidget {
public:
    explicit SampleWindow(Program &program, QWidget *parent = nullptr)
        : QWidget(parent, kFixedWindowFlags), program_(program) {
        setObjectName("SampleWindow");
    }
    Program &program_;
};

}  // namespace

TEST(WindowRegistry, MakesRegisteredWindowsAndRunsHandlers) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    int runs = 0;
    f.windows.add("SampleWindow", windowOf<SampleWindow>(), {5000, 4000});
    f.windows.addHandler("PickSample", [&] { ++runs; });

    EXPECT_TRUE(f.windows.has("SampleWindow"));
    EXPECT_FALSE(f.windows.has("Other"));
    EXPECT_EQ(f.windows.make("Other", f.program), nullptr);
    EXPECT_EQ(f.windows.size("SampleWindow").width, 5000);
    EXPECT_EQ(f.windows.size("SampleWindow").height, 4000);
    EXPECT_EQ(f.windows.size("Other").width, 0);

    QWidget *w = f.windows.make("SampleWindow", f.program);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(&static_cast<SampleWindow *>(w)->program_, &f.program);
    EXPECT_EQ(w->objectName(), "SampleWindow");
    EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_NE(f.windows.make("SampleWindow", f.program), w) << "a new window at each opening";

    EXPECT_TRUE(f.windows.hasHandler("PickSample"));
    EXPECT_TRUE(f.windows.runHandler("PickSample"));
    EXPECT_FALSE(f.windows.runHandler("PickOther"));
    EXPECT_EQ(runs, 1);
}

TEST(Hourglass, PointerComesBackOnEveryWayOut) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        const Hourglass busy;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        const Hourglass busy;
        raise(FaultCode::DivisionByZero);
    } catch (const Fault &) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Pictures of the program folder: found whatever the case of the name; an empty name, a
// missing file or one that is not a picture leaves an empty place.
TEST(FolderPicture, LoadsWhatIsThereAndLeavesTheRestEmpty) {
    test::WindowFixture f;
    f.folder.write("BROKEN.bmp", "not a picture");
    const struct {
        const char *name;
        bool shown;
    } cases[] = {{"WS07.bmp", true}, {"ws07.BMP", true}, {"", false}, {"WS13.bmp", false}, {"BROKEN.bmp", false}};
    for (const auto &c : cases) EXPECT_EQ(!folderPicture(f.program.folder, c.name).isNull(), c.shown) << c.name;
    EXPECT_EQ(folderPicture(f.program.folder, "WS07.bmp").size(),
              QPixmap(QString::fromStdString(f.folder.file("WS07.bmp"))).size());
}

namespace {

// A printer that fails on the picture it is given, as one switched off mid-job does.
class PictureRefusingPrinter : public test::RecordingPrinter {
public:
    void paintPicture(const CapturedPicture &, double, double, double, double) override {
        raise(FaultCode::PrinterError);
    }
};

}  // namespace

// Prt Form whose capture or printing fails shows that failure alone and ends the document as
// a failed one, which a printer writing to a file does not announce as saved; a form printed
// well ends it as a plain one.
TEST(PrtForm, AFailedCaptureOrPrintShowsItsFailureAloneAndEndsTheJobAsFailed) {
    const std::string printFailed =
        "Printer error occurred in PrintPicture module. Most likely the printer was off or not found.";
    struct Case {
        const char *what;
        bool window, printerRefuses;
        std::vector<std::string> shown;
    } cases[] = {
        {"printed", true, false, {}},
        {"capture fails", false, false,
         {"Object variable or With block variable not set in CaptureForm.",
          "The window could not be captured, so nothing was printed."}},
        {"printing fails", true, true, {printFailed}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PictureRefusingPrinter refusing;
        test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
        test::RecordingPrinter &printer = c.printerRefuses ? refusing : f.printer;
        f.program.services.printer = &printer;
        auto *w = f.showWindow<SampleWindow>(4000, 3000);
        QLabel note(w);
        printForm(c.window ? w : nullptr, &note, f.program);

        std::vector<std::string> shown;
        for (const auto &box : f.ui.messages.shown) {
            shown.push_back(box.text);
            EXPECT_EQ(box.title, "Print Error");
            EXPECT_EQ(box.icon, MsgIcon::Critical);
        }
        EXPECT_EQ(shown, c.shown);
        const auto ends = printer.only(test::PrintOp::EndDoc);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].failed, !c.shown.empty()) << "the job ended as a " << (ends[0].failed ? "failed" : "plain")
                                                    << " one";
        EXPECT_EQ(printer.only(test::PrintOp::Picture).size(), c.shown.empty() ? 1u : 0u);
        EXPECT_EQ(note.text(), "");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// A printer that keeps the pictures it is given.
class PictureKeepingPrinter : public test::RecordingPrinter {
public:
    void paintPicture(const CapturedPicture &picture, double x, double y, double w, double h) override {
        pictures.push_back(picture.image);
        test::RecordingPrinter::paintPicture(picture, x, y, w, h);
    }
    std::vector<QImage> pictures;
};

// The printed form of a window shows a name its label cut to fit whole: on paper there is no
// tool tip to give it. The window on the screen keeps the cut name.
TEST(PrtForm, PrintsANameItsLabelCutToFitWhole) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    PictureKeepingPrinter printer;
    f.program.services.printer = &printer;
    auto *w = f.showWindow<SampleWindow>(4000, 3000);
    auto *name = new QLabel(w);
    name->setGeometry(20, 20, 84, 20);
    name->setFont(windowFont(true));
    setLabelTextToFit(name, "Standard Open Office");
    name->show();
    QLabel note(w);
    QApplication::processEvents();
    const QString cut = name->text();
    ASSERT_NE(cut, "Standard Open Office");
    QImage whole, onScreen = framedWindowImage(w);
    {
        const WholeLabelTexts shown(w);
        whole = framedWindowImage(w);
    }
    ASSERT_NE(whole, onScreen);

    printForm(w, &note, f.program);
    ASSERT_EQ(printer.pictures.size(), 1u);
    EXPECT_TRUE(printer.pictures[0] == whole) << "the printed form shows the cut text as on the screen";
    EXPECT_EQ(name->text(), cut);
}

// Only the user's own moves between controls run GotFocus and LostFocus steps.
TEST(WindowLevelFocus, WindowActivationAndPopupsAreNotTheUsersMoves) {
    const std::pair<Qt::FocusReason, bool> cases[] = {
        {Qt::ActiveWindowFocusReason, true}, {Qt::PopupFocusReason, true},     {Qt::MouseFocusReason, false},
        {Qt::TabFocusReason, false},         {Qt::BacktabFocusReason, false},  {Qt::ShortcutFocusReason, false},
        {Qt::OtherFocusReason, false}};
    for (const auto &[reason, windowLevel] : cases) {
        EXPECT_EQ(windowLevelFocus(reason), windowLevel) << reason;
        const QFocusEvent in(QEvent::FocusIn, reason), out(QEvent::FocusOut, reason);
        EXPECT_EQ(windowLevelFocus(&in), windowLevel) << reason;
        EXPECT_EQ(windowLevelFocus(&out), windowLevel) << reason;
    }
}

TEST(MainWindowPort, WindowsEnableTheMainWindowThroughItsPortOnly) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    setMainWindowEnabled(f.program, false);
    setMainWindowEnabled(f.program, true);
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
    f.program.services.mainWindow = nullptr;  // no main window: nothing to do, nothing fails
    EXPECT_NO_THROW(setMainWindowEnabled(f.program, false));
}

TEST(WindowFixture, ShippedFolderIsLoadedAsStartUpLoadsIt) {
    test::WindowFixture f;
    EXPECT_TRUE(f.folder.exists("ZIDE95.DAT"));
    EXPECT_FALSE(f.program.maskingSpectra.SpecName(1).empty());
    EXPECT_GT(f.program.databases.FurnitureDB.FurnDBCount, 0);
    EXPECT_EQ(f.program.services.mainWindow, &f.ui.mainWindow);
    EXPECT_EQ(f.program.services.printer, &f.printer);
}

// When Activate runs, over sequences of what the user does. A message box is a dialog; a
// Calyx window is a window of its own.
TEST(ActivationWatch, RunsWhenShownAndWhenBackFromAnotherCalyxWindowOnly) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    auto *w = f.showWindow<SampleWindow>(4000, 3000);
    ASSERT_TRUE(test::waitUntilActive(w));
    int activations = 0;
    new ActivationWatch(w, [&] { ++activations; });
    auto bringBack = [&] {
        test::activateAsAClickDoes(w);
        EXPECT_TRUE(test::waitUntilActive(w));
    };

    // Shown again after being hidden; meanwhile the keyboard is in another window, as it is on
    // a desktop once the window goes.
    QWidget meanwhile(nullptr, Qt::Window);
    meanwhile.resize(200, 100);
    w->hide();
    meanwhile.show();
    test::activateAsAClickDoes(&meanwhile);
    ASSERT_TRUE(test::waitUntilActive(&meanwhile));
    w->show();
    bringBack();
    EXPECT_EQ(activations, 1) << "shown";
    meanwhile.hide();

    // A message box over it, then back.
    {
        QDialog box(w);
        box.show();
        box.activateWindow();
        ASSERT_TRUE(test::waitUntilActive(&box));
        box.hide();
    }
    bringBack();
    EXPECT_EQ(activations, 1) << "back from a message box";

    // Another Calyx window, then back.
    auto *other = f.showWindow<SampleWindow>(3000, 2000);
    other->activateWindow();
    ASSERT_TRUE(test::waitUntilActive(other));
    other->close();
    bringBack();
    EXPECT_EQ(activations, 2) << "back from another Calyx window";

    // Active again with nothing in between (the user came back from another application).
    bringBack();
    EXPECT_EQ(activations, 2) << "no other Calyx window in between";
}

// Only a window the user could work in counts as "another Calyx window": a disabled main
// window that the window manager activates for a moment as a message box closes does not.
TEST(ActivationWatch, CountsOnlyAShownEnabledCalyxWindowActiveInBetween) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    struct Case {
        const char *what;
        Qt::WindowType type;
        bool enabled;
        int wantActivations;  // after the window is shown and comes back once
    } cases[] = {
        {"the disabled main window", Qt::Window, false, 1},
        {"an enabled Calyx window", Qt::Window, true, 2},
        {"a dialog", Qt::Dialog, true, 1},
    };
    for (const Case &c : cases) {
        auto *w = f.showWindow<SampleWindow>(4000, 3000);
        ASSERT_TRUE(calyx::test::waitUntilActive(w)) << c.what;
        int activations = 0;
        new ActivationWatch(w, [&] { ++activations; });
        w->hide();
        w->show();  // runs the steps once, as a first showing does
        ASSERT_EQ(activations, 1) << c.what;

        // A message box is a QDialog; deleted with the windows below.
        QWidget *between = c.type == Qt::Dialog ? new QDialog : new QWidget(nullptr, c.type);
        between->resize(200, 100);
        between->setEnabled(c.enabled);
        between->show();
        between->activateWindow();
        ASSERT_TRUE(calyx::test::waitUntilActive(between)) << c.what;
        w->activateWindow();
        ASSERT_TRUE(calyx::test::waitUntilActive(w)) << c.what;
        EXPECT_EQ(activations, c.wantActivations) << c.what;
        w->close();
        test::WindowFixture::deleteWindows();
    }
}

// A frame placed over other controls hides them: it fills its background with its window's
// colour, where a bare frame would let the controls under it show through.
TEST(WindowKit, AFrameOverOtherControlsHidesThem) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    auto *w = f.showWindow<SampleWindow>(4000, 3000);
    setBackColor(w, Rgb{192, 192, 192});
    auto *under = new QLabel(w);
    under->setAutoFillBackground(true);
    QPalette red = under->palette();
    red.setColor(QPalette::Window, Qt::red);
    under->setPalette(red);
    under->setGeometry(10, 40, 120, 40);
    auto *frame = new QGroupBox("Files to Extract", w);
    frame->setGeometry(0, 20, 200, 100);  // made later, so above the label
    under->show();
    frame->show();
    QApplication::processEvents();
    EXPECT_TRUE(frame->autoFillBackground());
    const QImage shot = w->grab().toImage();
    EXPECT_NE(shot.pixelColor(under->geometry().center()), QColor(Qt::red));
    // Where the label lies, the frame looks as it does where nothing lies under it.
    EXPECT_EQ(shot.pixelColor(under->geometry().center()), shot.pixelColor(160, under->geometry().center().y()));
}

// Enter on a focused button presses it, once, in every window; a field keeps its own Enter
// and a dialog's buttons answer Enter as the dialog's own rules say (never twice).
TEST(WindowKit, EnterOnAFocusedButtonPressesItOnce) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    struct Case {
        const char *what;
        bool inDialog;
        bool autoDefault;  // as a window may set it itself
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int wantClicks;
    } cases[] = {
        {"Return in a window", false, false, Qt::Key_Return, Qt::NoModifier, 1},
        {"keypad Enter in a window", false, false, Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"a window's auto-default button", false, true, Qt::Key_Return, Qt::NoModifier, 1},
        {"Ctrl+Return is not Enter", false, false, Qt::Key_Return, Qt::ControlModifier, 0},
        {"Space still presses", false, false, Qt::Key_Space, Qt::NoModifier, 1},
        {"a dialog's auto-default button", true, true, Qt::Key_Return, Qt::NoModifier, 1},
    };
    for (const Case &c : cases) {
        QWidget *host = nullptr;
        if (c.inDialog) host = new QDialog;
        else host = f.showWindow<SampleWindow>(4000, 3000);
        host->setAttribute(Qt::WA_DeleteOnClose);
        auto *button = new QPushButton("Start Download", host);
        button->setAutoDefault(c.autoDefault);
        button->setGeometry(10, 10, 120, 30);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        host->show();
        host->activateWindow();
        ASSERT_TRUE(calyx::test::waitUntilActive(host)) << c.what;
        button->setFocus();
        QTest::keyClick(button, c.key, c.modifiers);
        EXPECT_EQ(clicks, c.wantClicks) << c.what;
        host->close();
        test::WindowFixture::deleteWindows();
    }

    // Enter in a field is the field's: the button beside it is not pressed.
    auto *w = f.showWindow<SampleWindow>(4000, 3000);
    auto *field = new QLineEdit(w);
    auto *button = new QPushButton("Start Download", w);
    int clicks = 0, returns = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    QObject::connect(field, &QLineEdit::returnPressed, [&returns] { ++returns; });
    field->show();
    button->show();
    ASSERT_TRUE(calyx::test::waitUntilActive(w));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(clicks, 0);
}

// A key held down sends one press and then repeats until it is let go: the button it presses
// is pressed once, whether the filter or the button itself answers Enter.
TEST(WindowKit, AHeldEnterPressesAFocusedButtonOnce) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    struct Case {
        const char *what;
        bool autoDefault;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Return", false, Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", false, Qt::Key_Enter, Qt::KeypadModifier},
        {"Return on a window's auto-default button", true, Qt::Key_Return, Qt::NoModifier},
    };
    for (const Case &c : cases) {
        auto *w = f.showWindow<SampleWindow>(4000, 3000);
        auto *button = new QPushButton("LD824", w);
        button->setAutoDefault(c.autoDefault);
        button->setGeometry(10, 10, 120, 30);
        button->show();
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        ASSERT_TRUE(calyx::test::waitUntilActive(w)) << c.what;
        button->setFocus();
        const QString text = QStringLiteral("\r");
        for (int i = 0; i < 5; ++i) {
            QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, text, /*autorep=*/i > 0);
            QApplication::sendEvent(button, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers, text);
        QApplication::sendEvent(button, &release);
        EXPECT_EQ(clicks, 1) << c.what << ": one press and four repeats";
        w->close();
        test::WindowFixture::deleteWindows();
    }
}

// A field the program gives the focus to shows its whole text selected, so that typing
// replaces it; the field a window opens with likewise. Tab selects the whole text too; a click
// places the caret, and a window coming back leaves the field as it was.
TEST(WindowKit, AFieldGivenTheFocusInCodeHasItsTextSelected) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    auto *w = f.showWindow<SampleWindow>(4000, 3000);
    auto *other = new QLineEdit("other", w);
    auto *cost = new QLineEdit(w);
    auto *count = new QSpinBox(w);
    auto *maker = new QComboBox(w);
    auto *fixed = new QLineEdit(w);
    other->setGeometry(10, 10, 120, 24);
    cost->setGeometry(10, 40, 120, 24);
    count->setGeometry(10, 70, 120, 24);
    maker->setGeometry(10, 100, 160, 24);
    maker->setEditable(true);
    fixed->setGeometry(10, 130, 120, 24);
    fixed->setReadOnly(true);
    for (QWidget *c : std::initializer_list<QWidget *>{other, cost, count, maker, fixed}) c->show();
    w->activateWindow();
    ASSERT_TRUE(calyx::test::waitUntilActive(w));
    // What each field shows selected after the focus came to it.
    const auto selected = [&](QWidget *field) -> QString {
        if (field == count) return count->findChild<QLineEdit *>()->selectedText();
        if (field == maker) return maker->lineEdit()->selectedText();
        return static_cast<QLineEdit *>(field)->selectedText();
    };
    const auto fill = [&] {
        other->setFocus(Qt::OtherFocusReason);
        cost->setText("4.51");
        count->setValue(12);
        maker->setEditText("Acme");
        fixed->setText("0.75");
    };
    struct Case {
        const char *how;
        QWidget *field;
        std::function<void(QWidget *)> focus;
        std::string wantSelected;
    } cases[] = {
        {"in code", cost, [](QWidget *c) { c->setFocus(); }, "4.51"},
        {"in code", count, [](QWidget *c) { c->setFocus(); }, "12"},
        {"in code", maker, [](QWidget *c) { c->setFocus(); }, "Acme"},
        {"in code, a read-only field", fixed, [](QWidget *c) { c->setFocus(); }, ""},
        {"by Tab", cost, [](QWidget *c) { c->setFocus(Qt::TabFocusReason); }, "4.51"},
        {"by a click", cost, [](QWidget *c) { QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(4, 12)); },
         ""},
    };
    for (const Case &c : cases) {
        fill();
        c.focus(c.field);
        ASSERT_TRUE(c.field->hasFocus()) << c.how;
        EXPECT_EQ(selected(c.field).toStdString(), c.wantSelected) << c.how << " " << c.field->metaObject()->className();
    }

    // Typing into the field given the focus in code replaces its value.
    fill();
    cost->setFocus();
    QTest::keyClicks(cost, "3.90");
    EXPECT_EQ(cost->text().toStdString(), "3.90");

    // The window coming back after another leaves the field as it was: the caret placed, no
    // selection.
    cost->setCursorPosition(2);
    auto *elsewhere = f.showWindow<SampleWindow>(3000, 2000);
    elsewhere->activateWindow();
    ASSERT_TRUE(calyx::test::waitUntilActive(elsewhere));
    calyx::test::activateAsAClickDoes(w);
    ASSERT_TRUE(calyx::test::waitUntilActive(w));
    ASSERT_TRUE(cost->hasFocus());
    EXPECT_EQ(cost->selectedText().toStdString(), "");
    EXPECT_EQ(cost->cursorPosition(), 2);
}

// Sends the watched object an event of the program's own (none of the desktop's) inside the
// delivery of each key pressed on it, before the key reaches it, as a handler on the way may.
class EventInsideEachKey : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            QEvent inside(QEvent::User);
            QCoreApplication::sendEvent(watched, &inside);
        }
        return false;
    }
};

// A window left for a box (a window of its own) and back once the box is answered shows its
// field as the user left it, whatever the desktop did to it meanwhile (also through a key with
// an event delivered inside its own delivery), but never over what the program set in it
// meanwhile: a selection or a caret set while the box is up (also right after a key of the
// desktop's, with no event between), or once it has gone and before the window is active
// again (as code that goes on after a message does).
TEST(WindowKit, AKeptSelectionNeverOverridesOneTheProgramSetMeanwhile) {
    enum class When { WhileTheBoxIsUp, AfterTheBox };
    struct Case {
        const char *what;
        int caret;  // where the user left the caret; -1: the whole text selected
        When when;
        std::function<void(QLineEdit *)> meanwhile;
        const char *typed;  // the field's text after a 7 typed back in the window
    } cases[] = {
        {"nothing meanwhile", 2, When::WhileTheBoxIsUp, [](QLineEdit *) {}, "12734"},
        {"the desktop drops the selection", -1, When::WhileTheBoxIsUp,
         [](QLineEdit *field) { QTest::keyClick(field, Qt::Key_End); }, "7"},
        {"the desktop moves the caret", 2, When::WhileTheBoxIsUp,
         [](QLineEdit *field) { QTest::keyClick(field, Qt::Key_Home); }, "12734"},
        {"the desktop drops the selection by a key with an event inside its delivery", -1, When::WhileTheBoxIsUp,
         [](QLineEdit *field) {
             EventInsideEachKey inside;
             field->installEventFilter(&inside);
             QTest::keyClick(field, Qt::Key_End);
         },
         "7"},
        {"the program selects the text right after a key of the desktop's", 2, When::WhileTheBoxIsUp,
         [](QLineEdit *field) {
             QTest::keyClick(field, Qt::Key_Home);
             field->selectAll();
         },
         "7"},
        {"the program selects the text while the box is up", 2, When::WhileTheBoxIsUp,
         [](QLineEdit *field) { field->selectAll(); }, "7"},
        {"the program selects the text after the box", 2, When::AfterTheBox,
         [](QLineEdit *field) { field->selectAll(); }, "7"},
        {"the program places the caret after the box", -1, When::AfterTheBox,
         [](QLineEdit *field) { field->setCursorPosition(0); }, "71234"},
        {"the program selects part of the text after the box", 0, When::AfterTheBox,
         [](QLineEdit *field) { field->setSelection(1, 2); }, "174"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
        auto *w = f.showWindow<SampleWindow>(4000, 3000);
        auto *field = new QLineEdit("1234", w);
        field->setGeometry(10, 10, 120, 24);
        field->show();
        w->activateWindow();
        ASSERT_TRUE(calyx::test::waitUntilActive(w));
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        if (c.caret < 0) field->selectAll();
        else field->setCursorPosition(c.caret);

        auto *box = f.showWindow<SampleWindow>(3000, 2000);
        box->activateWindow();
        ASSERT_TRUE(calyx::test::waitUntilActive(box));
        if (c.when == When::WhileTheBoxIsUp) c.meanwhile(field);
        box->close();
        if (c.when == When::AfterTheBox) {
            ASSERT_FALSE(w->isActiveWindow()) << "the window came back before the program went on";
            c.meanwhile(field);
        }
        w->activateWindow();
        ASSERT_TRUE(calyx::test::waitUntilActive(w));
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClicks(field, "7");
        EXPECT_EQ(field->text().toStdString(), c.typed);
    }
}

// The field a window has the focus in as it opens (put there by the window's code before it
// was ever active) shows its text selected.
TEST(WindowKit, TheFieldAWindowOpensWithHasItsTextSelected) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    auto *w = new SampleWindow(f.program);
    w->setAttribute(Qt::WA_DeleteOnClose);
    auto *first = new QLineEdit("Harbour Legal", w);
    auto *level = new QLineEdit("34.3", w);
    first->setGeometry(10, 10, 160, 24);
    level->setGeometry(10, 40, 160, 24);
    level->setFocus();  // as a window's opening steps do
    ShowFormAt(w, 4000, 3000);
    w->activateWindow();
    ASSERT_TRUE(calyx::test::waitUntilActive(w));
    ASSERT_TRUE(level->hasFocus());
    EXPECT_EQ(level->selectedText().toStdString(), "34.3");
    EXPECT_EQ(first->selectedText().toStdString(), "");
}
