#include "platform/DocumentOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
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

bool QtDocumentOpener::openDocument(const std::string &path, const std::string &wordFolder) {
    const QString document = QString::fromStdString(path);
    if (!QFileInfo(document).isFile()) return false;
    const std::string program = wordProcessorIn(wordFolder);
    if (!program.empty()) return QProcess::startDetached(QString::fromStdString(program), {document});
    return QDesktopServices::openUrl(QUrl::fromLocalFile(document));
}

}  // namespace calyx
