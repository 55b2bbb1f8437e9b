#pragma once
// Opens a document for the user: in the word processor of the configured folder when that
// folder holds one, otherwise in the desktop's default application for the file, through the
// desktop's opener (xdg-open), which is watched until it ends so that an application that
// gives up on the file is told. Either is started with an argument list (never through a
// shell), in a session of its own, with the path as its bytes: a name that is not UTF-8
// reaches the program unchanged. It starts as a program started afresh: every signal at
// its default, none blocked, no descriptor open but the standard three.

#include <memory>
#include <string>

#include "core/Ui.h"

class QObject;

namespace calyx {

class QtDocumentOpener : public DocumentOpener {
public:
    // desktopOpener: the program that opens a file, given as its one argument, in the
    // desktop's application for it; empty for xdg-open as found on the PATH. Without one, the
    // desktop services of Qt open the file, unwatched.
    explicit QtDocumentOpener(std::string desktopOpener = {});
    // Programs still running are let go: nobody is told of them any more, and they go on,
    // with what they started, after the opener and the program are gone. While the
    // application object lives, each is still collected when it ends.
    ~QtDocumentOpener() override;
    QtDocumentOpener(const QtDocumentOpener &) = delete;
    QtDocumentOpener &operator=(const QtDocumentOpener &) = delete;

    bool openDocument(const std::string &path, const std::string &wordFolder,
                      std::function<void()> failedLater) override;

private:
    std::string desktopOpener_;
    std::unique_ptr<QObject> watched_;  // parent of the watches of the programs that are running
};

// The word-processor program of a folder: the first executable file of the known names, or
// empty when the folder holds none.
std::string wordProcessorIn(const std::string &wordFolder);

}  // namespace calyx
