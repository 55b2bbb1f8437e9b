#include "platform/DocumentOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace calyx {

std::string wordProcessorIn(const std::string &wordFolder) {
    if (wordFolder.empty()) return {};
    const QDir dir(QString::fromStdString(wordFolder));
    if (!dir.exists()) return {};
    for (const char *name : {"soffice", "libreoffice", "lowriter", "swriter", "abiword", "WINWORD.EXE", "winword"}) {
        const QFileInfo program(dir.filePath(QString::fromLatin1(name)));
        if (program.isFile() && program.isExecutable()) return program.absoluteFilePath().toStdString();
    }
    return {};
}

QtDocumentOpener::QtDocumentOpener(std::string desktopOpener)
    : desktopOpener_(std::move(desktopOpener)), watched_(std::make_unique<QObject>()) {}

// The openers report their end to watched_, whose connections go before its children, the
// openers still running, are ended: nobody is told of those.
QtDocumentOpener::~QtDocumentOpener() = default;

bool QtDocumentOpener::openDocument(const std::string &path, const std::string &wordFolder,
                                    std::function<void()> failedLater) {
    const QString document = QString::fromStdString(path);
    if (!QFileInfo(document).isFile()) return false;
    const std::string wordProcessor = wordProcessorIn(wordFolder);
    if (!wordProcessor.empty()) return QProcess::startDetached(QString::fromStdString(wordProcessor), {document});

    const QString opener = desktopOpener_.empty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open"))
                                                  : QString::fromStdString(desktopOpener_);
    if (opener.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(document));

    // The opener can run as long as the application it starts: it reads nothing and writes
    // where the program writes.
    auto *process = new QProcess(watched_.get());
    process->setProgram(opener);
    process->setArguments({document});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, watched_.get(),
                     [process, failedLater = std::move(failedLater)](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if ((status != QProcess::NormalExit || code != 0) && failedLater) failedLater();
                     });
    process->start();
    if (!process->waitForStarted()) {
        process->disconnect();
        delete process;
        return false;
    }
    return true;
}

}  // namespace calyx
