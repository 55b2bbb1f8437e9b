// The temporary file of a file that a run adds to a folder, as another run's clean-up of that
// folder finds it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/NewFile.h"
#include "support/TempFolder.h"

namespace calyx::newfile_test {
namespace {

std::string contentOf(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// A file that a run is still writing is no leftover, however long ago it was last written (a
// printout whose job waits on the user): the next file made in its folder leaves it alone,
// and it takes its name whole when its run ends it.
TEST(NewFile, AFileStillBeingWrittenIsNoLeftoverHoweverOld) {
    test::TempFolder dir;
    NewFile writing(dir.path(), "Calyx printout 20260101-120000", ".pdf");
    ASSERT_TRUE(writing.write("%PDF-1.4\n", 9));
    ASSERT_TRUE(test::setTimesBack(writing.temporaryPath(), 2 * 3600));
    {
        NewFile next(dir.path(), "Calyx printout 20260101-140000", ".pdf");
    }
    ASSERT_EQ(::access(writing.temporaryPath().c_str(), F_OK), 0) << "taken for a leftover";
    ASSERT_TRUE(writing.write("%%EOF\n", 6));
    const std::string path = writing.putUnderNewName("%%EOF");
    EXPECT_EQ(path, dir.file("Calyx printout 20260101-120000.pdf"));
    EXPECT_EQ(contentOf(path), "%PDF-1.4\n%%EOF\n");
}

}  // namespace
}  // namespace calyx::newfile_test
