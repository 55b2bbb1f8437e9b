#include "platform/QtMessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <QWindow>

#include "platform/ShowForm.h"

namespace calyx {

namespace {

QString qs(const std::string &s) { return QString::fromStdString(s); }

// Set on the window that boxes belong to, while they do.
const char *const kBoxesBelongHere = "calyxBoxesBelongHere";

QWidget *windowBoxesBelongTo() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->property(kBoxesBelongHere).toBool()) return w;
    return nullptr;
}

// The window a box or a file chooser belongs to, which it stays in front of: the window named
// for them, else the window that is being shown while its first steps ask (it is not the
// active one yet), else the active window.
QWidget *parentOr(QWidget *parent) {
    if (parent) return parent;
    if (QWidget *named = windowBoxesBelongTo()) return named;
    if (QWidget *shown = windowBeingShown()) return shown;
    return QApplication::activeWindow();
}

// How long a notice waits for the window system to put it on screen before it goes on.
constexpr qint64 kOnScreenLimitMs = 500;

QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSet {
    // In the order shown; the first is the default button.
    std::vector<std::pair<QMessageBox::StandardButton, MsgAnswer>> buttons;
    MsgAnswer escape;  // the answer when the box is closed without a button
};

ButtonSet buttonSet(MsgButtons b) {
    using B = QMessageBox;
    switch (b) {
    case MsgButtons::Ok: return {{{B::Ok, MsgAnswer::Ok}}, MsgAnswer::Ok};
    case MsgButtons::OkCancel:
        return {{{B::Ok, MsgAnswer::Ok}, {B::Cancel, MsgAnswer::Cancel}}, MsgAnswer::Cancel};
    case MsgButtons::AbortRetryIgnore:
        return {{{B::Abort, MsgAnswer::Abort}, {B::Retry, MsgAnswer::Retry}, {B::Ignore, MsgAnswer::Ignore}},
                MsgAnswer::Abort};
    case MsgButtons::YesNoCancel:
        return {{{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}, {B::Cancel, MsgAnswer::Cancel}},
                MsgAnswer::Cancel};
    case MsgButtons::YesNo: return {{{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}}, MsgAnswer::No};
    case MsgButtons::RetryCancel:
        return {{{B::Retry, MsgAnswer::Retry}, {B::Cancel, MsgAnswer::Cancel}}, MsgAnswer::Cancel};
    }
    return {{{B::Ok, MsgAnswer::Ok}}, MsgAnswer::Ok};
}

// "Design Files (*.DSG)" with the pattern in both cases, as names on disk may be in either.
QString filterText(const std::vector<FileFilter> &filters) {
    QStringList parts;
    for (const FileFilter &f : filters) {
        const QString pattern = qs(f.pattern);
        QStringList patterns{pattern};
        if (pattern.toUpper() != pattern) patterns << pattern.toUpper();
        if (pattern.toLower() != pattern) patterns << pattern.toLower();
        QString description = qs(f.description);
        const int paren = description.indexOf(QLatin1Char('('));
        if (paren > 0) description = description.left(paren).trimmed();
        parts << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return parts.join(QStringLiteral(";;"));
}

std::optional<std::string> chosen(const QString &path) {
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace

BoxesBelongTo::BoxesBelongTo(QWidget *window) : window_(window ? window->window() : nullptr) {
    if (window_) window_->setProperty(kBoxesBelongHere, true);
}

BoxesBelongTo::~BoxesBelongTo() {
    if (window_) window_->setProperty(kBoxesBelongHere, QVariant());
}

std::string boxTitle(const std::string &title) { return title.empty() ? std::string("Calyx") : title; }

MsgAnswer QtMessages::show(const std::string &text, MsgButtons buttons, MsgIcon icon,
                           const std::string &title) {
    QMessageBox box(parentOr(parent_));
    box.setWindowTitle(qs(boxTitle(title)));
    box.setText(qs(text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(qtIcon(icon));
    const ButtonSet set = buttonSet(buttons);
    std::vector<std::pair<QAbstractButton *, MsgAnswer>> made;
    for (const auto &[standard, answer] : set.buttons) made.emplace_back(box.addButton(standard), answer);
    box.setDefaultButton(static_cast<QPushButton *>(made.front().first));
    for (const auto &[button, answer] : made) {
        if (answer == set.escape) box.setEscapeButton(button);
    }
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    for (const auto &[button, answer] : made) {
        if (button == clicked) return answer;
    }
    return set.escape;
}

namespace {

class QtNotice : public Notice {
public:
    explicit QtNotice(QMessageBox *box) : box_(box) {}
    ~QtNotice() override {
        if (!box_) return;
        // Taken down unanswered: nobody hears of it.
        QObject::disconnect(box_, nullptr, nullptr, nullptr);
        box_->hide();
        box_->deleteLater();
    }
    bool shown() const override { return box_ && box_->isVisible(); }
    void raise() override {
        if (!box_) return;
        box_->raise();
        box_->activateWindow();
    }

private:
    QPointer<QMessageBox> box_;
};

}  // namespace

std::unique_ptr<Notice> QtMessages::notify(const std::string &text, MsgButtons buttons, MsgIcon icon,
                                           const std::string &title, std::function<void(MsgAnswer)> answered) {
    QWidget *over = parentOr(parent_);
    auto *box = new QMessageBox;
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setWindowTitle(qs(boxTitle(title)));
    box->setText(qs(text));
    box->setTextFormat(Qt::PlainText);
    box->setIcon(qtIcon(icon));
    const ButtonSet set = buttonSet(buttons);
    std::vector<std::pair<QAbstractButton *, MsgAnswer>> made;
    for (const auto &[standard, answer] : set.buttons) made.emplace_back(box->addButton(standard), answer);
    box->setDefaultButton(static_cast<QPushButton *>(made.front().first));
    for (const auto &[button, answer] : made) {
        if (answer == set.escape) box->setEscapeButton(button);
    }
    // A button, Escape, or the box's close box: the box is done with once either way.
    QObject::connect(box, &QDialog::finished, box, [box, made, escape = set.escape, answered = std::move(answered)] {
        QObject::disconnect(box, &QDialog::finished, nullptr, nullptr);
        MsgAnswer answer = escape;
        for (const auto &[button, a] : made)
            if (button == box->clickedButton()) answer = a;
        if (answered) answered(answer);
    });
    // The window system learns which window it stays in front of before it maps it, and Qt
    // centres a dialog on that window as it shows it, at its final size: it appears in its
    // place, and stays there.
    if (over && over->window() != box) {
        box->winId();
        over->window()->winId();
        box->windowHandle()->setTransientParent(over->window()->windowHandle());
    }
    box->show();
    box->raise();
    const QPointer<QMessageBox> shown(box);
    QElapsedTimer waited;
    waited.start();
    while (shown && shown->isVisible() && !shown->windowHandle()->isExposed() && waited.elapsed() < kOnScreenLimitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(1);
    }
    if (!shown || !shown->isVisible()) return std::make_unique<QtNotice>(shown.data());
    shown->repaint();
    // Asked for once it is on screen, after whatever else asked for the keyboard meanwhile.
    shown->activateWindow();
    return std::make_unique<QtNotice>(shown.data());
}

std::optional<std::string> QtMessages::input(const std::string &prompt, const std::string &title,
                                             const std::string &defaultText) {
    bool ok = false;
    const QString text = QInputDialog::getText(parentOr(parent_), qs(boxTitle(title)), qs(prompt),
                                               QLineEdit::Normal, qs(defaultText), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

void QtMessages::beep() { QApplication::beep(); }

std::optional<std::string> QtFileChooser::openFile(const std::string &title, const std::string &folder,
                                                   const std::vector<FileFilter> &filters) {
    return chosen(QFileDialog::getOpenFileName(parentOr(parent_), qs(boxTitle(title)), qs(folder),
                                               filterText(filters)));
}

std::optional<std::string> QtFileChooser::saveFile(const std::string &title, const std::string &folder,
                                                   const std::string &suggestedName,
                                                   const std::vector<FileFilter> &filters) {
    QString start = qs(folder);
    if (!suggestedName.empty()) start = start.isEmpty() ? qs(suggestedName) : start + QLatin1Char('/') + qs(suggestedName);
    // Callers ask their own question about replacing an existing file.
    return chosen(QFileDialog::getSaveFileName(parentOr(parent_), qs(boxTitle(title)), start,
                                               filterText(filters), nullptr,
                                               QFileDialog::DontConfirmOverwrite));
}

std::optional<std::string> QtFileChooser::chooseFolder(const std::string &title, const std::string &folder) {
    return chosen(QFileDialog::getExistingDirectory(parentOr(parent_), qs(boxTitle(title)), qs(folder)));
}

}  // namespace calyx
