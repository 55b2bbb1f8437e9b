// Opening a document in the word processor of the configured folder.

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/DocumentOpener.h"
#include "support/TempFolder.h"

using namespace calyx;
namespace fs = std::filesystem;

namespace {
// A stand-in word processor that writes the arguments it was started with to a file.
std::string fakeWordProcessor(const test::TempFolder &folder, const std::string &name) {
    folder.write("Word/" + name, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + folder.file("args.txt") +
                                     ".part\"\nmv \"" + folder.file("args.txt") + ".part\" \"" +
                                     folder.file("args.txt") + "\"\n");
    fs::permissions(folder.file("Word/" + name), fs::perms::owner_all);
    return folder.file("Word/" + name);
}
}  // namespace

TEST(DocumentOpener, FindsTheWordProcessorOfTheFolder) {
    test::TempFolder folder;
    EXPECT_EQ(wordProcessorIn(""), "");
    EXPECT_EQ(wordProcessorIn(folder.file("Nowhere")), "");
    folder.write("Word/readme.txt", "not a program");
    EXPECT_EQ(wordProcessorIn(folder.file("Word")), "");
    const std::string program = fakeWordProcessor(folder, "soffice");
    EXPECT_EQ(wordProcessorIn(folder.file("Word")), program);
}

TEST(DocumentOpener, StartsTheWordProcessorWithThePathAsItsOneArgument) {
    test::TempFolder folder;
    fakeWordProcessor(folder, "soffice");
    // A name with blanks and a shell character stays one argument: no shell is involved.
    folder.write("My Manual;x.DOC", "{\\rtf1 }");
    QtDocumentOpener opener;
    ASSERT_TRUE(opener.openDocument(folder.file("My Manual;x.DOC"), folder.file("Word")));
    QElapsedTimer timer;
    timer.start();
    while (!folder.exists("args.txt") && timer.elapsed() < 10000) QTest::qWait(20);
    ASSERT_TRUE(folder.exists("args.txt"));
    EXPECT_EQ(folder.read("args.txt"), folder.file("My Manual;x.DOC") + "\n");
}

TEST(DocumentOpener, AMissingDocumentIsNotOpened) {
    test::TempFolder folder;
    fakeWordProcessor(folder, "soffice");
    QtDocumentOpener opener;
    EXPECT_FALSE(opener.openDocument(folder.file("CALYX30.DOC"), folder.file("Word")));
    QTest::qWait(100);
    EXPECT_FALSE(folder.exists("args.txt"));
}
