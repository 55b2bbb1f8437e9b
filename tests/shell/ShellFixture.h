#pragma once
// The main window over a temporary program folder with scripted messages and file choices,
// wired as the program wires it, for driving the shell's windows offscreen.

#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <memory>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

#include "core/Program.h"
#include "shell/GetFile.h"
#include "shell/MainMenu.h"
#include "shell/ShellWindows.h"
#include "support/SampleDesigns.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test {

// The program folder holds only the default factors; the main window is real and is the
// windows' port to it.
struct ShellFixture : WindowFixture {
    std::unique_ptr<MainMenu> main;

    ShellFixture() : WindowFixture(Data::DefaultsOnly) {
        program.OwnerInfo(1) = "QUIET OFFICES";
        registerShellWindows(windows, program);
        main = std::make_unique<MainMenu>(program, windows);
        main->show();
        (void)QTest::qWaitForWindowExposed(main.get());
    }
    ~ShellFixture() override {
        deleteWindows(main.get());
        main.reset();
    }

    // A design file whose client record names the company, date and project.
    DesignRecord designFile(const std::string &path, const std::string &company, const std::string &project,
                            Integer step = 2) const {
        const DesignRecord d = clientDesign(company, project, step);
        writeDesign(path, d);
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

// The open design-file chooser, or none.
inline GetFile *chooser() { return openWindow<GetFile>("GetFile"); }

}  // namespace calyx::test
