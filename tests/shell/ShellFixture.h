#pragma once
// A main window over a temporary program folder with scripted messages and file choices,
// wired as the program wires it, for driving the shell's windows offscreen.

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <memory>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

#include "core/Constants.h"
#include "core/DataFile.h"
#include "core/DefaultData.h"
#include "core/DesignFile.h"
#include "core/Program.h"
#include "shell/MainMenu.h"
#include "shell/ShellWiring.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace calyx::test {

// The visible top-level window of a name, or null.
template <typename T = QWidget>
T *openWindow(const char *name) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return qobject_cast<T *>(w);
    return nullptr;
}

struct ShellFixture {
    TempFolder folder;
    Program program;
    TestServices ui;
    WindowRegistry windows;
    std::unique_ptr<MainMenu> main;

    ShellFixture() {
        program.folder = folder.path();
        InitConstants(program.constants, program.defaults);
        program.OwnerInfo(1) = "QUIET OFFICES";
        program.services = ui.services();
        program.design.DefaultDataPath = folder.file("ZIDE95.DAT");
        folder.write("ZIDE95.DAT", formatDefaultData(program.defaults));
        main = std::make_unique<MainMenu>(program, windows);
        wireShell(*main, windows, program);
        main->show();
        (void)QTest::qWaitForWindowExposed(main.get());
    }
    ~ShellFixture() {
        // Windows left open by a failed test must not outlive the program they work on. They
        // are picked first and deleted after: deleting one also deletes its own top-level
        // children (a calendar popup), which the list of top-level widgets still names.
        QList<QPointer<QWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible() &&
                QStringList{"GetFile", "Client", "OwnerData", "CopyFile"}.contains(w->objectName()))
                open.append(w);
        for (const QPointer<QWidget> &w : open)
            if (w) {
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                w->hide();
                delete w.data();
            }
    }

    // A design file whose client record names the company, date and project.
    DesignRecord designFile(const std::string &path, const std::string &company, const std::string &project,
                            Integer step = 2) const {
        DesignRecord d;
        d.ClientInfo(1) = company;
        d.ClientInfo(8) = project;
        d.ClientInfo(9) = "3/4/2025";
        d.ClosedArea = 1200;
        d.ModelingStep = step;
        writeFileAtomically(path, writeDesignFile(d));
        return d;
    }
    std::string caption() const { return main->windowTitle().toStdString(); }
    bool enabled(const char *item) const { return main->action(item)->isEnabled(); }
};

// A folder no one may write in, root included (the immutable flag where permissions do not
// bind); ok() is false where neither works.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string &path) : path_(path) {
        namespace fs = std::filesystem;
        fs::create_directories(path_);
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec);
        if (writable()) setImmutable(true);
        ok_ = !writable();
    }
    ~ReadOnlyFolder() {
        setImmutable(false);
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    }
    bool ok() const { return ok_; }
    const std::string &path() const { return path_; }

private:
    bool writable() const {
        const std::string probe = path_ + "/.probe";
        const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    void setImmutable(bool on) {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    std::string path_;
    bool ok_ = false;
};

}  // namespace calyx::test
