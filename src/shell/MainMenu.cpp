#include "shell/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/DataFile.h"
#include "core/Program.h"
#include "platform/Printer.h"
#include "platform/QtMessages.h"
#include "platform/Twips.h"
#include "shell/CoverPages.h"
#include "shell/FileCommands.h"
#include "windowkit/CloseAfterRun.h"
#include "windowkit/Controls.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

MenuInputs menuInputsOf(const Program &program) {
    const DesignRecord &d = program.design;
    MenuInputs in;
    in.ModelingStep = d.ModelingStep;
    in.MeasurementStep = d.MeasurementStep;
    in.EqualizationStep = d.EqualizationStep;
    in.NICStep = d.NICStep;
    in.DesignTitle = d.DesignTitle;
    in.OfficeClass = d.OfficeClass;
    in.OfficeType = d.OfficeType;
    in.ModelAIGoal = d.ModelAIGoal;
    in.PrivacyIndex = d.PrivacyIndex;
    in.ModelMaskingLevel = d.ModelMaskingLevel;
    in.ModelLevelGoal = d.ModelLevelGoal;
    in.OpenAcceptableLevel = program.defaults.OpenAcceptableLevel;
    in.ClosedAcceptableLevel = program.defaults.ClosedAcceptableLevel;
    in.MeasSpectrumChoice = d.MeasSpectrumChoice;
    in.fixedSpectrumName = fixedSpectrumName(program, d.MeasSpectrumChoice);
    return in;
}

namespace {

// A window of the program a user works in: a top-level window or dialog (message boxes
// included), not a menu, tool tip or other popup.
bool isWorkWindow(const QWidget *w) {
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

QWidget *workWindowOf(const QWindow *window) {
    if (!window) return nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return isWorkWindow(w) ? w : nullptr;
    return nullptr;
}

bool canTakeActivation(const QWidget *w) { return w && w->isVisible() && !w->isMinimized() && w->isEnabled(); }

// Qt asks the program to quit on its own: when it takes the last of the program's windows to
// have gone, or when the window system asks the application to end. It then closes every
// window in its own order, a window busy with a run among them and a window's open question
// answered for the user, and asks again for as long as one stays. The program ends through its
// main window's close instead, and the request goes there.
class QuitRequests : public QObject {
public:
    QuitRequests(QObject *parent, std::function<bool(QEvent *)> take) : QObject(parent), take_(std::move(take)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        return event->type() == QEvent::Quit && watched == QCoreApplication::instance() && take_(event);
    }

private:
    std::function<bool(QEvent *)> take_;
};

// The program's other windows that are shown (not menus, tips or this window), newest first:
// in the reverse of the order in which their native windows were made, which is the order in
// which they were first shown.
std::vector<QWidget *> otherWindowsNewestFirst(const QWidget *main) {
    std::vector<QWidget *> shown;
    for (QWindow *handle : QGuiApplication::topLevelWindows()) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w == main || w->windowHandle() != handle || !w->isVisible()) continue;
            if (isWorkWindow(w)) shown.push_back(w);
        }
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
}

}  // namespace

MainMenu::MainMenu(Program &program, const WindowRegistry &windows, QWidget *parent)
    : QMainWindow(parent), program_(program), windows_(windows), modal_(windows, program) {
    setObjectName("MainMenu");
    program_.services.mainWindow = this;
    program_.services.windows = &modal_;
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setBackColor(this, Rgb{192, 192, 192});
    setFont(windowFont(true));
    resize(twipsToPixels(9480), twipsToPixels(6510));

    buildMenus();
    buildStatusBars();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(new QuitRequests(this, [this](QEvent *event) { return takeQuitRequest(event); }));
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
        QWidget *w = workWindowOf(focused);
        if (!w || w == this) return;
        std::erase_if(recentlyActive_, [w](const QPointer<QWidget> &p) { return !p || p == w; });
        recentlyActive_.insert(recentlyActive_.begin(), w);
    });

    // Load: status bars hidden, Save items off, cover list hidden, then the menus at step 0.
    menus_.set("PickSaveFile", false);
    menus_.set("PickSaveAs", false);
    coverFile_->hide();
    refreshCoverFile();
    program_.design.ModelingStep = 0;
    SetMenus();
}

QMenu *MainMenu::addMenu(QWidget *parent, const char *name, const char *caption) {
    QMenu *menu = nullptr;
    if (auto *bar = qobject_cast<QMenuBar *>(parent)) menu = bar->addMenu(caption);
    else menu = static_cast<QMenu *>(parent)->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    actions_[name] = menu->menuAction();
    return menu;
}

QAction *MainMenu::addItem(QWidget *menu, const char *name, const char *caption) {
    QAction *a = nullptr;
    if (auto *bar = qobject_cast<QMenuBar *>(menu)) a = bar->addAction(caption);
    else a = static_cast<QMenu *>(menu)->addAction(caption);
    a->setObjectName(name);
    actions_[name] = a;
    const std::string item = name;
    connect(a, &QAction::triggered, this, [this, item] { trigger(item); });
    return a;
}

void MainMenu::buildMenus() {
    QMenuBar *bar = menuBar();
    // Disabled commands stay readable on the grey window, as greyed text.
    QPalette barPalette = bar->palette();
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        barPalette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    bar->setPalette(barPalette);
    std::map<std::string, QWidget *> menus;
    for (const MenuEntry &e : kMainMenuTree) {
        QWidget *parent = e.parent ? menus.at(e.parent) : static_cast<QWidget *>(bar);
        if (e.isMenu) menus[e.name] = addMenu(parent, e.name, e.caption);
        else addItem(parent, e.name, e.caption);
    }
}

void MainMenu::buildStatusBars() {
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    bar1_ = new QFrame(central);
    bar1_->setObjectName("StatusBarCalyx1");
    bar1_->setFrameShape(QFrame::Panel);
    bar1_->setFrameShadow(QFrame::Sunken);
    bar1_->setFixedHeight(twipsToPixels(495));
    auto *l1 = new QHBoxLayout(bar1_);
    l1->setContentsMargins(4, 0, 4, 0);
    bar1Icon_ = new QLabel(bar1_);
    bar1Icon_->setObjectName("StatusBarCalyx1Icon");
    const QString icon = QString::fromStdString(findFile(program_.folder, "TaskL.ico").value_or(""));
    if (!icon.isEmpty()) bar1Icon_->setPixmap(QPixmap(icon).scaledToHeight(twipsToPixels(400), Qt::SmoothTransformation));
    bar1Text_ = new QLabel(bar1_);
    bar1Text_->setObjectName("StatusBarCalyx1Panel1");
    bar1Text_->setTextFormat(Qt::PlainText);
    l1->addWidget(bar1Icon_);
    l1->addWidget(bar1Text_, 1);
    layout->addWidget(bar1_);

    bar2_ = new QFrame(central);
    bar2_->setObjectName("StatusBarCalyx2");
    bar2_->setFrameShape(QFrame::Panel);
    bar2_->setFrameShadow(QFrame::Sunken);
    bar2_->setFixedHeight(twipsToPixels(300));
    auto *l2 = new QHBoxLayout(bar2_);
    l2->setContentsMargins(4, 0, 4, 0);
    for (int i = 1; i <= 3; ++i) {
        panels_[i] = new QLabel(bar2_);
        panels_[i]->setObjectName(QString("StatusBarCalyx2Panel%1").arg(i));
        panels_[i]->setTextFormat(Qt::PlainText);  // file titles and the owner's name among them
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        l2->addWidget(panels_[i], 1);
    }
    layout->addWidget(bar2_);

    // The logos and the cover list sit at fixed places of the window's client area, below the
    // menu bar, whether the status bars show or not.
    auto *area = new QWidget(central);
    image1_ = new QLabel(central);
    image1_->setObjectName("Image1");
    image1_->setScaledContents(true);
    image2_ = new QLabel(central);
    image2_->setObjectName("Image2");
    image2_->setScaledContents(true);
    coverFile_ = new QListWidget(central);
    coverFile_->setObjectName("CoverFile");
    coverFile_->setGeometry(twipsToPixels(5940), twipsToPixels(120), twipsToPixels(1632), twipsToPixels(1650));
    connect(coverFile_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item) coverFileClicked(item->text());
    });
    connect(coverFile_, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        if (item) coverFileClicked(item->text());
    });
    layout->addWidget(area, 1);
    setCentralWidget(central);
    bar1_->hide();
    bar2_->hide();
}

void MainMenu::activateLogos() {
    const int w = width();
    const int h1 = twipsToPixels(1410);
    const int w1 = twipsToPixels(2820);
    const int w2 = twipsToPixels(3800);
    image1_->setGeometry((w - w1) / 2, twipsToPixels(1000), w1, h1);
    image2_->setGeometry((w - w2) / 2, twipsToPixels(2500), w2, h1);
    const auto logo1 = findFile(program_.folder, "quorvane.jpg");
    const auto logo2 = findFile(program_.folder, "KelvologoNew.jpg");
    image1_->setPixmap(logo1 ? QPixmap(QString::fromStdString(*logo1)) : QPixmap());
    image2_->setPixmap(logo2 ? QPixmap(QString::fromStdString(*logo2)) : QPixmap());
    image1_->setVisible(true);
    image2_->setVisible(true);
}

MainMenu::~MainMenu() {
    if (program_.services.mainWindow == this) program_.services.mainWindow = nullptr;
    if (program_.services.windows == &modal_) program_.services.windows = nullptr;
}

void MainMenu::enableMainWindow(bool on) { setEnabled(on); }

void MainMenu::minimizeMainWindow() {
    // A window manager minimises the windows that stay in front of a window with it. The
    // windows in front of this one stay on screen for the user, standing on their own, and
    // the one at work keeps the keyboard.
    QWidget *atWork = QApplication::activeWindow();
    for (QWidget *w : windowsInFrontOf(this)) {
        standAlone(w);
        leftShown_.emplace_back(w);
    }
    showMinimized();
    if (atWork && atWork != this && atWork->isVisible()) atWork->activateWindow();
}

void MainMenu::maximizeMainWindow() {
    // In front again before this window comes back, so that none shows behind it.
    keepLeftWindowsInFront();
    showMaximized();
}

void MainMenu::keepLeftWindowsInFront() {
    for (const QPointer<QWidget> &w : leftShown_)
        if (w) keepInFrontOf(w, this);
    leftShown_.clear();
}

void MainMenu::setMainCaption(const std::string &caption) { setWindowTitle(QString::fromStdString(caption)); }

void MainMenu::setMenuItemEnabled(const std::string &item, bool on) {
    menus_.set(item, on);
    applyMenus();
}

void MainMenu::updateCaption() {
    setWindowTitle(QString::fromStdString(MainCaption(program_.OwnerInfo(1), program_.design.DesignTitle)));
}

void MainMenu::SetMenus() {
    calyx::SetMenus(menus_, menuInputsOf(program_));
    applyMenus();
}

void MainMenu::applyMenus() {
    for (const auto &[name, a] : actions_) a->setEnabled(menus_.isEnabled(name));
    bar1_->setVisible(menus_.bar1Visible);
    bar1Text_->setText(QString::fromStdString(menus_.bar1Text));
    bar2_->setVisible(menus_.bar2Visible);
    for (int i = 1; i <= 3; ++i) {
        panels_[i]->setVisible(menus_.panelVisible[i]);
        panels_[i]->setText(QString::fromStdString(menus_.panelText[i]));
    }
}

void MainMenu::refreshCoverFile() {
    coverFile_->clear();
    const QDir folder(QString::fromStdString(program_.folder), QStringLiteral("COVER*.DOC"),
                      QDir::Name | QDir::IgnoreCase, QDir::Files);
    coverFile_->addItems(folder.entryList());
}

void MainMenu::showCoverList(Integer mode) {
    hideStatusBars();
    program_.design.CoverListMode = mode;
    refreshCoverFile();
    coverFile_->show();
    coverFile_->raise();
}

void MainMenu::coverFileClicked(const QString &entry) {
    if (!coverFile_->isVisible()) return;
    CoverFileClick(program_, entry.toStdString());
    coverFile_->hide();
}

void MainMenu::hideStatusBars() {
    menus_.bar1Visible = false;
    menus_.bar2Visible = false;
    bar1_->hide();
    bar2_->hide();
}

void MainMenu::showStatusBars() {
    menus_.bar1Visible = true;
    menus_.bar2Visible = true;
    bar1_->show();
    bar2_->show();
}

void MainMenu::GotFocus() {
    updateCaption();
    // The hall-wall position is committed by the office window itself; copying a working
    // value here would overwrite a design that was opened in the meantime.
    SetMenus();
}

QAction *MainMenu::action(const std::string &item) const {
    const auto it = actions_.find(item);
    return it == actions_.end() ? nullptr : it->second;
}

void MainMenu::trigger(const std::string &item) {
    if (item == "PickExit") {
        close();
        return;
    }
    if (windows_.runHandler(item)) return;
    if (const WindowCommand *command = findWindowCommand(item)) {
        openWindowCommand(*command);
        return;
    }
    if (program_.services.messages)
        program_.services.messages->inform("This command is not available yet in this version of Calyx.");
}

bool MainMenu::openWindowCommand(const WindowCommand &command) {
    hideStatusBars();
    if (command.setFlags) command.setFlags(program_.design);
    QWidget *window = windows_.make(command.window, program_);
    if (!window) {
        if (program_.services.messages) program_.services.messages->inform(windowNotAvailableText(command));
        GotFocus();
        return false;
    }
    ShowFormAt(window, static_cast<int16_t>(command.width), static_cast<int16_t>(command.height), opener());
    return true;
}

QWidget *MainMenu::opener() {
    // A window that asks for another is the active one; a menu command's is this window.
    QWidget *active = QApplication::activeWindow();
    return active && !qobject_cast<QDialog *>(active) ? active : this;
}

bool MainMenu::openWindow(const std::string &window) {
    for (int i = 0; i < kWindowCommandCount; ++i)
        if (window == kWindowCommands[i].window) return openWindowCommand(kWindowCommands[i]);
    QWidget *made = windows_.make(window, program_);
    if (!made) {
        if (program_.services.messages)
            program_.services.messages->inform(windowNotAvailableText(window));
        return false;
    }
    const TwipsSize size = windows_.size(window);
    if (size.width > 0 && size.height > 0)
        ShowFormAt(made, static_cast<int16_t>(size.width), static_cast<int16_t>(size.height), opener());
    else {
        keepInFrontOf(made, opener());
        made->show();
    }
    return true;
}

void MainMenu::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    // Restored some other way than by the port (the window manager's own command).
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) keepLeftWindowsInFront();
    // Handed on once the activation has settled.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled())
        QTimer::singleShot(0, this, [this] { handActivationOn(); });
    // A design window disables this window while it is open; being enabled again is the
    // moment the work of that window is done and the menus must follow it.
    // The window becomes the active one again then, so the logos are placed anew first.
    if (event->type() == QEvent::EnabledChange && isEnabled()) {
        activateLogos();
        GotFocus();
    }
}

void MainMenu::handActivationOn() {
    if (!isActiveWindow() || isEnabled()) return;
    // The exit's notice, while it is up or coming up, is what the user answers next; it takes
    // the activation itself as it comes up.
    if (noticeComing_) return;
    if (exitNotice_ && exitNotice_->shown()) {
        exitNotice_->raise();
        return;
    }
    // The window the user was working in: the one active last that is still there to take it
    // (a message box that has closed is passed over for the window it was shown over).
    QWidget *target = nullptr;
    for (const QPointer<QWidget> &w : recentlyActive_)
        if (canTakeActivation(w)) {
            target = w;
            break;
        }
    if (!target) {
        // Else the newest shown window of the program that no other shown window stays in
        // front of.
        const std::vector<QWidget *> shown = otherWindowsNewestFirst(this);
        for (QWidget *w : shown) {
            if (!canTakeActivation(w) || !w->windowHandle()) continue;
            const bool covered = std::any_of(shown.begin(), shown.end(), [w](const QWidget *other) {
                return other->windowHandle() && other->windowHandle()->transientParent() == w->windowHandle();
            });
            if (!covered) {
                target = w;
                break;
            }
        }
    }
    if (target) target->activateWindow();
}

void MainMenu::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    closed_ = false;
    activateLogos();
    if (!shownOnce_) {
        shownOnce_ = true;
        GotFocus();
    }
}

bool MainMenu::closeOtherWindows(QPointer<QWidget> &putOff) {
    // One window at a time, the newest first, each by its own close handling (its questions,
    // its restoring of the design): a window that closes may close or open others, so the
    // newest is looked up afresh each time. A window that stays open ends the round; so does
    // a window that keeps opening others.
    constexpr int kMostWindows = 64;
    for (int closed = 0; closed < kMostWindows; ++closed) {
        const std::vector<QWidget *> open = otherWindowsNewestFirst(this);
        if (open.empty()) return true;
        QPointer<QWidget> newest = open.front();
        if (!newest->close() || (newest && newest->isVisible())) {
            if (newest && closeIsPutOff(newest)) putOff = newest;
            return false;
        }
    }
    return otherWindowsNewestFirst(this).empty();
}

QWidget *MainMenu::windowWithRun() const {
    for (QWidget *w : otherWindowsNewestFirst(this))
        if (runUnderway(w)) return w;
    return nullptr;
}

void MainMenu::waitToExitAfter(QWidget *window) {
    exitWaitsFor_ = window;
    exitWaiting_ = true;
    waitedWindowCloses_ = closeIsPutOff(window);
    // The end of its run, its hiding, its end, or its own close request answered at the end
    // of the run.
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { exitAfterWait(); }); });
    tellWhatExitWaitsFor();
}

void MainMenu::tellWhatExitWaitsFor() {
    if (exitNotice_ && exitNotice_->shown()) {
        exitNotice_->raise();
        return;
    }
    // Events are handled while the notice comes up; a second exit then finds it coming.
    if (noticeComing_) return;
    exitNotice_.reset();
    if (!program_.services.messages || !exitWaitsFor_) return;
    // A notice, not a box that must be answered first: the run goes on while it is up, and a
    // user who walks away comes back to a finished run and a closed program. OK leaves the
    // exit waiting; Cancel withdraws it. It stands over the window whose run it waits for,
    // which need not be the active window.
    noticeComing_ = true;
    std::unique_ptr<Notice> notice;
    {
        const BoxesBelongTo over(exitWaitsFor_);
        notice = program_.services.messages->notify(
            "Calyx exits when the run in the window \"" + exitWaitsFor_->windowTitle().toStdString() + "\" has ended.",
            MsgButtons::OkCancel, MsgIcon::Information, "Exit", [this](MsgAnswer answer) {
                if (answer == MsgAnswer::Cancel) QTimer::singleShot(0, this, [this] { withdrawExit(); });
            });
    }
    noticeComing_ = false;
    // The wait may have ended while the notice came up; a notice of an ended wait goes with it.
    if (exitWaiting_) exitNotice_ = std::move(notice);
}

void MainMenu::withdrawExit() {
    if (exitWaiting_) endExitWait();
}

void MainMenu::endExitWait() {
    if (QWidget *window = exitWaitsFor_) {
        window->removeEventFilter(this);
        disconnect(window, &QObject::destroyed, this, nullptr);
    }
    exitWaiting_ = false;
    exitWaitsFor_ = nullptr;
    waitedWindowCloses_ = false;
    exitNotice_.reset();
}

bool MainMenu::eventFilter(QObject *watched, QEvent *event) {
    if (exitWaiting_ && watched == exitWaitsFor_) {
        bool look = event->type() == QEvent::Hide;
        if (event->type() == QEvent::DynamicPropertyChange) {
            const QByteArray name = static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName();
            if (name == kCloseAfterRun && closeIsPutOff(exitWaitsFor_)) waitedWindowCloses_ = true;
            look = name == kCloseAfterRun || name == kRunUnderway;
        }
        // Once the window's own handling of the event is over.
        if (look) QTimer::singleShot(0, this, [this] { exitAfterWait(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainMenu::exitAfterWait() {
    if (!exitWaiting_) return;
    const QPointer<QWidget> window = exitWaitsFor_;
    if (window && (runUnderway(window) || closeIsPutOff(window))) return;  // its run goes on
    const bool closedByItself = waitedWindowCloses_;
    endExitWait();
    // Its own close, asked for during the run, kept it open at its question: the exit ends
    // there, as that question's Cancel ends an exit.
    if (window && window->isVisible() && closedByItself) return;
    // The exit goes on: the window closes as its close box closes it, then the others.
    close();
}

void MainMenu::unloadWindow() {
    // Every step goes on when it fails; nothing is reported.
    if (program_.services.printer) program_.services.printer->setOrientation(PageOrientation::Portrait);
    QFile::remove(QString::fromStdString(joinPath(program_.folder, "TEST.DAT")));
}

bool MainMenu::takeQuitRequest(QEvent *event) {
    // Once this window has closed, the program ends as Qt ends it.
    if (closed_) return false;
    // Taken as a click on this window's close box: nothing while the exit is under way (it
    // decides) or while a box waits for its answer (the window system keeps the close box
    // from the program then), else the exit, once the request's own handling is over.
    event->ignore();
    if (exitsUnderWay_ > 0 || QApplication::activeModalWidget()) return true;
    QTimer::singleShot(0, this, [this] {
        if (exitsUnderWay_ == 0 && isVisible()) close();
    });
    return true;
}

void MainMenu::closeEvent(QCloseEvent *event) {
    ++exitsUnderWay_;
    const struct UnderWay {
        int &count;
        ~UnderWay() { --count; }
    } underWay{exitsUnderWay_};
    // File / Exit and the close box alike. The other windows close first, each as its own
    // close box closes it, so that the design is the one they leave behind; when one of them
    // stays open the program goes on as it was. Only then is unsaved work offered for saving.
    // A window busy with a run is left to it: the exit waits for the run to end, without
    // holding it up, and then goes on; a second exit meanwhile brings the notice back.
    if (exitWaiting_) {
        event->ignore();
        tellWhatExitWaitsFor();
        return;
    }
    if (QWidget *busy = windowWithRun()) {
        event->ignore();
        waitToExitAfter(busy);
        return;
    }
    QPointer<QWidget> putOff;
    if (!closeOtherWindows(putOff)) {
        event->ignore();
        if (putOff) waitToExitAfter(putOff);
        return;
    }
    if (!saveChangesBefore(program_, *this, "exiting")) {
        event->ignore();
        return;
    }
    unloadWindow();
    emit closing();
    closed_ = true;
    event->accept();
}

}  // namespace calyx
