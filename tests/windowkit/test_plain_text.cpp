// Labels show text as it is written: one left at its default is plain text once shown, so
// markup that came from a file neither formats nor loads what it names; one that its window
// asks for rich text keeps it.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "support/FileWatch.h"
#include "support/TempFolder.h"
#include "windowkit/PlainText.h"

using namespace calyx;

namespace {

// A picture that shows where it is drawn: all red.
std::string redPicture(const test::TempFolder &dir) {
    const std::string path = dir.file("red.png");
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    EXPECT_TRUE(red.save(QString::fromStdString(path)));
    return path;
}

int redPixels(QWidget &w) {
    const QImage g = w.grab().toImage();
    int n = 0;
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x) n += g.pixelColor(x, y) == QColor(Qt::red);
    return n;
}

}  // namespace

TEST(PlainTextLabels, MarkupInALabelLeftAtItsDefaultShowsAsWrittenAndLoadsNothing) {
    installPlainTextLabels(*qApp);
    installPlainTextLabels(*qApp);
    EXPECT_EQ(qApp->findChildren<QObject *>("PlainTextLabels", Qt::FindDirectChildrenOnly).size(), 1);

    test::TempFolder dir;
    const std::string picture = redPicture(dir);
    test::FileWatch watch(picture);
    ASSERT_TRUE(watch.ok());
    const QString markup = QString::fromStdString("<img src='" + picture + "'><b>Acme</b>");

    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    auto *before = new QLabel(markup);  // text given before the window shows
    before->setWordWrap(true);
    auto *after = new QLabel;           // text given once it shows
    auto *rich = new QLabel;
    rich->setTextFormat(Qt::RichText);  // a window that asks for it
    rich->setText("<b>Fixed heading</b>");
    for (QLabel *l : {before, after, rich}) layout->addWidget(l);
    w.resize(300, 200);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    after->setText(markup);

    EXPECT_EQ(redPixels(w), 0);
    EXPECT_EQ(watch.opens(), 0) << "the named picture was read";
    EXPECT_EQ(before->textFormat(), Qt::PlainText);
    EXPECT_EQ(after->textFormat(), Qt::PlainText);
    EXPECT_EQ(before->text(), markup);
    EXPECT_EQ(after->text(), markup);
    EXPECT_EQ(rich->textFormat(), Qt::RichText);

    // What the default guards against: the same markup in a rich-text label reads the file.
    rich->setText(markup);
    EXPECT_GT(redPixels(w), 0);
    EXPECT_GT(watch.opens(), 0);
}
